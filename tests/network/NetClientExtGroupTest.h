// Shared fixture of the builder-group tests: byte helpers and a recorded connection.
#pragma once

#include "NetClientExtTestCapture.h"
#include "network/NetClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace NetClientExtTest {

using Bytes = std::vector<std::uint8_t>;

// A recent client: every id these groups use has its modern length.
constexpr std::int32_t ModernClient = 0x07005A00; // 7.0.90.0

inline Bytes B(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

inline Bytes U32(std::uint32_t v) {
    return B({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}
inline Bytes U16(std::uint16_t v) {
    return B({v >> 8, v & 0xFF});
}

class GroupTest : public ::testing::Test {
protected:
    // A fresh client of that version, connected over a recording transport.
    NetClient& Client(std::int32_t version = ModernClient) {
        sent_.clear();
        capture_ = std::make_unique<Capture>(version);
        return capture_->Client();
    }
    // Every packet handed to the connection since Client(), in order.
    const std::vector<Bytes>& Sent() {
        for (SentPacket& packet : capture_->Take())
            sent_.push_back(std::move(packet.bytes));
        return sent_;
    }
    std::int32_t PacketsQueued() { return capture_->Client().Statistics().PacketsSent(); }

private:
    std::vector<Bytes> sent_;
    std::unique_ptr<Capture> capture_;
};

} // namespace NetClientExtTest
