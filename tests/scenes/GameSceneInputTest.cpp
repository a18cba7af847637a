// World input: the mouse, wheel and key handlers' results and effects, with recording windows and a
// real macro manager reading macros.xml.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/maps/TileDataLoader.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/TargetManager.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "support/SendCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

namespace {

using Input::Keyboard;
using Bytes = TestSupport::SendCapture::Bytes;

// Keys that type a character use its code, as 'w' and '/' do in the tests below; the arrow keys
// have 0x40000000 set, so they cannot collide with a character.
constexpr std::int32_t Tab = 9;
constexpr std::int32_t Return = 13;
constexpr std::int32_t Escape = 27;
constexpr std::int32_t Up = 0x40000052;
constexpr std::int32_t Left = 0x40000050;
// It must differ from the player's serial, which is 0x100. The recorded bar calls print serials in
// decimal, so this one shows up as 512 and the player as 256.
constexpr std::uint32_t OtherMobile = 0x200;

// Stands in for the windows around the scene. A test sets overWorld, chat and barSize to choose
// what the scene is told, then reads the other fields to see what the scene asked for. Nothing is
// cleared between calls, so a test that loops over cases has to empty the lists itself.
class InputHost : public NullGameSceneHost {
public:
    bool overWorld = true;
    ChatLineState chat{true, true, 0, false, false, false};
    std::vector<bool> chatActive;
    int chatFocused = 0;
    Point2 barSize{100, 40};
    std::vector<Platform::Rectangle> bars;
    std::vector<std::uint32_t> barSerials;
    std::vector<std::string> calls;

    bool IsMouseOverWorld() override { return overWorld; }
    ChatLineState ChatLine() override { return chat; }
    void FocusChatLine() override { ++chatFocused; }
    void SetChatLineActive(bool active) override { chatActive.push_back(active); }
    Point2 HealthBarSize() override { return barSize; }
    // Answers from the serials AddHealthBar has recorded. CloseHealthBar only logs the call and
    // removes nothing, so a bar counts as open until the test clears barSerials.
    bool HasHealthBar(std::uint32_t serial) override {
        return std::find(barSerials.begin(), barSerials.end(), serial) != barSerials.end();
    }
    void CloseHealthBar(std::uint32_t serial) override { calls.push_back("Close " + std::to_string(serial)); }
    void CloseStatusWindow() override { calls.push_back("CloseStatus"); }
    void DragHealthBar(Entity& entity, std::int32_t x, std::int32_t y) override {
        calls.push_back("Drag " + std::to_string(entity.Serial) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    // Hands back the bars recorded so far, so bars placed earlier in a selection are visible while
    // the next one is being placed.
    std::vector<Platform::Rectangle> HealthBarBounds() override { return bars; }
    // The rectangle takes its size from barSize at the moment of the call. Both lists grow
    // together, so bars[i] belongs to barSerials[i]; clear them together too.
    void AddHealthBar(Entity& entity, std::int32_t x, std::int32_t y, bool) override {
        bars.push_back({x, y, barSize.X, barSize.Y});
        barSerials.push_back(entity.Serial);
    }
    void OpenInspector(GameObject&) override { calls.push_back("Inspector"); }
};

// Gives each test a fresh world, profile and scene with the player at (100, 100). The keyboard,
// mouse, clock, profile and item hold are shared by the whole process, so SetUp puts them in a
// known state and TearDown puts them back; a test that changes another global must restore it
// itself.
struct GameSceneInputTest : ::testing::Test {
    TestSupport::TestWorld world;
    InputHost host;
    // The hold the actions drop from.
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    std::unique_ptr<GameScene> scene;
    PlayerMobile* player = nullptr;

    void SetUp() override {
        // A fixed clock makes times exact: a press stamps HoldStart with 5000, and a delayed click
        // falls due 350 later, at 5350.
        FrameClock::Now = 5000;
        ProfileManager::Current = std::make_shared<Profile>();
        // The folder has to be set before WriteMacros, which builds its path from it, and the
        // macros have to be written before Load reads them.
        ProfileManager::CharacterFolder = TestSupport::ScratchDir("scene-input");
        WriteMacros();
        world->MacroManager->Load();
        // The reach tests count from this tile: x 103 is three tiles away and in reach, x 104 is
        // not.
        player = &world.EnterWorld(100, 100);
        scene = std::make_unique<GameScene>(world.Get(), host, hold);
        // The view is 800 by 600, so its centre is (400, 300), where the mouse is put as well.
        // Steering distances are measured from that point.
        scene->Camera.Bounds = {0, 0, 800, 600};
        Keyboard::Current().Alt = Keyboard::Current().Ctrl = Keyboard::Current().Shift = false;
        Mouse::Current().Position = {400, 300};
        // Equal to Position, so the mouse has not moved since the press; the dragging test
        // measures its five pixels from here.
        Mouse::Current().LClickPosition = {400, 300};
        Mouse::Current().LButtonPressed = false;
        // Any value but 0 would do: a handler that rules out a double click sets this to 0, and
        // the tests look for that change.
        Mouse::Current().LastLeftButtonClickTime = 1234;
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        SelectedObject::Of(world.Get()).MouseDownObject = nullptr;
        // The tests write entries 0x100 to 0x103 directly, so the table must reach that far. It is
        // only ever grown, never cut down.
        if (TileDataLoader::StaticData.size() < 0x200)
            TileDataLoader::StaticData.resize(0x200);
        // Discards whatever entering the world has sent, so that a test sees only the packets its
        // own input causes.
        world.Sent().Take();
        ResetHold();
    }
    // The hold belongs to the windows of GameActions and outlives the test. The parked flags are
    // set by hand, so the result does not rest on what Clear does with them.
    void ResetHold() {
        hold.Clear();
        hold.IsParked = hold.KeepParked = false;
    }
    // The selected objects are dropped first: they may point at a Land or TextObject local to the
    // test body, which is gone by now, or at entities that Clear is about to remove. The scene
    // goes before the world it refers to, and the profile stays until both are done with.
    void TearDown() override {
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        SelectedObject::Of(world.Get()).MouseDownObject = nullptr;
        Keyboard::Current().Alt = Keyboard::Current().Ctrl = Keyboard::Current().Shift = false;
        Mouse::Current().LButtonPressed = false;
        scene.reset();
        ResetHold();
        world->Clear();
        ProfileManager::Current.reset();
        ProfileManager::CharacterFolder.clear();
        FrameClock::Now = 0;
    }

    // 'k' opens nothing but war mode; 'w' walks north; 'l' peeks, 'b' peeks backwards; the wheel up
    // and the first side button are bound too.
    static void WriteMacros() {
        // Opening the stream replaces an older file. It is flushed and closed when the function
        // returns, which is why Load can read the macros straight afterwards.
        std::ofstream out(ProfileManager::CharacterFolder / "macros.xml");
        // Writes one macro with a single action. bind is pasted in as raw attributes, so a caller
        // can bind a key, the wheel or a mouse button with the same helper.
        auto macro = [&](const std::string& bind, int code, int subCode) {
            out << "<macro name=\"m\" " << bind << "><actions><action code=\"" << code << "\" subcode=\""
                << subCode << "\" submenutype=\"0\" /></actions></macro>\n";
        };
        // The macros are bound without modifiers.
        const std::string plain = " alt=\"False\" ctrl=\"False\" shift=\"False\"";
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<macros>\n";
        // Keys are given by character code: 107 is 'k', 119 'w', 108 'l' and 98 'b'.
        macro("key=\"107\"" + plain, 6, 0);
        macro("key=\"119\"" + plain, 5, 2);
        macro("key=\"108\"" + plain, 78, 0);
        macro("key=\"98\"" + plain, 78, 241);
        // Key 0 means no key here; the wheel or mouse button attribute carries the binding
        // instead.
        macro("key=\"0\" wheelscroll=\"True\" wheelup=\"True\"" + plain, 6, 0);
        macro("key=\"0\" mousebutton=\"4\"" + plain, 78, 241);
        macro("key=\"0\" mousebutton=\"5\"" + plain, 6, 0);
        out << "</macros>\n";
    }

    // Valid only between SetUp and TearDown, as it dereferences the current profile without a
    // check.
    Profile& profile() { return *ProfileManager::Current; }
    // A serial that exists already gives the same mobile again, merely moved, so a loop may call
    // this once per case. Z is left as it was.
    Mobile& MobileAt(std::uint32_t serial, std::uint16_t x, std::uint16_t y) {
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.X = x;
        mobile.Y = y;
        return mobile;
    }
    // Ids and Sent both empty the capture, so use one of them per step: the second would find
    // nothing.
    std::vector<std::uint8_t> Ids() { return world.Sent().TakeIds(); }
    std::vector<Bytes> Sent() { return world.Sent().Take(); }
    static Platform::Event Key(std::int32_t key, bool repeat = false) {
        Platform::Event event;
        event.key = key;
        event.repeat = repeat;
        return event;
    }
    // The war-mode requests sent, as their flag bytes.
    std::vector<int> WarRequests() {
        // Reading the requests takes every captured packet, and those with another id are lost. A
        // second call therefore reports only what was sent since the first, which lets a test
        // check a press and its release separately.
        std::vector<int> flags;
        for (const Bytes& packet : Sent()) {
            if (!packet.empty() && packet[0] == 0x72 && packet.size() > 1)
                flags.push_back(packet[1]);
        }
        return flags;
    }
};

TEST_F(GameSceneInputTest, ButtonsOutsideOneToFiveAndPressesOffTheWorldAreNotConsumed) {
    // 0 and 6 lie just outside the valid range of 1 to 5. Each handler has to refuse them even
    // though the mouse is over the world.
    for (int button : {0, 6, 7, -1}) {
        EXPECT_FALSE(scene->OnMouseDown(button)) << button;
        EXPECT_FALSE(scene->OnMouseUp(button)) << button;
        EXPECT_FALSE(scene->OnMouseDoubleClick(button)) << button;
    }
    // Button 2 is in range, but its double click has no effect to consume.
    EXPECT_FALSE(scene->OnMouseDoubleClick(2));
    host.overWorld = false;
    EXPECT_FALSE(scene->OnMouseDown(1));
    EXPECT_FALSE(scene->OnMouseDown(3));
    // A refused press must leave nothing behind: a pick-up armed or a right button held off the
    // world would act on later frames.
    EXPECT_FALSE(scene->PendingPickUp);
    EXPECT_FALSE(scene->Input().RightHeld);
    EXPECT_FALSE(scene->OnMouseDragging());
}

// With drag selection on and its modifier matched, a press on nothing, on land or on a locked item
// starts a box, and a press on a mobile starts neither box nor pick-up. Otherwise the press arms
// the pick-up. Modifier key 0 asks for no key, 1 for Ctrl alone and 2 for Shift alone; 1 with both
// held does not match, and neither does 3.
TEST_F(GameSceneInputTest, ALeftPressArmsThePickUpOrStartsASelectionByTheModifierAndTheObject) {
    Land land(world.Get());
    Item& locked = world->GetOrCreateItem(0x40000010);
    locked.Graphic = 0x100;
    // This weight marks the item as locked in place, so a press on it counts like one on bare
    // ground.
    TileDataLoader::StaticData[0x100].Weight = 255;
    Mobile& mobile = MobileAt(OtherMobile, 101, 100);
    // The values index the objects array in the loop below, so both must keep the same order.
    enum Over { None, OnLand, OnLocked, OnMobile };
    struct Case {
        bool enabled;
        int modifierKey;
        bool ctrl, shift;
        Over over;
        bool pickUp, selecting;
    };
    const Case cases[] = {
        {false, 0, false, false, OnMobile, true, false}, {true, 0, false, false, None, false, true},
        {true, 0, false, false, OnLand, false, true},    {true, 0, false, false, OnLocked, false, true},
        {true, 0, false, false, OnMobile, false, false}, {true, 1, false, false, OnLand, true, false},
        {true, 1, true, false, OnLand, false, true},     {true, 2, false, true, OnLand, false, true},
        {true, 1, true, true, OnLand, true, false},      {true, 3, false, false, OnLand, true, false},
    };
    for (const Case& c : cases) {
        // The flags outlive a press, so each case starts from cleared ones. HoldStart goes back to
        // 0 so that 5000 proves this very press wrote it.
        scene->PendingPickUp = scene->DragSelecting = false;
        scene->HoldStart = 0;
        profile().EnableDragSelect = c.enabled;
        profile().DragSelectModifierKey = c.modifierKey;
        Keyboard::Current().Ctrl = c.ctrl;
        Keyboard::Current().Shift = c.shift;
        BaseGameObject* objects[] = {nullptr, &land, &locked, &mobile};
        SelectedObject::Of(world.Get()).MouseOverObject = objects[c.over];
        EXPECT_TRUE(scene->OnMouseDown(1));
        // The distance from the start of the table is the case's index, which a failure message
        // then shows.
        const std::string where = std::to_string(&c - cases);
        EXPECT_EQ(scene->PendingPickUp, c.pickUp) << where;
        EXPECT_EQ(scene->HoldStart, c.pickUp ? 5000u : 0u) << where;
        EXPECT_EQ(scene->DragSelecting, c.selecting) << where;
        // The pressed object is remembered whichever way the press goes, null included; dragging
        // later starts from it.
        EXPECT_EQ(SelectedObject::Of(world.Get()).MouseDownObject, objects[c.over]) << where;
    }
}

// A tool is applied only when three things hold: the placement cursor is open, something is under
// the mouse, and a graphic, the eraser or the picker is in hand. With 0x64 in hand over the land,
// the last designer tile becomes (120, 130); take one of the three away and it stays (0, 0).
TEST_F(GameSceneInputTest, ALeftPressInTheHouseDesignerAppliesAnyToolInHandToThePlacementCursor) {
    world->HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(world.Get(), 0x40000001);
    HouseCustomizationManager& designer = *world->HouseCustomizationManager;
    Land land(world.Get());
    land.X = 120;
    land.Y = 130;
    struct Case {
        std::uint16_t graphic;
        bool erase, pick, placing;
        BaseGameObject* object;
        bool applied;
    };
    const Case cases[] = {
        {0x64, false, false, true, &land, true},    {0, true, false, true, &land, true},
        {0, false, true, true, &land, true},        {0x64, true, false, true, &land, true},
        {0, false, false, true, &land, false},      {0x64, false, false, false, &land, false},
        {0x64, false, false, true, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        world->TargetManager->Reset();
        // Reset has just closed the cursor, so a case without placing runs with a tool in hand but
        // no cursor open.
        if (c.placing)
            world->TargetManager->SetTargetingMulti(0, 0, 0, 0, 0, 0);
        designer.SelectedGraphic = c.graphic;
        designer.EraseMode = c.erase;
        designer.PickMode = c.pick;
        scene->PendingPickUp = false;
        scene->DesignerLastX = scene->DesignerLastY = 0;
        SelectedObject::Of(world.Get()).MouseOverObject = c.object;
        EXPECT_TRUE(scene->OnMouseDown(1)) << where;
        EXPECT_TRUE(scene->PendingPickUp) << where;
        // Unlike a normal press, one in the designer sets PendingPickUp but neither stamps the
        // time nor records the pressed object, whether or not a tool was applied.
        EXPECT_EQ(scene->HoldStart, 0u) << where;
        EXPECT_EQ(scene->DesignerLastX, c.applied ? 120 : 0) << where;
        EXPECT_EQ(scene->DesignerLastY, c.applied ? 130 : 0) << where;
        EXPECT_EQ(SelectedObject::Of(world.Get()).MouseDownObject, nullptr) << where;
    }
    // The cursor is closed before the designer it serves is destroyed.
    world->TargetManager->Reset();
    world->HouseCustomizationManager.reset();
}

// The press and release are both at (400, 300), so the box is empty. No bars open, and the same
// release is handled as a click on the mobile now under the mouse.
TEST_F(GameSceneInputTest, AReleaseAtThePressPixelCancelsTheSelectionAndGoesOnAsAPlainClick) {
    profile().EnableDragSelect = true;
    Mobile& mobile = MobileAt(OtherMobile, 101, 100);
    scene->OnMouseDown(1);
    ASSERT_TRUE(scene->DragSelecting);
    SelectedObject::Of(world.Get()).MouseOverObject = &mobile;
    EXPECT_TRUE(scene->OnMouseUp(1));
    EXPECT_FALSE(scene->DragSelecting);
    EXPECT_TRUE(host.bars.empty());
    EXPECT_TRUE(world->DelayedObjectClickManager->Enabled);
    EXPECT_EQ(world->DelayedObjectClickManager->Serial, OtherMobile);
    // The click waits 350 after the clock's 5000, which leaves time for a double click to replace
    // it.
    EXPECT_EQ(world->DelayedObjectClickManager->DueTime, 5350u);
    EXPECT_EQ(host.chatFocused, 0);

    // Alt on a mobile follows it instead.
    world->DelayedObjectClickManager->Clear();
    // The delayed click was cleared just before, so finding it still off below shows that
    // following replaces the click rather than adding to it.
    Keyboard::Current().Alt = true;
    EXPECT_TRUE(scene->OnMouseUp(1));
    EXPECT_TRUE(scene->FollowingMode);
    EXPECT_EQ(scene->FollowingTarget, OtherMobile);
    EXPECT_FALSE(world->DelayedObjectClickManager->Enabled);
}

// A container or mobile takes the item inside: the position is 0xFFFF, 0xFFFF and the container is
// its serial. A surface or land takes it on its own tile with container 0xFFFFFFFF, a surface
// adding its height: 5 + 6 gives z 11 on the table. Beyond three tiles, or on an item that is
// neither container nor surface, nothing is sent and the item stays in hand.
TEST_F(GameSceneInputTest, AHeldItemDropsIntoOntoOrBesideWhatIsInReach) {
    Item& bag = world->GetOrCreateItem(0x40000020);
    bag.Graphic = 0x101;
    TileDataLoader::StaticData[0x101].Flags = TileFlag::Container;
    Item& table = world->GetOrCreateItem(0x40000021);
    table.Graphic = 0x102;
    TileDataLoader::StaticData[0x102].Flags = TileFlag::Surface;
    TileDataLoader::StaticData[0x102].Height = 6;
    Item& rock = world->GetOrCreateItem(0x40000022);
    rock.Graphic = 0x103;
    Land land(world.Get());
    Mobile& mobile = world->GetOrCreateMobile(OtherMobile);
    struct Case {
        GameObject* object;
        std::uint16_t x, y;
        bool drops;
        std::uint16_t dropX, dropY;
        std::int8_t dropZ;
        std::uint32_t container;
    };
    const Case cases[] = {
        {&mobile, 103, 100, true, 0xFFFF, 0xFFFF, 0, OtherMobile},
        {&mobile, 104, 100, false, 0, 0, 0, 0},
        {&bag, 100, 101, true, 0xFFFF, 0xFFFF, 0, 0x40000020},
        {&table, 101, 101, true, 101, 101, 11, 0xFFFFFFFF},
        {&rock, 101, 101, false, 0, 0, 0, 0},
        {&land, 102, 98, true, 102, 98, 5, 0xFFFFFFFF},
        {&land, 96, 100, false, 0, 0, 0, 0},
        {nullptr, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        if (c.object) {
            c.object->X = c.x;
            c.object->Y = c.y;
            c.object->Z = 5;
        }
        SelectedObject::Of(world.Get()).MouseOverObject = c.object;
        // Set anew for each case, because a successful drop ends the hold.
        hold.IsHeld = true;
        hold.Serial = 0x40000099;
        EXPECT_TRUE(scene->OnMouseUp(1)) << where;
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), c.drops ? 1u : 0u) << where;
        EXPECT_EQ(hold.IsHeld, !c.drops) << where;
        if (!c.drops)
            continue;
        const Bytes& p = sent[0];
        // Stops the test before the byte reads below could run past the end of a short packet.
        ASSERT_GE(p.size(), 14u);
        EXPECT_EQ(p[0], 0x08) << where;
        EXPECT_EQ((p[5] << 8) | p[6], c.dropX) << where;
        EXPECT_EQ((p[7] << 8) | p[8], c.dropY) << where;
        EXPECT_EQ(std::int8_t(p[9]), c.dropZ) << where;
        // The container serial is read from the end of the packet, so the check holds even if a
        // byte sits between z at index 9 and the serial.
        const std::size_t at = p.size() - 4;
        EXPECT_EQ(std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]), c.container)
            << where;
    }
}

// A text stands for its owner, so clicking one answers with the mobile. A click on nothing sends
// no answer and leaves the cursor open, yet it still clears the click time, so the next click
// cannot count as a double click. Only the IgnorePlayer kind keeps the time at 1234.
TEST_F(GameSceneInputTest, AClickInTheTargetCursorAnswersItAndCannotStartADoubleClick) {
    Mobile& mobile = MobileAt(OtherMobile, 101, 100);
    TextObject text;
    text.Owner = &mobile;
    struct Case {
        TargetingKind kind;
        BaseGameObject* object;
        std::uint8_t sent; // 0 for nothing
        bool cursorOpen;
        std::uint32_t clickTime;
    };
    const Case cases[] = {
        {TargetingKind::ServerObject, &text, 0x6C, false, 0},
        {TargetingKind::ClientSide, &mobile, 0, false, 0},
        {TargetingKind::IgnorePlayer, &mobile, 0x6C, false, 1234},
        {TargetingKind::ServerObject, nullptr, 0, true, 0},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        // Restored for each case, since an earlier one may have set it to 0.
        Mouse::Current().LastLeftButtonClickTime = 1234;
        world->TargetManager->SetTargeting(c.kind, 7, TargetFlags::Neutral);
        ASSERT_TRUE(world->TargetManager->IsTargeting);
        SelectedObject::Of(world.Get()).MouseOverObject = c.object;
        EXPECT_TRUE(scene->OnMouseUp(1)) << where;
        const std::vector<std::uint8_t> ids = Ids();
        EXPECT_EQ(ids, c.sent ? std::vector<std::uint8_t>{c.sent} : std::vector<std::uint8_t>{}) << where;
        EXPECT_EQ(world->TargetManager->IsTargeting, c.cursorOpen) << where;
        EXPECT_EQ(Mouse::Current().LastLeftButtonClickTime, c.clickTime) << where;
        EXPECT_FALSE(world->DelayedObjectClickManager->Enabled) << where;
        // The last case leaves its cursor open, and an open cursor would change what a later
        // release does.
        world->TargetManager->Reset();
    }
    // Exactly one entry over all the cases: only the client-side target opens the inspector, and
    // it sends nothing.
    EXPECT_EQ(host.calls, std::vector<std::string>{"Inspector"});
}

// In peace a double click uses the object (0x06); in war it attacks a mobile (0x05), but never the
// player, who is used as before. Land, nothing, or a text whose owner is land is not consumed.
TEST_F(GameSceneInputTest, ADoubleClickUsesAttacksOrFallsThroughByWhatIsUnderTheMouse) {
    Mobile& mobile = MobileAt(OtherMobile, 101, 100);
    Item& item = world->GetOrCreateItem(0x40000030);
    Item& corpse = world->GetOrCreateItem(0x40000031);
    corpse.Graphic = 0x2006;
    Land land(world.Get());
    TextObject overCorpse, overMobile, overNothing;
    overCorpse.Owner = &corpse;
    overMobile.Owner = &mobile;
    overNothing.Owner = &land;
    struct Case {
        BaseGameObject* object;
        bool war;
        bool consumed;
        std::vector<std::uint8_t> sent;
    };
    const Case cases[] = {
        {&item, false, true, {0x06}},
        {&mobile, false, true, {0x06}},
        {&mobile, true, true, {0x05}},
        {player, true, true, {0x06}},
        {&land, false, false, {}},
        {nullptr, false, false, {}},
        // A text uses its owner, even a corpse or a foe in war mode.
        {&overCorpse, false, true, {0x06}},
        {&overMobile, true, true, {0x34, 0x05}},
        {&overNothing, false, false, {}},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        player->IsWarMode = c.war;
        // Starts from a value other than 0, so the 0 expected after an unconsumed double click
        // must have been written by it.
        world->LastObject = 9;
        // A single click is left pending, due well after the clock's 5000. A consumed double click
        // has to cancel it, and an unconsumed one has to leave it.
        world->DelayedObjectClickManager->Set(OtherMobile, 0, 0, 9999);
        SelectedObject::Of(world.Get()).MouseOverObject = c.object;
        EXPECT_EQ(scene->OnMouseDoubleClick(1), c.consumed) << where;
        const std::vector<std::uint8_t> ids = Ids();
        // Only the leading ids are compared, as many as the case lists; std::min keeps the range
        // valid when fewer were sent.
        EXPECT_EQ(std::vector<std::uint8_t>(ids.begin(), ids.begin() + std::min(ids.size(), c.sent.size())),
                  c.sent)
            << where;
        EXPECT_EQ(world->DelayedObjectClickManager->Enabled, !c.consumed) << where;
        if (!c.consumed) {
            EXPECT_EQ(world->LastObject, 0u) << where;
        }
    }
    // Using the corpse through its text, as one case above did, does not count as opening it by
    // hand. Only a double click on the corpse itself records its serial.
    EXPECT_FALSE(player->ManualOpenedCorpses.contains(corpse.Serial));
    SelectedObject::Of(world.Get()).MouseOverObject = &corpse;
    EXPECT_TRUE(scene->OnMouseDoubleClick(1));
    EXPECT_TRUE(player->ManualOpenedCorpses.contains(corpse.Serial));
    host.overWorld = false;
    EXPECT_FALSE(scene->OnMouseDoubleClick(1));
    EXPECT_FALSE(world->DelayedObjectClickManager->Enabled);
}

// AutoRun is switched on by releasing the left button while the right one is held, and a new right
// press switches it off. While it is on, the character keeps moving with no button down.
TEST_F(GameSceneInputTest, TheRightButtonRunsOnAfterALeftClickUntilTheNextRightPress) {
    scene->Input().AutoRun = true;
    EXPECT_TRUE(scene->OnMouseDown(3));
    EXPECT_TRUE(scene->Input().RightHeld);
    EXPECT_FALSE(scene->Input().AutoRun);
    EXPECT_TRUE(scene->OnMouseUp(1));
    EXPECT_TRUE(scene->Input().AutoRun);
    EXPECT_EQ(host.chatFocused, 0);
    host.overWorld = false;
    // The release is not consumed off the world, but it must still clear RightHeld, or the
    // character would go on walking after the button is up.
    EXPECT_FALSE(scene->OnMouseUp(3));
    EXPECT_FALSE(scene->Input().RightHeld);
    EXPECT_TRUE(scene->Input().AutoRun);
    EXPECT_TRUE(scene->Input().MoveCharacterByMouseInput());
    // With neither the button held nor AutoRun on, the mouse no longer moves the character.
    scene->Input().AutoRun = false;
    EXPECT_FALSE(scene->Input().MoveCharacterByMouseInput());
}

TEST_F(GameSceneInputTest, MouseSteeringSendsABoatRequestOnlyWhenSpeedOrDirectionChanges) {
    Item& tiller = world->GetOrCreateItem(0x40000040);
    tiller.Graphic = 16022;
    // Carried in the mount layer, this graphic makes the player count as driving a boat, which the
    // assertion below confirms before any steering is tested.
    tiller.Layer = Item::MountLayer;
    world->PutIntoContainer(tiller, *player);
    ASSERT_TRUE(player->get_IsDrivingBoat());
    // Set directly rather than through a press, so the loop tests steering alone.
    scene->Input().RightHeld = true;
    struct Case {
        Platform::Point mouse;
        bool sends;
        std::uint8_t direction, speed;
    };
    // The centre is (400, 300); 189 pixels walk, 190 run.
    const Case cases[] = {
        {{589, 300}, true, 1, 1}, {{589, 300}, false, 0, 0}, {{590, 300}, true, 1, 2},
        {{400, 490}, true, 3, 2}, {{400, 100}, true, 7, 2},
    };
    // Each case builds on the one before: the second repeats the first and sends nothing, the
    // third changes only the speed and the fourth only the direction. Reordering them changes what
    // should be sent.
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        Mouse::Current().Position = c.mouse;
        EXPECT_TRUE(scene->Input().MoveCharacterByMouseInput()) << where;
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u) << where;
        if (c.sends) {
            ASSERT_GE(sent[0].size(), 12u);
            // Byte 9 is the direction and byte 11 the speed. Right, down and up of the centre give
            // 1, 3 and 7; the speed is 1 for walking and 2 for running.
            EXPECT_EQ(sent[0][9], c.direction) << where;
            EXPECT_EQ(sent[0][11], c.speed) << where;
        }
    }
    EXPECT_TRUE(scene->Input().BoatSteering);
    EXPECT_TRUE(scene->OnMouseUp(3));
    EXPECT_FALSE(scene->Input().BoatSteering);
    // Letting go of the button has to stop the boat explicitly with one more request at speed 0,
    // since a boat otherwise keeps its last order.
    const std::vector<Bytes> stop = Sent();
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0][11], 0);
}

// The limit is exclusive and counted per axis: (405, 305) is five pixels off both ways and does
// nothing, while (406, 300) and (400, 294) go past it. The bar is centred on the press point, not
// on the mouse: 400 - 100 / 2 and 300 - 40 / 2 give 350, 280.
TEST_F(GameSceneInputTest, DraggingAMobileBeyondFivePixelsOpensAndDragsItsHealthBar) {
    Mobile& mobile = MobileAt(OtherMobile, 101, 100);
    Item& loose = world->GetOrCreateItem(0x40000050);
    loose.X = 101;
    loose.Y = 100;
    struct Case {
        BaseGameObject* pressed;
        Platform::Point mouse;
        bool result;
        std::vector<std::string> calls;
        std::vector<std::uint8_t> sent;
    };
    const Case cases[] = {
        {&mobile, {405, 305}, true, {}, {}},
        {&mobile, {406, 300}, false, {"Close 512", "Drag 512 350,280"}, {}},
        {player, {400, 294}, false, {"Close 256", "CloseStatus", "Drag 256 350,280"}, {}},
        {&loose, {410, 300}, true, {}, {0x07}},
        {nullptr, {410, 300}, true, {}, {}},
    };
    // Dragging is only considered while the left button is down.
    Mouse::Current().LButtonPressed = true;
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        host.calls.clear();
        SelectedObject::Of(world.Get()).MouseDownObject = c.pressed;
        Mouse::Current().Position = c.mouse;
        EXPECT_EQ(scene->OnMouseDragging(), c.result) << where;
        EXPECT_EQ(host.calls, c.calls) << where;
        EXPECT_EQ(Ids(), c.sent) << where;
    }
}

// The box runs from (90, 90) to (200, 200). It holds three mobiles and the player, but the player
// gets no bar, nor does the mobile at (500, 500).
TEST_F(GameSceneInputTest, ASelectionBoxOpensBarsForTheMobilesInsideInColumns) {
    profile().EnableDragSelect = true;
    profile().DragSelectStartX = 700;
    profile().DragSelectStartY = 500;
    // Small bars keep the sums short: each next bar is 40 + 2 lower, and a new column lies 50 + 2
    // to the right.
    host.barSize = {50, 40};
    for (std::uint32_t i = 0; i < 3; ++i) {
        Mobile& m = MobileAt(OtherMobile + i, 101, 100);
        m.ScreenPosition = {std::int32_t(100 + 10 * i), 100};
        m.FrameBounds = {0, 0, 20, 20};
    }
    Mobile& outside = MobileAt(OtherMobile + 9, 101, 100);
    outside.ScreenPosition = {500, 500};
    outside.FrameBounds = {0, 0, 20, 20};
    player->ScreenPosition = {100, 100};
    player->FrameBounds = {0, 0, 20, 20};
    Mouse::Current().Position = {90, 90};
    scene->OnMouseDown(1);
    ASSERT_TRUE(scene->DragSelecting);
    Mouse::Current().Position = {200, 200};
    // A box that began over the world must still be completed when the button comes up outside it;
    // otherwise the selection would stay active.
    host.overWorld = false;
    EXPECT_TRUE(scene->OnMouseUp(1));
    EXPECT_FALSE(scene->DragSelecting);
    EXPECT_EQ(scene->Input().DragRect, (Platform::Rectangle{90, 90, 110, 110}));
    // 500 and 542 stay above 580; 584 reaches it: a new column 52 to the right, short of 780.
    const std::vector<std::uint32_t> serials = {OtherMobile, OtherMobile + 1, OtherMobile + 2};
    EXPECT_EQ(host.barSerials, serials);
    const std::vector<Platform::Rectangle> placed = {
        {700, 500, 50, 40}, {700, 542, 50, 40}, {752, 500, 50, 40}};
    EXPECT_EQ(host.bars, placed);
}

// The box includes its starting row and column but not its ending ones. From x 90 to 116 it covers
// columns 90 to 115 and just touches the frame; ending at 115 it stops at 114 and misses. Each
// edge is tested with such a pair.
TEST_F(GameSceneInputTest, ASelectionBoxTakesAMobileWhoseDrawnFrameItTouchesByOnePixel) {
    profile().EnableDragSelect = true;
    host.barSize = {50, 40};
    // Its frame reaches 10 px left of the drawn foot point and 40 px over it, 20 x 50 in all; drawn
    // mid-step, its foot point lies at (100 + 3 + 22, 100 + 9 - 4 + 22): columns 115 to 134, rows
    // 87 to 136.
    struct Case {
        const char* edge;
        Platform::Point from, to;
        bool anchored; // the bars anchor: their place, not the frame's
        bool taken;
    };
    const Case cases[] = {
        {"its left column", {90, 100}, {116, 110}, false, true},
        {"left of it", {90, 100}, {115, 110}, false, false},
        {"its right column", {134, 100}, {150, 110}, false, true},
        {"right of it", {135, 100}, {150, 110}, true, false},
        {"its top row", {120, 60}, {125, 88}, true, true},
        {"over it", {120, 60}, {125, 87}, false, false},
        {"its bottom row", {120, 136}, {125, 150}, false, true},
        {"under it", {120, 137}, {125, 150}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Both lists are emptied so that the host does not report a bar for this mobile from the
        // case before.
        host.barSerials.clear();
        host.bars.clear();
        profile().DragSelectAsAnchor = c.anchored;
        Mobile& m = MobileAt(OtherMobile, 101, 100);
        m.ScreenPosition = {100, 100};
        // The fractions are dropped, leaving 3, 9 and 4. The third value is height, so it moves
        // the mobile up the screen and is subtracted.
        m.Offset = {3.4f, 9.2f, 4.1f};
        m.FrameBounds = {10, 40, 20, 50};
        // The case before left this false, and a press off the world would start no box.
        host.overWorld = true;
        Mouse::Current().Position = c.from;
        scene->OnMouseDown(1);
        ASSERT_TRUE(scene->DragSelecting);
        Mouse::Current().Position = c.to;
        host.overWorld = false;
        EXPECT_TRUE(scene->OnMouseUp(1));
        EXPECT_EQ(host.barSerials,
                  (c.taken ? std::vector<std::uint32_t>{OtherMobile} : std::vector<std::uint32_t>{}));
    }
}

// The steps share state, so their order matters: Ctrl stays held and the mouse stays off the world
// to the end. Without a held item the wheel runs a bound macro, if the chat line has the focus, or
// zooms, if Ctrl is held, the option is on and the mouse is over the world.
TEST_F(GameSceneInputTest, TheWheelPinsTheHeldItemRunsItsMacroOrZooms) {
    EXPECT_FALSE(scene->OnMouseWheel(false));
    host.chat.Focused = false;
    EXPECT_FALSE(scene->OnMouseWheel(true));
    host.chat.Focused = true;
    EXPECT_TRUE(scene->OnMouseWheel(true));
    EXPECT_EQ(WarRequests(), std::vector<int>{1});

    Keyboard::Current().Ctrl = true;
    scene->Camera.set_Zoom(1.0f);
    EXPECT_FALSE(scene->OnMouseWheel(false));
    profile().EnableMousewheelScaleZoom = true;
    EXPECT_TRUE(scene->OnMouseWheel(false));
    // One notch down adds 0.1 to the zoom of 1.0.
    EXPECT_FLOAT_EQ(scene->Camera.get_Zoom(), 1.1f);
    host.overWorld = false;
    EXPECT_FALSE(scene->OnMouseWheel(false));

    // A held item comes first: the wheel pins it at the mouse even off the world, where zooming
    // was just refused.
    hold.IsHeld = true;
    Mouse::Current().Position = {33, 44};
    EXPECT_TRUE(scene->OnMouseWheel(false));
    EXPECT_TRUE(hold.IsParked);
    EXPECT_TRUE(hold.KeepParked);
    EXPECT_EQ(hold.ParkedPosition, (ItemHold::Point{33, 44}));
}

// Button 4 is bound to a peek, which lasts until its release; button 5 is bound to a macro that
// acts once, on the press.
TEST_F(GameSceneInputTest, ALookAtMouseButtonPeeksWhileHeldAndOtherButtonsRunTheirMacro) {
    EXPECT_TRUE(scene->OnMouseDown(4));
    EXPECT_TRUE(scene->Camera.MousePeek);
    EXPECT_TRUE(scene->Camera.ReversePeek);
    EXPECT_TRUE(scene->OnMouseUp(4));
    EXPECT_FALSE(scene->Camera.MousePeek);
    EXPECT_FALSE(scene->Camera.ReversePeek);
    // The peek is over already, so a second release has nothing to end and is not consumed.
    EXPECT_FALSE(scene->OnMouseUp(4));
    EXPECT_FALSE(scene->OnMouseDown(2));
    EXPECT_TRUE(scene->OnMouseDown(5));
    EXPECT_EQ(WarRequests(), std::vector<int>{1});
    // With this chat mode the binding of button 4 is ignored, though the same press worked at the
    // start.
    host.chat.Mode = -1;
    EXPECT_FALSE(scene->OnMouseDown(4));
}

// When holding is on, the press asks for war unless the player is in it already, and the release
// asks for peace. When it is off, the press does nothing and the release asks for the opposite of
// the current mode. A disabled key sends nothing, and a press seen only as a repeat asks for
// nothing on either side.
TEST_F(GameSceneInputTest, TabAsksForWarWhileHeldOrTogglesOnRelease) {
    struct Case {
        bool holdDown, disabled, inWar, repeat;
        std::vector<int> onPress, onRelease;
    };
    const Case cases[] = {
        {true, false, false, false, {1}, {0}}, {true, false, true, false, {}, {0}},
        {true, false, false, true, {}, {}},    {false, false, false, false, {}, {1}},
        {false, false, true, false, {}, {0}},  {true, true, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        profile().HoldDownKeyTab = c.holdDown;
        profile().DisableTabBtn = c.disabled;
        player->IsWarMode = c.inWar;
        scene->OnKeyDown(Key(Tab, c.repeat));
        EXPECT_EQ(WarRequests(), c.onPress) << where;
        scene->OnKeyUp(Key(Tab));
        EXPECT_EQ(WarRequests(), c.onRelease) << where;
        // A request flag left set would make a later release ask for peace without a press.
        EXPECT_FALSE(scene->Input().TabWarRequested) << where;
    }
}

// All of it depends on ActivateChatAfterEnter. Return toggles the line unless Shift is held or
// text is being composed, and 0x40000058 acts like it. Starter keys only open a closed line: '/'
// does so without Alt, ';' and '1' with Shift, while ',' with Shift does not.
TEST_F(GameSceneInputTest, ReturnTogglesTheChatLineAndStarterKeysOpenIt) {
    struct Case {
        std::int32_t key;
        bool afterEnter, active, composing, shift, alt;
        std::vector<bool> toggles;
    };
    const Case cases[] = {
        {Return, true, false, false, false, false, {true}},
        {0x40000058, true, true, false, false, false, {false}},
        {Return, false, false, false, false, false, {}},
        {Return, true, false, true, false, false, {}},
        {Return, true, true, false, true, false, {}},
        {'/', true, false, false, false, false, {true}},
        {'/', true, false, false, false, true, {}},
        {';', true, false, false, true, false, {true}},
        {',', true, false, false, true, false, {}},
        {'1', true, false, false, true, true, {true}},
        {'/', true, true, false, false, false, {}},
        {'/', false, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(&c - cases);
        host.chatActive.clear();
        profile().ActivateChatAfterEnter = c.afterEnter;
        // The host only records SetChatLineActive and never changes chat, so each case has to
        // state whether the line is open.
        host.chat.Active = c.active;
        host.chat.Composing = c.composing;
        Keyboard::Current().Shift = c.shift;
        Keyboard::Current().Alt = c.alt;
        scene->OnKeyDown(Key(c.key));
        EXPECT_EQ(host.chatActive, c.toggles) << where;
    }
}

TEST_F(GameSceneInputTest, KeysWalkPeekAndRunMacrosOnlyFromTheChatLineFocus) {
    scene->OnKeyDown(Key(Up));
    EXPECT_TRUE(scene->ArrowKeys[0]);
    scene->OnKeyUp(Key(Up));
    EXPECT_FALSE(scene->ArrowKeys[0]);

    // A walk macro north holds up and right, and keeps its own flag while an arrow is held.
    scene->OnKeyDown(Key(Left));
    scene->OnKeyDown(Key('w'));
    // Left holds index 1; the macro adds 0 and 3 for up and right, and 4 as its own flag.
    EXPECT_EQ(scene->ArrowKeys, (std::array<bool, 5>{true, true, false, true, true}));
    scene->OnKeyUp(Key('w'));
    // Releasing 'w' clears only the directions it held. Left is still down, so index 1 stays, and
    // so does the flag at index 4.
    EXPECT_EQ(scene->ArrowKeys, (std::array<bool, 5>{false, true, false, false, true}));

    scene->OnKeyDown(Key('b'));
    EXPECT_TRUE(scene->Camera.MousePeek);
    EXPECT_TRUE(scene->Camera.ReversePeek);
    scene->OnKeyUp(Key('b'));
    EXPECT_FALSE(scene->Camera.MousePeek);

    scene->OnKeyDown(Key('k'));
    EXPECT_EQ(WarRequests(), std::vector<int>{1});
    // Without the focus, neither the macro nor the arrow key may act, since the keys are meant for
    // another control.
    host.chat.Focused = false;
    scene->OnKeyDown(Key('k'));
    scene->OnKeyDown(Key(Up));
    EXPECT_TRUE(WarRequests().empty());
    EXPECT_FALSE(scene->ArrowKeys[0]);

    // Escape still closes the target cursor.
    world->TargetManager->SetTargeting(TargetingKind::ServerObject, 7, TargetFlags::Neutral);
    // Sent while the focus is still elsewhere, which shows that Escape does not depend on it.
    scene->OnKeyDown(Key(Escape));
    EXPECT_FALSE(world->TargetManager->IsTargeting);
}

// Restoring needs both options on and Ctrl up. It looks at the state of Ctrl and not at which key
// was released, so an unbound 'x' is enough to bring 2.0 back to 1.5.
TEST_F(GameSceneInputTest, ReleasingAKeyWithCtrlUpRestoresTheDefaultZoom) {
    profile().DefaultScale = 1.5f;
    scene->Camera.set_Zoom(2.0f);
    scene->OnKeyUp(Key('x'));
    EXPECT_FLOAT_EQ(scene->Camera.get_Zoom(), 2.0f);
    profile().EnableMousewheelScaleZoom = true;
    profile().RestoreScaleAfterUnpressCtrl = true;
    // With Ctrl still down the user may go on zooming, so the release of another key leaves 2.0 in
    // place.
    Keyboard::Current().Ctrl = true;
    scene->OnKeyUp(Key('x'));
    EXPECT_FLOAT_EQ(scene->Camera.get_Zoom(), 2.0f);
    Keyboard::Current().Ctrl = false;
    scene->OnKeyUp(Key('x'));
    EXPECT_FLOAT_EQ(scene->Camera.get_Zoom(), 1.5f);
}

} // namespace
