// Test helper: writes down a client's connects and disconnects as they are raised.
#pragma once

#include "network/NetClient.h"

#include <fmt/format.h>

#include <string>
#include <vector>

// "connected" and "disconnected <code>", in order, into `events`.
inline void RecordConnectionEvents(NetClient& client, std::vector<std::string>& events) {
    client.add_Connected([&events](NetClient&) { events.push_back("connected"); });
    client.add_Disconnected(
        [&events](NetClient&, int code) { events.push_back(fmt::format("disconnected {}", code)); });
}
