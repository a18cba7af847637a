// The shared random source of the process (weather, sky, thunder and sounds).
#include "core/RandomHelper.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace {

std::mutex lock;
std::function<double()> testSource;

double Draw() {
    if (testSource)
        return testSource();
    static std::mt19937_64 generator{std::random_device{}()};
    // 53 random bits: exactly [0, 1), never 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

} // namespace

double RandomHelper::NextDouble() {
    std::lock_guard guard(lock);
    return Draw();
}

bool RandomHelper::RandomBool() {
    return NextDouble() >= 0.5;
}

std::int32_t RandomHelper::NextInRange(std::int32_t low, std::int32_t high) {
    if (high <= low)
        return low;
    const std::int64_t span = std::int64_t(high) - low + 1;
    // A test source may stray outside [0, 1); the result stays in range.
    const double draw = std::clamp(NextDouble(), 0.0, 1.0);
    return std::int32_t(low + std::min<std::int64_t>(std::int64_t(draw * double(span)), span - 1));
}

void RandomHelper::SetSourceForTests(std::function<double()> source) {
    std::lock_guard guard(lock);
    testSource = std::move(source);
}
