// The login state machine over the real connection against the scripted loopback shard.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "VesmarBuildInfo.h"

#include "base/io/StackDataReader.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "features/channel/VesmarMessagesPacket.h"
#include "game/CharacterListFlags.h"
#include "game/World.h"
#include "game/managers/LastCharacterManager.h"
#include "login/CharCreationGump.h"
#include "login/CharacterSelectionGump.h"
#include "login/LoadingGump.h"
#include "login/LoginBackground.h"
#include "login/LoginFooter.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "login/ServerSelectionGump.h"
#include "login/VesmarUpdatePacket.h"
#include "network/NetClient.h"
#include "packets/NullSessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "support/HuffmanEncoder.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/RecordingWorldServices.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "support/TestShard.h"
#include "support/WallClock.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::TestShard;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Version = 0x07003200; // 7.0.50.0

// Gives the packet handlers the scene under test through a plain pointer that owns nothing. Make
// points it at each new scene, so a packet is delivered to the scene built last.
class SceneSession : public NullSessionPacketServices {
public:
    Scene* scene = nullptr;
    Scene* CurrentScene() override { return scene; }
};

// A pinger that answers when the test says so.
class FakePinger : public IPinger {
public:
    // Lives outside the pinger because the scene's side owns the pinger itself. The test keeps a
    // second shared pointer to this state, so it can count and answer pings without reaching the
    // pinger.
    struct Shared {
        int sent = 0;
        Completed pending;
        std::int32_t tag = 0;
    };
    explicit FakePinger(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    // Only stores the callback, so a ping stays in flight until a test takes `pending` and calls
    // it with the stored tag. There is room for one: a second Send would replace an unanswered
    // callback.
    void Send(const std::array<std::uint8_t, 4>&, std::uint32_t, std::int32_t tag, Completed done) override {
        ++shared_->sent;
        shared_->tag = tag;
        shared_->pending = std::move(done);
    }
    // Drops the stored callback, so a cancelled ping can no longer be answered by a test.
    void Cancel() override { shared_->pending = nullptr; }

private:
    std::shared_ptr<Shared> shared_;
};

// Builds a shard list in which each shard takes 40 bytes: index 2, name 32, two single bytes and a
// 4-byte address. A negative `count` announces the real number of shards. Any other value goes
// into the header unchanged, so ShardList({{1, "Alpha"}}, 5) announces five and carries one.
Bytes ShardList(std::initializer_list<std::pair<std::uint16_t, std::string>> shards, int count = -1) {
    PacketBuilder packet = PacketBuilder::Variable(0xA8);
    packet.U8(0x5D).U16(std::uint16_t(count < 0 ? shards.size() : std::size_t(count)));
    for (const auto& [index, name] : shards)
        packet.U16(index).Ascii(name, 32).U8(0).U8(0).U32(0x0100007F);
    return packet.Build();
}

// Each slot takes 60 bytes, a 30-byte name and 30 zero bytes. An empty name makes an empty slot
// that still counts, so later names keep their slot numbers. The zero byte after the slots
// announces no cities, and the flags close the packet.
Bytes CharacterList(std::initializer_list<std::string> names, std::uint32_t flags = 0) {
    PacketBuilder packet = PacketBuilder::Variable(0xA9);
    packet.U8(std::uint8_t(names.size()));
    for (const std::string& name : names)
        packet.Ascii(name, 30).Zero(30);
    packet.U8(0).U32(flags);
    return packet.Build();
}

// Eleven bytes: the id, four address bytes in the order given, the port and the key that the
// client must present to the game server.
Bytes Relay(std::array<std::uint8_t, 4> ip, std::uint16_t port, std::uint32_t key) {
    return PacketBuilder::Fixed(0x8C).Raw({ip[0], ip[1], ip[2], ip[3]}).U16(port).U32(key).Build();
}

class LoginSceneTest : public ::testing::Test {
protected:
    // Puts the process-wide state that the scene reads (program folder, settings, frame clock,
    // last characters, static account and session) to known values, since it outlives a single
    // test. The shards are fixture members, so the login shard's port is already known here.
    void SetUp() override {
        folder_ = TestSupport::ScratchDir("login-scene");
        CRVEnviroment::SetProgramFolderForTests(folder_);
        LastCharacterManager::ResetForTests();
        Settings::Current = std::make_shared<Settings>();
        Settings::Current->IP = "127.0.0.1";
        Settings::Current->Port = login.Port();
        // The clock starts at a fixed value, and tests that check timing move it by adding to it.
        // Timeouts therefore depend on these additions and not on how fast the test runs.
        FrameClock::Now = 1000;
        // The second argument chooses the cipher kind. With 0 the connection needs no tables; the
        // last test passes 1 to get the refusal.
        net.Load(std::int32_t(Version), 0);
        handlers.set_SessionServices(&session);
        // Both are static members of LoginScene and survive the scene, so a login in one test
        // would otherwise show up in the next.
        LoginScene::Account.clear();
        LoginScene::RememberedSession.reset();
    }
    // Destroys the scene first, while the connection, the world and the settings it works with
    // still exist. Then it closes the connection and puts the global flags and settings back for
    // the next test.
    void TearDown() override {
        scene.reset();
        net.Disconnect();
        Settings::Current = std::make_shared<Settings>();
        CRVEnviroment::SkipLogin = false;
        CRVEnviroment::NoPing = false;
        LastCharacterManager::ResetForTests();
    }

    // Fills in only the hooks a test left empty, except the pinger, which is replaced every time
    // so that no real ping goes out. The version hook reads the `version` member when it is
    // called, so a test sets that member before Make.
    LoginScene& Make(LoginScene::Host host = {}) {
        if (!host.ClientVersion)
            host.ClientVersion = [this] { return version; };
        if (!host.CityTextFile)
            host.CityTextFile = [this] { return folder_ / "citytext.enu"; };
        host.MakePinger = [this] { return std::make_unique<FakePinger>(pings); };
        scene = std::make_unique<LoginScene>(world, std::move(host));
        // The session gets the new scene before Load runs, so a handler that asks for the current
        // scene during loading finds this one and not its predecessor.
        session.scene = scene.get();
        scene->Load();
        return *scene;
    }
    // One frame: send, receive and parse, then the scene's update.
    void Frame() {
        // What the previous frame or the test queued leaves first. A reply that has already
        // arrived is then parsed before the scene updates, so the update sees the new state in the
        // same frame.
        net.Flush();
        const std::span<const std::uint8_t> data = net.CollectAvailableData();
        if (!data.empty()) {
            // The span only views the connection's data, and the handlers receive that same
            // connection and may write to it or reconnect it. Parsing works on a copy so that the
            // bytes cannot change underneath.
            const Bytes copy(data.begin(), data.end());
            handlers.ParsePackets(net, world, copy);
        }
        // A frame may also run without a scene, for example after scene.reset(); then only the
        // connection and the handlers work.
        if (scene)
            scene->Update();
    }
    // Checks the condition after a frame and never before one, so even a condition that already
    // holds costs one frame. Callers wrap the result in ASSERT_TRUE, which turns a condition that
    // never comes into a failure.
    template <typename P>
    bool RunUntil(P done) {
        return TestSupport::FramesUntil(
            [&] {
                Frame();
                return done();
            },
            3000);
    }
    // `connection` counts from zero in the order the shard accepted them. The count is tested
    // first so that Received is not asked for a connection that does not exist yet. More bytes
    // than requested also end the wait.
    bool FlushUntilReceived(TestShard& shard, std::size_t connection, std::size_t bytes) {
        return RunUntil([&] {
            return shard.ConnectionCount() > connection && shard.Received(connection).size() >= bytes;
        });
    }
    // Logs in up to the shard list.
    void ToShardList(std::initializer_list<std::pair<std::uint16_t, std::string>> shards) {
        // The shard answers after 83 bytes: the 21-byte 0xEF seed packet and the 62-byte 0x80
        // login. These sums recur below as offsets into what the shard received.
        login.ScriptFor(0).WaitFor(21 + 62).Send(ShardList(shards));
        scene->Connect(u"alice", u"s3cret");
        // An ASSERT in a helper returns from the helper only. The calling test goes on after a
        // failure here, and its own checks follow.
        ASSERT_TRUE(RunUntil([&] { return scene->CurrentLoginStep == LoginStep::ServerSelection; }));
    }
    // From the shard list through the relay to the character list.
    void ToCharacterList(std::initializer_list<std::string> names, std::uint32_t key = 0x11223344) {
        // Scripts both shards before connecting. The login shard sends the list after 83 bytes,
        // then waits for the 3-byte shard choice (86 in all) and sends a relay that points to the
        // game shard on the same machine with the given key.
        login.ScriptFor(0)
            .WaitFor(21 + 62)
            .Send(ShardList({{7, "Halvenor"}}))
            .WaitFor(21 + 62 + 3)
            .Send(Relay({127, 0, 0, 1}, game.Port(), key));
        // The game shard first receives the key as 4 raw bytes and then the 65-byte 0x91 login.
        // From then on its replies are compressed, so the character list also exercises the
        // client's decompression.
        game.ScriptFor(0).WaitFor(4 + 65).StartCompression().Send(CharacterList(names));
        scene->Connect(u"alice", u"s3cret");
        // With auto-login the saved shard is chosen at once, without a frame in the shard list.
        ASSERT_TRUE(RunUntil([&] {
            return scene->CurrentLoginStep == LoginStep::ServerSelection ||
                   scene->CurrentLoginStep == LoginStep::LoggingIntoShard;
        }));
        // Chooses the shard by its index, 7, and not by its place in the list, which is 0. Under
        // auto-login the choice has already been made, and this step is skipped.
        if (scene->CurrentLoginStep == LoginStep::ServerSelection)
            scene->SelectServer(7);
        // A pop-up ends the wait as well, so a refused login shows in the caller's check of the
        // state and not as a long wait.
        ASSERT_TRUE(RunUntil([&] {
            return scene->Characters.has_value() || scene->CurrentLoginStep == LoginStep::PopUpMessage;
        }));
    }
    // Hands a packet straight to the handlers, with no socket and no decompression. The scene's
    // state changes at once, but the window follows only with the next Update or Frame.
    void Feed(const Bytes& packet) { handlers.ParsePackets(net, world, packet); }
    template <typename T>
    std::shared_ptr<T> Window() {
        // Null when the current window is of another type or when there is none, so a test can
        // check for a window simply by asking for its type.
        return std::dynamic_pointer_cast<T>(scene->get_CurrentWindow());
    }

    std::filesystem::path folder_;
    TestSupport::LogCapture log;
    TestShard login;
    TestShard game;
    NetClient net;
    TestSupport::RecordingWorldServices services;
    // Keeps working with `services` and `net`, so both must be declared above it: members are
    // built in this order and destroyed in reverse.
    World world{services, net};
    PacketHandlers handlers;
    SceneSession session;
    // All pingers of one test share this state, so `sent` keeps counting when a window or a scene
    // is rebuilt.
    std::shared_ptr<FakePinger::Shared> pings = std::make_shared<FakePinger::Shared>();
    std::uint32_t version = Version;
    // Declared last, so it is the first member to be destroyed, before the world and the
    // connection it uses.
    std::unique_ptr<LoginScene> scene;
};

TEST_F(LoginSceneTest, LogsInThroughTheRelayAndPlaysTheCharacterInTheProtocolsOrder) {
    Make();
    ToCharacterList({"Brann", "", "Cora"}, 0xA1B2C3D4);
    ASSERT_EQ(scene->CurrentLoginStep, LoginStep::CharacterSelection);

    const Bytes first = login.Received(0);
    // The login shard's bytes lie in a fixed order: seed at 0, first login at 21, shard choice at
    // 83. The choice is an id and a big-endian index, so offset 85 holds its low byte, 7.
    ASSERT_GE(first.size(), 21u + 62u + 3u);
    EXPECT_EQ(first[0], 0xEF);
    EXPECT_EQ(first[21], 0x80);
    EXPECT_EQ(first[21 + 62], 0xA0);
    EXPECT_EQ(first[21 + 62 + 2], 7);
    // The key first (raw, most significant byte first), then the second login with it.
    const Bytes second = game.Received(0);
    ASSERT_GE(second.size(), 4u + 65u);
    EXPECT_EQ(Bytes(second.begin(), second.begin() + 4), (Bytes{0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_EQ(second[4], 0x91);
    EXPECT_EQ(Bytes(second.begin() + 5, second.begin() + 9), (Bytes{0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_EQ(world.ServerName, "Halvenor");
    // The empty middle slot stays in the list. That is why SelectCharacter(2) below means Cora,
    // who would be number 1 if empty slots were dropped.
    EXPECT_EQ(*scene->Characters, (std::vector<std::u16string>{u"Brann", u"", u"Cora"}));

    Frame();
    EXPECT_TRUE(Window<Game::UI::Gumps::CharacterSelectionGump>());
    scene->SelectCharacter(2);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::EnteringWorld);
    // 73 bytes is the length of the 0x5D packet that plays a character; it follows the raw key and
    // the second login on the same connection.
    ASSERT_TRUE(FlushUntilReceived(game, 0, 4 + 65 + 73));
    EXPECT_EQ(game.Received(0)[4 + 65], 0x5D);
    // Selecting a character also stores its name for this account and shard, and remembers the
    // session with the relay's key. Both are checked because later logins start from them.
    EXPECT_EQ(LastCharacterManager::GetLastCharacter("alice", "Halvenor"), "Cora");
    ASSERT_TRUE(LoginScene::RememberedSession);
    EXPECT_EQ(LoginScene::RememberedSession->Key, 0xA1B2C3D4u);
    EXPECT_EQ(LoginScene::RememberedSession->Character, u"Cora");
}

TEST_F(LoginSceneTest, ThePasswordReachesNoLogLine) {
    Make();
    ToCharacterList({"Brann"});
    EXPECT_EQ(log.Text().find("s3cret"), std::string::npos);
    EXPECT_NE(log.Text().find("Start login to: 127.0.0.1,"), std::string::npos);
}

TEST_F(LoginSceneTest, TheSeedFormFollowsTheClientVersion) {
    const struct {
        std::uint32_t version;
        std::size_t firstLoginAt;
    } cases[] = {{0x060003FF, 4}, {0x06000400, 21}};
    for (const auto& c : cases) {
        // Each case has its own shard, so its connection is always number 0. The scene and the
        // connection are closed at the end of the loop body, before this shard goes out of scope.
        TestShard shard;
        Settings::Current->Port = shard.Port();
        version = c.version;
        Make();
        scene->Connect(u"alice", u"pw");
        ASSERT_TRUE(FlushUntilReceived(shard, 0, c.firstLoginAt + 62));
        EXPECT_EQ(shard.Received(0)[c.firstLoginAt], 0x80) << std::hex << c.version;
        EXPECT_EQ(scene->CurrentLoginStep, LoginStep::VerifyingAccount);
        scene.reset();
        net.Disconnect();
    }
}

TEST_F(LoginSceneTest, TheSavedShardIsFoundByNameThenByNumber) {
    const struct {
        std::string name;
        std::uint16_t number;
        // "BETA" matches Beta without regard to case and beats number 1, which would give position
        // 0. Without a name, number 2 gives position 1, while 9 and 0 fit nothing and give 0. An
        // unknown name falls back to the number: "gone" with 3 gives position 2.
        std::int32_t position;
    } cases[] = {{"BETA", 1, 1}, {"", 2, 1}, {"", 9, 0}, {"", 0, 0}, {"gone", 3, 2}};
    Make();
    for (const auto& c : cases) {
        Settings::Current->LastServerName = c.name;
        Settings::Current->LastServerNum = c.number;
        const Bytes packet = ShardList({{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}});
        StackDataReader reader(packet);
        // The reader starts behind the id and the two length bytes, because the scene's method
        // expects the packet's content. The other tests that call the scene with a reader do the
        // same.
        reader.Seek(3);
        scene->ServerListReceived(reader);
        EXPECT_EQ(scene->GetServerIndexFromSettings(), c.position) << c.name << c.number;
    }
}

TEST_F(LoginSceneTest, AutoLoginChoosesTheSavedShardAndTheLastCharacterOnce) {
    // The settings and the saved character must be in place before Make and the login, because
    // nothing in this test chooses a shard or a character by hand.
    Settings::Current->AutoLogin = true;
    Settings::Current->LastServerNum = 1;
    LastCharacterManager::Save("alice", "Halvenor", "Cora");
    Make();
    ToCharacterList({"Brann", "", "Cora"});
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::EnteringWorld);
    ASSERT_TRUE(FlushUntilReceived(game, 0, 4 + 65 + 73));
    // 0x5D: the slot is the big-endian number at offset 65.
    EXPECT_EQ(game.Received(0)[4 + 65 + 68], 2) << "slot 2 played";
    // The flag is spent by the first automatic choice, so a player who returns to a list
    // afterwards is not sent straight back into the world.
    EXPECT_FALSE(scene->AutoLogin);
}

TEST_F(LoginSceneTest, AListWithoutCharactersGoesToCreation) {
    Make();
    // Two slots without names count as no characters at all, so the scene skips the selection and
    // opens the creation.
    ToCharacterList({"", ""});
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CharacterCreation);
    Frame();
    EXPECT_NE(Window<Game::UI::Gumps::CharCreationGump>(), nullptr) << "the creation wizard";
}

TEST_F(LoginSceneTest, ARelayWithoutAddressUsesTheLoginServer) {
    const struct {
        std::array<std::uint8_t, 4> ip;
        // The first row has no address in the relay. The second has one, but the IgnoreRelayIp
        // setting overrules it. In both cases the relay's port, 1, is dropped together with its
        // address, and the login server's host and port are used.
        bool ignore;
    } cases[] = {{{0, 0, 0, 0}, false}, {{10, 9, 8, 7}, true}};
    for (const auto& c : cases) {
        Settings::Current->IgnoreRelayIp = c.ignore;
        Make();
        // Puts the scene by hand into the state in which a relay is expected, so that neither a
        // shard list nor a login has to come first.
        scene->CurrentLoginStep = LoginStep::LoggingIntoShard;
        Feed(Relay(c.ip, 1, 5));
        EXPECT_EQ(scene->GameServerHost, "127.0.0.1");
        EXPECT_EQ(scene->GameServerPort, login.Port());
        scene.reset();
        net.Disconnect();
    }
}

TEST_F(LoginSceneTest, EveryStateShowsItsWindowAndWaitingText) {
    Make();
    const struct {
        LoginStep step;
        std::u16string text;
        // Only the two states that wait for the login server offer Cancel. The pop-up row has no
        // message set, which gives the text "No text" and no button at all.
        std::int32_t buttons;
    } cases[] = {{LoginStep::Connecting, u"Connecting...", Game::UI::Gumps::LoadingGump::Cancel},
                 {LoginStep::VerifyingAccount, u"Verifying Account...", Game::UI::Gumps::LoadingGump::Cancel},
                 {LoginStep::LoggingIntoShard, u"Logging into Shard", Game::UI::Gumps::LoadingGump::None},
                 {LoginStep::EnteringWorld, u"Entering Halvenor...", Game::UI::Gumps::LoadingGump::None},
                 {LoginStep::CreationSent, u"Creating character...", Game::UI::Gumps::LoadingGump::None},
                 {LoginStep::PopUpMessage, u"No text", Game::UI::Gumps::LoadingGump::None}};
    for (const auto& c : cases) {
        scene->CurrentLoginStep = c.step;
        // Setting the step alone changes nothing on the screen. Update notices the new step and
        // replaces the window, so it must run before Window is asked.
        scene->Update();
        const auto window = Window<Game::UI::Gumps::LoadingGump>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->get_Text(), c.text);
        EXPECT_EQ(window->get_Buttons(), c.buttons);
    }
    scene->CurrentLoginStep = LoginStep::Main;
    scene->Update();
    EXPECT_TRUE(Window<Game::UI::Gumps::LoginGump>());
    scene->CurrentLoginStep = LoginStep::ServerSelection;
    scene->Update();
    EXPECT_TRUE(Window<Game::UI::Gumps::ServerSelectionGump>());
}

TEST_F(LoginSceneTest, TheLoginDelayFillsTheNextErrorOnly) {
    // 0xFD is the two-byte login delay from 7.0.104.0 on.
    version = 0x07006800;
    // SetUp loaded the connection for an older version. It is loaded again because the length of
    // 0xFD depends on the version; the scene gets the same number through `version`.
    net.Load(std::int32_t(version), 0);
    Make();
    Feed(PacketBuilder::Fixed(0xFD).U8(3).Build());
    ASSERT_TRUE(scene->LoginDelay);
    // The byte 3 becomes a waiting range of 20 to 30.
    EXPECT_EQ(*scene->LoginDelay, (std::pair<std::uint32_t, std::uint32_t>{20, 30}));
    Feed(PacketBuilder::Fixed(0x82).U8(3).Build());
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage);
    EXPECT_TRUE(scene->PopupMessage);
    // The error that followed has used the delay up, so a later error would not repeat it.
    EXPECT_FALSE(scene->LoginDelay);
    scene->Update();
    const auto window = Window<Game::UI::Gumps::LoadingGump>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->get_Buttons(), Game::UI::Gumps::LoadingGump::OK);
    window->OnButtonClick(Game::UI::Gumps::LoadingGump::OK);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::Main);
}

TEST_F(LoginSceneTest, ADisconnectTellsByStateAndCode) {
    // Code 0 is a close without an error. It goes unreported in the main window and under an open
    // pop-up, but counts as a lost connection in the shard list. A nonzero code is reported even
    // in the main window. With Reconnect set, the message announces the retry.
    const struct {
        LoginStep step;
        int code;
        bool reconnect;
        std::u16string starts;
    } cases[] = {{LoginStep::Main, 0, false, u""},
                 {LoginStep::PopUpMessage, 0, false, u""},
                 {LoginStep::Main, 10054, false, u"Connection lost:\n"},
                 {LoginStep::ServerSelection, 0, false, u"Connection lost:\n"},
                 {LoginStep::LoggingIntoShard, 10061, true, u"Reconnect, please wait..."}};
    for (const auto& c : cases) {
        Settings::Current->Reconnect = c.reconnect;
        Make();
        // All cases share one login shard, so the script goes to the connection that comes next:
        // its number equals the count of connections so far.
        login.ScriptFor(login.ConnectionCount()).Close();
        scene->Connect(u"alice", u"pw");
        ASSERT_TRUE(RunUntil([&] { return scene->CurrentLoginStep != LoginStep::Connecting; }));
        // The real connection has served its purpose by now. The step is overwritten and its
        // message cleared, so that what follows comes only from the disconnect raised below.
        scene->CurrentLoginStep = c.step;
        scene->PopupMessage.reset();
        // The disconnect as the connection raises it.
        net.Drop(c.code);
        Frame();
        if (c.starts.empty()) {
            EXPECT_EQ(scene->CurrentLoginStep, c.step);
        } else {
            EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage);
            const auto window = Window<Game::UI::Gumps::LoadingGump>();
            ASSERT_TRUE(window);
            EXPECT_EQ(window->get_Text().substr(0, c.starts.size()), c.starts);
            EXPECT_EQ(scene->Reconnecting, c.reconnect);
        }
        scene.reset();
    }
}

TEST_F(LoginSceneTest, TheAutomaticReconnectLogsInAgainOnItsTimer) {
    Settings::Current->Reconnect = true;
    // Zero lies below the shortest pause the scene allows, so the next attempt is set
    // MinimumReconnectMs ahead and not at once.
    Settings::Current->ReconnectTime = 0;
    Settings::Current->SaveAccount = true;
    Make();
    LoginScene::Account = u"alice";
    scene->Reconnecting = true;
    scene->CurrentLoginStep = LoginStep::PopUpMessage;
    // The timer is due at 1005. The first frame runs at 1000 and must not connect; the second runs
    // at exactly 1005 and must, so reaching the time is enough.
    scene->ReconnectTime = FrameClock::Now + 5;
    Frame();
    EXPECT_EQ(login.ConnectionCount(), 0u);
    FrameClock::Now += 5;
    Frame();
    EXPECT_EQ(scene->ReconnectTime, FrameClock::Now + LoginScene::MinimumReconnectMs);
    // The timed attempt has raised the counter, which stands at 2 after it.
    EXPECT_EQ(scene->ReconnectAttempts, 2u);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage) << "the reconnect message stays up";
    EXPECT_TRUE(login.WaitForConnections(1));
}

TEST_F(LoginSceneTest, KeepAlivePingsGoOutEveryMinuteInTheCharacterList) {
    Make();
    ToCharacterList({"Brann"});
    // Measured after the login, so the ping must be the next thing the game shard receives,
    // whatever the login's length was.
    const std::size_t before = game.Received(0).size();
    FrameClock::Now += LoginScene::PingIntervalMs;
    ASSERT_TRUE(FlushUntilReceived(game, 0, before + 2));
    EXPECT_EQ(game.Received(0)[before], 0x73);
}

TEST_F(LoginSceneTest, StepBackFollowsItsTable) {
    const struct {
        LoginStep from;
        // Tells whether a character list is present, which decides the way back from a pop-up:
        // with a list it leads to Connecting, without one to Main.
        bool characters;
        LoginStep to;
    } cases[] = {{LoginStep::Connecting, false, LoginStep::Main},
                 {LoginStep::VerifyingAccount, false, LoginStep::Main},
                 {LoginStep::ServerSelection, false, LoginStep::Main},
                 {LoginStep::PopUpMessage, false, LoginStep::Main},
                 {LoginStep::CharacterSelection, true, LoginStep::Connecting},
                 {LoginStep::PopUpMessage, true, LoginStep::Connecting},
                 {LoginStep::CharacterCreation, true, LoginStep::CharacterSelection},
                 {LoginStep::LoggingIntoShard, false, LoginStep::Connecting}};
    Make();
    for (const auto& c : cases) {
        scene->CurrentLoginStep = c.from;
        if (c.characters)
            scene->Characters = std::vector<std::u16string>{u"Brann"};
        else
            scene->Characters.reset();
        scene->StepBack();
        EXPECT_EQ(scene->CurrentLoginStep, c.to) << int(c.from);
        // Only the way from creation to selection keeps the list, because that window shows it.
        // Each other step back drops it.
        if (c.to != LoginStep::CharacterSelection) {
            EXPECT_FALSE(scene->Characters);
        }
        // Several rows end in Connecting. The connection is closed so that the next row starts
        // without one.
        net.Disconnect();
    }
}

TEST_F(LoginSceneTest, ACreationRefusalShowsTheRulesMessage) {
    Make();
    // The single empty slot gives the new character a place to go.
    scene->Characters = std::vector<std::u16string>{u""};
    // Set on purpose, so that the check below proves the refusal clears it; otherwise the scene
    // would go on reconnecting after an answer that a retry cannot change.
    scene->Reconnecting = true;
    NetClientExt::NewCharacter character;
    character.name = u"Dara";
    scene->CreateCharacter(character, 0, 0);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CreationSent);
    Feed(PacketBuilder::Fixed(0x53).U8(4).Build());
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage);
    EXPECT_FALSE(scene->Reconnecting);
    EXPECT_FALSE(LoginScene::RememberedSession);
    ASSERT_TRUE(scene->PopupMessage);
    EXPECT_NE(scene->PopupMessage->find(u"Dara"), std::u16string::npos);
}

TEST_F(LoginSceneTest, OldCitiesTakeTheirPlacesAndTheCityText) {
    version = 0x07000C00;
    {
        std::ofstream file(folder_ / "citytext.enu", std::ios::binary);
        using namespace std::string_literals;
        // The `s` suffix keeps the zero bytes; a plain C string would end at the first one. The
        // reader looks for END and a zero, then starts a text at each '<'. Each zero inside a text
        // becomes two line breaks, so "<First\0part\0" gives "<First", "part" and a blank line
        // after each, while "junk" and ".END" appear in no text.
        const std::string text = "xxEND\0junk<First\0part\0.END\0<Second\0"s;
        file.write(text.data(), std::streamsize(text.size()));
    }
    Make();
    const Bytes packet = PacketBuilder::Variable(0xA9)
                             .U8(0)
                             .U8(3)
                             .U8(0)
                             .Ascii("Town", 31)
                             .Ascii("Inn", 31)
                             .U8(1)
                             .Ascii("Port", 31)
                             .Ascii("Dock", 31)
                             .U8(2)
                             .Ascii("Keep", 31)
                             .Ascii("Hall", 31)
                             .U32(0)
                             .Build();
    StackDataReader reader(packet);
    reader.Seek(3);
    scene->ReceiveCharacterList(reader);
    ASSERT_EQ(scene->Cities.size(), 3u);
    EXPECT_EQ(scene->Cities[0].Description, u"<First\n\npart\n\n");
    EXPECT_EQ(scene->Cities[1].Description, u"<Second\n\n");
    // Three cities but two texts in the file: the third city keeps an empty description.
    EXPECT_EQ(scene->Cities[2].Description, u"");
    EXPECT_EQ(scene->Cities[1].X, 245);
    EXPECT_EQ(scene->Cities[1].Y, 90);
    EXPECT_EQ(scene->Cities[2].City, u"Keep");
}

TEST_F(LoginSceneTest, NewCitiesReadTheirPositionAndMap) {
    Make();
    // The newer record is 89 bytes long: an index, two 32-byte names and six 32-bit numbers, of
    // which the first four are X, Y, Z and the map. The flags after the last city go to the
    // world's client features.
    const Bytes packet = PacketBuilder::Variable(0xA9)
                             .U8(0)
                             .U8(1)
                             .U8(4)
                             .Ascii("Vale", 32)
                             .Ascii("Gate", 32)
                             .U32(1496)
                             .U32(1628)
                             .U32(0x1F0)
                             .U32(1)
                             .U32(1075072)
                             .U32(0)
                             .U32(0x1A8)
                             .Build();
    StackDataReader reader(packet);
    reader.Seek(3);
    scene->ReceiveCharacterList(reader);
    ASSERT_EQ(scene->Cities.size(), 1u);
    const StartingCity& city = scene->Cities[0];
    EXPECT_EQ(city.Index, 4);
    EXPECT_EQ(city.City, u"Vale");
    EXPECT_EQ(city.X, 1496);
    EXPECT_EQ(city.Y, 1628);
    // Only the low byte of the height counts, read as a signed number: 0x1F0 leaves 0xF0, which is
    // -16.
    EXPECT_EQ(city.Z, -16);
    EXPECT_EQ(city.Map, 1u);
    EXPECT_TRUE(city.IsNewCity);
    EXPECT_EQ(std::uint32_t(world.ClientFeatures.get_Flags()), 0x1A8u);
}

TEST_F(LoginSceneTest, ShortListsGiveDefaultsAndNeverReadPastThePacket) {
    version = 0x07000C00;
    Make();
    // Five shards announced, one sent.
    const Bytes shards = ShardList({{1, "Alpha"}}, 5);
    StackDataReader shardReader(shards);
    shardReader.Seek(3);
    scene->ServerListReceived(shardReader);
    EXPECT_EQ(scene->Servers.size(), 1u);
    // Three slots announced, a name without a zero byte, then the packet ends; no city text file.
    const Bytes characters =
        PacketBuilder::Variable(0xA9).U8(3).Ascii("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 30).Build();
    StackDataReader characterReader(characters);
    characterReader.Seek(3);
    scene->ReceiveCharacterList(characterReader);
    ASSERT_TRUE(scene->Characters);
    ASSERT_EQ(scene->Characters->size(), 3u);
    // The name fills all 30 bytes, so there is no zero to end it and the field's width must do so.
    // The two slots after it have no data but are kept as empty ones, since the count of slots was
    // announced.
    EXPECT_EQ((*scene->Characters)[0], u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ((*scene->Characters)[1], u"");
    EXPECT_TRUE(scene->Cities.empty());
}

TEST_F(LoginSceneTest, CityTextStopsAtTheEndOfTheFile) {
    // An empty file yields no texts, not three empty ones.
    EXPECT_TRUE(LoginScene::ReadCityText({}, 3).empty());
    // The explicit length 9 keeps the zero byte after END. The text "<open" has no closing zero,
    // so the end of the file closes it, with the same two line breaks as usual.
    const std::string text("END\0<open", 9);
    const auto read = LoginScene::ReadCityText(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 3);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], u"<open\n\n");
}

TEST_F(LoginSceneTest, PingLossCountsThePingsSinceTheIndexWrapped) {
    Make();
    const Bytes packet = ShardList({{1, "Alpha"}});
    StackDataReader reader(packet);
    reader.Seek(3);
    scene->ServerListReceived(reader);
    ServerListEntry& entry = *scene->Servers[0];
    // Plays one complete ping. The callback is moved out of `pending` before it is called, so a
    // ping that the callback might start would not be erased, and the entry is free for the next
    // one.
    auto answer = [&](std::int32_t status) {
        entry.DoPing();
        ASSERT_TRUE(pings->pending);
        PingReply reply{true, 12, status};
        auto done = std::exchange(pings->pending, nullptr);
        done(reply, pings->tag);
    };
    for (int i = 0; i < 7; ++i)
        answer(PingReply::Success);
    for (int i = 0; i < 3; ++i)
        answer(PingReply::TimedOut);
    // Seven answers and three time-outs make ten pings, so the loss is 3 of 10, or 30 percent. The
    // eleventh ping starts the count anew: 0 of 1 lost gives 0.
    EXPECT_EQ(entry.PacketLoss, 30);
    EXPECT_EQ(entry.LastRoundTrip, 12);
    answer(PingReply::Success);
    EXPECT_EQ(entry.PacketLoss, 0) << "only the ping since the wrap counts";
    // This ping is left unanswered on purpose. The second DoPing must then send nothing.
    entry.DoPing();
    const int sent = pings->sent;
    entry.DoPing();
    EXPECT_EQ(pings->sent, sent) << "one ping in flight at a time";
    EXPECT_EQ(Game::UI::Gumps::ServerSelectionGump::ServerEntryGump::PingText(PingReply::TimedOut, 5),
              u"time out");
    EXPECT_EQ(Game::UI::Gumps::ServerSelectionGump::ServerEntryGump::PingText(11003, 5), u"unreach.");
    EXPECT_EQ(Game::UI::Gumps::ServerSelectionGump::ServerEntryGump::PingText(11050, 5), u"unk. [11050]");
    // A negative time gives a dash even with status 0, so an entry without a measurement shows no
    // number.
    EXPECT_EQ(Game::UI::Gumps::ServerSelectionGump::ServerEntryGump::PingText(0, -1), u"-");
}

TEST_F(LoginSceneTest, ThePasswordShowsOneStarPerCharacterAndBothBoxesTakeSixteen) {
    // Both looks of the login window are checked, because they are separate layouts and each has
    // to set the limit and the mask.
    const std::uint32_t looks[] = {Version, Game::UI::Gumps::LoginBackground::StandardLookVersion};
    const struct {
        std::u16string typed;
        std::u16string kept;
    } cases[] = {{u"", u""},
                 {u"p", u"p"},
                 {u"s3cret", u"s3cret"},
                 {u"sixteen-letters!", u"sixteen-letters!"},
                 {u"seventeen-letters", u"seventeen-letter"}};
    for (const std::uint32_t look : looks) {
        version = look;
        Make();
        // Make alone already brings up the login window; no frame is needed for the first one.
        const auto window = Window<Game::UI::Gumps::LoginGump>();
        ASSERT_TRUE(window);
        for (const auto& c : cases) {
            window->PasswordBox->set_Text(c.typed);
            window->AccountBox->set_Text(c.typed);
            EXPECT_EQ(window->PasswordBox->get_Text(), c.kept) << std::hex << look;
            EXPECT_EQ(window->PasswordBox->get_MaskedText(), std::u16string(c.kept.size(), u'*'));
            EXPECT_EQ(window->AccountBox->get_Text(), c.kept);
        }
        scene.reset();
    }
}

TEST_F(LoginSceneTest, AShardRowCarriesItsIndexAndAClickSelectsThatShard) {
    Make();
    // The indexes 1 and 5 differ from the positions 0 and 1, so a row that sent its position
    // instead of its index would be caught.
    ToShardList({{1, "Alpha"}, {5, "Beta"}});
    Frame();
    const auto window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Rows.size(), 2u);
    EXPECT_EQ(window->Rows[0]->Index, 1);
    EXPECT_EQ(window->Rows[1]->Index, 5);
    EXPECT_EQ(window->Rows[1]->Name->get_Text(), u" Beta");
    // The row's click is the window's button 99 + the shard's index.
    window->Rows[1]->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::LoggingIntoShard);
    // The script sends no relay, so the scene stays in LoggingIntoShard and the choice is the last
    // thing the login shard receives.
    ASSERT_TRUE(FlushUntilReceived(login, 0, 21 + 62 + 3));
    const Bytes sent = login.Received(0);
    EXPECT_EQ(Bytes(sent.begin() + 21 + 62, sent.begin() + 21 + 62 + 3), (Bytes{0xA0, 0, 5}));
}

TEST_F(LoginSceneTest, TheShardListStartsBelowItsHeadingsAndTheirRule) {
    Make();
    ToShardList({{1, "Alpha"}, {5, "Beta"}});
    Frame();
    const auto window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    const auto rules = window->FindControls<Game::UI::Controls::ColorBox>();
    ASSERT_EQ(rules.size(), 1u) << "the headings' rule";
    // Lower edge of the rule, measured from the window's top. A row's Y counts from its own
    // parent, so the checks add the parent's position and subtract the window's to compare both on
    // one scale.
    const std::int32_t below = rules[0]->Y + rules[0]->Height;
    const auto& first = *window->Rows[0];
    EXPECT_GE(first.get_ParentY() + first.Y - window->Y, below) << "the first row starts below the rule";
    for (const auto& heading : window->FindControls<Game::UI::Controls::Label>()) {
        // Picks out the headings by height: labels further up belong to other parts of the window,
        // and those below the rule are not headings.
        if (heading->Y > 90 && heading->Y < below) {
            EXPECT_LE(heading->Y + heading->Height, first.get_ParentY() + first.Y - window->Y)
                << Utf::ToUtf8(heading->get_Text()) << " lies above the first row";
        }
    }
}

TEST_F(LoginSceneTest, AShardNameLongerThanItsColumnIsCutBeforeTheLatencyColumn) {
    const TestSupport::TestFonts fonts{"login-shard-names", true};
    Make();
    ToShardList({{1, "Vesmar Test Shard of the Northern Reaches"}, {5, "Beta"}});
    Frame();
    const auto window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    const auto& cut = *window->Rows[0];
    // Compares the positions as laid out and not a number of characters, so the check holds for
    // fonts of any width.
    EXPECT_LT(cut.Name->X + cut.Name->Width, cut.Ping->X) << "the name ends before the latency column";
    const std::u16string text = cut.Name->get_Text();
    EXPECT_TRUE(text.size() > 3 && text.substr(text.size() - 3) == u"...") << Utf::ToUtf8(text);
    EXPECT_EQ(window->Rows[1]->Name->get_Text(), u" Beta") << "a name that fits stays whole";
}

// The figures share 424 pixels, from 108 to 532. For boxes of 300 the slider (80) and its value
// (28) leave 16, so the three gaps are 5 each. For 330 the gaps stop at 4 and the slider gets 424
// - 330 - 12 - 28 = 54. For 380 the slider stops at 20 and the row starts further left, at 92, to
// end at 532. Short rows keep gaps of 10 and are centred on 320.
TEST(LoginGumpLayout, TheOptionsRowNarrowsItsGapsDownToFourThenItsSliderSoThatTheValueStaysOnThePanel) {
    const struct {
        std::int32_t boxes, gap, slider, start;
    } cases[] = {{200, 10, 80, 151}, {250, 10, 80, 126}, {300, 5, 80, 108}, {330, 4, 54, 108},
                 {350, 4, 34, 108},  {380, 4, 20, 92},   {420, 4, 20, 88}};
    for (const auto& c : cases) {
        const auto row = Game::UI::Gumps::LoginGump::FitOptionsRow(c.boxes);
        EXPECT_EQ(row.Gap, c.gap) << c.boxes;
        EXPECT_EQ(row.SliderWidth, c.slider) << c.boxes;
        EXPECT_EQ(row.StartX, c.start) << c.boxes;
        // The slider's value takes the 28 pixels after its bar; the panel's inner edge is at 532.
        if (c.boxes < 420) {
            EXPECT_LE(row.StartX + c.boxes + 3 * row.Gap + row.SliderWidth + 28, 532) << c.boxes;
        }
    }
}

TEST_F(LoginSceneTest, TheLoginWindowsLookFollowsTheVersionAndTheFocusTheSavedName) {
    Make();
    auto window = Window<Game::UI::Gumps::LoginGump>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->get_StandardLook());
    EXPECT_TRUE(window->MusicSlider);
    EXPECT_FALSE(window->LoginArrow);
    scene.reset();

    // The look is chosen when the window is built, so the version and the saved name are set
    // between the two scenes.
    version = Game::UI::Gumps::LoginBackground::StandardLookVersion;
    Settings::Current->Username = "alice";
    Make();
    window = Window<Game::UI::Gumps::LoginGump>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->get_StandardLook());
    EXPECT_TRUE(window->StandardMusicSlider);
    ASSERT_TRUE(window->LoginArrow);
    EXPECT_EQ(window->AccountBox->get_Text(), u"alice");
    // The arrow blinks between its two graphics every second, from its first second on.
    std::vector<std::uint16_t> shown;
    // Each round looks one millisecond before a full second and exactly on it. The picture changes
    // at 1000, 2000 and 3000 after the window was built, hence 1483 before the first change, 1485
    // after it, and so on in turn.
    for (int i = 0; i < 3; ++i) {
        FrameClock::Now += 999;
        window->Update();
        shown.push_back(window->LoginArrow->get_ButtonGraphicNormal());
        FrameClock::Now += 1;
        window->Update();
        shown.push_back(window->LoginArrow->get_ButtonGraphicNormal());
    }
    EXPECT_EQ(shown, (std::vector<std::uint16_t>{1483, 1485, 1485, 1483, 1483, 1485}));
}

TEST_F(LoginSceneTest, TheFootersLinksOpenTheProductsAddressesAndLightUnderTheMouse) {
    std::vector<std::string> opened;
    // Replaces the static function that opens a link, so no browser starts. It refers to the local
    // `opened` and is therefore cleared before this test returns.
    Game::UI::Gumps::LoginFooter::Opener = [&](std::string_view address) { opened.emplace_back(address); };
    Make();
    const auto window = Window<Game::UI::Gumps::LoginGump>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Footer);
    auto* website = dynamic_cast<Game::UI::Controls::Label*>(window->Footer->get_Children().at(0).get());
    ASSERT_NE(website, nullptr);
    EXPECT_EQ(website->get_Hue(), Game::UI::Gumps::LoginFooter::LinkHue);
    website->InvokeMouseEnter({1, 1});
    EXPECT_EQ(website->get_Hue(), Game::UI::Gumps::LoginFooter::LinkHoverHue);
    website->InvokeMouseExit({1, 1});
    EXPECT_EQ(website->get_Hue(), Game::UI::Gumps::LoginFooter::LinkHue);
    // The right click comes first and must leave no entry; the list below then holds exactly one
    // address, from the left click.
    website->InvokeMouseUp({1, 1}, MouseButtonType::Right);
    website->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    Game::UI::Gumps::LoginFooter::Opener = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{VESMAR_WEB_URL})) << "a left click only";
}

TEST_F(LoginSceneTest, TheMessageWindowCentresItsButtonsAndEnterMeansOK) {
    std::vector<std::int32_t> pressed;
    const auto callback = [&](std::int32_t id) { pressed.push_back(id); };
    // Collects the window's direct children that are buttons, in child order. That order says
    // nothing about left and right, which is why the pair is sorted by X further down.
    const auto buttonsOf = [](const Game::UI::Gumps::Gump& window) {
        std::vector<const Game::UI::Controls::Control*> buttons;
        for (const auto& child : window.get_Children())
            if (dynamic_cast<const Game::UI::Controls::VesmarButton*>(child.get()))
                buttons.push_back(child.get());
        return buttons;
    };
    const auto waiting =
        Game::UI::Gumps::LoadingGump::Create(world, u"Wait", Game::UI::Gumps::LoadingGump::None, callback);
    EXPECT_TRUE(buttonsOf(*waiting).empty());
    // Enter reports OK even in a window without any buttons; the window leaves it to its callback
    // to decide what that means.
    waiting->OnKeyDown(KeyCodes::Return, 0);
    EXPECT_EQ(pressed, (std::vector<std::int32_t>{Game::UI::Gumps::LoadingGump::OK}));

    const auto asking = Game::UI::Gumps::LoadingGump::Create(
        world, u"Sure?", Game::UI::Gumps::LoadingGump::OK | Game::UI::Gumps::LoadingGump::Cancel, callback);
    const auto buttons = buttonsOf(*asking);
    ASSERT_EQ(buttons.size(), 2u);
    const auto* left = buttons[0]->X < buttons[1]->X ? buttons[0] : buttons[1];
    const auto* right = left == buttons[0] ? buttons[1] : buttons[0];
    EXPECT_EQ(left->Y, 300);
    EXPECT_EQ(right->Y, 300);
    EXPECT_EQ(right->X - (left->X + left->Width), 8);
    // The pair is centred over the panel (137 + 366 / 2).
    EXPECT_NEAR((left->X + right->X + right->Width) / 2.0, 320.0, 1.0);
    asking->OnKeyDown(KeyCodes::KeypadEnter, 0);
    EXPECT_EQ(pressed.back(), Game::UI::Gumps::LoadingGump::OK);
}

TEST_F(LoginSceneTest, TheShardListPingsEveryTwoSecondsUnlessTheFlagSaysNo) {
    Make();
    ToShardList({{1, "Alpha"}});
    Frame();
    auto window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    // One window frame after `ms`, the ping in flight answered in 12 ms.
    const auto tick = [&](std::uint32_t ms) {
        FrameClock::Now += ms;
        window->Update();
        if (auto done = std::exchange(pings->pending, nullptr))
            done(PingReply{true, 12, PingReply::Success}, pings->tag);
    };
    const std::size_t withPings = window->get_Children().size();
    tick(0);
    EXPECT_EQ(pings->sent, 1);
    // 1999 ms after the first ping nothing goes out; one more millisecond completes the two
    // seconds.
    tick(1999);
    EXPECT_EQ(pings->sent, 1) << "not again within two seconds";
    tick(1);
    EXPECT_EQ(pings->sent, 2);
    EXPECT_EQ(window->Rows[0]->Ping->get_Text(), u"12");
    EXPECT_EQ(window->Rows[0]->Loss->get_Text(), u"0%");

    CRVEnviroment::NoPing = true;
    // The flag matters when the window is built. RebuildGump asks for a new one, and the frame
    // after it creates it.
    scene->RebuildGump();
    Frame();
    window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    // The latency and loss headings, the shard heading and their line come only with pings.
    EXPECT_EQ(withPings - window->get_Children().size(), 4u);
    tick(5000);
    // Five seconds would have been enough for more pings, so an unchanged count shows that the
    // flag stops them and not the interval.
    EXPECT_EQ(pings->sent, 2);
    EXPECT_EQ(window->Rows[0]->Ping->get_Text(), u"-");
}

TEST_F(LoginSceneTest, AnEmptyShardListIgnoresEnterAndItsEnterButton) {
    Make();
    ToShardList({});
    Frame();
    const auto window = Window<Game::UI::Gumps::ServerSelectionGump>();
    ASSERT_TRUE(window);
    window->OnKeyDown(KeyCodes::Return, 0);
    window->OnButtonClick(1);
    // This frame would flush a wrongly queued choice, so that the length check can notice it: the
    // shard must still have just the 83 bytes of seed and login.
    Frame();
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::ServerSelection);
    EXPECT_EQ(login.Received(0).size(), 21u + 62u) << "no shard choice sent";
}

TEST_F(LoginSceneTest, CharacterRowsSkipEmptySlotsAndTheSecondRowPlaysItsSlot) {
    Make();
    ToCharacterList({"Ardan", "", "Cora"});
    Frame();
    const auto window = Window<Game::UI::Gumps::CharacterSelectionGump>();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Rows.size(), 2u);
    // Position 1 in the window is slot 2 of the account. The row carries the slot, and the slot is
    // what goes to the shard.
    EXPECT_EQ(window->Rows[1]->Slot, 2u);
    // The rows follow each other without a gap for the empty slot: neighbours lie 40 pixels apart.
    EXPECT_EQ(window->Rows[1]->Y - window->Rows[0]->Y, 40);
    EXPECT_EQ(window->Rows[0]->Name->get_Hue(), Game::UI::Gumps::CharacterSelectionGump::SelectedHue);
    EXPECT_EQ(window->Rows[1]->Name->get_Hue(), Game::UI::Gumps::CharacterSelectionGump::NormalHue);
    window->Rows[1]->OnMouseDoubleClick(0, 0, MouseButtonType::Left);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::EnteringWorld);
    ASSERT_TRUE(FlushUntilReceived(game, 0, 4 + 65 + 73));
    EXPECT_EQ(game.Received(0)[4 + 65 + 68], 2) << "slot 2 played";
}

TEST_F(LoginSceneTest, AVanishedLastCharacterPreselectsSlotZeroWhereEnterWaitsForAClick) {
    // The stored name is in no slot of the list sent below, so the window falls back to slot 0,
    // which is empty here.
    LastCharacterManager::Save("alice", "Halvenor", "Zed");
    Make();
    ToCharacterList({"", "Bo"});
    Frame();
    const auto window = Window<Game::UI::Gumps::CharacterSelectionGump>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->SelectedSlot, 0u);
    window->OnKeyDown(KeyCodes::Return, 0);
    window->OnButtonClick(Game::UI::Gumps::CharacterSelectionGump::Delete);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::CharacterSelection) << "an empty slot plays nothing";
    EXPECT_FALSE(window->Confirmation) << "nor asks to delete";
    // The only row stands for slot 1. Clicking it moves the selection there, and only then does
    // Enter play a character.
    ASSERT_EQ(window->Rows.size(), 1u);
    window->Rows[0]->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_EQ(window->SelectedSlot, 1u);
    EXPECT_EQ(window->Rows[0]->Name->get_Hue(), Game::UI::Gumps::CharacterSelectionGump::SelectedHue);
    window->OnKeyDown(KeyCodes::KeypadEnter, 0);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::EnteringWorld);
}

TEST_F(LoginSceneTest, TheSlotLimitHidesNewAndLockedFeaturesWithoutTheSlotBitsShowFiveRows) {
    using Window_ = Game::UI::Gumps::CharacterSelectionGump;
    Make();
    ToCharacterList({"A", "B", "C", "D", "E"});
    Frame();
    auto window = Window<Window_>();
    ASSERT_TRUE(window);
    ASSERT_FALSE(Window_::CanCreateChar(*scene)) << "five of five slots";
    // With no slot free there is no New button, so the first button is Delete, at X 130.
    ASSERT_FALSE(window->Buttons.empty());
    const auto* remove = dynamic_cast<const Game::UI::Controls::VesmarButton*>(window->Buttons[0].get());
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->ButtonId, Window_::Delete);
    EXPECT_EQ(remove->X, 130);

    // Six slots: locked features without the sixth or seventh slot bit keep five rows.
    world.ClientFeatures.SetFlags(CharacterListFlags::CLF_6_CHARACTER_SLOT, Version);
    scene->Characters->push_back(u"F");
    const struct {
        std::uint32_t locked;
        std::size_t rows;
    } cases[] = {{0x10, 5}, {0, 6}, {0x20, 6}, {0x1000, 6}};
    for (const auto& c : cases) {
        world.LockedFeatures.Flags = c.locked;
        scene->RebuildGump();
        Frame();
        window = Window<Window_>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Rows.size(), c.rows) << std::hex << c.locked;
    }
    world.LockedFeatures.Flags = 0;
}

TEST_F(LoginSceneTest, DeleteAsksOnItsOwnPageCancelReturnsAndOKSendsTheDeletion) {
    using Window_ = Game::UI::Gumps::CharacterSelectionGump;
    Make();
    ToCharacterList({"Ardan", "Cora"});
    Frame();
    const auto window = Window<Window_>();
    ASSERT_TRUE(window);
    window->Rows[1]->OnMouseUp(0, 0, MouseButtonType::Left);
    window->OnButtonClick(Window_::Delete);
    ASSERT_TRUE(window->Confirmation);
    // The question is page 2 of the same window and the list is page 1, so Cancel only has to
    // switch back and the selection stays.
    EXPECT_EQ(window->ActivePage, 2);
    EXPECT_NE(window->Confirmation->get_Text().find(u"\"Cora\""), std::u16string::npos);
    window->Confirmation->OnButtonClick(Game::UI::Gumps::LoadingGump::Cancel);
    EXPECT_EQ(window->ActivePage, 1);

    window->OnButtonClick(Window_::Delete);
    // Taken just before OK, so that the 39 bytes after it are the deletion and nothing earlier.
    const std::size_t before = game.Received(0).size();
    window->Confirmation->OnButtonClick(Game::UI::Gumps::LoadingGump::OK);
    EXPECT_EQ(window->ActivePage, 2) << "until the shard answers";
    ASSERT_TRUE(FlushUntilReceived(game, 0, before + 39));
    const Bytes sent = game.Received(0);
    EXPECT_EQ(sent[before], 0x83);
    // The slot is the big-endian number after the 30-byte password field.
    EXPECT_EQ(sent[before + 1 + 30 + 3], 1) << "slot 1 deleted";
}

// Adds scenes that start from a saved resume record instead of the login window.
class LoginResumeTest : public LoginSceneTest {
protected:
    // Writes the record first, because the scene looks for it as it starts. The test's own hooks
    // in `host` are kept, except Managed and GameRoot, which are set here so that the scene
    // accepts the record and finds it in the scratch folder. The record is created now and given a
    // lifetime of 600.
    LoginScene& MakeManaged(std::uint16_t port, LoginScene::Host host = {}) {
        VesmarResume::Session session{"127.0.0.1", port, 0x01020304, u"alice", u"Halvenor", u"Cora", 0x10};
        VesmarResume::Save(
            folder_, VesmarResume::Create({9, 9}, 600, std::chrono::system_clock::now(), session, 0x55));
        host.Managed = [] { return true; };
        host.GameRoot = [this] { return std::optional(folder_); };
        return Make(std::move(host));
    }
};

TEST_F(LoginResumeTest, TheRecordIsUsedOnceAndTheResumeAsksTheGameServer) {
    MakeManaged(game.Port());
    // The record is already gone once the scene is up, before the shard has answered, so a failed
    // resume cannot be tried again with the same record at the next start.
    EXPECT_FALSE(std::filesystem::exists(folder_ / VesmarResume::FileName));
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::EnteringWorld);
    EXPECT_TRUE(scene->ResumePending);
    EXPECT_EQ(LoginScene::Account, u"alice");
    EXPECT_EQ(world.ServerName, "Halvenor");
    // The client goes straight to the game server: the 4 raw key bytes from the record and then
    // the 0xBF resume frame of at least 6 bytes. The login shard takes no part.
    ASSERT_TRUE(FlushUntilReceived(game, 0, 4 + 6));
    const Bytes sent = game.Received(0);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(sent[4], 0xBF);
}

TEST_F(LoginResumeTest, TheResumeResetsTheMailboxAndGreetsTheShardAfterItsFrame) {
    std::vector<std::string> calls;
    VesmarMessagesPacket channel;
    LoginScene::Host host;
    // Both hooks write to one list, which shows their order as well as that each ran once.
    host.ResetMailbox = [&] { calls.push_back("ResetMailbox"); };
    host.SendHello = [&] {
        calls.push_back("SendHello");
        channel.SendHello(net);
    };
    MakeManaged(game.Port(), std::move(host));
    EXPECT_EQ(calls, (std::vector<std::string>{"ResetMailbox", "SendHello"}));
    const auto hello = VesmarMessagesPacket::Hello();
    const std::uint8_t token[] = {9, 9};
    // Builds the same frame only to learn its length, so the flags 0x10 and the token {9, 9} must
    // match those in MakeManaged.
    const std::size_t resume = VesmarUpdatePacket::Resume(0x10, token).get_BufferWritten().size();
    ASSERT_TRUE(FlushUntilReceived(game, 0, 4 + resume + hello.size()));
    const Bytes sent = game.Received(0);
    EXPECT_EQ(sent[4], 0xBF) << "the resume frame first";
    // The greeting is compared with the end of the data. Together with the 0xBF right after the
    // key, this shows that it was sent behind the resume frame.
    EXPECT_EQ(Bytes(sent.end() - std::ptrdiff_t(hello.size()), sent.end()),
              Bytes(hello.begin(), hello.end()));
}

TEST_F(LoginResumeTest, AResumeFailsByRefusalTimeOutOrNoConnection) {
    const struct {
        const char* reason;
        bool listening;
    } cases[] = {{"refused", true}, {"time-out", true}, {"could not connect", false}};
    for (const auto& c : cases) {
        std::uint16_t port = game.Port();
        if (!c.listening) {
            // Lives just long enough to obtain a port. After the block nothing listens there, so
            // the connection attempt fails.
            TestShard closed;
            port = closed.Port();
        }
        // A new capture for each case, so the log line checked below must come from this case and
        // not from an earlier one.
        TestSupport::LogCapture lines;
        MakeManaged(port);
        if (std::string(c.reason) == "refused") {
            scene->ResumeRefused(3);
        } else if (std::string(c.reason) == "time-out") {
            FrameClock::Now += LoginScene::ResumeTimeoutMs;
            Frame();
        }
        // The third case does nothing after MakeManaged, so a connection that cannot be made must
        // already have ended the resume there, without a frame.
        EXPECT_FALSE(scene->ResumePending) << c.reason;
        EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage);
        Frame();
        const auto window = Window<Game::UI::Gumps::LoadingGump>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->get_Text(), u"Could not return to the game after the update. Please log in again.")
            << c.reason;
        EXPECT_NE(lines.Text().find("Resume: back to the login screen ("), std::string::npos);
        // The account name from the record is carried into the settings, so the login window can
        // offer it again.
        EXPECT_EQ(Settings::Current->Username, "alice");
        scene.reset();
        net.Disconnect();
    }
}

} // namespace

TEST_F(LoginSceneTest, ACipherWithoutItsTablesRefusesTheLoginWithAMessageAndNoConnection) {
    net.Load(std::int32_t(Version), 1); // a kind that needs the tables, none given
    Make();
    const std::size_t before = login.ConnectionCount();
    scene->Connect(u"alice", u"pw");
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::PopUpMessage);
    ASSERT_TRUE(scene->PopupMessage);
    EXPECT_NE(scene->PopupMessage->find(u"cipher_tables"), std::u16string::npos);
    // The refusal itself is immediate. The extra frames give a connection that was started anyway
    // the time to reach the shard and be counted.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(login.ConnectionCount(), before);
    const auto window = Window<Game::UI::Gumps::LoadingGump>();
    ASSERT_TRUE(window);
    window->OnButtonClick(Game::UI::Gumps::LoadingGump::OK);
    EXPECT_EQ(scene->CurrentLoginStep, LoginStep::Main);
}
