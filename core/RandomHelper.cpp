// The shared random coin toss (weather thunder and sounds).
#include "core/RandomHelper.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace {

std::mutex lock;
std::function<double()> testSource;

double NextDouble() {
    static std::mt19937_64 generator{std::random_device{}()};
    // 53 random bits: exactly [0, 1), never 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

} // namespace

bool RandomHelper::RandomBool() {
    std::lock_guard guard(lock);
    const double draw = testSource ? testSource() : NextDouble();
    return draw >= 0.5;
}

void RandomHelper::SetSourceForTests(std::function<double()> source) {
    std::lock_guard guard(lock);
    testSource = std::move(source);
}
