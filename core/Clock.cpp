// The process's clocks (monotonic, high-resolution, wall) and wrap-safe time maths.
#include "core/Clock.h"

#include <atomic>
#include <mutex>

namespace {

// The flag keeps the common case (no test source) free of the lock.
std::atomic<bool> overridden{false};
std::mutex sourcesLock;
Clock::CountSource monotonicSource;
Clock::CountSource ticksSource;
Clock::WallSource wallSource;

void UpdateFlag() {
    overridden = monotonicSource || ticksSource || wallSource;
}

} // namespace

std::int64_t Clock::MonotonicMilliseconds() {
    if (overridden) {
        std::lock_guard guard(sourcesLock);
        if (monotonicSource)
            return monotonicSource();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Clock::HighResolutionTicks() {
    if (overridden) {
        std::lock_guard guard(sourcesLock);
        if (ticksSource)
            return ticksSource();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::system_clock::time_point Clock::WallTime() {
    if (overridden) {
        std::lock_guard guard(sourcesLock);
        if (wallSource)
            return wallSource();
    }
    return std::chrono::system_clock::now();
}

void Clock::SetMonotonicSource(CountSource source) {
    std::lock_guard guard(sourcesLock);
    monotonicSource = std::move(source);
    UpdateFlag();
}

void Clock::SetTicksSource(CountSource source) {
    std::lock_guard guard(sourcesLock);
    ticksSource = std::move(source);
    UpdateFlag();
}

void Clock::SetWallSource(WallSource source) {
    std::lock_guard guard(sourcesLock);
    wallSource = std::move(source);
    UpdateFlag();
}

void Clock::ResetForTests() {
    std::lock_guard guard(sourcesLock);
    monotonicSource = nullptr;
    ticksSource = nullptr;
    wallSource = nullptr;
    UpdateFlag();
}
