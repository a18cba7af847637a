// The shared random source of the process (weather, sky, thunder and sounds).
#pragma once

#include <cstdint>
#include <functional>

class RandomHelper {
public:
    // True when a draw from [0, 1) is at least 0.5.
    static bool RandomBool();
    // A draw from [0, 1).
    static double NextDouble();
    // A uniform integer from low to high, both inclusive; low when high is not above it.
    static std::int32_t NextInRange(std::int32_t low, std::int32_t high);

    // Test seam: a source of draws from [0, 1); empty puts the shared
    // generator (seeded by the platform at first use) back.
    static void SetSourceForTests(std::function<double()> source);
};
