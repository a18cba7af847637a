// The production wiring's network (NetClientDriver over the settings) against a NetClient with a
// scripted transport.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/AppTestSupport.h"
#include "config/FrameClock.h"
#include "game/AudioManager.h"
#include "network/NetClient.h"
#include "network/NetClientDriver.h"
#include "network/NetClientExtPing.h"
#include "network/SocketWrapper.h"
#include "platform/SoundEffect.h"
#include "render/FrameRenderer.h"
#include "support/LogCapture.h"
#include "support/ShardCipher.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A connected transport that hands out queued bytes and keeps what is sent.
class ScriptedTransport final : public SocketWrapper {
public:
    explicit ScriptedTransport(std::chrono::milliseconds timeout) : SocketWrapper(timeout) {}

    bool get_IsConnected() const override { return connected; }
    std::optional<EndPoint> get_LocalEndPoint() const override { return std::nullopt; }
    // Opens no socket and ignores the address. The flag is set before the handlers run, so a
    // handler that asks get_IsConnected already sees true.
    void Connect(const Uri&) override {
        connected = true;
        InvokeOnConnected();
    }
    // Appends, so `sent` gathers the bytes of every flush on this transport, and reports the whole
    // count as taken so that no partial send has to be handled.
    int Send(const uint8_t* buffer, int offset, int count) override {
        sent.insert(sent.end(), buffer + offset, buffer + offset + count);
        return count;
    }
    // Hands over at most what the buffer holds and removes it from the queue; a remainder waits
    // for the next read. With three bytes queued and a larger buffer it returns 3, then 0.
    int Read(std::span<uint8_t> buffer) override {
        const size_t count = std::min(buffer.size(), incoming.size());
        std::copy_n(incoming.begin(), count, buffer.begin());
        incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<int>(count);
    }
    void Disconnect() override { connected = false; }
    void Dispose() override {}

    bool connected = false;
    Bytes incoming;
    Bytes sent;
};

constexpr uint32_t TwofishVersion = 0x07002D41; // 7.0.45.65
// What Load returns for TwofishVersion when its second argument is 1; with 0 it returns 0 instead.
constexpr uint8_t TwofishKind = 5;

// Members are initialized in the order declared, and that order matters: the folder resets the
// globals first, the client comes next, then the services built on it, then the reference into
// those services. Destruction runs the other way, so the client outlives the services.
class ClientServicesTest : public ::testing::Test {
protected:
    static std::filesystem::path CleanFolder() {
        const std::filesystem::path folder = TestSupport::ScratchDir("client-services");
        AppTest::ResetGlobals(folder);
        return folder;
    }

    void SetUp() override {
        // The clock is process-wide and one test below moves it to 10000, so each test starts it
        // again at zero.
        FrameClock::Now = 0;
        client.SetTransportFactory([this](int, std::chrono::milliseconds timeout) {
            auto transport = std::make_unique<ScriptedTransport>(timeout);
            // The caller of the factory takes ownership; `last` only looks at the newest transport
            // and is valid as long as that one is kept.
            last = transport.get();
            timeouts.push_back(timeout);
            return transport;
        });
    }
    void TearDown() override { AppTest::ResetGlobals(); }

    void Connect() {
        client.Connect("127.0.0.1", 2593);
        ASSERT_NE(last, nullptr);
        (void)client.CollectAvailableData(); // delivers the Connected event
    }

    // Made first: the services' context takes the fresh settings record.
    std::filesystem::path folder = CleanFolder();
    NetClient client;
    GameServices services = ClientServices::Create(client);
    INetwork& network = *services.network;
    ScriptedTransport* last = nullptr;
    std::vector<std::chrono::milliseconds> timeouts;
};

TEST_F(ClientServicesTest, LoadTakesTheCipherTablesAndTheConnectTimeOutFromTheSettings) {
    // A relative name is looked up in the program folder.
    TestSupport::ShardCipher::Constants::MadeUp().WriteTablesFile(folder / "ciphers.txt");
    Settings::Current->CipherTablesPath = "ciphers.txt";
    // Load reads this value, but it shows up only when Connect asks the factory for a transport,
    // so the test checks the recorded timeouts after connecting.
    Settings::Current->ConnectTimeoutMs = 2500;
    TestSupport::LogCapture log;

    EXPECT_EQ(network.Load(TwofishVersion, 1), TwofishKind);
    ASSERT_NE(client.Encryption(), nullptr);
    EXPECT_EQ(client.Encryption()->MissingTables(), "");
    EXPECT_FALSE(log.Contains("Encryption: "));
    ASSERT_NE(client.PacketsTable(), nullptr);

    Connect();
    EXPECT_EQ(timeouts, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2500)}));
    // The login cipher starts and enciphers what is sent.
    client.Encryption()->Initialize(true, NetClient::LoopbackAddress);
    // The enciphered packet must keep its length of five bytes while its content changes, so both
    // are compared once Flush has passed the queued bytes to the transport.
    const Bytes packet{0x80, 1, 2, 3, 4};
    client.Send(packet);
    network.Flush();
    ASSERT_EQ(last->sent.size(), packet.size());
    EXPECT_NE(last->sent, packet);
}

TEST_F(ClientServicesTest, WithoutCipherTablesTheCipherKindsThatNeedThemRefuseClearly) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"", "no cipher tables file is set"},
        {"absent.txt", "does not exist"},
    };
    // Missing tables do not make Load fail: it still returns the kind and leaves a cipher object
    // on the client. The refusal comes later, as the EncryptionError from Initialize. The log
    // capture is made anew for each row, so a reason logged for one path cannot satisfy the next.
    for (const auto& c : cases) {
        Settings::Current->CipherTablesPath = c.path;
        TestSupport::LogCapture log;
        EXPECT_EQ(network.Load(TwofishVersion, 1), TwofishKind) << c.path;
        ASSERT_NE(client.Encryption(), nullptr);
        EXPECT_TRUE(log.Contains("needs login_key_multipliers")) << log.Text();
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
        EXPECT_THROW(client.Encryption()->Initialize(true, NetClient::LoopbackAddress), EncryptionError);
    }
}

TEST_F(ClientServicesTest, EncryptionZeroLoadsNoCipherAndReadsNoTables) {
    // The path names a file that does not exist, so any attempt to read it would leave a message
    // for the log check below to find. The packets table has to be there even without a cipher.
    Settings::Current->CipherTablesPath = "absent.txt";
    TestSupport::LogCapture log;
    EXPECT_EQ(network.Load(TwofishVersion, 0), 0);
    EXPECT_EQ(client.Encryption(), nullptr);
    EXPECT_NE(client.PacketsTable(), nullptr);
    EXPECT_FALSE(log.Contains("cipher tables")) << log.Text();
}

TEST_F(ClientServicesTest, EachMissingDeploymentValueGivesOneWarningAtLoad) {
    // Two characters for each byte of the talk reply, so the text has the full length and causes
    // no warning.
    const std::string reply(2 * NetClientExt::TalkReplySize, 'A');
    const struct {
        const char* tables;
        std::string talkReply;
        int tablesWarnings;
        int replyWarnings;
    } cases[] = {
        {"ciphers.txt", reply, 0, 0},
        {"ciphers.txt", "", 0, 1},
        {"", reply, 1, 0},
        {"", "", 1, 1},
    };
    TestSupport::ShardCipher::Constants::MadeUp().WriteTablesFile(folder / "ciphers.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tables) + " / " + (c.talkReply.empty() ? "no reply" : "reply"));
        // A driver of its own takes its settings from the lambda, so each row can supply its path
        // and reply without touching the shared settings record.
        NetClientDriver driver(
            client, [] { return FrameClock::Now; },
            [&] {
                // An empty name must stay an empty path: joining it to the folder would give the
                // folder itself, which is not empty and so would not count as unset.
                return NetClientDriver::LoadSettings{c.tables[0] ? folder / c.tables
                                                                 : std::filesystem::path{},
                                                     std::chrono::milliseconds(1000), c.talkReply};
            });
        TestSupport::LogCapture log;
        driver.Load(TwofishVersion, 1);
        const std::vector<std::string> warnings = log.Texts("Warning");
        // Counts every warning that contains the fragment, so a repeated warning gives 2 and fails
        // as surely as a missing one. The row with neither value expects exactly one of each.
        const auto count = [&](const char* part) {
            return std::count_if(warnings.begin(), warnings.end(),
                                 [&](const std::string& w) { return w.find(part) != std::string::npos; });
        };
        EXPECT_EQ(count("from the cipher tables"), c.tablesWarnings) << log.Text();
        EXPECT_EQ(count("no talk-reply bytes"), c.replyWarnings) << log.Text();
    }
    // The reply bytes are set through a free function and outlive the driver, so they are emptied
    // here for the tests that follow.
    NetClientExt::SetTalkReply({});
}

TEST_F(ClientServicesTest, TheFrameHooksMoveBytesThroughTheConnection) {
    // Loaded without a cipher, so the bytes pass unchanged and can be compared literally in both
    // directions.
    network.Load(TwofishVersion, 0);
    Connect();
    // Queued only after Connect, which makes the transport and also does a first collect of its
    // own that would have taken these bytes.
    last->incoming = {0x1B, 0x02, 0x03};
    const std::span<const uint8_t> received = network.CollectAvailableData();
    EXPECT_EQ(Bytes(received.begin(), received.end()), (Bytes{0x1B, 0x02, 0x03}));
    EXPECT_TRUE(network.CollectAvailableData().empty());

    client.Send(Bytes{0x73, 0x01});
    // Send only queues; nothing may reach the transport before Flush.
    EXPECT_TRUE(last->sent.empty());
    network.Flush();
    EXPECT_EQ(last->sent, (Bytes{0x73, 0x01}));

    network.AddReceivedPackets(2);
    // Adding zero must leave the count alone, so the total stays 2. The 3 bytes come from the
    // collect above, not from these calls.
    network.AddReceivedPackets(0);
    EXPECT_EQ(client.Statistics().PacketsReceived(), 2);
    EXPECT_EQ(client.Statistics().BytesReceived(), 3);

    // Statistics updates are paced by the frame's game clock.
    FrameClock::Now = 10000;
    // Nothing is waiting to be sent; this flush is for the statistics. The clock has gone from 0
    // to 10000, so the interval closes and reports the 2 packets counted since the start.
    network.Flush();
    EXPECT_EQ(client.Statistics().PacketsReceivedPerInterval(), 2);
}

TEST_F(ClientServicesTest, TheRendererIsTheFrameRenderer) {
    EXPECT_NE(dynamic_cast<FrameRenderer*>(services.renderer.get()), nullptr);
}

TEST_F(ClientServicesTest, TheAudioSlotIsTheAudioManagerOverTheRunningGame) {
    auto* audio = dynamic_cast<AudioManager*>(services.audio.get());
    ASSERT_NE(audio, nullptr);
    // Without a running game there is no version, no window and no sound cache.
    audio->Create();
    audio->Initialize();
    EXPECT_EQ(audio->get_LoginMusicIndex(), 8);
    // The request must be harmless when no sound can be loaded: the first music slot stays null,
    // and the Update after it has to cope with that.
    audio->PlayMusic(5);
    EXPECT_EQ(audio->get_MusicSlot(0), nullptr);
    audio->Update();
    Platform::SoundEffect::Shutdown();
}

} // namespace
