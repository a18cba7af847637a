// GameTime: the loop's total and elapsed time of a frame, in ticks of 100 ns.
#pragma once

#include <cstdint>

namespace Platform {

struct GameTime {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;

    int64_t totalTicks = 0;
    int64_t elapsedTicks = 0;
    bool isRunningSlowly = false;

    constexpr double TotalMilliseconds() const { return double(totalTicks) / TicksPerMillisecond; }
    constexpr double ElapsedMilliseconds() const { return double(elapsedTicks) / TicksPerMillisecond; }
};

} // namespace Platform
