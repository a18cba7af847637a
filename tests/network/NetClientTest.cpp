// NetClient against a scripted transport and an injected clock.
#include "network/NetClient.h"

#include "ByteSequence.h"
#include "ConnectionEvents.h"
#include "FakeTransport.h"
#include "MadeUpCipherTables.h"
#include "network/SocketErrors.h"
#include "support/HuffmanEncoder.h"
#include "support/LogCapture.h"
#include "support/ShardCipher.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

class NetClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<NetClient>();
        client->SetMonotonicClock([this] { return now; });
        client->SetTransportFactory([this](int kind, std::chrono::milliseconds) {
            auto transport = std::make_unique<FakeTransport>(kind);
            transports.push_back(transport.get());
            kinds.push_back(kind);
            return transport;
        });
        RecordConnectionEvents(*client, events);
    }
    void TearDown() override { client.reset(); }

    // Only the newest transport is alive: NetClient drops the older ones.
    FakeTransport& Current() { return *transports.back(); }

    FakeTransport& ConnectFake() {
        client->Connect("127.0.0.1", 2593);
        client->CollectAvailableData();
        return Current();
    }

    Bytes Collect() {
        const auto view = client->CollectAvailableData();
        return {view.begin(), view.end()};
    }

    TestSupport::LogCapture logOut;
    std::int64_t now = 1000;
    std::vector<FakeTransport*> transports;
    std::vector<int> kinds;
    std::vector<std::string> events;
    std::unique_ptr<NetClient> client;
};

TEST_F(NetClientTest, ConnectFormsTheAddressAndPicksTheTransport) {
    client->Connect("127.0.0.1", 2593);
    EXPECT_EQ(kinds.back(), 0);
    EXPECT_EQ(Current().connectedTo->text, "tcp://127.0.0.1:2593");

    auto other = std::make_unique<NetClient>();
    std::string text;
    int kind = -1;
    other->SetTransportFactory([&](int k, std::chrono::milliseconds) {
        kind = k;
        auto transport = std::make_unique<FakeTransport>(k);
        auto* raw = transport.get();
        transport->add_OnConnected([&text, raw](SocketWrapper&) { text = raw->connectedTo->text; });
        return transport;
    });
    other->Connect("WSS://shard.example", 443);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(text, "WSS://shard.example:443");
}

TEST_F(NetClientTest, TheFirstConnectFixesTheTransportKindForTheRun) {
    client->Connect("127.0.0.1", 2593);
    client->Connect("ws://127.0.0.1", 2594);
    EXPECT_EQ(kinds, (std::vector<int>{0, 0}));
}

TEST_F(NetClientTest, BadAddressesThrowAfterResettingAndKeepTheOldTransport) {
    FakeTransport& first = ConnectFake();
    client->Send(Sequence(10));
    client->Statistics().AddBytesReceived(5);
    const int number = client->ConnectionNumber();

    EXPECT_THROW(client->Connect("", 2593), std::invalid_argument);
    EXPECT_THROW(client->Connect("bad host", 2593), NetClient::UriFormatError);
    EXPECT_EQ(client->ConnectionNumber(), number + 2);
    EXPECT_EQ(client->Statistics().BytesReceived(), 0);
    EXPECT_EQ(transports.size(), 1u);
    EXPECT_EQ(client->Transport(), &first);

    client->Flush();
    EXPECT_TRUE(first.sends.empty()) << "the queue was emptied by the connect";
}

TEST_F(NetClientTest, ConnectedIsRaisedOnTheNextCollectNotInsideConnect) {
    client->Connect("127.0.0.1", 2593);
    EXPECT_TRUE(events.empty());
    client->CollectAvailableData();
    EXPECT_EQ(events, (std::vector<std::string>{"connected"}));
}

TEST_F(NetClientTest, EventsFromAnotherThreadArriveOnTheCollectingThread) {
    FakeTransport& transport = ConnectFake();
    events.clear();
    std::thread::id raisedOn;
    client->add_Disconnected([&](NetClient&, int) { raisedOn = std::this_thread::get_id(); });

    std::thread([&] { transport.RaiseError(10054); }).join();
    EXPECT_TRUE(events.empty());
    client->CollectAvailableData();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected 10054"}));
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
}

TEST_F(NetClientTest, EventsOfAReplacedTransportAreDropped) {
    client->Connect("127.0.0.1", 2593);
    FakeTransport& old = Current();
    old.RaiseError(10054); // queued, not yet delivered
    client->Connect("127.0.0.1", 2593);
    client->CollectAvailableData();
    EXPECT_EQ(events, (std::vector<std::string>{"connected"})) << "only the new transport's connect";
}

TEST_F(NetClientTest, ADisconnectedHandlerRunsWithoutTheSendLock) {
    FakeTransport& transport = ConnectFake();
    // A handler that sends would deadlock if the lock were held.
    client->add_Disconnected([&](NetClient& c, int) { c.Send(Sequence(3)); });
    transport.RaiseError(10054);
    client->CollectAvailableData();
    transport.budgets = {0};
    client->Flush();
    now += 10001;
    transport.budgets = {0};
    client->Flush(); // the stall also raises outside the lock
    EXPECT_EQ(events.back(), "disconnected 10055");
}

TEST_F(NetClientTest, SendRunsFilterLogAssistantCipherAndQueueInOrder) {
    std::vector<std::string> calls;
    NetClient::SendHooks hooks;
    hooks.filter = [&](Bytes& packet) {
        calls.push_back("filter");
        packet.resize(3); // shortened
        return true;
    };
    hooks.log = [&](std::span<const std::uint8_t> packet) {
        calls.push_back(fmt::format("log {}", packet.size()));
    };
    hooks.sent = [&](std::int32_t number, std::span<const std::uint8_t> packet) {
        calls.push_back(fmt::format("sent {}", number) + fmt::format(" {}", packet.size()));
    };
    client->SetSendHooks(hooks);
    FakeTransport& transport = ConnectFake();

    client->Send(Sequence(5, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"filter", "log 3", "sent 1 3"}));
    EXPECT_EQ(client->Statistics().BytesSent(), 3);
    EXPECT_EQ(client->Statistics().PacketsSent(), 1);
    client->Flush();
    EXPECT_EQ(transport.AllSent(), (Bytes{1, 2, 3}));

    calls.clear();
    client->Send(Sequence(5, 1), /*ignorePluginFilter=*/true);
    EXPECT_EQ(calls, (std::vector<std::string>{"log 5", "sent 1 5"}));
}

TEST_F(NetClientTest, SendDropsWhatTheFilterRefusesOrEmpties) {
    bool refuse = true;
    NetClient::SendHooks hooks;
    int logged = 0;
    hooks.filter = [&](Bytes& packet) {
        if (!refuse)
            packet.clear();
        return !refuse;
    };
    hooks.log = [&](std::span<const std::uint8_t>) { ++logged; };
    client->SetSendHooks(hooks);
    FakeTransport& transport = ConnectFake();

    client->Send(Sequence(4));
    refuse = false;
    client->Send(Sequence(4));
    client->Flush();
    EXPECT_EQ(logged, 0);
    EXPECT_TRUE(transport.sends.empty());
    EXPECT_EQ(client->Statistics().PacketsSent(), 0);
}

TEST_F(NetClientTest, SendWithoutAConnectionDoesNothingAtAll) {
    int hooked = 0;
    NetClient::SendHooks hooks;
    hooks.filter = [&](Bytes&) { return ++hooked, true; };
    hooks.log = [&](std::span<const std::uint8_t>) { ++hooked; };
    hooks.sent = [&](std::int32_t, std::span<const std::uint8_t>) { ++hooked; };
    client->SetSendHooks(hooks);

    client->Send(Sequence(4)); // no transport yet
    FakeTransport& transport = ConnectFake();
    transport.connected = false;
    client->Send(Sequence(4));
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(client->Statistics().PacketsSent(), 0);
}

TEST_F(NetClientTest, FlushWritesChunksOfAtMost4096AndResumesPartialWrites) {
    FakeTransport& transport = ConnectFake();
    const Bytes data = Sequence(10000, 7);
    client->Send(data);
    transport.budgets = {4096, 1000};
    client->Flush();
    ASSERT_EQ(transport.sends.size(), 2u) << "a partial write ends the flush";
    EXPECT_EQ(transport.sends[0].size(), 4096u);
    EXPECT_EQ(transport.sends[1].size(), 1000u);

    client->Flush();
    ASSERT_EQ(transport.sends.size(), 4u);
    EXPECT_EQ(transport.sends[2].size(), 3096u) << "the pending chunk goes on where it stopped";
    EXPECT_EQ(transport.sends[3].size(), 10000u - 2 * 4096u);
    EXPECT_EQ(transport.AllSent(), data);
}

TEST_F(NetClientTest, ASendStallEndsTheConnectionOnlyAfterMoreThan10000Ms) {
    FakeTransport& transport = ConnectFake();
    client->EnableCompression();
    client->Send(Sequence(100));
    auto flushTaking = [&](int bytes) {
        transport.budgets = {bytes};
        client->Flush();
    };

    flushTaking(0); // the stall starts now
    now += 10000;
    flushTaking(0);
    EXPECT_EQ(events, (std::vector<std::string>{"connected"}));

    flushTaking(10); // progress restarts the time
    now += 10000;
    flushTaking(0);
    EXPECT_EQ(events.size(), 1u);

    now += 1;
    flushTaking(0);
    EXPECT_EQ(events.back(), "disconnected 10055");
    EXPECT_FALSE(client->IsGameMode());
    EXPECT_EQ(transport.disconnects, 1);
    EXPECT_NE(logOut.Text().find("socket refused to send for too long"), std::string::npos);
}

TEST_F(NetClientTest, LoginModeHandsOverReceivedBytesUnchanged) {
    FakeTransport& transport = ConnectFake();
    transport.incoming = Sequence(5000);
    EXPECT_EQ(Collect(), Sequence(4096)) << "at most 4096 bytes per frame";
    EXPECT_EQ(Collect(), Sequence(904, static_cast<std::uint8_t>(4096 % 256)));
    EXPECT_EQ(client->Statistics().BytesReceived(), 5000);
    EXPECT_TRUE(Collect().empty());
}

TEST_F(NetClientTest, GameModeDecodesHuffmanAcrossFrames) {
    FakeTransport& transport = ConnectFake();
    client->EnableCompression();
    const Bytes first = {0x1C, 0x00, 0x20, 0x41, 0x42};
    const Bytes second = Sequence(300);
    Bytes wire = TestSupport::HuffmanEncoder::Compress(first);
    TestSupport::HuffmanEncoder::Append(wire, second);

    // Cut mid-stream so that a code runs across the two frames.
    const std::size_t cut = wire.size() / 2 + 1;
    transport.incoming.assign(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes decoded = Collect();
    transport.incoming.assign(wire.begin() + static_cast<std::ptrdiff_t>(cut), wire.end());
    const Bytes rest = Collect();
    decoded.insert(decoded.end(), rest.begin(), rest.end());

    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(client->Statistics().BytesReceived(), static_cast<std::int32_t>(wire.size()));
}

TEST_F(NetClientTest, GameModeDeciphersOnlyForTwofish) {
    const CipherTables tables = MadeUpCipherTables();
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    const Bytes packet = {0x73, 0x02, 0x11, 0x22, 0x33};
    for (std::uint32_t version : {0x02000200u, 0x07002D41u}) { // BLOWFISH__2_0_3, TWOFISH_MD5
        SCOPED_TRACE(version);
        const std::uint8_t kind = client->Load(static_cast<std::int32_t>(version), 5, tables);
        FakeTransport& transport = ConnectFake();
        client->Encryption()->Initialize(false, 0xA1B2C3D4);
        client->EnableCompression();

        TestSupport::ShardCipher shard(constants, version);
        shard.StartGame(0xA1B2C3D4);
        Bytes wire = TestSupport::HuffmanEncoder::Compress(packet);
        shard.EncryptToClient(wire); // the MD5 pad for kind 5, nothing for 4
        transport.incoming = wire;
        EXPECT_EQ(Collect(), packet) << "kind " << int(kind);
    }
}

TEST_F(NetClientTest, SendEnciphersInTheModeOfTheConnectionUnlessSkipped) {
    const CipherTables tables = MadeUpCipherTables();
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    constexpr std::uint32_t version = 0x07002D41;
    ASSERT_EQ(client->Load(static_cast<std::int32_t>(version), 5, tables), 5);
    FakeTransport& transport = ConnectFake();

    const Bytes seed = {0x7F, 0x00, 0x00, 0x01};
    client->Send(seed, false, /*skipEncryption=*/true);
    client->Encryption()->Initialize(true, 0x7F000001);
    const Bytes login = Sequence(62, 0x80);
    client->Send(login);
    client->Flush();

    TestSupport::ShardCipher shard(constants, version);
    shard.StartLogin(0x7F000001);
    Bytes sent = transport.AllSent();
    ASSERT_EQ(sent.size(), seed.size() + login.size());
    EXPECT_TRUE(std::equal(seed.begin(), seed.end(), sent.begin())) << "the seed goes out as it is";
    std::span<std::uint8_t> enciphered(sent.data() + seed.size(), login.size());
    EXPECT_NE(Bytes(enciphered.begin(), enciphered.end()), login);
    shard.DecryptLogin(enciphered);
    EXPECT_EQ(Bytes(enciphered.begin(), enciphered.end()), login);
}

TEST_F(NetClientTest, AHookThatSendsLeavesThePacketItWasHandedAlone) {
    // The packet log and the assistant send from inside their hooks; each
    // nesting level must keep its own bytes.
    std::vector<Bytes> logged;
    NetClient::SendHooks hooks;
    hooks.log = [&](std::span<const std::uint8_t> packet) {
        const std::size_t level = logged.size();
        logged.emplace_back(packet.begin(), packet.end());
        if (level < 2)
            client->Send(Sequence(3 + level, static_cast<std::uint8_t>(0xA0 + 0x10 * level)));
        EXPECT_EQ(Bytes(packet.begin(), packet.end()), logged[level]) << "level " << level;
    };
    client->SetSendHooks(hooks);
    FakeTransport& transport = ConnectFake();

    const Bytes outer = Sequence(8, 0x01);
    client->Send(outer);
    client->Flush();
    const Bytes first = Sequence(3, 0xA0), second = Sequence(4, 0xB0);
    EXPECT_EQ(logged, (std::vector<Bytes>{outer, first, second}));
    Bytes expected = second; // the innermost send is queued first
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), outer.begin(), outer.end());
    EXPECT_EQ(transport.AllSent(), expected);
    EXPECT_EQ(client->Statistics().PacketsSent(), 3);
}

TEST_F(NetClientTest, HooksReplacedFromInsideAHookLiveUntilTheSendReturns) {
    int calls = 0;
    const std::string text = "first hooks, long enough to live on the heap";
    auto label = std::make_shared<std::string>(text);
    NetClient::SendHooks hooks;
    hooks.log = [&, label](std::span<const std::uint8_t>) {
        client->SetSendHooks({}); // destroys the stored copy of this very hook
        ++calls;
        EXPECT_EQ(*label, text) << "the running hook still has its captures";
    };
    client->SetSendHooks(hooks);
    hooks = {};
    FakeTransport& transport = ConnectFake();
    client->Send(Sequence(2));
    client->Send(Sequence(2));
    client->Flush();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transport.AllSent(), (Bytes{0, 1, 0, 1}));
}

TEST_F(NetClientTest, APacketWhoseEncryptionFailsIsNeverSentInTheClear) {
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    constexpr std::uint32_t version = 0x07002D41;
    for (const bool gameMode : {false, true}) {
        SCOPED_TRACE(gameMode ? "game mode" : "login mode");
        ASSERT_EQ(client->Load(static_cast<std::int32_t>(version), 5, MadeUpCipherTables()), 5);
        FakeTransport& transport = ConnectFake();
        if (gameMode)
            client->EnableCompression();
        logOut.Clear();

        const Bytes secret = Sequence(20, 0x40);
        client->Send(secret); // the mode's cipher was never started
        client->Flush();
        EXPECT_TRUE(transport.sends.empty());
        EXPECT_EQ(client->Statistics().PacketsSent(), 0);
        EXPECT_NE(logOut.Text().find("Encryption: packet dropped: "), std::string::npos);

        // The dropped packet did not move the cipher: the next one deciphers
        // from the start of the stream.
        TestSupport::ShardCipher shard(constants, version);
        if (gameMode) {
            client->Encryption()->Initialize(false, 0x1234ABCD);
            shard.StartGame(0x1234ABCD);
        } else {
            client->Encryption()->Initialize(true, 0x7F000001);
            shard.StartLogin(0x7F000001);
        }
        client->Send(secret);
        client->Flush();
        Bytes wire = transport.AllSent();
        ASSERT_EQ(wire.size(), secret.size());
        EXPECT_NE(wire, secret);
        if (gameMode)
            shard.DecryptGame(wire);
        else
            shard.DecryptLogin(wire);
        EXPECT_EQ(wire, secret);
    }
}

TEST_F(NetClientTest, EnableCompressionNeverDropsAPacketAlreadyEncipheredForTheGame) {
    // A plug-in thread keeps sending while the main thread switches to game
    // mode. Whatever is queued after the switch must decipher as one stream
    // from the game cipher's start, made of whole packets in sending order.
    const auto constants = TestSupport::ShardCipher::Constants::MadeUp();
    constexpr std::uint32_t version = 0x07002D41;
    const CipherTables tables = MadeUpCipherTables();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        client->Disconnect(); // back to login mode, as before every game server
        ASSERT_EQ(client->Load(static_cast<std::int32_t>(version), 5, tables), 5);
        FakeTransport& transport = ConnectFake();
        client->Encryption()->Initialize(true, 0x7F000001);
        client->Encryption()->Initialize(false, 0x0BADC0DE);

        std::atomic<int> sent{0};
        std::atomic<bool> stop{false};
        std::thread plugin([&] {
            for (std::uint32_t n = 0; !stop; ++n) {
                client->Send(Bytes{0xC0, static_cast<std::uint8_t>(n >> 16),
                                   static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
                ++sent;
            }
        });
        while (sent < 20)
            std::this_thread::yield();
        client->EnableCompression();
        const int atSwitch = sent;
        while (sent < atSwitch + 20)
            std::this_thread::yield();
        stop = true;
        plugin.join();
        client->Flush();

        Bytes wire = transport.AllSent();
        TestSupport::ShardCipher shard(constants, version);
        shard.StartGame(0x0BADC0DE);
        shard.DecryptGame(wire);
        ASSERT_EQ(wire.size() % 4, 0u);
        ASSERT_GE(wire.size(), 4u * 19);
        std::uint32_t previous = 0;
        for (std::size_t at = 0; at < wire.size(); at += 4) {
            ASSERT_EQ(wire[at], 0xC0) << "at byte " << at;
            const std::uint32_t n = wire[at + 1] << 16 | wire[at + 2] << 8 | wire[at + 3];
            if (at > 0) {
                ASSERT_EQ(n, previous + 1) << "at byte " << at;
            }
            previous = n;
        }
    }
}

TEST_F(NetClientTest, ReceiveFailuresDisconnectWithTheirCode) {
    struct Case {
        std::exception_ptr error;
        std::string event;
        std::string logLine;
        bool passedOn;
    };
    std::exception_ptr nested;
    try {
        try {
            throw SocketException(10054);
        } catch (...) {
            std::throw_with_nested(std::runtime_error("wrapped"));
        }
    } catch (...) {
        nested = std::current_exception();
    }
    const Case cases[] = {
        {std::make_exception_ptr(SocketException(10054)), "disconnected 10054",
         "socket error when receving:\n", false},
        {nested, "disconnected 10054", "main exception:\n", false},
        {std::make_exception_ptr(std::logic_error("boom")), "disconnected -1", "fatal error when receving:\n",
         true},
    };
    for (const Case& c : cases) {
        FakeTransport& transport = ConnectFake();
        client->EnableCompression();
        events.clear();
        logOut.Clear();
        transport.readError = c.error;
        if (c.passedOn)
            EXPECT_THROW(client->CollectAvailableData(), std::logic_error);
        else
            EXPECT_TRUE(client->CollectAvailableData().empty());
        EXPECT_EQ(events, (std::vector<std::string>{c.event}));
        EXPECT_NE(logOut.Text().find(c.logLine), std::string::npos) << logOut.Text();
        EXPECT_EQ(transport.disconnects, 1);
        EXPECT_FALSE(client->IsGameMode());
    }
}

TEST_F(NetClientTest, SendFailuresDisconnectWithTheirCode) {
    FakeTransport& transport = ConnectFake();
    client->Send(Sequence(10));
    transport.sendError = std::make_exception_ptr(SocketException(10053));
    client->Flush();
    EXPECT_EQ(events.back(), "disconnected 10053");
    EXPECT_NE(logOut.Text().find("socket error when sending:\n"), std::string::npos);

    FakeTransport& next = ConnectFake();
    client->Send(Sequence(10));
    next.sendError = std::make_exception_ptr(std::logic_error("boom"));
    EXPECT_THROW(client->Flush(), std::logic_error);
    EXPECT_EQ(events.back(), "disconnected -1");
}

TEST_F(NetClientTest, APeerCloseSeenByTheReadArrivesInTheSameFrame) {
    FakeTransport& transport = ConnectFake();
    transport.peerClosesOnRead = true;
    EXPECT_TRUE(Collect().empty());
    EXPECT_EQ(events.back(), "disconnected 0");
}

TEST_F(NetClientTest, LocalIpIsWorkedOutOnceWithTheFirstOctetLow) {
    FakeTransport& transport = ConnectFake();
    transport.local = SocketWrapper::EndPoint(boost::asio::ip::make_address("192.168.1.2"), 5000);
    EXPECT_EQ(client->get_LocalIP(), 0x0201A8C0u);
    transport.local = SocketWrapper::EndPoint(boost::asio::ip::make_address("10.0.0.1"), 5000);
    EXPECT_EQ(client->get_LocalIP(), 0x0201A8C0u) << "kept for the run";
}

TEST_F(NetClientTest, LocalIpFallsBackToLoopback) {
    struct Case {
        std::optional<SocketWrapper::EndPoint> local;
        bool error;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {std::nullopt, false, 0x0100007F},
        {SocketWrapper::EndPoint(boost::asio::ip::make_address("0.0.0.0"), 1), false, 0x0100007F},
        {std::nullopt, true, 0x0100007F},
        {SocketWrapper::EndPoint(boost::asio::ip::make_address("::ffff:10.1.2.3"), 1), false, 0x0302010A},
    };
    for (const Case& c : cases) {
        NetClient fresh;
        fresh.SetTransportFactory([&](int kind, std::chrono::milliseconds) {
            auto transport = std::make_unique<FakeTransport>(kind);
            transport->local = c.local;
            transport->endPointError = c.error;
            return transport;
        });
        fresh.Connect("127.0.0.1", 1);
        EXPECT_EQ(fresh.get_LocalIP(), c.expected);
    }
    EXPECT_NE(logOut.Text().find("error while retriving local endpoint address: \n"), std::string::npos);
}

TEST_F(NetClientTest, DisconnectBeforeAnyConnectOnlyLeavesGameModeAndResets) {
    client->EnableCompression();
    client->Statistics().AddBytesReceived(9);
    client->Disconnect();
    EXPECT_FALSE(client->IsGameMode());
    EXPECT_EQ(client->Statistics().BytesReceived(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(NetClientTest, LoadBuildsTheTableAndReportsTheCipherKind) {
    EXPECT_EQ(client->Load(0x07001200, 0), 0);
    EXPECT_EQ(client->Encryption(), nullptr);
    const std::shared_ptr<const PacketsTable> table = client->PacketsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetPacketLength(0x00), 106);

    EXPECT_EQ(client->Load(0x07002D41, 3, MadeUpCipherTables()), 5);
    EXPECT_NE(logOut.Text().find("encryption: TWOFISH_MD5"), std::string::npos);
    EXPECT_NE(logOut.Text().find("Encryption found: TWOFISH_MD5"), std::string::npos);
    EXPECT_NE(client->PacketsTable(), table) << "a new table for the new version";
    EXPECT_EQ(table->GetPacketLength(0x00), 106) << "the one a reader kept stays valid";
}

TEST_F(NetClientTest, StatisticsAreResetWhenTheTransportConnects) {
    client->Connect("127.0.0.1", 2593);
    client->Statistics().AddBytesReceived(100); // before the event is delivered
    client->CollectAvailableData();
    EXPECT_EQ(client->Statistics().BytesReceived(), 0);
}

} // namespace
