// Test capture of what the outgoing packet builders hand to the connection.
#include "NetClientExtTestCapture.h"

#include "network/NetClientExt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

// Until the connection exists, a stand-in with the length entries that the
// builders read, recording each hand-over.
class NetClient {
public:
    explicit NetClient(std::int32_t version) {
        table.fill(0);
        for (int id : {0x03, 0x12, 0x3A, 0x3B, 0x3F, 0x66, 0x6F, 0x71, 0x98, 0x9A, 0x9F, 0xAC,
                       0xAD, 0xB1, 0xB3, 0xB8, 0xBD, 0xBF, 0xC2, 0xD4, 0xD6, 0xD7, 0xF0})
            table[id] = -1;
        const std::pair<int, int> fixed[] = {
            {0x02, 7},  {0x05, 5},  {0x06, 5},  {0x07, 7},  {0x09, 5},  {0x13, 10}, {0x22, 3},
            {0x34, 10}, {0x56, 11}, {0x5D, 73}, {0x6C, 19}, {0x72, 5},  {0x73, 2},  {0x75, 35},
            {0x7D, 13}, {0x80, 62}, {0x83, 39}, {0x91, 65}, {0x93, 99}, {0x95, 9},  {0x9B, 258},
            {0xA0, 3},  {0xA7, 4},  {0xB5, 64}, {0xC8, 2},  {0xD1, 2},  {0xEF, 21}};
        for (auto [id, length] : fixed)
            table[id] = static_cast<std::int16_t>(length);
        table[0x08] = version < 0x06000108 ? 14 : 15;
        table[0x00] = version < 0x07001200 ? 104 : 106;
    }
    std::array<std::int16_t, 255> table{};
    bool connected = true;
    std::vector<NetClientExtTest::SentPacket> sent;
};

std::optional<int> NetClientExt::GetPacketLength(NetClient& client, std::uint8_t id) {
    return id < client.table.size() ? client.table[id] : -1;
}

void NetClientExt::Hand(NetClient& client, std::span<const std::uint8_t> bytes, const SendOptions& options) {
    if (!client.connected || bytes.empty())
        return;
    client.sent.push_back({{bytes.begin(), bytes.end()}, options.ignorePluginFilter, options.skipEncryption});
}

namespace NetClientExtTest {

Bytes Hex(std::string_view text) {
    Bytes bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const auto value = static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
        i += 2;
        std::size_t count = 1;
        if (i < text.size() && text[i] == '*') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != ' ')
                ++end;
            count = std::stoul(std::string(text.substr(i + 1, end - i - 1)));
            i = end;
        }
        bytes.insert(bytes.end(), count, value);
    }
    return bytes;
}

struct Capture::State {
    explicit State(std::int32_t version) : client(version) {}
    NetClient client;
};

Capture::Capture(std::int32_t clientVersion) : state_(new State(clientVersion)) {}
Capture::~Capture() {
    delete state_;
}

NetClient& Capture::Client() {
    return state_->client;
}

void Capture::SetConnected(bool connected) {
    state_->client.connected = connected;
}

std::vector<SentPacket> Capture::Take() {
    return std::exchange(state_->client.sent, {});
}

Bytes Capture::TakeOne() {
    auto sent = Take();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? Bytes{} : sent.front().bytes;
}

void ExpectBytes(const std::vector<BuilderCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Capture capture(c.clientVersion);
        c.send(capture.Client());
        EXPECT_EQ(capture.TakeOne(), Hex(c.expected));
    }
}

} // namespace NetClientExtTest
