// The hotbar model and its windows over a small world and a window manager: loading and saving
// through the profile, key bindings and key handling, using every kind of slot, the automatic
// target, the item counts, the window geometry, the grip, clicks, drags, drops and the menu.
#include "features/hotbar/VesmarHotbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/HotbarKeys.h"
#include "features/hotbar/HotbarCodec.h"
#include "features/hotbar/VesmarHotbarGhost.h"
#include "features/hotbar/VesmarHotbarGrip.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarKeyCatcher.h"
#include "features/hotbar/VesmarHotbarMenu.h"
#include "features/hotbar/VesmarHotbarNames.h"
#include "features/hotbar/VesmarHotbarSlotControl.h"
#include "features/widgets/VesmarShopButton.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "game/PlayerMobile.h"
#include "game/RecordingGameWindows.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/SkillButtonGump.h"
#include "render/RenderedText.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Game::UI::Controls::Control;

using FeatureTest::F1;
using FeatureTest::F2;

// Serial of the pack that SetUp puts on the player. InPack uses it as the default container.
constexpr std::uint32_t Backpack = 0x40000001;

// Gives each test a model whose surroundings are all callbacks into this fixture. The callbacks
// read the members when called, so a test can swap the profile, move the clock or resize the
// client and the next call into the model sees it.
class HotbarTest : public ControlTest::VesmarFixture {
protected:
    // The order matters: the player exists only after EnterWorld, and the backpack needs the
    // player's serial and child list. The packet record is emptied last, so a test sees only what
    // it caused itself.
    void SetUp() override {
        VesmarFixture::SetUp();
        folder = TestSupport::ScratchDir("hotbar-model");
        UIManager::Host host;
        // Reads the two sizes on every call, which lets the geometry test enlarge the client
        // halfway through.
        host.ClientBounds = [this] { return Platform::Rectangle{0, 0, clientWidth, clientHeight}; };
        windows = std::make_shared<UIManager>(std::move(host));
        profile = std::make_shared<Profile>();
        model = std::make_shared<VesmarHotbar>(Host());
        GameActions::set_Windows(&gameWindows);
        // Keeps the text of each printed message, so that tests can count and compare them.
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) {
            printed.push_back(m.text);
        };
        world.EnterWorld();
        Item& pack = world->GetOrCreateItem(Backpack);
        // Both the layer and the container serial are set, and the pack is also put in the
        // player's child list, so it can be found from either side.
        pack.Layer = PlayerMobile::BackpackLayer;
        pack.Container = world->Player->Serial;
        world->Player->PushToBack(&pack);
        world.Sent().Take();
    }
    // The windows registration, the message sink, the mouse and the keyboard outlive a fixture.
    // Left alone, the sink would keep a pointer to a destroyed test, and a pressed button or
    // modifier would leak into the next one.
    void TearDown() override {
        windows->Clear();
        windows->Update();
        GameActions::set_Windows(nullptr);
        GameActions::MessageSink = nullptr;
        Mouse::Current().Position = {};
        Mouse::Current().LButtonPressed = Mouse::Current().RButtonPressed = false;
        Input::Keyboard::Current().Shift = Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt =
            false;
        VesmarFixture::TearDown();
    }
    // Builds the callbacks for one model. A test may call it again to put a fresh model over the
    // same profile, clock and window manager.
    VesmarHotbar::Host Host() {
        VesmarHotbar::Host host;
        host.CurrentProfile = [this] { return profile; };
        host.ProfileFolder = [this] { return folder; };
        host.WriteProfile = [this](const Profile& p, const std::filesystem::path& f) {
            // Recorded before the real write, so an attempt that throws counts as well and
            // writes.size() is the number of attempts.
            writes.push_back(p.VesmarHotbarBars);
            if (realWrites)
                ProfileManager::SaveOrThrow(p, f, "profile.json");
        };
        host.Windows = [this] { return windows.get(); };
        host.ClientBounds = [this] { return Platform::Rectangle{0, 0, clientWidth, clientHeight}; };
        // Time stands still unless a test adds to now, which makes the limits on timing exact.
        host.Now = [this] { return now; };
        return host;
    }
    // The bars of the text, shown.
    void Restore(const std::string& text) {
        // In the text, the number after "hotbar1" tells whether the bars are open. A "b" line
        // holds X, Y, slot count, lines, the vertical flag and the lock: "b;30;40;12;1;0;0" is an
        // unlocked horizontal bar of 12 slots in one line at 30,40.
        profile->VesmarHotbarBars = text;
        model->Restore(world.Get());
    }
    // Puts an item into the given container, or into the backpack when into is null. Each call
    // within a test uses a new serial, because the item is added to the child list every time.
    Item& InPack(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue, std::uint16_t amount,
                 Item* into = nullptr) {
        Item& container = into ? *into : *world->Items[Backpack];
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Hue = hue;
        item.Amount = amount;
        // The link goes both ways: the item names its container and the container lists the item.
        // Setting one without the other would leave a half-built world.
        item.Container = container.Serial;
        container.PushToBack(&item);
        return item;
    }
    // Like InPack, but for something the player wears. The layer decides whether the hotbar may
    // use it.
    Item& Worn(std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Layer = layer;
        item.Container = world->Player->Serial;
        world->Player->PushToBack(&item);
        return item;
    }
    // Returns null past the last open window instead of reading outside the list. The index counts
    // open windows.
    std::shared_ptr<VesmarHotbarGump> Window(std::size_t i = 0) {
        const auto& open = model->get_Windows();
        return i < open.size() ? open[i] : nullptr;
    }
    // Returns the first byte of every packet sent since the last look. Taking the packets empties
    // the record, so SentIds and Casts cannot both examine the same ones.
    std::vector<std::uint8_t> SentIds() {
        std::vector<std::uint8_t> ids;
        for (const auto& p : world.Sent().Take())
            if (!p.empty())
                ids.push_back(p[0]);
        return ids;
    }
    // The cast requests sent (0xBF 0x1C), by spell.
    std::vector<int> Casts() {
        // Takes the whole record, other packets included, and keeps the cast requests.
        std::vector<int> spells;
        // Nine bytes are needed because the spell sits in bytes 7 and 8, high byte first: 0x00
        // 0x05 gives 5.
        for (const auto& p : world.Sent().Take())
            if (p.size() >= 9 && p[0] == 0xBF && p[4] == 0x1C)
                spells.push_back(p[7] << 8 | p[8]);
        return spells;
    }
    void Click(Control& control, MouseButtonType button = MouseButtonType::Left) {
        control.InvokeMouseDown(Mouse::Current().Position, button);
        control.InvokeMouseUp(Mouse::Current().Position, button);
    }
    // The middle of a control in screen coordinates, which is what the mouse position and the drop
    // calls use. A control's own X and Y are relative to its parent, so the parent's position is
    // added.
    static Platform::Point Centre(const Control& control) {
        return {control.get_ParentX() + control.X + control.Width / 2,
                control.get_ParentY() + control.Y + control.Height / 2};
    }
    template <typename T>
    std::shared_ptr<T> Open() {
        // A closed window may still be found, so one that is already disposed counts as not open.
        auto found = windows->GetGump<T>();
        return found && !found->get_IsDisposed() ? found : nullptr;
    }

    TestSupport::TestWorld world;
    GameTest::RecordingGameWindows gameWindows;
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<Profile> profile;
    std::shared_ptr<VesmarHotbar> model;
    std::filesystem::path folder;
    // The bars text at each attempt to write the profile, in order.
    std::vector<std::string> writes;
    std::vector<std::u16string> printed;
    // Off by default, so that most tests only record a save and leave the disk alone.
    bool realWrites = false;
    // The model's clock. Tests move it forward by hand.
    std::uint32_t now = 1000;
    int clientWidth = 800, clientHeight = 600;
};

// ---- Loading, saving, the profile ----

TEST_F(HotbarTest, RestoreShowsTheSavedBarsOnlyWhenTheyWereOpen) {
    // The open flag is 0: the bar is read into the model, but no window is made for it.
    Restore("hotbar1;0\nb;30;40;12;1;0;0\n");
    EXPECT_TRUE(model->get_Windows().empty());
    EXPECT_EQ(model->get_Bars().size(), 1u);
    // A fresh model, so the second half does not start from the bars that the first half read.
    model = std::make_shared<VesmarHotbar>(Host());
    Restore("hotbar1;1\nb;30;40;12;1;0;0\nb;30;100;4;1;1;0\n");
    ASSERT_EQ(model->get_Windows().size(), 2u);
    EXPECT_EQ(Window()->X, 30);
    EXPECT_TRUE(writes.empty()) << "nothing changed, nothing written";
}

TEST_F(HotbarTest, OpeningWithoutBarsMakesADefaultBarAndSavesOnlyOnChange) {
    // The profile holds no bars, so opening has to make one. Its Y is the client height less 140:
    // 600 - 140 = 460.
    model->Toggle(world.Get());
    ASSERT_EQ(model->get_Bars().size(), 1u);
    EXPECT_EQ(model->get_Bars()[0]->X, 20);
    EXPECT_EQ(model->get_Bars()[0]->Y, 600 - 140);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(profile->VesmarHotbarBars, "hotbar1;1\nb;20;460;12;1;0;0\n");
    // The text is the same as the one last written, so this Save adds no write and the count stays
    // at 1.
    model->Save();
    EXPECT_EQ(writes.size(), 1u);
    // A new bar goes above the one before it, 54 higher: 460 - 54 = 406.
    const auto second = model->AddBar(world.Get());
    EXPECT_EQ(second->Y, 460 - 54);
    // Closing removes the windows and sets the saved open flag to 0. The bars stay in the model.
    model->Toggle(world.Get());
    EXPECT_TRUE(model->get_Windows().empty());
    EXPECT_EQ(profile->VesmarHotbarBars.substr(0, 10), "hotbar1;0\n");
    model->Toggle(world.Get());
    // From the back, so that index 0 still names the remaining bar. Deleting the last bar also
    // closes the hotbar, which leaves a header and no bar lines.
    model->DeleteBar(model->get_Bars()[1]);
    model->DeleteBar(model->get_Bars()[0]);
    EXPECT_FALSE(model->get_Open());
    EXPECT_EQ(profile->VesmarHotbarBars, "hotbar1;0\n");
}

TEST_F(HotbarTest, AnotherProfileReplacesTheBarsAndClosesTheOldWindows) {
    Restore("hotbar1;1\nb;30;40;12;1;0;0\n");
    // Held here so that its disposed state can still be read after the model has let go of it.
    const auto old = Window();
    // Only the fixture's pointer changes. The model learns of the new profile through its
    // CurrentProfile callback.
    profile = std::make_shared<Profile>();
    // Two identical bars are not merged: two bars and two windows are expected.
    profile->VesmarHotbarBars = "hotbar1;1\nb;1;2;3;1;0;0\nb;1;2;3;1;0;0\n";
    EXPECT_FALSE(model->HandleKey(world.Get(), 65, false, false, false, false))
        << "the loaded profile is stale";
    model->Restore(world.Get());
    EXPECT_TRUE(old->get_IsDisposed());
    EXPECT_EQ(model->get_Bars().size(), 2u);
    EXPECT_EQ(model->get_Windows().size(), 2u);
}

TEST_F(HotbarTest, AFolderThatCannotBeWrittenLogsTheErrorAndKeepsTheBars) {
    realWrites = true;
    // The folder has to go first, because each branch below puts something else at this path.
    std::filesystem::remove_all(folder);
    // A read-only folder; root writes into those, so for root a plain file stands in the folder's place.
    const bool root = ::geteuid() == 0;
    if (root) {
        std::ofstream(folder) << "not a folder";
    } else {
        std::filesystem::create_directories(folder);
        // Read and execute let the folder be listed and entered, but no file can be created in it.
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    TestSupport::LogCapture log;
    // The profile is empty, so this creates the default bar that the following lines use.
    model->Open(world.Get());
    model->Assign(*model->get_Bars()[0], 0, HotbarSlot::Spell(4));
    EXPECT_TRUE(log.Contains("Could not save the profile after a hotbar change: ")) << log.Text();
    // The failed write is logged and does not reach the caller, and the slot keeps its spell as if
    // the save had worked.
    EXPECT_EQ(model->get_Bars()[0]->Slots[0].Id, 4);
    EXPECT_NE(profile->VesmarHotbarBars.find("s;0;1;4;"), std::string::npos)
        << "the text stays in the profile";
    // Undoes what was set up above, so that the next save has a folder it can write into.
    if (root) {
        std::filesystem::remove(folder);
        std::filesystem::create_directories(folder);
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "profile.json"));
    // Uses another slot and another spell so that the text changes; an unchanged text need not
    // cause a write.
    model->Assign(*model->get_Bars()[0], 1, HotbarSlot::Spell(5));
    EXPECT_TRUE(std::filesystem::exists(folder / "profile.json")) << "the next change writes again";
    // A finished save leaves no temporary file next to the profile.
    EXPECT_FALSE(std::filesystem::exists(folder / "profile.json.tmp"));
}

// ---- Keys ----

TEST_F(HotbarTest, AKeyIsBoundOnceAcrossBarsAndShrinkingABarDropsItsSlots) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\nb;0;100;12;1;0;0\n");
    HotbarBar& a = *model->get_Bars()[0];
    HotbarBar& b = *model->get_Bars()[1];
    // Bar B gets the key first, so that binding it on bar A must take it away from another bar.
    model->BindKey(b, 7, {49, HotbarKey::Ctrl});
    // Bit 8 is not part of a stored key. It is dropped, and the key still counts as the same one
    // that bar B holds.
    model->BindKey(a, 2, {49, HotbarKey::Ctrl | 8});
    EXPECT_EQ(a.Slots[2].Key, (HotbarKey{49, HotbarKey::Ctrl})) << "other bits dropped";
    EXPECT_EQ(b.Slots[7].Key.Code, 0);
    // Binding a slot to the key it already has must keep it. The search for the old owner must not
    // clear the slot itself.
    model->BindKey(a, 2, {49, HotbarKey::Ctrl});
    EXPECT_EQ(a.Slots[2].Key.Code, 49);
    // A key with code 0 means that the slot is not bound.
    model->BindKey(a, 2, {});
    EXPECT_EQ(a.Slots[2].Key.Code, 0);
    a.Slots[11] = HotbarSlot::Spell(3);
    a.Slots[11].Key = {F2, 0};
    // Shrinking clears the slots past the new count, contents and key alike, so growing back to 12
    // shows slots 10 and 11 empty instead of bringing the old ones back.
    a.SetCount(10);
    a.SetCount(12);
    EXPECT_TRUE(a.Slots[10].get_IsEmpty());
    EXPECT_EQ(a.Slots[11].Key.Code, 0);
    // The count is limited to 20, so 25 becomes 20.
    a.SetCount(25);
    EXPECT_EQ(a.Count, 20);
}

TEST_F(HotbarTest, KeysMatchExactlyAndAreConsumedByShownBarsOnly) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    HotbarBar& bar = *model->get_Bars()[0];
    model->Assign(bar, 0, HotbarSlot::Spell(5));
    model->BindKey(bar, 0, {F1, HotbarKey::Ctrl});
    model->BindKey(bar, 1, {F2, 0});
    world.Sent().Take();
    // Of the four flags after the key code, the first is Ctrl, the third is Shift and the last
    // marks a repeat. The binding is Ctrl alone, so the extra Shift makes it a different key.
    EXPECT_FALSE(model->HandleKey(world.Get(), F1, true, false, true, false)) << "Ctrl+Shift is not Ctrl";
    EXPECT_FALSE(model->HandleKey(world.Get(), F1, false, false, false, false));
    EXPECT_TRUE(Casts().empty());
    // A match uses the slot, and the slot's control flashes until a time later than now.
    EXPECT_TRUE(model->HandleKey(world.Get(), F1, true, false, false, false));
    EXPECT_EQ(Casts(), std::vector<int>{5});
    EXPECT_GT(Window()->SlotControls[0]->get_FlashUntil(), now);
    EXPECT_TRUE(model->HandleKey(world.Get(), F1, true, false, false, true)) << "a repeat is consumed";
    EXPECT_TRUE(Casts().empty()) << "but uses nothing";
    // The return value says whether the key was consumed, not whether something was used. A bound
    // slot takes its key even when it is empty.
    EXPECT_TRUE(model->HandleKey(world.Get(), F2, false, false, false, false)) << "an empty bound slot";
    // Slots past the count still exist, here index 15 on a bar of 12, but their keys do nothing.
    bar.Slots[15].Key = {65, 0};
    EXPECT_FALSE(model->HandleKey(world.Get(), 65, false, false, false, false)) << "past the count";
    // The bar is still open and its key still bound. Hiding the window is enough to let the key
    // through.
    Window()->IsVisible = false;
    EXPECT_FALSE(model->HandleKey(world.Get(), F1, true, false, false, false));
    model->Close();
    EXPECT_FALSE(model->HandleKey(world.Get(), F1, true, false, false, false)) << "no window";
}

// ---- Use ----

TEST_F(HotbarTest, ItemsAreTakenFromTheBackpackThenFromTheHandsButNeverFromExcludedLayers) {
    // One item in the backpack, one worn on layer 1, which the search accepts, and one on layer
    // 25, which it excludes.
    InPack(0x40000100, 0x0F0E, 0, 1);
    Worn(0x40000200, 0x13B9, 1);
    Worn(0x40000300, 0x3EA2, 25);
    // The message count is the running total after the case, because printed is not cleared
    // between cases.
    struct Case {
        HotbarSlot slot;
        std::vector<std::uint8_t> sent;
        std::size_t messages;
    };
    // Hue 0xFFFF matches any hue, while hue 5 finds nothing because the item has hue 0. That gives
    // the first message, the item in hand is used without one, and the item on the excluded layer
    // brings the total to 2.
    for (const Case& c :
         {Case{HotbarSlot::Item(0x0F0E, 0), {0x06}, 0}, Case{HotbarSlot::Item(0x0F0E, 0xFFFF), {0x06}, 0},
          Case{HotbarSlot::Item(0x0F0E, 5), {}, 1}, Case{HotbarSlot::Item(0x13B9, 0), {0x06}, 1},
          Case{HotbarSlot::Item(0x3EA2, 0), {}, 2}}) {
        model->Activate(world.Get(), &c.slot);
        EXPECT_EQ(SentIds(), c.sent) << c.slot.Graphic;
        EXPECT_EQ(printed.size(), c.messages) << c.slot.Graphic;
    }
    EXPECT_EQ(printed[0], u"You have none of that in your backpack or in your hands.");
}

TEST_F(HotbarTest, SpellsSkillsAndMacrosAreUsedAndAMissingMacroIsTold) {
    const HotbarSlot spell = HotbarSlot::Spell(5), skill = HotbarSlot::Skill(3),
                     missing = HotbarSlot::MacroSlot(u"Gone");
    model->Activate(world.Get(), &spell);
    EXPECT_EQ(Casts(), std::vector<int>{5});
    model->Activate(world.Get(), &skill);
    EXPECT_EQ(SentIds(), std::vector<std::uint8_t>{0x12});
    model->Activate(world.Get(), &missing);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], u"Macro \"Gone\" not found.");
    if (world->MacroManager) {
        // The macro does nothing, so the only sign that it was found by name is that no second
        // message is printed.
        Macro* macro = world->MacroManager->PushToBack(Macro::CreateEmptyMacro(u"Noop"));
        ASSERT_NE(macro, nullptr);
        const HotbarSlot found = HotbarSlot::MacroSlot(u"Noop");
        model->Activate(world.Get(), &found);
        EXPECT_EQ(printed.size(), 1u);
    }
}

TEST_F(HotbarTest, TheFirstTargetCursorAfterUseIsAnsweredWithinItsWindow) {
    // Uses the slot, lets the given time pass, then raises a server cursor and returns the serial
    // that the model answered with, or 0 when it did not answer.
    const auto target = [this](HotbarSlot slot, std::uint32_t after) {
        world.Sent().Take();
        model->Activate(world.Get(), &slot);
        // Drops the packets of the use itself, so that only the answer to the cursor is left to
        // read.
        world.Sent().Take();
        now += after;
        world->TargetManager->SetTargeting(TargetingKind::ServerObject, 9, TargetFlags::Neutral);
        model->OnServerTarget(world.Get());
        std::uint32_t answered = 0;
        // In the target answer 0x6C the serial fills bytes 7 to 10, high byte first, hence the
        // minimum of 11 bytes.
        for (const auto& p : world.Sent().Take())
            if (p.size() >= 11 && p[0] == 0x6C)
                answered = std::uint32_t(p[7]) << 24 | p[8] << 16 | p[9] << 8 | p[10];
        // Ends the cursor locally, so that the next call starts without one and no cancel packet
        // gets into the record.
        world->TargetManager->ClearTargetingWithoutTargetCancelPacket();
        return answered;
    };
    HotbarSlot self = HotbarSlot::Spell(5);
    self.Target = HotbarTarget::Self;
    const std::uint32_t player = world->Player->Serial;
    // A spell's target waits longer than a skill's: 5999 is still answered and 6001 is not.
    EXPECT_EQ(target(self, 5999), player);
    EXPECT_EQ(target(self, 6001), 0u);
    HotbarSlot item = HotbarSlot::Skill(3);
    item.Target = HotbarTarget::Self;
    // For a skill the limit of 2000 is itself still inside, and 2001 is outside.
    EXPECT_EQ(target(item, 2000), player);
    EXPECT_EQ(target(item, 2001), 0u);
    HotbarSlot last = HotbarSlot::Spell(5);
    last.Target = HotbarTarget::Last;
    // No entity in this world has the serial 0x7777, so the automatic target cannot be applied and
    // the cursor stays unanswered.
    world->TargetManager->LastTargetInfo.SetEntity(0x7777);
    EXPECT_EQ(target(last, 10), 0u) << "the last target left the world";
    // Consumed by the first cursor, applied or not.
    model->Activate(world.Get(), &self);
    world->TargetManager->SetTargeting(TargetingKind::ServerObject, 9, TargetFlags::Neutral);
    model->OnServerTarget(world.Get());
    world->TargetManager->ClearTargetingWithoutTargetCancelPacket();
    world.Sent().Take();
    // The clock has not moved since the use, so this second cursor is well inside the window. It
    // gets no answer because the first one used up the pending target.
    world->TargetManager->SetTargeting(TargetingKind::ServerObject, 10, TargetFlags::Neutral);
    model->OnServerTarget(world.Get());
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(HotbarTest, CountsWalkNestedContainersOnThePeriodAndDimMissingItems) {
    // The expected 13 is the 12 inside the bag plus 1 for the loose item, whose amount of 0 counts
    // as one. The stack with hue 33 is counted apart.
    Item& bag = InPack(0x40000010, 0x0E76, 0, 1);
    InPack(0x40000011, 0x0F7A, 0, 12, &bag);
    InPack(0x40000012, 0x0F7A, 0, 0);
    InPack(0x40000013, 0x0F7A, 33, 5);
    // Seven levels down: not counted.
    Item* deep = &bag;
    for (std::uint32_t i = 0; i < 6; ++i)
        deep = &InPack(0x40000020 + i, 0x0E76, 0, 1, deep);
    InPack(0x40000030, 0x0F7A, 0, 100, deep);
    model->Refresh(world.Get());
    EXPECT_EQ(model->StateOf(HotbarSlot::Item(0x0F7A, 0)).Count, 13);
    EXPECT_EQ(model->StateOf(HotbarSlot::Item(0x0F7A, 33)).Count, 5);
    EXPECT_TRUE(model->StateOf(HotbarSlot::Item(0x0F7B, 0)).Missing);
    // Added after the refresh, so it must not show until the counts are made again: 13 + 10 = 23.
    InPack(0x40000040, 0x0F7A, 0, 10);
    // Counts are made again no sooner than 250 after the last time. At 249 the call does nothing,
    // and one more step lets it through.
    now += 249;
    model->Refresh(world.Get());
    EXPECT_EQ(model->get_RefreshCount(), 1);
    now += 1;
    model->Refresh(world.Get());
    EXPECT_EQ(model->get_RefreshCount(), 2);
    EXPECT_EQ(model->StateOf(HotbarSlot::Item(0x0F7A, 0)).Count, 23);
    world->Player->Mana = 3;
    // The change in mana is also seen only by a refresh, so the period has to pass once more.
    now += 250;
    model->Refresh(world.Get());
    EXPECT_EQ(model->StateOf(HotbarSlot::Spell(1)).Block, 1) << "circle 1 needs 4 mana";
    // The override replaces the computed state at once, with no refresh in between.
    model->StateOverride = [](const HotbarSlot&) { return VesmarHotbar::SlotState{2, 0, false}; };
    EXPECT_EQ(model->StateOf(HotbarSlot::Spell(1)).Block, 2);
}

// ---- Windows ----

TEST_F(HotbarTest, WindowsAreSizedFromTheGridAndKeptOnScreenWithoutMovingTheBar) {
    // The first bar lies almost outside the 800 by 600 client, and the second is a vertical bar
    // with a single slot.
    Restore("hotbar1;1\nb;790;590;12;1;0;0\nb;10;10;1;1;1;0\n");
    const auto horizontal = Window(0), vertical = Window(1);
    // Slots are 43 apart with a gap of 3, so twelve take 12 * 43 - 3 = 513. A margin of 6 on each
    // side gives 525.
    EXPECT_EQ(horizontal->Width, 525);
    EXPECT_EQ(horizontal->Height, 72);
    EXPECT_EQ(horizontal->GridX, 6);
    EXPECT_EQ(horizontal->Grip->Width, 513);
    EXPECT_EQ(horizontal->Grip->Height, 16);
    EXPECT_EQ(horizontal->Grip->X, 6);
    // A single slot takes 40, less than the grip's minimum of 44. The grip sets the width, 44 + 12
    // = 56, and the slot is centred at (56 - 40) / 2 = 8.
    EXPECT_EQ(vertical->Width, 56);
    EXPECT_EQ(vertical->Height, 72);
    EXPECT_EQ(vertical->GridX, 8);
    EXPECT_EQ(vertical->Grip->Width, 44);
    // Only the window is pulled in, to 275 and 528. The bar keeps 790 and 590, which is why the
    // window returns there once the client is large enough.
    EXPECT_EQ(horizontal->X, 800 - 525);
    EXPECT_EQ(horizontal->Y, 600 - 72);
    clientWidth = 1600;
    clientHeight = 1200;
    horizontal->Update();
    EXPECT_EQ(horizontal->X, 790);
    EXPECT_EQ(horizontal->Bar->X, 790);
    const auto slot = horizontal->SlotControls[11];
    EXPECT_EQ(slot->X, 6 + 43 * 11);
    EXPECT_EQ(slot->Y, 26);
    // Starts at a value that is no slot, so a call that leaves it alone would be noticed.
    std::int32_t index = -1;
    // Takes a screen point: slot 3 begins at 790 + 6 + 129 = 925, and the point lies 5 further in
    // both directions.
    EXPECT_TRUE(horizontal->SlotAt({790 + 6 + 43 * 3 + 5, 590 + 26 + 5}, index));
    EXPECT_EQ(index, 3);
}

TEST_F(HotbarTest, TheGripLocksTheBarStoppingMovesAndSlotDrags) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    // The slot needs contents, otherwise there would be nothing to drag and the last check would
    // prove nothing about the lock.
    model->Assign(*window->Bar, 0, HotbarSlot::Spell(5));
    EXPECT_TRUE(window->CanMove);
    // The lock takes the first 18 pixels of the grip and the menu the last 18. On a grip of 513
    // the drag zone runs from 18 to 494.
    EXPECT_EQ(window->Grip->ZoneAt(17), VesmarHotbarGrip::LockZone);
    EXPECT_EQ(window->Grip->ZoneAt(18), VesmarHotbarGrip::DragZone);
    EXPECT_EQ(window->Grip->ZoneAt(window->Grip->Width - 18), VesmarHotbarGrip::MenuZone);
    window->Grip->OnMouseOver(30, 5);
    EXPECT_EQ(std::get<std::u16string>(window->Grip->Tooltip), u"Drag to move. Right click for the menu.");
    // Toggling the lock rebuilds the controls. This copy keeps the old grip alive through its own
    // handler and for the comparison below.
    const auto grip = window->Grip;
    Hover(grip);
    grip->OnMouseUp(5, 5, MouseButtonType::Left);
    EXPECT_TRUE(window->Bar->Locked);
    EXPECT_FALSE(window->CanMove);
    EXPECT_NE(window->Grip, grip) << "rebuilt";
    // The lock is saved as the last number of the bar's line.
    EXPECT_NE(profile->VesmarHotbarBars.find("b;0;0;12;1;0;1"), std::string::npos);
    window->Grip->OnMouseOver(30, 5);
    EXPECT_EQ(std::get<std::u16string>(window->Grip->Tooltip), u"Locked. Right click for the menu.");
    // Fetched after the lock was set, because the rebuild may have replaced the controls.
    const auto slot = window->SlotControls[0];
    Mouse::Current().Position = Centre(*slot);
    slot->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
    Mouse::Current().LButtonPressed = true;
    // 20 pixels is well past the 6 that start a drag on an unlocked bar, so only the lock can hold
    // it back.
    Mouse::Current().Position.x += 20;
    slot->Update();
    EXPECT_FALSE(slot->get_Dragging());
}

TEST_F(HotbarTest, ASmallMoveUsesTheSlotAndSixPixelsStartADrag) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\nb;0;100;12;1;0;0\n");
    const auto a = Window(0), b = Window(1);
    model->Assign(*a->Bar, 3, HotbarSlot::Spell(5));
    model->BindKey(*a->Bar, 3, {F1, 0});
    model->BindKey(*b->Bar, 0, {F2, 0});
    world.Sent().Take();
    auto slot = a->SlotControls[3];
    const Platform::Point start = Centre(*slot);
    Hover(slot);
    // The first round stays one pixel short and ends as a click, which casts the spell. The second
    // reaches the limit and moves the slot to the other bar.
    for (const int distance : {5, 6}) {
        Mouse::Current().Position = start;
        slot->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().Position.x += distance;
        // The drag starts in Update, which compares the mouse with the place where the button went
        // down.
        slot->Update();
        EXPECT_EQ(slot->get_Dragging(), distance == 6) << distance;
        if (distance == 6) {
            EXPECT_TRUE(model->SlotDragActive);
            EXPECT_TRUE(Open<VesmarHotbarGhost>());
            // Onto slot 0 of bar B.
            Mouse::Current().Position = Centre(*b->SlotControls[0]);
        }
        Mouse::Current().LButtonPressed = false;
        // The release goes to the slot that was pressed, even with the mouse over bar B. The
        // target is found from the mouse position.
        slot->InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
        if (distance == 5) {
            EXPECT_EQ(Casts(), std::vector<int>{5});
        }
    }
    EXPECT_FALSE(model->SlotDragActive);
    // The contents move, they are not copied. The keys belong to the positions, so F1 and F2 stay
    // where they were.
    EXPECT_TRUE(a->Bar->Slots[3].get_IsEmpty());
    EXPECT_EQ(b->Bar->Slots[0].Id, 5);
    EXPECT_EQ(a->Bar->Slots[3].Key.Code, F1) << "keys stay in place";
    EXPECT_EQ(b->Bar->Slots[0].Key.Code, F2);
    // Off every bar: the slot empties and keeps its key.
    slot = b->SlotControls[0];
    Mouse::Current().Position = Centre(*slot);
    slot->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
    Mouse::Current().LButtonPressed = true;
    // Clear of both bars: they are 525 wide, and the lower one ends at 100 + 72.
    Mouse::Current().Position = {700, 500};
    slot->Update();
    Mouse::Current().LButtonPressed = false;
    slot->InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
    EXPECT_TRUE(b->Bar->Slots[0].get_IsEmpty());
    EXPECT_EQ(b->Bar->Slots[0].Key.Code, F2);
}

TEST_F(HotbarTest, AHeldItemIsAssignedOnAnUnlockedBarAndAlwaysGivenBack) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    Item& held = InPack(0x40000050, 0x0F7A, 7, 3);
    // Locked comes first, while the slot is still empty. The other way round the slot would
    // already hold the item.
    for (const bool locked : {true, false}) {
        gameWindows.hold.Clear();
        gameWindows.hold.Set(held, 3);
        window->Bar->Locked = locked;
        // Locked was set directly on the bar, so the model has to be told.
        model->Changed(*window->Bar);
        world.Sent().Take();
        window->SlotControls[2]->InvokeMouseUp({0, 0}, MouseButtonType::Left);
        // The item goes back in both rounds, because assigning a slot stores only what to look for
        // and must not keep the real item in hand.
        EXPECT_EQ(SentIds(), std::vector<std::uint8_t>{0x08}) << "dropped back, locked " << locked;
        EXPECT_EQ(window->Bar->Slots[2].Kind, locked ? HotbarKind::None : HotbarKind::Item);
    }
    EXPECT_EQ(window->Bar->Slots[2].Graphic, 0x0F7A);
    EXPECT_EQ(window->Bar->Slots[2].Hue, 7);
}

TEST_F(HotbarTest, FloatingSkillButtonsDropOntoUnlockedSlotsOnly) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    auto button = std::make_shared<SkillButtonGump>(world.Get());
    button->SkillIndex = 7;
    // No bar is under this point, so the button is left as it is.
    model->OnDragEnd(*button, {500, 500});
    EXPECT_FALSE(button->get_IsDisposed()) << "over no slot it stays";
    // A successful drop turns the button into a slot and closes the button.
    model->OnDragEnd(*button, Centre(*window->SlotControls[4]));
    EXPECT_TRUE(button->get_IsDisposed());
    EXPECT_EQ(window->Bar->Slots[4].Kind, HotbarKind::Skill);
    EXPECT_EQ(window->Bar->Slots[4].Id, 7);
    window->Bar->Locked = true;
    // The return value tells whether a slot took the skill. A locked bar refuses even an empty
    // slot.
    EXPECT_FALSE(model->TryDropSkill(9, Centre(*window->SlotControls[5])));
    window->Bar->Locked = false;
    EXPECT_TRUE(model->TryDropSkill(9, Centre(*window->SlotControls[5])));
}

TEST_F(HotbarTest, SlotTextsAreMadeOnlyWhenWhatTheyShowChanges) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    model->Assign(*window->Bar, 0, HotbarSlot::Item(0x0F7A, 0));
    model->BindKey(*window->Bar, 0, {F1, HotbarKey::Ctrl | HotbarKey::Shift});
    const auto slot = window->SlotControls[0];
    InPack(0x40000060, 0x0F7A, 0, 12345);
    // More than the refresh period, so the update counts the new stack. 12345 is above what the
    // slot can show and becomes "9999+".
    now += 1000;
    window->Update();
    ASSERT_NE(slot->get_CountText(), nullptr);
    EXPECT_EQ(slot->get_CountText()->get_Text(), u"9999+");
    // Two measures: how often this slot made its texts, and how many rendered texts exist in
    // total.
    const std::int32_t builds = slot->get_TextBuilds();
    const std::size_t pool = RenderedText::get_PoolCount();
    for (int frame = 0; frame < 5; ++frame) {
        // Each step is longer than the period of 250, so every frame does count again. The texts
        // stay because the results are the same.
        now += 300;
        window->Update();
    }
    EXPECT_EQ(slot->get_TextBuilds(), builds) << "idle frames make no text";
    EXPECT_EQ(RenderedText::get_PoolCount(), pool);
    // An amount of 0 still counts as one item, so the stack must also leave the backpack before
    // the count can reach 0.
    world->Items[0x40000060]->Amount = 0;
    world->Items[Backpack]->Remove(world->Items[0x40000060].get());
    now += 300;
    window->Update();
    EXPECT_EQ(slot->get_CountText(), nullptr) << "a count of 0 shows no count";
    EXPECT_TRUE(slot->get_State().Missing);
}

TEST(HotbarNamesTest, KeyLabelsTargetsAndLines) {
    const HotbarKey key{F1, HotbarKey::Ctrl | HotbarKey::Shift};
    // The name is asked for instead of written out, so the test checks only how the label is put
    // together: the modifier letters, a plus and the name.
    const std::u16string name = VesmarHotbarNames::KeyName(F1);
    EXPECT_EQ(VesmarHotbarNames::KeyLabel(key, 1000), u"CS+" + name);
    // A code without a name is shown as its number.
    EXPECT_EQ(VesmarHotbarNames::KeyName(123456789), u"123456789");
    EXPECT_EQ(VesmarHotbarNames::KeyFull({}), u"none");
    EXPECT_EQ(VesmarHotbarNames::Target(HotbarTarget::Last), u"Last target");
    // A value outside the enumeration falls back to the plain cursor.
    EXPECT_EQ(VesmarHotbarNames::Target(HotbarTarget(9)), u"Cursor");
    // Six units for each character makes the widths easy to work out by hand.
    const auto measure = [](std::u16string_view text) { return std::int32_t(text.size()) * 6; };
    // The spaces at the ends are cut off, and the remaining 4 * 6 = 24 fits into 34 on one line.
    EXPECT_EQ(VesmarHotbarNames::TwoLines(u" Heal ", 34, measure)[0], u"Heal");
    // The whole text needs 66 and the limit is 40, so it breaks at the space. "Animal" takes 36.
    const auto two = VesmarHotbarNames::TwoLines(u"Animal Lore", 40, measure);
    EXPECT_EQ(two[0], u"Animal");
    EXPECT_EQ(two[1], u"Lore");
    // With no space to break at, the word is cut where it stops fitting: five characters take 30,
    // six would take 36.
    const auto cut = VesmarHotbarNames::TwoLines(u"Blacksmithing", 34, measure);
    EXPECT_EQ(cut[0], u"Black");
}

TEST(HotbarNamesTest, TooltipsListWhatTheSlotNeedsAndItsBindings) {
    HotbarSlot empty;
    // An empty slot can have a key, and its tooltip still has to name it.
    empty.Key = {65, 0};
    const std::u16string tip = VesmarHotbarNames::Tooltip(empty, {}, nullptr);
    EXPECT_EQ(tip.substr(0, 11), u"Empty slot.");
    EXPECT_NE(tip.find(u"\nHotkey: "), std::u16string::npos);
    HotbarSlot item = HotbarSlot::Item(0x0F7A, 0);
    item.Target = HotbarTarget::Self;
    // The state holds the block, the count and the missing flag in that order, so 4 is the number
    // shown for the backpack.
    const std::u16string text = VesmarHotbarNames::Tooltip(item, {0, 4, false}, nullptr);
    EXPECT_NE(text.find(u"In the backpack: 4"), std::u16string::npos);
    EXPECT_NE(text.find(u"Target: Me"), std::u16string::npos);
    EXPECT_EQ(text.substr(text.rfind(u'\n') + 1), u"Right click: hotkey and target");
}

// ---- The menu ----

TEST_F(HotbarTest, TheBarMenuDisablesLayoutOnALockedBarAndKeepsTheLock) {
    Restore("hotbar1;1\nb;0;0;3;4;0;0\n");
    const auto window = Window();
    auto menu = VesmarHotbarMenu::ShowBar(model, window, {10, 10});
    // The active button marks the present number of lines. The bar was saved with 4 lines, but 3
    // slots cannot fill more than 3.
    const auto buttons = menu->FindControls<VesmarShopButton>();
    std::vector<std::shared_ptr<VesmarShopButton>> selected;
    for (const auto& b : buttons)
        if (b->Active)
            selected.push_back(b);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->NormalText->get_Text(), u"3") << "3 slots, 4 lines: 3 shown";
    window->ToggleLock();
    // Going to a page opens a new menu in place of this one, so the pointer is fetched again
    // below.
    menu->Go(VesmarHotbarMenu::BarPage, 0);
    menu = Open<VesmarHotbarMenu>();
    ASSERT_TRUE(menu);
    for (const auto& b : menu->FindControls<VesmarShopButton>()) {
        const std::u16string caption = b->NormalText ? b->NormalText->get_Text() : u"";
        // The buttons that do not touch the layout. Buttons without a caption count as layout and
        // must be disabled too.
        const bool stack = caption == u"Unlock bar" || caption == u"New bar" || caption == u"Delete bar";
        EXPECT_EQ(b->IsEnabled, stack) << std::string(caption.begin(), caption.end());
    }
    // The lock is checked where the change is made, not just by disabling the buttons, so a direct
    // call leaves the count at 3.
    menu->SetLayout([](HotbarBar& bar) { bar.SetCount(9); });
    EXPECT_EQ(window->Bar->Count, 3) << "a programmatic call is ignored too";
}

TEST_F(HotbarTest, TheSlotCountButtonsStopAtOneAndTwentyAndTheSlotPageStaysUsableWhenLocked) {
    Restore("hotbar1;1\nb;0;0;1;1;0;0\n");
    const auto window = Window();
    // Returns the first button of the given kind, or null when the menu has none.
    const auto kinds = [](const std::shared_ptr<VesmarHotbarMenu>& menu, std::int32_t kind) {
        for (const auto& b : menu->FindControls<VesmarShopButton>())
            if (b->ButtonKind == kind)
                return b;
        return std::shared_ptr<VesmarShopButton>();
    };
    auto menu = VesmarHotbarMenu::ShowBar(model, window, {10, 10});
    EXPECT_FALSE(kinds(menu, VesmarShopButton::Minus)->IsEnabled);
    EXPECT_TRUE(kinds(menu, VesmarShopButton::Plus)->IsEnabled);
    // The count is set on the bar directly, so a new menu is made to show the buttons for 20
    // slots.
    window->Bar->SetCount(20);
    menu = VesmarHotbarMenu::ShowBar(model, window, {10, 10});
    EXPECT_TRUE(kinds(menu, VesmarShopButton::Minus)->IsEnabled);
    EXPECT_FALSE(kinds(menu, VesmarShopButton::Plus)->IsEnabled);
    // Filled before the lock, so that "Empty slot" is disabled because of the lock and not because
    // there is nothing to empty.
    model->Assign(*window->Bar, 0, HotbarSlot::Spell(5));
    window->ToggleLock();
    const auto slot = VesmarHotbarMenu::Create(model, window, window->Bar, 0, VesmarHotbarMenu::SlotPage, 0,
                                               Platform::Point{5, 5});
    std::map<std::u16string, bool> enabled;
    for (const auto& b : slot->FindControls<VesmarShopButton>())
        enabled[b->NormalText->get_Text()] = b->IsEnabled;
    // A lock protects what the slot holds. Its key and its target can still be changed.
    EXPECT_TRUE(enabled[u"Set hotkey"]);
    EXPECT_FALSE(enabled[u"Remove hotkey"]) << "no binding yet";
    EXPECT_FALSE(enabled[u"Choose a macro..."]);
    EXPECT_FALSE(enabled[u"Empty slot"]);
    EXPECT_TRUE(enabled[u"Cursor"] && enabled[u"Me"] && enabled[u"Last target"]);
}

TEST_F(HotbarTest, TheMenuIsPulledOnScreenAndClosesOnAnOutsideClickOrAnotherMenu) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    // Asked for at 790,590, which leaves only 10 pixels each way, so the menu is moved until its
    // far corner is at 800,600.
    const auto bar = VesmarHotbarMenu::ShowBar(model, window, {790, 590});
    EXPECT_EQ(bar->X + bar->Width, 800);
    EXPECT_EQ(bar->Y + bar->Height, 600);
    auto slot = VesmarHotbarMenu::Create(model, window, window->Bar, 0, VesmarHotbarMenu::SlotPage, 0,
                                         Platform::Point{5, 5});
    // Showing a menu closes the one that was open.
    slot->Show();
    EXPECT_TRUE(bar->get_IsDisposed());
    // Far from the menu at 5,5. The press is noticed in Update, from the state of the mouse,
    // without an event to the menu.
    Mouse::Current().Position = {600, 400};
    Mouse::Current().LButtonPressed = true;
    slot->Update();
    EXPECT_TRUE(slot->get_IsDisposed());
}

TEST_F(HotbarTest, TheKeyPageIgnoresModifiersAloneAndBindsRemovesOrCancels) {
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    HotbarBar& bar = *window->Bar;
    // Opens a new key page for slot 2, because each accepted key closes the page. The catcher must
    // have the keyboard focus, or key presses would not reach it.
    const auto page = [&] {
        auto menu = VesmarHotbarMenu::Create(model, window, window->Bar, 2, VesmarHotbarMenu::KeyPage, 0,
                                             Platform::Point{5, 5});
        menu->Show();
        EXPECT_EQ(windows->get_KeyboardFocusControl(), menu->KeyCatcher);
        return menu;
    };
    auto menu = page();
    // None of these codes can be bound, and none of them closes the page either.
    for (const std::int32_t ignored : {1073742049, 13, 1073741912, 0})
        menu->KeyCatcher->OnKeyDown(ignored, 0);
    EXPECT_FALSE(menu->get_IsDisposed());
    // The modifier comes from the keyboard's state. The second argument of OnKeyDown is 0 here,
    // yet Shift is bound.
    Input::Keyboard::Current().Shift = true;
    menu->KeyCatcher->OnKeyDown(F2, 0);
    Input::Keyboard::Current().Shift = false;
    EXPECT_TRUE(menu->get_IsDisposed());
    EXPECT_EQ(bar.Slots[2].Key, (HotbarKey{F2, HotbarKey::Shift}));
    page()->KeyCatcher->OnKeyDown(27, 0);
    EXPECT_EQ(bar.Slots[2].Key.Code, F2) << "Escape leaves it";
    page()->KeyCatcher->OnKeyDown(8, 0);
    EXPECT_EQ(bar.Slots[2].Key.Code, 0) << "Backspace removes it";
}

TEST_F(HotbarTest, TheMacroPagePagesEightAtATimeAndAssignsTheChoice) {
    ASSERT_TRUE(world->MacroManager);
    // Removes the macros that are already there, so that the captions below can be counted
    // exactly.
    world->MacroManager->Clear();
    Restore("hotbar1;1\nb;0;0;12;1;0;0\n");
    const auto window = Window();
    // Returns the menu together with its captions, so that the caller can also press the buttons
    // it has read.
    const auto page = [&](int asked) {
        auto menu = VesmarHotbarMenu::Create(model, window, window->Bar, 1, VesmarHotbarMenu::MacroPage,
                                             asked, Platform::Point{5, 5});
        std::vector<std::u16string> captions;
        for (const auto& b : menu->FindControls<VesmarShopButton>())
            captions.push_back(b->NormalText ? b->NormalText->get_Text() : u"");
        return std::make_pair(menu, captions);
    };
    for (int i = 0; i < 8; ++i)
        world->MacroManager->PushToBack(
            Macro::CreateEmptyMacro(u"M" + std::u16string(1, char16_t(u'a' + i))));
    EXPECT_EQ(page(0).second.size(), 9u) << "8 macros and Back, no arrows";
    for (int i = 8; i < 17; ++i)
        world->MacroManager->PushToBack(
            Macro::CreateEmptyMacro(u"M" + std::u16string(1, char16_t(u'a' + i))));
    // 17 macros make pages of 8, 8 and 1. Page 5 does not exist, so the last one is shown.
    const auto [last, captions] = page(5);
    EXPECT_EQ(captions.size(), 4u) << "page 3 of 3: one macro, Back, < and >";
    // The last macro has index 16, and 'a' + 16 is 'q'.
    EXPECT_EQ(captions[0], u"Mq");
    // The macros come before the other buttons, so index 0 is the only macro on this page.
    auto macro = last->FindControls<VesmarShopButton>()[0];
    Hover(macro);
    macro->OnMouseUp(0, 0, MouseButtonType::Left);
    EXPECT_EQ(window->Bar->Slots[1].Kind, HotbarKind::Macro);
    EXPECT_EQ(window->Bar->Slots[1].Macro, u"Mq");
}

} // namespace
