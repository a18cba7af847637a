// NetClient over the real TCP and WebSocket transports and the test shard.
#include "network/NetClient.h"

#include "ConnectionEvents.h"
#include "MadeUpCipherTables.h"
#include "ShardPump.h"
#include "support/LogCapture.h"
#include "support/ShardCipher.h"
#include "support/TestShard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::TestShard;

class NetClientShardTest : public ::testing::TestWithParam<TestShard::Kind> {
protected:
    void SetUp() override {
        client = std::make_unique<NetClient>();
        RecordConnectionEvents(*client, events);
    }
    void TearDown() override { client.reset(); }

    void Frame() {
        const auto view = client->CollectAvailableData();
        received.insert(received.end(), view.begin(), view.end());
        client->Flush();
    }
    bool FrameUntil(const std::function<bool()>& done) {
        return ShardPump::Until(done, [this] { Frame(); });
    }

    void ConnectClient() {
        client->Connect(shard.Address(), shard.Port());
        ASSERT_TRUE(FrameUntil([this] { return !events.empty(); }));
        ASSERT_EQ(events.front(), "connected");
    }

    bool IsWebSocket() const { return GetParam() == TestShard::Kind::WebSocket; }

    TestSupport::LogCapture logOut;
    TestShard shard{GetParam()};
    std::unique_ptr<NetClient> client;
    std::vector<std::string> events;
    Bytes received;
};

TEST_P(NetClientShardTest, BytesArriveInOrderBothWays) {
    shard.ScriptFor(0).WaitFor(6).Send({0x82, 0x01}).Send({0x8C, 0x02});
    ConnectClient();
    client->Send(Bytes{1, 2, 3});
    client->Send(Bytes{4, 5, 6});
    ASSERT_TRUE(FrameUntil([this] { return received.size() >= 4; }));
    EXPECT_EQ(received, (Bytes{0x82, 0x01, 0x8C, 0x02}));
    EXPECT_EQ(shard.Received(0), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST_P(NetClientShardTest, SendsAskedOneAfterAnotherArriveInTheirOrder) {
    ConnectClient();
    // The shard holds the connection once it has read from it.
    client->Send(Bytes{7});
    ASSERT_TRUE(FrameUntil([this] { return !shard.Received(0).empty(); }));
    Bytes expected;
    for (std::uint8_t i = 1; i <= 60; ++i) {
        shard.SendNow(0, {i});
        expected.push_back(i);
    }
    ASSERT_TRUE(FrameUntil([this] { return received.size() >= 60; }));
    EXPECT_EQ(received, expected) << "a send asked while others waited went ahead of them";
}

TEST_P(NetClientShardTest, EachFlushedChunkIsOneMessage) {
    ConnectClient();
    Bytes all;
    for (int i = 0; i < 100; ++i) {
        const Bytes packet(100, static_cast<std::uint8_t>(i));
        client->Send(packet);
        all.insert(all.end(), packet.begin(), packet.end());
    }
    client->Flush();
    ASSERT_TRUE(shard.WaitForReceived(0, all.size()));
    EXPECT_EQ(shard.Received(0), all);
    if (IsWebSocket()) {
        EXPECT_EQ(shard.MessageSizes(0), (std::vector<std::size_t>{4096, 4096, 1808}));
    }
}

TEST_P(NetClientShardTest, AClosingServerEndsTheConnection) {
    shard.ScriptFor(0).Close();
    ConnectClient();
    ASSERT_TRUE(FrameUntil([this] { return events.size() == 2; }));
    // A TCP peer close is no error; a WebSocket closed by the server is 10054.
    EXPECT_EQ(events.back(), IsWebSocket() ? "disconnected 10054" : "disconnected 0");
    EXPECT_FALSE(client->IsConnected());
}

TEST_P(NetClientShardTest, ARefusedConnectGivesTheRefusedCode) {
    client->Connect(shard.Address(), ShardPump::ClosedPort());
    ASSERT_TRUE(FrameUntil([this] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected 10061"}));
}

TEST_P(NetClientShardTest, GameModeDecodesTheCompressedStream) {
    Bytes big(5000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    shard.ScriptFor(0).WaitFor(4).StartCompression().Send({0x73, 0x00}).Send(big);
    ConnectClient();
    client->EnableCompression();
    client->Send(Bytes{0xDE, 0xAD, 0xBE, 0xEF}); // the relay key
    Bytes expected(big.size() + 2);
    expected[0] = 0x73;
    std::copy(big.begin(), big.end(), expected.begin() + 2);
    ASSERT_TRUE(FrameUntil([&] { return received.size() >= expected.size(); }));
    EXPECT_EQ(received, expected);
}

TEST_P(NetClientShardTest, FourSendingThreadsLoseAndReorderNothing) {
    constexpr std::uint32_t version = 0x07002D41; // TWOFISH_MD5: login cipher on the wire
    constexpr std::uint32_t seed = 0x7F000001;
    constexpr int threads = 4;
    constexpr int perThread = 1500;
    ASSERT_EQ(client->Load(static_cast<std::int32_t>(version), 5, MadeUpCipherTables()), 5);
    ConnectClient();
    client->Encryption()->Initialize(true, seed);

    // Packet: 0xF0 + thread, sequence (2 bytes), length, filler.
    std::atomic<int> done{0};
    std::size_t total = 0;
    for (int seq = 0; seq < perThread; ++seq)
        total += 4 + seq % 37;
    total *= threads;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([&, t] {
            for (int seq = 0; seq < perThread; ++seq) {
                Bytes packet(4 + seq % 37, static_cast<std::uint8_t>(seq));
                packet[0] = static_cast<std::uint8_t>(0xF0 + t);
                packet[1] = static_cast<std::uint8_t>(seq >> 8);
                packet[2] = static_cast<std::uint8_t>(seq);
                packet[3] = static_cast<std::uint8_t>(packet.size());
                client->Send(packet);
            }
            ++done;
        });
    }
    const bool arrived = FrameUntil([&] { return done == threads && shard.Received(0).size() >= total; });
    for (auto& sender : senders)
        sender.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(client->Statistics().PacketsSent(), threads * perThread);

    Bytes stream = shard.Received(0);
    ASSERT_EQ(stream.size(), total);
    TestSupport::ShardCipher cipher(TestSupport::ShardCipher::Constants::MadeUp(), version);
    cipher.StartLogin(seed);
    cipher.DecryptLogin(stream);

    int next[threads] = {};
    std::size_t at = 0;
    while (at < stream.size()) {
        const int t = stream[at] - 0xF0;
        ASSERT_TRUE(t >= 0 && t < threads) << "garbled at " << at;
        const int seq = stream[at + 1] << 8 | stream[at + 2];
        ASSERT_EQ(seq, next[t]) << "thread " << t << " at " << at;
        ASSERT_EQ(stream[at + 3], 4 + seq % 37);
        for (std::size_t i = 4; i < stream[at + 3]; ++i)
            ASSERT_EQ(stream[at + i], static_cast<std::uint8_t>(seq));
        ++next[t];
        at += stream[at + 3];
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(next[t], perThread);
}

INSTANTIATE_TEST_SUITE_P(Transports, NetClientShardTest,
                         ::testing::Values(TestShard::Kind::Tcp, TestShard::Kind::WebSocket),
                         [](const auto& info) {
                             return info.param == TestShard::Kind::Tcp ? "Tcp" : "WebSocket";
                         });

} // namespace
