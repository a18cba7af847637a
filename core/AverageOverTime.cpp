// A running sum and average of timed values over a sliding time window, with a per-second rate.
#include "core/AverageOverTime.h"

#include "core/Clock.h"

#include <algorithm>

namespace {

std::int64_t Age(std::int32_t now, std::int32_t then) {
    return Clock::Distance(static_cast<std::uint32_t>(then), static_cast<std::uint32_t>(now));
}

} // namespace

double AverageOverTime::AddValue(std::int32_t now, double value) {
    values_.push_back({now, value});
    sum_ += value;
    RemoveOldValues(now);
    average_ = values_.empty() ? 0 : sum_ / static_cast<double>(values_.size());
    averagePerSecond_ = AveragePerSecond(now);
    return averagePerSecond_;
}

void AverageOverTime::RemoveOldValues(std::int32_t now) {
    while (!values_.empty() && window_.count() < Age(now, values_.front().time)) {
        sum_ -= values_.front().value;
        values_.pop_front();
    }
    if (values_.empty())
        sum_ = 0; // no rounding left over once nothing is counted
}

double AverageOverTime::AveragePerSecond(std::int32_t now) const {
    if (values_.empty())
        return 0;
    const std::int64_t span = std::max<std::int64_t>(1000, Age(now, values_.front().time));
    return sum_ / (static_cast<double>(span) / 1000.0);
}
