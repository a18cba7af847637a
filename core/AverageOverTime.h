// A running sum and average of timed values over a sliding time window, with a per-second rate.
//
// Times are milliseconds of the game clock; differences between them wrap
// the way 32-bit stamps do, so the window keeps working across the wrap.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

class AverageOverTime {
public:
    explicit AverageOverTime(std::chrono::milliseconds window) : window_(window) {}

    // Adds the value, drops what fell out of the window and returns the new
    // rate per second.
    double AddValue(std::int32_t now, double value);
    // Drops every value more than the window older than now; a value exactly
    // as old as the window stays.
    void RemoveOldValues(std::int32_t now);
    // The sum per second since the oldest value, counting at least one
    // second; 0 when empty. Drops nothing.
    double AveragePerSecond(std::int32_t now) const;

    double Sum() const { return sum_; }
    double Average() const { return average_; }
    // The rate computed by the last AddValue.
    double LastAveragePerSecond() const { return averagePerSecond_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(values_.size()); }

private:
    struct TimedValue {
        std::int32_t time;
        double value;
    };

    std::chrono::milliseconds window_;
    std::deque<TimedValue> values_;
    double sum_ = 0;
    double average_ = 0;
    double averagePerSecond_ = 0;
};
