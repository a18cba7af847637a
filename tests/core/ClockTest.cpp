/*
 * Swaps each of the clock's time sources for a fixed one and shows that they can be replaced,
 * restored and reset, then proves at compile time that 32-bit stamps still compare correctly after
 * they wrap past zero.
 */
#include "core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, SourcesAreReplaceableAndResettable) {
    std::int64_t ms = 5;
    Clock::SetMonotonicSource([&] { return ms; });
    Clock::SetTicksSource([] { return std::int64_t{123456789}; });
    const auto wall = std::chrono::system_clock::from_time_t(86400);
    Clock::SetWallSource([wall] { return wall; });
    EXPECT_EQ(Clock::MonotonicMilliseconds(), 5);
    ms = 9;
    EXPECT_EQ(Clock::MonotonicMilliseconds(), 9);
    EXPECT_EQ(Clock::HighResolutionTicks(), 123456789);
    EXPECT_EQ(Clock::WallTime(), wall);

    Clock::SetTicksSource(nullptr); // the others stay
    EXPECT_EQ(Clock::MonotonicMilliseconds(), 9);
    EXPECT_NE(Clock::HighResolutionTicks(), 123456789);
    // The monotonic source reads the local ms by reference, so it has to be gone before this test
    // returns.
    Clock::ResetForTests();
    EXPECT_NE(Clock::WallTime(), wall);
}

TEST(ClockTest, StampComparisonsHoldAcrossTheWrap) {
    static_assert(Clock::Distance(0xFFFFFFF0u, 0x10u) == 0x20);
    static_assert(Clock::Distance(0x10u, 0xFFFFFFF0u) == -0x20);
    static_assert(Clock::IsBefore(0xFFFFFFF0u, 0x10u));
    static_assert(!Clock::IsBefore(0x10u, 0xFFFFFFF0u));
    static_assert(Clock::IsAfter(0x10u, 0xFFFFFFF0u));
    static_assert(!Clock::IsBefore(5u, 5u) && !Clock::IsAfter(5u, 5u));
    // 0xFFFFFFFB plus 10 wraps to 5, so stamp 5 has reached the deadline and stamp 4 has not.
    static_assert(Clock::HasReached(0x5u, Clock::Offset(0xFFFFFFFBu, 10)));
    static_assert(!Clock::HasReached(0x4u, Clock::Offset(0xFFFFFFFBu, 10)));
    static_assert(Clock::HasReached(100u, 100u));
    static_assert(Clock::Offset(3u, -5) == 0xFFFFFFFEu);
    SUCCEED();
}

} // namespace
