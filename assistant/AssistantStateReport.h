// AssistantStateReport: when the assistant's state message goes to the shard: only while the
// rules ask for it, once a report is pending and the connection is up, at most once a second, and
// only when the state changed since the last one sent.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

class AssistantStateReport {
public:
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t Interval = 1000;

    // True when the state `key` is to be sent now.
    bool Due(std::int64_t now, bool allowed, bool connected, const std::string& key);
    // What a new connection starts from: nothing pending, nothing sent.
    void Forget();

    bool Pending = false;
    bool SentOnce = false;
    std::optional<std::string> LastKey;
    std::int64_t LastAt = Unset;
};
