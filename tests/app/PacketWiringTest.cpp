// The production wiring of the incoming packets and of the packet log: the frame's bytes through
// the run's packet handlers, the send path through the plug-ins' filter slot and the log, and the
// -packetlog key through the real start-up.
#include "app/ClientServices.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/AppTestSupport.h"
#include "app/BootFixture.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/ClientGameSceneHost.h"
#include "app/ClientObjectPacketServices.h"
#include "app/GameContext.h"
#include "app/VesmarSetupSeam.h"
#include "base/sounds/EOMusic.h"
#include "base/sounds/EOSound.h"
#include "core/LogFile.h"
#include "game/AudioManager.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketHandlersDriver.h"
#include "packets/PacketLogger.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/PacketHandlerKit.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Builds the production services around a captured connection: a test puts server bytes in with
// Incoming, lets ParsePackets handle them and reads what was sent with Take. The packet log and
// PacketHandlers::Handler() are shared by the whole process, so state left in them would reach the
// next test. For that reason the log is reset on both sides of a test and its text is collected in
// a stream of the fixture.
class PacketWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppTest::ResetGlobals(TestSupport::ScratchDir("packet-wiring"));
        // The run's log, which the contexts of the production wiring log to.
        PacketLogger::Startup().ResetForTests();
        // The log writes into a member of the fixture from here on, so TearDown has to reset it
        // before that member is destroyed.
        PacketLogger::Startup().SetOutput(&dumps);
        PacketLogger::Startup().set_Enabled(true);
    }
    void TearDown() override {
        PacketLogger::Startup().ResetForTests();
        // An empty function takes out the filter that a test may have put in.
        NetClientExt::SetPluginSendHook(connection.Client(), {});
        AppTest::ResetGlobals();
    }

    std::ostringstream dumps;
    TestSupport::TestWorld world;
    TestSupport::SendCapture connection;
};

TEST_F(PacketWiringTest, TheFramesBytesGoThroughTheRunsPacketHandlersIntoTheWorld) {
    World* current = nullptr;
    // The lambda captures the variable by reference, so the services see the world as soon as it
    // is assigned below, without being built again.
    GameServices services = ClientServices::Create(connection.Client(), [&] { return current; });
    auto* driver = dynamic_cast<PacketHandlersDriver*>(services.packets.get());
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(&driver->Handlers(), &PacketHandlers::Handler());

    // An ignored id and the light level, which waits for a world in game: both consumed and counted,
    // both logged as received.
    const Bytes stream = PacketBuilder::Stream({PacketBuilder::Fixed(0x32).U8(0).Build(), Bytes{0x4F, 0x09}});
    connection.Incoming(stream);
    // Nothing is handled without a world, but the bytes are not lost: no new ones come in before
    // the next call, and that one still counts 2 packets.
    EXPECT_EQ(services.packets->ParsePackets(services.network->CollectAvailableData()), 0); // no world yet
    current = &world.Get();
    EXPECT_EQ(services.packets->ParsePackets(services.network->CollectAvailableData()), 2);
    // An empty ring shows that both packets were taken whole, with no bytes left over to upset the
    // next one.
    EXPECT_EQ(PacketHandlers::Handler().ServerRing().buffer.get_Length(), 0);
    EXPECT_NE(dumps.str().find("Server -> Client |  ID: 32   Length: 2"), std::string::npos) << dumps.str();
    EXPECT_NE(dumps.str().find("Server -> Client |  ID: 4F   Length: 2"), std::string::npos) << dumps.str();
}

TEST_F(PacketWiringTest, ObjectPacketsReachTheTargetCursorAndTheMessagesOfTheWorld) {
    world.EnterWorld();
    std::vector<MessageEventArgs> messages;
    world->MessageManager->add_MessageReceived(
        [&](Entity*, const MessageEventArgs& args) { messages.push_back(args); });
    GameServices services = ClientServices::Create(connection.Client(), [&] { return &world.Get(); });
    EXPECT_NE(dynamic_cast<ClientObjectPacketServices*>(&PacketHandlers::Handler().ObjectServices()),
              nullptr);

    // A refused drop while the cursor holds an item: the refusal is a system line.
    ItemHold& hold = PacketHandlers::Handler().ObjectServices().Hold();
    hold.IsHeld = true;
    hold.Serial = 0x40000010;
    hold.Graphic = 0x0EED;
    // Two packets in one stream. The first has 1 + 1 + 4 + 1 = 7 bytes filled up to 19, with
    // 0x1234 as the cursor id checked below; the second is the refusal, 2 bytes long.
    const Bytes stream = PacketBuilder::Stream(
        {PacketBuilder::Fixed(0x6C).U8(1).U32(0x1234).U8(0).PadTo(19).Build(), Bytes{0x27, 0x01}});
    connection.Incoming(stream);
    EXPECT_EQ(services.packets->ParsePackets(services.network->CollectAvailableData()), 2);
    EXPECT_TRUE(world->TargetManager->IsTargeting);
    EXPECT_EQ(world->TargetManager->CursorId, 0x1234u);
    // Stops the test on a wrong count, as the next lines index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Type, MessageType::System);
    EXPECT_FALSE(messages[0].Text.empty());
    // Assigns through the reference, which empties the shared cursor for the tests that follow.
    hold = ItemHold{};
}

TEST_F(PacketWiringTest, SentPacketsPassThePlugInsFilterSlotAndTheLogWithTheirSecretsMasked) {
    // Sending needs no world, so the source may answer null throughout.
    GameServices services = ClientServices::Create(connection.Client(), [] { return nullptr; });
    // 1 + 30 + 30 + 1 = 62 bytes, the length the log line must still report although the contents
    // are hidden.
    const Bytes login = PacketBuilder::Fixed(0x80).Ascii("account", 30).Ascii("hunter2", 30).U8(0x5D).Build();
    connection.Client().Send(login);
    EXPECT_NE(
        dumps.str().find("Client -> Server |  ID: 80   Length: 62\n          [ACCOUNT CREDENTIALS HIDDEN]"),
        std::string::npos)
        << dumps.str();
    EXPECT_EQ(dumps.str().find("hunter2"), std::string::npos);
    // The masking concerns the log alone: the bytes on the connection are the same as those given
    // to Send.
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{login});

    // The plug-in host's slot: it drops pings and rewrites the others' last byte.
    NetClientExt::SetPluginSendHook(connection.Client(), [](std::vector<std::uint8_t>& packet) {
        if (packet[0] == 0x73)
            return false;
        packet.back() = 0x42;
        return true;
    });
    // Clears the login's text, so the searches below find just what is logged from here on.
    dumps.str("");
    connection.Client().Send(Bytes{0x73, 0x01});
    connection.Client().Send(Bytes{0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes rewritten = {0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0x42};
    // One packet came out of two sends. The dropped one is missing from the log as well, so the
    // filter comes before the log.
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{rewritten});
    EXPECT_EQ(dumps.str().find("ID: 73"), std::string::npos);
    EXPECT_NE(dumps.str().find("ID: 34"), std::string::npos);
    // Sent past the plug-ins: not filtered, still logged.
    connection.Client().Send(Bytes{0x73, 0x02}, true);
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{(Bytes{0x73, 0x02})});
    EXPECT_NE(dumps.str().find("ID: 73"), std::string::npos);
}

// A sound output that keeps what plays.
class HeardBackend : public AudioManagerBackend {
public:
    std::vector<std::int32_t> sounds;
    void Probe() override {}
    void SetMasterVolume(float) override {}
    // Notes the index and returns no sound. The request is all the test looks at, so nothing has
    // to play.
    std::shared_ptr<EOSound> GetSound(std::int32_t index) override {
        sounds.push_back(index);
        return nullptr;
    }
    // Unlike a sound, music needs a real object, because the test checks that the manager's slot
    // is filled.
    std::shared_ptr<EOMusic> GetMusic(std::int32_t index) override {
        return std::make_shared<EOMusic>(index, u"m", true, "m.mp3");
    }
    bool Play(IO::Audio::Sound&, std::uint32_t, float, float) override { return true; }
    bool IsPlaying(const IO::Audio::Sound&, std::uint32_t) override { return true; }
    float GetVolume(const IO::Audio::Sound&) override { return 1; }
    void SetVolume(IO::Audio::Sound&, float) override {}
    void Stop(IO::Audio::Sound&) override {}
    void Dispose(IO::Audio::Sound&) override {}
    void Feed(EOMusic&) override {}
};

TEST_F(PacketWiringTest, SoundAndMusicPacketsReachTheAudioManagerThroughTheClientsObjectServices) {
    ProfileManager::Current = std::make_shared<Profile>();
    auto owned = std::make_unique<HeardBackend>();
    // Taken before the pointer is moved into the manager. The object itself stays where it is, so
    // the reference is good for as long as the manager lives.
    HeardBackend& heard = *owned;
    auto audio = std::make_shared<AudioManager>(std::move(owned), AudioManager::Host{});
    // Declared before the kit, whose handlers keep a plain pointer to it; locals are destroyed in
    // reverse order, so the kit goes first.
    ClientObjectPacketServices services([] { return nullptr; }, audio);
    TestSupport::PacketHandlerKit kit;
    kit.handlers.set_ObjectServices(&services);
    kit.world.EnterWorld(100, 100);

    // Sound 0x2A is placed at 101, 100, one tile from the player, who entered the world at 100,
    // 100.
    kit.Feed(PacketBuilder::Fixed(0x54).U8(1).U16(0x2A).U16(0).U16(101).U16(100).U16(0).Build());
    EXPECT_EQ(heard.sounds, std::vector<std::int32_t>{0x2A});
    // The index is sent high byte first: 0 and 5 give 5.
    kit.Feed(PacketBuilder::Fixed(0x6D).U8(0).U8(5).Build());
    ASSERT_NE(audio->get_MusicSlot(0), nullptr);
    EXPECT_EQ(audio->get_LastMusicIndex(0), 5);
    // 0x1F and 0xFF make 0x1FFF, which is 8191. This index stops the music instead of starting
    // another piece, so the slot ends up empty.
    kit.Feed(PacketBuilder::Fixed(0x6D).U8(0x1F).U8(0xFF).Build());
    EXPECT_EQ(audio->get_MusicSlot(0), nullptr);
    ProfileManager::Current.reset();
}

// The start-up with every outside service replaced; the game loop only looks at the packet log.
class PacketLogBootTest : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("packet-log-boot");
        AppTest::WriteFile(folder / "tiledata.mul", "");
        PacketLogger::Startup().ResetForTests();
    }
    void TearDown() override {
        // Lets go of the log while the boot fixture is still set up, as the log file lies in its
        // folder.
        PacketLogger::Startup().ResetForTests();
        BootFixture::TearDown();
    }

    TestSupport::LogCapture log;
};

TEST_F(PacketLogBootTest, ThePacketLogKeyOpensTheLogInLogsNetworkBeforeTheGameRuns) {
    // Starts at the opposite of the expected value, so true can only come from the replaced
    // RunClient.
    bool enabled = false;
    std::filesystem::path file;
    // Stands in for the game loop and runs inside Boot. What it sees is the state the real game
    // would start with, and the locals it captures are still alive.
    Bootstrap::BootServices().RunClient = [&](UnmanagedAssistantHost*) {
        PacketLogger& logger = PacketLogger::Shared();
        enabled = logger.get_Enabled();
        // Null while the log has no file; the path then stays empty and the test stops at its
        // check.
        if (const LogFile* open = logger.get_File())
            file = open->Path();
        // False marks the packet as received, which gives the "Server -> Client" line looked for
        // in the file.
        logger.Log(Bytes{0x73, 0x05}, false);
    };
    ASSERT_EQ(Bootstrap::Boot(nullptr, {"-clientversion", "7.0.50.0", "-packetlog"}),
              Bootstrap::BootResult::Closed);
    EXPECT_TRUE(enabled);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), folder / "Logs" / "Network");
    EXPECT_TRUE(file.filename().string().ends_with("_packets.log")) << file;
    EXPECT_NE(AppTest::ReadFile(file).find("Server -> Client |  ID: 73   Length: 2"), std::string::npos);
}

TEST_F(PacketLogBootTest, WithoutTheKeyThePacketLogStaysOff) {
    // Starts true, so the test also fails when RunClient is never called.
    bool enabled = true;
    Bootstrap::BootServices().RunClient = [&](UnmanagedAssistantHost*) {
        enabled = PacketLogger::Shared().get_Enabled();
    };
    ASSERT_EQ(Bootstrap::Boot(nullptr, {"-clientversion", "7.0.50.0"}), Bootstrap::BootResult::Closed);
    EXPECT_FALSE(enabled);
    // Without the key not even the folder is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "Logs" / "Network"));
}

} // namespace

namespace {

TEST_F(PacketWiringTest, TheGameScenesFrameSendsTheQueuedPropertyRequestsOfItsContext) {
    world.EnterWorld();
    GameContext context;
    // One request goes in through the run's shared handlers and one through the context's. Both
    // are expected in a single packet, so the two ways must lead to the same queue.
    PacketHandlers::Handler().AddReraVedodaRequest(0x40000001);
    context.Handlers().AddReraVedodaRequest(0x40000002);
    ClientGameSceneHost host(context);
    host.SendPropertyRequests(world.Get());
    // The length is 1 + 2 + 4 + 4 = 11: id, length field and two serials in the order they were
    // queued.
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{{0xD6, 0, 11, 0x40, 0, 0, 1, 0x40, 0, 0, 2}}));
    // The first call emptied the queue, so a further frame sends nothing.
    host.SendPropertyRequests(world.Get());
    EXPECT_TRUE(world.Sent().Take().empty());
}

} // namespace
