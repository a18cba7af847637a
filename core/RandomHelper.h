// The shared random coin toss (weather thunder and sounds).
#pragma once

#include <functional>

class RandomHelper {
public:
    // True when a draw from [0, 1) is at least 0.5.
    static bool RandomBool();

    // Test seam: a source of draws from [0, 1); empty puts the shared
    // generator (seeded by the platform at first use) back.
    static void SetSourceForTests(std::function<double()> source);
};
