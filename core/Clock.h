// The process's clocks (monotonic, high-resolution, wall) and wrap-safe time maths.
//
// Every piece of code that takes time asks Clock, never std::chrono directly,
// so that tests can install a source of their own. A source left empty reads
// the system clock. Sources may be swapped from a test's main thread while
// other threads read the clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class Clock {
public:
    using CountSource = std::function<std::int64_t()>;
    using WallSource = std::function<std::chrono::system_clock::time_point()>;

    // High-resolution ticks count nanoseconds.
    static constexpr std::int64_t TicksPerSecond = 1'000'000'000;

    // Milliseconds of a monotonic clock with an arbitrary origin.
    static std::int64_t MonotonicMilliseconds();
    // Ticks of a monotonic high-resolution clock with an arbitrary origin.
    static std::int64_t HighResolutionTicks();
    // The calendar time.
    static std::chrono::system_clock::time_point WallTime();

    // Test seams: an empty function puts the system's clock back.
    static void SetMonotonicSource(CountSource source);
    static void SetTicksSource(CountSource source);
    static void SetWallSource(WallSource source);
    static void ResetForTests();

    // 32-bit millisecond stamps wrap after about 49.7 days. These compare
    // them by their signed distance, which stays right across the wrap as
    // long as the two stamps lie less than 2^31 ms apart.

    // later - earlier, negative when `later` is in fact the earlier one.
    static constexpr std::int32_t Distance(std::uint32_t earlier, std::uint32_t later) {
        return static_cast<std::int32_t>(later - earlier);
    }
    static constexpr bool IsBefore(std::uint32_t a, std::uint32_t b) { return Distance(b, a) < 0; }
    static constexpr bool IsAfter(std::uint32_t a, std::uint32_t b) { return Distance(b, a) > 0; }
    // True once `now` has reached `deadline`.
    static constexpr bool HasReached(std::uint32_t now, std::uint32_t deadline) {
        return Distance(deadline, now) >= 0;
    }
    // A stamp `delta` ms after `time` (before it for a negative delta), wrapping.
    static constexpr std::uint32_t Offset(std::uint32_t time, std::int32_t delta) {
        return time + static_cast<std::uint32_t>(delta);
    }
};
