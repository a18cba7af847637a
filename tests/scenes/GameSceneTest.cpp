// Game scene: the order of loading and unloading, the window set-up, the update's timers and steps,
// the journal feed, the lost connection, quitting and following.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClient.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Stands in for the window, the gumps and the plug-ins behind a scene. Most calls become strings
// in a single list, so a test can compare their order across unrelated kinds of call. Callbacks
// are kept and run when the test chooses, and the settable members are what the scene gets back
// when it asks a question. What is not overridden here falls to NullGameSceneHost.
class RecordingHost : public NullGameSceneHost {
public:
    // Filled in call order. A scene from Loaded() starts with it empty, so the calls made by Load
    // do not show up in later comparisons.
    std::vector<std::string> calls;
    std::vector<std::u16string> boxes;
    // Callback of the latest message box. Nothing runs it on its own, so a test can check that the
    // scene waits for the player before it acts.
    std::function<void()> confirm;
    // Callback of the latest question. It stays here after a call, so a test may answer the same
    // question first with no and then with yes.
    std::function<void(bool)> answer;
    // One entry for each switch to the login scene, holding its reconnecting flag. An empty list
    // means that the scene has stayed.
    std::vector<bool> switches;
    std::vector<std::u16string> messages;
    struct JournalLine {
        std::u16string text;
        std::uint16_t hue;
        std::u16string name;
    };
    std::vector<JournalLine> journal;
    bool mouseOverWorld = true;
    bool placing = false;
    // The result PickUp gives to the scene; the serial is recorded whatever it is.
    bool pickUpWorks = true;
    std::vector<std::uint32_t> pickUps;
    int designerClicks = 0;
    // Empty until a test sets it, so by default the scene is told that there is no multi to place.
    std::optional<MultiTarget> multiTarget;

    void Add(std::string s) { calls.push_back(std::move(s)); }
    void SetWindowResizable(bool) override { Add("Resizable"); }
    void SetWindowTitle(const std::string& t) override { Add("Title '" + t + "'"); }
    // Doubling shows whether a size went through the scaling: the 1280x960 minimum expected below
    // comes from 640x480.
    std::int32_t ScaleWithDpi(std::int32_t v) override { return v * 2; }
    void SetMinimumWindowSize(std::int32_t w, std::int32_t h) override {
        Add("MinSize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void SetWindowBorderless(bool b) override { Add(b ? "Borderless" : "Bordered"); }
    void MaximizeWindow() override { Add("Maximize"); }
    void SetWindowSize(std::int32_t w, std::int32_t h) override {
        Add("WindowSize " + std::to_string(w) + "x" + std::to_string(h));
    }
    // Fixed so that the unload test can find 1024x768 again in the stored window size.
    Point2 ClientSize() override { return {1024, 768}; }
    bool IsWindowMaximized() override { return false; }
    void SwitchToLoginScene(World&, bool reconnecting) override {
        Add("SwitchToLogin");
        switches.push_back(reconnecting);
    }
    void AddWorldViewport(World&, GameScene&) override { Add("AddWorldViewport"); }
    void CreateTopBar() override { Add("CreateTopBar"); }
    // The text and the callback are kept and the two numbers dropped. The callback does not run
    // here, as a real box would wait for its button as well.
    void ShowMessageBox(const std::u16string& text, std::int32_t, std::int32_t,
                        std::function<void()> c) override {
        boxes.push_back(text);
        confirm = std::move(c);
    }
    void ShowQuestion(const std::u16string& text, std::function<void(bool)> a) override {
        boxes.push_back(text);
        answer = std::move(a);
    }
    void SaveWorldMapSettings() override { Add("SaveWorldMapSettings"); }
    // The recorded text depends on whether profile.json is already on disk. That is how the unload
    // test proves the profile was written before the windows, since saving the profile does not
    // call the host.
    void SaveWindows(const std::filesystem::path& folder) override {
        Add(std::filesystem::exists(folder / "profile.json") ? "SaveWindows after profile" : "SaveWindows");
    }
    void ClearWindows() override { Add("ClearWindows"); }
    bool IsMouseOverWorld() override { return mouseOverWorld; }
    // Recorded as a whole percentage to keep floats out of the strings: a profile value of 150
    // reaches the host as 1.5 and is written as 150 again.
    void SetContainerScale(float s) override { Add("ContainerScale " + std::to_string(int(s * 100))); }
    void PluginsConnected() override { Add("PluginsConnected"); }
    void PluginsDisconnected() override { Add("PluginsDisconnected"); }
    void RestoreHotbars() override { Add("RestoreHotbars"); }
    void RestorePetBar() override { Add("RestorePetBar"); }
    void StartUpdates() override { Add("StartUpdates"); }
    void StartNews() override { Add("StartNews"); }
    void ResetSkyAndGround() override { Add("ResetSkyAndGround"); }
    void ClearMembers() override { Add("ClearMembers"); }
    void ClearPets() override { Add("ClearPets"); }
    void ResetTarget() override { Add("ResetTarget"); }
    std::optional<MultiTarget> GetMultiTarget() override { return multiTarget; }
    bool PickUp(std::uint32_t serial) override {
        pickUps.push_back(serial);
        return pickUpWorks;
    }
    void InitializeAnimatedStatics(AnimatedStaticsManager&) override { Add("InitializeAnimatedStatics"); }
    void CreateHealthLines(World&) override { Add("CreateHealthLines"); }
    void RegisterCommands(World&) override { Add("RegisterCommands"); }
    void ClearCommands() override { Add("ClearCommands"); }
    // The handler is dropped, so tests call ChatOnMessageReceived themselves. The fixed token 7
    // lets the unload test see that the scene hands back the token it was given.
    int SubscribeMessages(World&, std::function<void(const GameSceneMessage&)>) override {
        Add("SubscribeMessages");
        return 7;
    }
    void UnsubscribeMessages(World&, int token) override {
        Add("UnsubscribeMessages " + std::to_string(token));
    }
    void ShowMessage(World&, Entity*, const std::u16string& text, const std::u16string&, std::uint16_t,
                     std::uint8_t, std::uint8_t, std::uint8_t) override {
        messages.push_back(text);
    }
    void AddJournal(World&, const std::u16string& text, std::uint16_t hue, const std::u16string& name,
                    std::optional<std::uint32_t>, std::uint8_t, bool, std::uint8_t) override {
        journal.push_back({text, hue, name});
    }
    bool DesignerPlacing(World&) override { return placing; }
    void DesignerTargetWorld(World&, GameObject&) override { ++designerClicks; }
};

// Keeps one world, host and item hold for a test. Scenes are locals of the test body, so they are
// destroyed before the members they were built on. Profile, settings and clock are process-wide,
// which is why they are set anew before each test.
struct GameSceneFixture : ::testing::Test {
    TestSupport::TestWorld world;
    RecordingHost host;
    ItemHold hold;
    std::filesystem::path folder = TestSupport::ScratchDir("game-scene");

    void SetUp() override {
        Vesmar::SetInterfaceCulture("en");
        // The common starting time. Tests that check timers count from 1000 unless they set the
        // clock before they build the scene.
        FrameClock::Now = 1000;
        Settings::Current = std::make_shared<Settings>();
        Settings::Current->IsWindowMaximized = false;
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::CharacterFolder = folder;
        // A file left by an earlier test would make SaveWindows report that the profile was saved,
        // even if this scene had not saved it yet.
        std::filesystem::remove(folder / "profile.json");
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
    }
    // The world outlives this function, so its selection is emptied while it still exists; the
    // profile and the clock are put back so that the next test does not inherit them.
    void TearDown() override {
        ProfileManager::Current.reset();
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        FrameClock::Now = 0;
    }

    // Gives a scene that has gone through Load. The recorded calls are dropped afterwards, so what
    // a test reads from the host comes from its own steps.
    std::unique_ptr<GameScene> Loaded() {
        auto scene = std::make_unique<GameScene>(world.Get(), host, hold);
        scene->Load();
        host.calls.clear();
        return scene;
    }
    // Counts the packets with id 0x73 and takes what was sent out of the capture, so a second call
    // sees just the packets sent since the first. Other packets sent by the same update do not
    // disturb the count.
    std::size_t Pings() {
        const auto ids = world.Sent().TakeIds();
        return std::size_t(std::count(ids.begin(), ids.end(), 0x73));
    }
};

// The selection belongs to a world, not to the process: two scenes on two worlds must not see each
// other's mouse target. Freed objects are the exception, as they have to vanish from both.
TEST_F(GameSceneFixture, EachSceneShowsItsOwnSelectionToItsWorldAndAFreedObjectLeavesEveryOne) {
    TestSupport::TestWorld other;
    GameScene first(world.Get(), host, hold);
    GameScene second(other.Get(), host, hold);
    EXPECT_EQ(&SelectedObject::Of(world.Get()), &first.Selected());
    EXPECT_EQ(&SelectedObject::Of(other.Get()), &second.Selected());

    Item& item = world->GetOrCreateItem(0x40000001);
    first.Selected().MouseOverObject = &item;
    EXPECT_EQ(second.Selected().MouseOverObject, nullptr) << "the other scene's selection untouched";
    first.Selected().MouseOverContainer = &item;
    second.Selected().MouseDownObject = &item;
    // Frees the item, so the reference above must not be used from here on. The second scene's
    // pointer is cleared too, although the item lived in the first world; otherwise it would
    // dangle.
    world->Items.clear();
    EXPECT_EQ(first.Selected().MouseOverObject, nullptr);
    EXPECT_EQ(first.Selected().MouseOverContainer, nullptr);
    EXPECT_EQ(second.Selected().MouseDownObject, nullptr);
}

TEST_F(GameSceneFixture, LoadRunsItsStepsInOrderAndTakesTheProfile) {
    Profile& p = *ProfileManager::Current;
    p.DefaultScale = 1.5f;
    // Values below zero are raised to zero while the others pass unchanged: -5, 20 and 300, -1
    // become the bounds 0, 20, 300, 0.
    p.GameWindowPosition = {-5, 20};
    p.GameWindowSize = {300, -1};
    p.ContainersScale = 150;
    p.FastRotation = true;
    GameScene scene(world.Get(), host, hold);
    scene.Load();
    // The whole list is compared, so an extra, missing or moved call fails the test. Note that the
    // minimum size is set late and that the plug-ins are told last, when the rest of the scene
    // stands.
    const std::vector<std::string> expected = {
        "Resizable",         "RestoreHotbars",    "RestorePetBar",
        "StartUpdates",      "StartNews",         "InitializeAnimatedStatics",
        "CreateHealthLines", "RegisterCommands",  "AddWorldViewport",
        "CreateTopBar",      "SubscribeMessages", "ContainerScale 150",
        "MinSize 1280x960",  "PluginsConnected"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(scene.IsLoaded());
    EXPECT_FLOAT_EQ(scene.Camera.get_Zoom(), 1.5f);
    EXPECT_EQ(scene.Camera.Bounds, (Platform::Rectangle{0, 20, 300, 0}));
    EXPECT_TRUE(PlayerMobile::FastRotation);
    // This is a static member, so it is switched back by hand to keep later tests from running
    // with fast rotation.
    PlayerMobile::FastRotation = false;
}

// The three window options exclude each other by rank. Borderless wins over maximised, maximised
// wins over the stored size, and without a stored size the window is left as it is.
TEST_F(GameSceneFixture, TheWindowSetUpTakesBorderlessThenMaximisedThenTheStoredSize) {
    struct Case {
        bool borderless;
        bool maximized;
        std::optional<Point2> size;
        std::string expected; // the window call after the minimum size; empty for none
    };
    // The first two rows set lower-ranked options as well, to prove the ranking. In the third, the
    // width 2000 is kept while the height 600 is raised to the scaled minimum of 960. In the last
    // no window call is made, so the next entry is the one for the plug-ins.
    const Case cases[] = {
        {true, true, Point2{800, 600}, "Borderless"},
        {false, true, Point2{800, 600}, "Maximize"},
        {false, false, Point2{2000, 600}, "WindowSize 2000x960"},
        {false, false, std::nullopt, "PluginsConnected"},
    };
    for (const Case& c : cases) {
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->WindowBorderless = c.borderless;
        // Turns the top bar off, so the count at the end of the loop checks that Load skips
        // CreateTopBar for such a profile.
        ProfileManager::Current->TopbarGumpIsDisabled = true;
        Settings::Current->IsWindowMaximized = c.maximized;
        Settings::Current->WindowSize = c.size;
        host.calls.clear();
        GameScene scene(world.Get(), host, hold);
        scene.Load();
        const auto minSize = std::find(host.calls.begin(), host.calls.end(), "MinSize 1280x960");
        ASSERT_NE(minSize, host.calls.end());
        // Looking at the entry right behind the minimum size checks two things at once: which call
        // was chosen, and that it comes after the minimum has been set.
        EXPECT_EQ(*std::next(minSize), c.expected) << c.expected;
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "CreateTopBar"), 0);
    }
}

// Leaving has to save while the windows and the profile still exist and clear them afterwards. The
// test fixes that order and then checks that a second leave does nothing.
TEST_F(GameSceneFixture, UnloadRunsItsStepsInOrderSavesBeforeClearingTheWindowsAndOnlyOnce) {
    auto scene = Loaded();
    // Unusual numbers, so that finding them in the profile afterwards proves they were taken from
    // the camera at unload.
    scene->Camera.Bounds = {7, 8, 400, 300};
    // Unloading resets the global profile. This second owner keeps the object alive so that its
    // saved values can still be read.
    std::shared_ptr<Profile> profile = ProfileManager::Current;
    scene->Dispose();
    // Saving comes before ClearWindows, because windows that are gone could not be saved. The
    // window gets its border back at the very end, and the token given to the unsubscribe call is
    // the one from Load.
    const std::vector<std::string> expected = {"Title ''",
                                               "PluginsDisconnected",
                                               "ResetTarget",
                                               "SaveWorldMapSettings",
                                               "SaveWindows after profile",
                                               "ClearCommands",
                                               "ResetSkyAndGround",
                                               "ClearMembers",
                                               "ClearWindows",
                                               "ClearPets",
                                               "UnsubscribeMessages 7",
                                               "Bordered"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(profile->GameWindowPosition, (Point2{7, 8}));
    EXPECT_EQ(profile->GameWindowSize, (Point2{400, 300}));
    EXPECT_EQ(ProfileManager::Current, nullptr);
    EXPECT_TRUE(ProfileManager::CharacterFolder.empty());
    // The size comes from the host's client area and goes to the settings, not to the profile, so
    // it is there for the next start whichever character is chosen.
    EXPECT_EQ(Settings::Current->WindowSize, (Point2{1024, 768}));
    EXPECT_FALSE(scene->IsLoaded());

    host.calls.clear();
    // Both ways of leaving are tried on a scene already disposed. A second run would save again
    // with no current profile and give the token back twice.
    scene->Unload();
    scene->Dispose();
    EXPECT_TRUE(host.calls.empty());
}

// Loading and then leaving writes the macro and info bar lists back. If a file could not be read
// completely, the list in memory lacks some of its entries, and writing it would lose them for the
// player, so such a file has to stay byte for byte.
TEST_F(GameSceneFixture, LeavingTheWorldRewritesTheListFilesButKeepsOneItCouldNotReadInFull) {
    // The first two texts break off in the middle, and the third is well-formed but has a var that
    // is not a number, which is enough to keep the file. The last two can be read in full and are
    // therefore written anew, which shows as a changed text.
    const struct {
        const char* file;
        std::string text;
        bool kept;
    } cases[] = {
        {"macros.xml", "<macros><macro name=\"a\"", true},
        {"infobar.xml", "<infos><info", true},
        {"infobar.xml", "<infos><info var=\"5\" hue=\"12\" /><info var=\"HP\" hue=\"1\" /></infos>", true},
        {"macros.xml", "<macros></macros>", false},
        {"infobar.xml", "<infos><info var=\"5\" hue=\"12\" /></infos>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove(folder / "macros.xml");
        std::filesystem::remove(folder / "infobar.xml");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the scene reads it. Binary mode keeps line ends untouched for the
        // comparison.
        std::ofstream(folder / c.file, std::ios::binary) << c.text;
        ProfileManager::Current = std::make_shared<Profile>();
        // The unload of the previous case cleared both the profile and the folder, so both are set
        // again in each round.
        ProfileManager::CharacterFolder = folder;
        // The temporary scene lives to the end of this statement: it is loaded, disposed and
        // destroyed before the file is read back.
        Loaded()->Dispose();
        std::ifstream in(folder / c.file, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after == c.text, c.kept) << after;
    }
}

TEST_F(GameSceneFixture, BlocksAreClearedFiveSecondsAfterConstructionThenEveryHalfSecond) {
    // Set before the scene is built, because the first deadline is counted from construction: 0 +
    // 5000.
    FrameClock::Now = 0;
    auto scene = Loaded();
    EXPECT_EQ(scene->ClearBlocksTime, 5000);
    // The deadline itself is not yet late enough; the clock has to pass it. At 5001 the clean-up
    // runs and the next deadline is 5001 + 500 = 5501, counted from the current frame and not from
    // the old deadline.
    FrameClock::Now = 5000;
    scene->Update();
    EXPECT_EQ(scene->ClearBlocksTime, 5000);
    FrameClock::Now = 5001;
    scene->Update();
    EXPECT_EQ(scene->ClearBlocksTime, 5501);
}

// The ping timer does not run ahead while the player is outside the world. The first frame in game
// sends one at once, at 1000, and the next is due when the clock has passed 2000.
TEST_F(GameSceneFixture, PingsGoOutInTheFirstInGameFrameThenEverySecond) {
    auto scene = Loaded();
    scene->Update();
    EXPECT_EQ(Pings(), 0u) << "not in game";
    world.EnterWorld();
    // Empties the capture, so that packets from entering the world are not counted with those of
    // the update.
    world.Sent().Take();
    scene->Update();
    EXPECT_EQ(Pings(), 1u);
    FrameClock::Now = 2000;
    scene->Update();
    EXPECT_EQ(Pings(), 0u);
    FrameClock::Now = 2001;
    scene->Update();
    EXPECT_EQ(Pings(), 1u);
}

TEST_F(GameSceneFixture, WithReconnectOnADroppedConnectionSwitchesToAReconnectingLoginSceneNextFrame) {
    Settings::Current->Reconnect = true;
    world.EnterWorld();
    auto scene = Loaded();
    // With Reconnect on, the loss is merely noted here. The switch waits for the next update, so
    // the scene is not replaced from within the network callback.
    scene->SocketOnDisconnected(10054);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.switches.empty());
    world.Sent().Take();
    scene->Update();
    EXPECT_EQ(host.switches, std::vector<bool>{true});
    // A ping would have been due in this first in-game frame, so its absence shows that the update
    // returned right after the switch.
    EXPECT_EQ(Pings(), 0u) << "the update stops after the switch";
}

TEST_F(GameSceneFixture, WithoutReconnectALostConnectionShowsItsBoxAndConfirmingReturnsToLogin) {
    auto scene = Loaded();
    scene->SocketOnDisconnected(10054);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0],
              Format::Composite(u"Connection lost:\n{0}", VesmarNames::ConnectionError(10054)));
    // The box alone must not move the player away. The switch comes from the callback, and its
    // flag is false because the player returns by choice and no new connection attempt is wanted.
    EXPECT_TRUE(host.switches.empty());
    host.confirm();
    EXPECT_EQ(host.switches, std::vector<bool>{false});
}

TEST_F(GameSceneFixture, TheScenesOwnDisconnectOnUnloadRaisesNoBoxAndNoReconnect) {
    // Both settings are tried because each has its own trace: a box without Reconnect, a request
    // flag with it. Neither may appear after the scene has left.
    for (bool reconnect : {false, true}) {
        Settings::Current->Reconnect = reconnect;
        host.boxes.clear();
        auto scene = Loaded();
        world.Net().Drop(10054); // a loss reported just as the scene leaves
        scene->Dispose();
        // Gives the network client the chance to deliver the pending loss after the scene has
        // left. The direct call that follows covers a handler that is still reached by another
        // way.
        world.Net().CollectAvailableData();
        scene->SocketOnDisconnected(10054);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_FALSE(scene->ReconnectRequested);
        EXPECT_TRUE(host.switches.empty());
    }
}

// Where the server's features include the logout flag, the client asks and waits for the answer.
// Otherwise there is nothing to wait for, and it leaves at once.
TEST_F(GameSceneFixture, QuittingWaitsForTheServerOnlyWhenItsFeaturesAllowLogout) {
    for (std::uint32_t flags : {0x2u, 0u}) {
        world->ClientFeatures.SetFlags(CharacterListFlags(flags), 0x07003200);
        host.switches.clear();
        auto scene = Loaded();
        scene->RequestQuitGame();
        // Boxes pile up over the two rounds, so the latest one is read. The English text depends
        // on the culture chosen in SetUp.
        ASSERT_EQ(host.boxes.back(), u"Quit\nVesmar Shard?");
        host.answer(false);
        EXPECT_TRUE(host.switches.empty());
        // Drops what was sent before the confirmation, so that the ids read next belong to the yes
        // alone.
        world.Sent().Take();
        host.answer(true);
        const auto ids = world.Sent().TakeIds();
        if (flags) {
            EXPECT_TRUE(scene->DisconnectionRequested);
            // With the flag, exactly one packet goes out and the scene stays open with its request
            // noted. Switching here already would cut the connection before the server could
            // reply.
            EXPECT_EQ(ids, std::vector<std::uint8_t>{0xD1});
            EXPECT_TRUE(host.switches.empty());
        } else {
            EXPECT_FALSE(scene->DisconnectionRequested);
            EXPECT_EQ(host.switches, std::vector<bool>{false});
        }
    }
}

TEST_F(GameSceneFixture, TheJournalTakesNameAndHueByMessageType) {
    world.EnterWorld();
    Item& item = world->GetOrCreateItem(0x40000010);
    Mobile& mobile = world->GetOrCreateMobile(0x20);
    Profile& p = *ProfileManager::Current;
    // One message as it arrives, followed by what the journal should hold. The last two members
    // matter only where written is true.
    struct Case {
        std::uint8_t type;
        Entity* parent;
        std::u16string name;
        std::uint16_t hue;
        bool written;
        std::u16string expectedName;
        std::uint16_t expectedHue;
    };
    // Type 15 writes nothing, and neither does type 6 on a mobile. Type 0 without a parent is
    // named System whatever name came with it, while types 1 and 16 become System when the name is
    // empty or spells it in any case. Type 2 takes the profile's hue only if its own is 0. Types
    // 13, 14 and 255 put a tag before the name and always use the profile's hue. Type 42 stands
    // for unknown types, which pass unchanged.
    const Case cases[] = {
        {15, nullptr, u"Bob", 5, false, u"", 0},
        {0, &mobile, u"Bob", 5, true, u"Bob", 5},
        {0, nullptr, u"Bob", 5, true, u"System", 5},
        {1, nullptr, u"SyStEm", 5, true, u"System", 5},
        {16, nullptr, u"", 5, true, u"System", 5},
        {1, nullptr, u"Ann", 5, true, u"Ann", 5},
        {2, &mobile, u"Bob", 0, true, u"Bob", p.EmoteHue},
        {2, &mobile, u"Bob", 9, true, u"Bob", 9},
        {6, &mobile, u"Bob", 5, false, u"", 0},
        {6, &item, u"", 5, true, ResGeneral::get_YouSee(), 5},
        {6, &item, u"a box", 5, true, u"a box", 5},
        {6, nullptr, u"a box", 5, true, u"", 5},
        {10, nullptr, u"Bob", 5, true, u"Bob", 5},
        {13, nullptr, u"Bob", 5, true, u"[Guild][Bob]", p.GuildMessageHue},
        {14, nullptr, u"Bob", 5, true, u"[Alliance][Bob]", p.AllyMessageHue},
        {255, nullptr, u"Bob", 5, true, u"[Party][Bob]", p.PartyMessageHue},
        {42, nullptr, u"Bob", 5, true, u"Bob", 5},
    };
    auto scene = Loaded();
    for (const Case& c : cases) {
        host.journal.clear();
        scene->ChatOnMessageReceived({c.parent, u"hello", c.name, c.hue, c.type, 3, 0, false});
        // Stops the test if the line is missing, since the checks below read the first entry.
        ASSERT_EQ(host.journal.size(), c.written ? 1u : 0u) << int(c.type);
        if (c.written) {
            EXPECT_EQ(host.journal[0].name, c.expectedName) << int(c.type);
            EXPECT_EQ(host.journal[0].hue, c.expectedHue) << int(c.type);
        }
    }
    host.journal.clear();
    scene->ChatOnMessageReceived({nullptr, u"", u"Bob", 5, 0, 3, 0, false});
    EXPECT_TRUE(host.journal.empty()) << "an empty text is not written";
}

TEST_F(GameSceneFixture, FollowingWalksOnlyBeyondThreeTilesAndStopsOutOfRange) {
    PlayerMobile& player = world.EnterWorld(100, 100);
    Mobile& target = world->GetOrCreateMobile(0x30);
    auto scene = Loaded();
    struct Case {
        std::uint16_t x;
        bool walks;
        bool stops;
    };
    // The player stands at x 100. A target 2 tiles away is near enough, one 4 tiles away starts a
    // walk, and one 30 tiles away ends the following with a message instead of a long walk.
    const Case cases[] = {{102, false, false}, {104, true, false}, {100 + 30, false, true}};
    for (const Case& c : cases) {
        target.X = c.x;
        target.Y = 100;
        // Zero is none of the target positions, so a goal equal to the target's x can only have
        // been set by this round's update.
        player.Pathfinder->GoalX = 0;
        player.Pathfinder->AutoWalking = false;
        host.messages.clear();
        scene->FollowingMode = true;
        scene->FollowingTarget = 0x30;
        scene->Update();
        EXPECT_EQ(player.Pathfinder->GoalX == c.x, c.walks) << c.x;
        EXPECT_EQ(!scene->FollowingMode, c.stops) << c.x;
        EXPECT_EQ(host.messages == std::vector<std::u16string>{u"Stopped following."}, c.stops) << c.x;
    }
    scene->FollowingTarget = 0x31; // vanished
    scene->Update();
    EXPECT_FALSE(scene->FollowingMode);
}

TEST_F(GameSceneFixture, QueuedCorpsesAreDroppedByTheProfilesOptions) {
    PlayerMobile& player = world.EnterWorld();
    struct Case {
        std::int32_t options;
        bool targeting;
        bool hidden;
        bool dropped;
    };
    // The options are bits: 1 drops queued corpses while a target is being picked, 2 while the
    // player is hidden, 3 in either state. With 0 nothing is dropped even when both states hold.
    // The rows {1, false, true} and {2, true, false} show that a bit does not react to the other's
    // state.
    const Case cases[] = {{0, true, true, false}, {1, true, false, true},  {1, false, true, false},
                          {2, false, true, true}, {2, true, false, false}, {3, true, false, true},
                          {3, false, true, true}};
    auto scene = Loaded();
    Item& corpse = world->GetOrCreateItem(0x40000020);
    corpse.Graphic = Item::CorpseGraphic;
    for (const Case& c : cases) {
        ProfileManager::Current->CorpseOpenOptions = c.options;
        world->TargetManager->IsTargeting = c.targeting;
        player.Flags = c.hidden ? Mobile::HiddenFlag : 0;
        // A corpse kept by the previous case would otherwise still be queued, and the count of 0
        // or 1 would say nothing about this one.
        scene->UseItems().ClearCorpses();
        scene->UseItems().Add(corpse.Serial);
        FrameClock::Now = 1000; // the queue uses nothing in this frame
        scene->Update();
        EXPECT_EQ(scene->UseItems().Count(), c.dropped ? 0 : 1) << c.options << c.targeting << c.hidden;
    }
}

TEST_F(GameSceneFixture, AHeldButtonPicksUpTheItemUnderTheMouseAfterASecond) {
    world.EnterWorld();
    Item& item = world->GetOrCreateItem(0x40000030);
    auto scene = Loaded();
    SelectedObject::Of(world.Get()).MouseOverObject = &item;
    scene->PendingPickUp = true;
    scene->HoldStart = 1000;
    // 999 ms of holding are one too few; at 2000 the full second is reached and the limit itself
    // counts.
    FrameClock::Now = 1999;
    scene->Update();
    EXPECT_TRUE(host.pickUps.empty());
    FrameClock::Now = 2000;
    scene->Update();
    EXPECT_EQ(host.pickUps, std::vector<std::uint32_t>{item.Serial});
    // The flag has to fall with the pick-up, or the button still held would pick up again in the
    // next frame.
    EXPECT_FALSE(scene->PendingPickUp);

    host.pickUps.clear();
    scene->PendingPickUp = true;
    // The clock and the start of the hold are unchanged, so the time condition is still met and
    // the kind of object alone prevents the pick-up.
    SelectedObject::Of(world.Get()).MouseOverObject = world->Player.get(); // not an item
    scene->Update();
    EXPECT_TRUE(host.pickUps.empty());
}

TEST_F(GameSceneFixture, TheHouseDesignerPaintsAtMostEveryFiftyMsAndOnlyOnANewTile) {
    world.EnterWorld();
    // The scene paints while the world has a house designer and the host reports that it is
    // placing; both are prepared before the first update.
    world->HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(world.Get(), 0x40000001);
    host.placing = true;
    Item& a = world->GetOrCreateItem(0x40000040);
    a.X = 10;
    a.Y = 10;
    Item& b = world->GetOrCreateItem(0x40000041);
    b.X = 11;
    b.Y = 10;
    auto scene = Loaded();
    scene->PendingPickUp = true;
    scene->HoldStart = 1000; // too short a hold for a pick-up
    struct Step {
        std::uint32_t now;
        Item* over;
        int clicks;
    };
    // At 1001 tile 10 is painted. At 1030 the tile is new but 29 ms are too few. At 1052 enough
    // time has passed, but it is the tile painted last. At 1060 tile 11 is painted 59 ms after the
    // first; the frame at 1052 did not restart the wait, or 8 ms would have been too few. At 1200
    // the tile is again the last one.
    const Step steps[] = {{1001, &a, 1}, {1030, &b, 1}, {1052, &a, 1}, {1060, &b, 2}, {1200, &b, 2}};
    for (const Step& s : steps) {
        FrameClock::Now = s.now;
        SelectedObject::Of(world.Get()).MouseOverObject = s.over;
        scene->Update();
        EXPECT_EQ(host.designerClicks, s.clicks) << s.now;
    }
    EXPECT_TRUE(host.pickUps.empty());
}

TEST_F(GameSceneFixture, TheMultiPreviewFollowsThePlacingPickAndGoesWithIt) {
    world.EnterWorld();
    // Set from the start, to show that a known multi alone makes no preview: the world must also
    // be in a placing pick.
    host.multiTarget = IGameSceneHost::MultiTarget{0x64, 5, 1, 2, 0};
    auto scene = Loaded();
    Item& under = world->GetOrCreateItem(0x40000050);
    under.X = 20;
    under.Y = 30;
    SelectedObject::Of(world.Get()).MouseOverObject = &under;
    scene->Update();
    EXPECT_EQ(scene->MultiPreview, nullptr) << "no placing pick is open";
    world->TargetManager->IsTargeting = true;
    world->TargetManager->TargetingState = TargetingKind::MultiPlacement;
    scene->Update();
    ASSERT_NE(scene->MultiPreview, nullptr);
    EXPECT_EQ(scene->MultiPreview->Graphic, 0x64);
    EXPECT_TRUE(scene->MultiPreview->IsMulti);
    // The targeting state is left at MultiPlacement on purpose. Ending the pick is enough to
    // remove the preview.
    world->TargetManager->IsTargeting = false;
    scene->Update();
    EXPECT_EQ(scene->MultiPreview, nullptr);
}

TEST_F(GameSceneFixture, TheDeathScreenIsDueOnlyForADeadPlayerBeforeItsDeadline) {
    PlayerMobile& player = world.EnterWorld();
    auto scene = Loaded();
    EXPECT_FALSE(scene->DeathScreenDue());
    player.Graphic = 0x192; // a ghost
    player.DeathScreenTimer = 1500;
    // At 1000 the deadline of 1500 lies ahead and the option is on, so the answer depends on
    // nothing but whether the player counts as dead.
    EXPECT_EQ(scene->DeathScreenDue(), player.get_IsDead());
    // The deadline is exclusive: at exactly 1500 the screen is no longer due.
    FrameClock::Now = 1500;
    EXPECT_FALSE(scene->DeathScreenDue());
    // Goes back before the deadline, so that the profile option is the one thing that can make the
    // answer false.
    FrameClock::Now = 1000;
    ProfileManager::Current->EnableDeathScreen = false;
    EXPECT_FALSE(scene->DeathScreenDue());
}

} // namespace
