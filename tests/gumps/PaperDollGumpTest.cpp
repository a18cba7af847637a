// The paperdoll: the own and another mobile's layout (menu column and width, captions by version, the
// separator, the slot layers), the slots' fitted art, hue vectors, hit area and empty-slot tooltip,
// dropping and equipping with the preview, the menu and icon buttons, folding and gumps.xml.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/Vesmar.h"
#include "game/UseItemQueue.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/IWindowParts.h"
#include "gumps/PaperDollGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "support/TestFonts.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Gumps::IWindowParts;
using Game::UI::Gumps::PaperDollGump;
using Slot = PaperDollGump::EquipmentSlot;

// The value is 8192 in decimal, which is how it turns up in the recorded health bar call of the
// button test.
constexpr std::uint32_t Other = 0x2000;

// Stands in for the frame's own parts with plain bar buttons, so a test can find the close button
// and the folded tab by id like the rest of the buttons.
class TabParts : public IWindowParts {
public:
    std::shared_ptr<Control> MakeClose(std::int32_t id) override {
        return std::make_shared<VesmarBarButton>(id, u"x");
    }
    std::shared_ptr<Control> MakeFoldedTab(std::int32_t id, const std::u16string& caption,
                                           const std::u16string&) override {
        auto tab = std::make_shared<VesmarBarButton>(id, caption);
        // The fixed height is what the folding test looks for: after a fold the window itself must
        // be 33 high, which shows that it took its size from the tab.
        tab->Height = 33;
        return tab;
    }
};

// Each test opens real windows on the fixture's world and reads the outcome from three places: the
// controls themselves, the ids of the packets sent, and the calls recorded in windows.
class PaperDollGumpTest : public ControlsTest::ControlsFixture {
protected:
    // The player gets both a name and a title, so the own paperdoll has two text lines. Whatever
    // entering the world sent is taken away here; otherwise the exact packet lists in the tests
    // would hold extra ids.
    void SetUp() override {
        ControlsFixture::SetUp();
        PlayerMobile& player = world.EnterWorld();
        player.Name = u"Ardan";
        player.Title = u"Ardan, the Brave";
        world.Sent().Take();
    }
    // The culture outlives a window, and one test switches it to pt-BR. Resetting it here keeps
    // the caption widths of later tests from depending on the order in which they run.
    void TearDown() override {
        Vesmar::SetInterfaceCulture("");
        ControlsFixture::TearDown();
    }

    // The serial and the lift right must be set before BuildGump, because the layout depends on
    // whose paperdoll it is. A test that wants another client version, name or title has to change
    // it before calling this.
    std::shared_ptr<PaperDollGump> Open(std::uint32_t serial, bool canLift = false) {
        auto window = std::make_shared<PaperDollGump>(world.Get(), std::make_shared<TabParts>());
        window->LocalSerial = serial;
        window->CanLift = canLift;
        window->BuildGump();
        ui->Add(window);
        return window;
    }
    // Asking twice gives the same mobile. Only the name is set, so its paperdoll shows one text
    // line where the player's shows two.
    Mobile& Stranger() {
        Mobile& mobile = world->GetOrCreateMobile(Other);
        mobile.Name = u"Bren";
        return mobile;
    }
    // The layer is written after the item has gone into the mobile, so the value that stands at
    // the end is the one the test asked for. The expectation inside reports a refused move at once
    // instead of letting a later slot check fail.
    Item& Wear(Mobile& mobile, std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        EXPECT_TRUE(world->PutIntoContainer(item, mobile));
        item.Layer = layer;
        return item;
    }
    template <typename T>
    static std::vector<std::shared_ptr<T>> All(const Control& window) {
        return window.FindControls<T>();
    }
    // Gives the first button with the id, or null when there is none. The layout tests use that
    // null to show that an entry is absent, so a lookup that may fail has to be checked before it
    // is dereferenced.
    static std::shared_ptr<VesmarBarButton> Button(const Control& window, std::int32_t id) {
        for (const auto& button : window.FindControls<VesmarBarButton>())
            if (button->ButtonId == id)
                return button;
        return nullptr;
    }
    // Sets up a held item without creating one in the world: only the hold's fields and the tile
    // data of its graphic are filled, and the layer comes from that tile data. DropSent is cleared
    // each time, so a test can hold, drop and hold again.
    void Hold(std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer, bool wearable = true) {
        TileDataLoader::StaticData[graphic].Layer = layer;
        TileDataLoader::StaticData[graphic].AnimID = 500;
        windows.hold.IsHeld = true;
        windows.hold.DropSent = false;
        windows.hold.Serial = serial;
        windows.hold.Graphic = graphic;
        windows.hold.IsWearable = wearable;
    }

    // As a member it is built before SetUp runs and lives until after TearDown, so the fonts are
    // in place whenever a window measures its captions.
    TestSupport::TestFonts fonts{"paperdoll-fonts", true};
};

// Expected positions are worked out from measured text, not written as fixed pixels, because the
// column width and the line height depend on the fonts.
TEST_F(PaperDollGumpTest, OwnAndOtherLayouts) {
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    const std::int32_t menu = own->get_MenuWidth();
    std::int32_t widest = 0;
    // Every caption from 0 to 8 is measured in both war states, also the one this client does not
    // show, and 8 is taken off the button's natural width. The widest of them sets the column, so
    // switching to war or peace cannot change it.
    for (int i = 0; i <= 8; ++i)
        for (bool war : {false, true})
            widest = std::max(widest, VesmarBarButton(i, PaperDollGump::MenuText(i, war)).Width - 8);
    EXPECT_EQ(menu, widest);
    // The buttons start at 184, which is 8 + 172 + 4. The column follows, and 8 remain to its
    // right, so the whole width is menu + 192.
    const std::int32_t inner = 172 + menu + 4;
    EXPECT_EQ(own->Width, inner + 16);
    // Name and title lines, then the separator 3 below.
    const std::int32_t line = Game::UI::Controls::Label(u"Ágjp", true, 0, 0, 1).Height;
    const std::int32_t top = std::max(8 + 2 * line, 25) + 3 + 5;
    EXPECT_EQ(own->Height, top + 200);
    std::vector<std::int32_t> menuYs;
    // Id 3 is left out of the list because its place is taken by 4. The Y values are gathered in
    // menu order, so the first and last give the span of the column.
    for (int id : {0, 1, 2, 4, 5, 6, 7, 8}) {
        const auto button = Button(*own, id);
        ASSERT_TRUE(button) << id;
        EXPECT_EQ(button->X, 184);
        EXPECT_EQ(button->Width, menu);
        menuYs.push_back(button->Y);
    }
    EXPECT_EQ(menuYs.front(), top);
    EXPECT_EQ(menuYs.back(), top + 167);
    EXPECT_FALSE(Button(*own, 3)) << "Quests replaces Journal on this client";
    EXPECT_TRUE(Button(*own, PaperDollGump::FoldButton));
    EXPECT_EQ(Button(*own, PaperDollGump::PartyButton)->Y, top + 147);
    EXPECT_EQ(Button(*own, PaperDollGump::VirtuesButton)->Y, top + 168);
    // The first nine slots stack 21 apart, which puts index 8 at top + 168. Index 9 is already in
    // the second column at X 160.
    ASSERT_EQ(own->get_Slots().size(), 15u);
    EXPECT_EQ(own->get_Slots()[0]->get_Layer(), 6);
    EXPECT_EQ(own->get_Slots()[8]->Y, top + 8 * 21);
    EXPECT_EQ(own->get_Slots()[9]->X, 160);
    EXPECT_EQ(own->get_Slots()[14]->get_Layer(), 3);
    // The comparison is by pointer: the tutorial must be given the very button that is in the
    // window.
    EXPECT_EQ(own->TutorialTarget(3), Button(*own, 5));
    EXPECT_EQ(own->TutorialTarget(4), Button(*own, 7));

    Stranger();
    auto other = Open(Other);
    // Without a menu column only the 172 of the figure and 8 on each side remain, which makes 188.
    EXPECT_EQ(other->Width, 188);
    // One line is counted since this mobile has no title, and the lower bound is 8 instead of 25
    // because there is no fold button to clear.
    const std::int32_t otherTop = std::max(8 + line, 8) + 3 + 5;
    EXPECT_FALSE(Button(*other, PaperDollGump::FoldButton));
    EXPECT_FALSE(Button(*other, PaperDollGump::PartyButton));
    EXPECT_FALSE(Button(*other, 0));
    // The virtues button sits at top + 147, where the own paperdoll has its party button.
    EXPECT_EQ(Button(*other, PaperDollGump::VirtuesButton)->Y, otherTop + 147);
    // The status button leaves the menu and lies under the figure across the full inner width: 188
    // less 8 on each side is 172.
    const auto status = Button(*other, 8);
    EXPECT_EQ(status->X, 8);
    EXPECT_EQ(status->Y, otherTop + 192);
    EXPECT_EQ(status->Width, 172);
    EXPECT_EQ(other->Height, otherTop + 221);
}

TEST_F(PaperDollGumpTest, JournalOnOldClientsAndTheSeparatorWithoutText) {
    // Version, name and title are changed before Open because the layout is built there. With no
    // text only the lower bounds count: 25 + 3 = 28 for the own window and 8 + 3 = 11 for the
    // other, with the slots 5 further down.
    world.Services().version = 0x05000060;
    world->Player->Title.clear();
    world->Player->Name.clear();
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    EXPECT_TRUE(Button(*own, 3));
    EXPECT_FALSE(Button(*own, 4));
    // No lines: the separator sits under the fold button, and 8 down on another mobile's.
    EXPECT_EQ(own->get_Slots()[0]->Y, 28 + 5);
    // Created directly and not through Stranger, which would give it a name and so a text line.
    world->GetOrCreateMobile(Other);
    EXPECT_EQ(Open(Other)->get_Slots()[0]->Y, 11 + 5);
}

TEST_F(PaperDollGumpTest, MenuWidthIsMeasuredOnceAndTheWarButtonFollowsTheState) {
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    const std::int32_t english = own->get_MenuWidth();
    Vesmar::SetInterfaceCulture("pt-BR");
    // A second build under another language must keep the first width, although the captions are
    // now different texts.
    own->BuildGump();
    EXPECT_EQ(own->get_MenuWidth(), english);
    // Shows that the language really changed; without this the equal width above would prove
    // nothing.
    EXPECT_EQ(PaperDollGump::MenuText(7, false), u"Paz");

    world->Player->IsWarMode = true;
    own->Update();
    // Looked up only after Update, so the check holds whether the button was changed in place or
    // replaced. Its caption differs now, yet width and position must stay those of the column.
    const auto war = Button(*own, 7);
    EXPECT_TRUE(war->Active);
    EXPECT_EQ(war->Width, english);
    EXPECT_EQ(war->X, 184);
}

TEST_F(PaperDollGumpTest, SlotsFitTheArtAndNameEmptyLayers) {
    Mobile& other = Stranger();
    Static(0x1000, 40, 40);
    Static(0x1001, 40, 40);
    // The opaque part is 10 x 30 and the square is 18 x 18. Each axis is fitted by itself: the
    // width 10 fits and is centred with (18 - 10) / 2 = 4, while the height 30 is cut to 18 and
    // starts at 0.
    world.Services().artBounds[0x1000] = {3, 2, 10, 30};
    world.Services().artBounds[0x1001] = {0, 0, 40, 40};
    Wear(other, 0x4000'0001, 0x1000, 6);
    auto window = Open(Other);
    window->UpdateContents();
    window->Update();
    const std::shared_ptr<Slot> head = window->get_Slots()[0];
    const auto view = head->get_ItemView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->DrawnWidth, 10);
    EXPECT_EQ(view->OffsetX, 4);
    EXPECT_EQ(view->DrawnHeight, 18);
    EXPECT_EQ(view->OffsetY, 0);
    EXPECT_TRUE(view->Contains(0, 0)) << "transparent pixels of the square still hit";
    EXPECT_FALSE(view->CanPickUp) << "another mobile without the lift right";
    // The control is drawn at 100, so the picture's offset of 4 must put it at x 104.
    const std::vector<ControlTest::Drawn> drawn = DrawControl(*view, 100, 50);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 104);
    EXPECT_FLOAT_EQ(drawn[0].w, 10);
    EXPECT_FLOAT_EQ(drawn[0].h, 18);

    // An empty layer names itself; a new item on the layer replaces the picture next frame.
    EXPECT_FALSE(window->get_Slots()[1]->get_ItemView());
    // The old item is marked destroyed before the new one is worn, so layer 6 has a single live
    // item when the slot looks again.
    world->Get(0x4000'0001)->IsDestroyed = true;
    Wear(other, 0x4000'0002, 0x1001, 6);
    window->UpdateContents();
    window->Update();
    ASSERT_TRUE(head->get_ItemView());
    EXPECT_EQ(head->get_ItemView()->LocalSerial, 0x4000'0002u);

    // The lift right is left at false here as well, yet the item can be picked up: the player's
    // own paperdoll does not need it.
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    Wear(*world->Player, 0x4000'0003, 0x1001, 6);
    own->UpdateContents();
    own->Update();
    ASSERT_TRUE(own->get_Slots()[0]->get_ItemView());
    EXPECT_TRUE(own->get_Slots()[0]->get_ItemView()->CanPickUp);
}

TEST_F(PaperDollGumpTest, SlotHueVectors) {
    Static(0x1000, 18, 18);
    world.Services().artBounds[0x1000] = {0, 0, 18, 18};
    TileDataLoader::StaticData[0x1001].Flags = TileFlag::PartialHue;
    Static(0x1001, 18, 18);
    world.Services().artBounds[0x1001] = {0, 0, 18, 18};
    struct Case {
        std::uint16_t graphic, hue;
        Platform::Vector3 vector;
    };
    // The plain hue 5 becomes 4, one less, with 21, or with 22 when the art is partially hued.
    // 0x8005 loses its high bit, then also gives 4, and takes 22 even on ordinary art. 0x4005 is
    // passed on unchanged with 7, and hue 0 gives zeros.
    const Case cases[] = {
        {0x1000, 0, {0, 0, 1}},          {0x1000, 0x4005, {0x4005, 7, 1}}, {0x1000, 0x8005, {4, 22, 1}},
        {0x1000, 5, {4, 21, 1}},         {0x1001, 5, {4, 22, 1}},
    };
    auto window = Open(TestSupport::TestWorld::PlayerSerial);
    std::uint32_t serial = 0x4000'0100;
    for (const Case& c : cases) {
        Item& item = world->GetOrCreateItem(++serial);
        item.Graphic = c.graphic;
        item.Hue = c.hue;
        // The view is built directly, without a slot or a container, so nothing but the graphic
        // and the hue can affect the result. The size of 18 matches the art, so no fitting takes
        // place.
        auto view = std::make_shared<Slot::ItemGumpFixed>(*window, item, 18, 18);
        const auto drawn = DrawControl(*view, 0, 0);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].hue.x, c.vector.x) << c.hue;
        EXPECT_FLOAT_EQ(drawn[0].hue.y, c.vector.y) << c.hue;
    }
}

TEST_F(PaperDollGumpTest, DroppingAndEquippingHeldItems) {
    Item& backpack = WearBackpack(0x4000'0010);
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    // The pointer has to be over a control of this window for the preview to appear. Layer 13 is
    // free, as the player wears nothing but the backpack.
    ui->MouseOverControl = own->get_Slots()[3];
    Hold(0x4000'0020, 0x1500, 13);

    // Over the figure with the layer free, the view previews the held item.
    own->Update();
    EXPECT_TRUE(own->get_View()->ShowsHeldItem);
    // With the backpack under the pointer a release would drop the item into it, so showing it as
    // worn would be misleading and the preview has to go.
    SelectedObject::Of(world.Get()).MouseOverObject = &backpack;
    own->Update();
    EXPECT_FALSE(own->get_View()->ShowsHeldItem);

    // Onto the backpack: a drop into it; elsewhere: an equip on the free layer.
    own->OnMouseUp(5, 5, MouseButtonType::Left);
    EXPECT_EQ(world.Sent().TakeIds(), std::vector<std::uint8_t>{0x08});
    SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
    // The first release used up the hold, so a new item is held for the equip.
    Hold(0x4000'0021, 0x1500, 13);
    own->OnButtonClick(PaperDollGump::ProfileButton);
    // The list holds the equip alone, so the profile button did not also send its own request
    // while an item was held.
    EXPECT_EQ(world.Sent().TakeIds(), std::vector<std::uint8_t>{0x13}) << "a button acts as the release";

    // Another mobile's paperdoll takes nothing without the lift right, and only a free layer with it.
    Mobile& other = Stranger();
    // The same held item serves both attempts, and each is refused for its own reason: in the
    // first layer 13 is free but the right is missing, in the second the right is there but the
    // worn item occupies the layer.
    Hold(0x4000'0022, 0x1500, 13);
    Open(Other)->OnMouseUp(5, 5, MouseButtonType::Left);
    Wear(other, 0x4000'0030, 0x1501, 13);
    Open(Other, true)->OnMouseUp(5, 5, MouseButtonType::Left);
    EXPECT_TRUE(world.Sent().TakeIds().empty());
}

TEST_F(PaperDollGumpTest, ClicksOnItemsTargetOrWaitForASecondClick) {
    Item& backpack = WearBackpack(0x4000'0010);
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    SelectedObject::Of(world.Get()).MouseOverObject = &backpack;
    own->OnMouseUp(5, 5, MouseButtonType::Left);
    // With no target cursor a single click only notes the item's serial, since a second click may
    // still follow.
    EXPECT_EQ(world->DelayedObjectClickManager->Serial, backpack.Serial);

    // The earlier wait is cleared first, so the final check can only see one started by the
    // targeting click. The packets are emptied after the cursor is set, for the same reason.
    world->DelayedObjectClickManager->Clear();
    world->TargetManager->SetTargeting(TargetingKind::ServerObject, 7, TargetFlags::Neutral);
    world.Sent().Take();
    own->OnMouseUp(5, 5, MouseButtonType::Left);
    // The cursor takes the click: the target answer goes out and no wait for a second click
    // begins.
    EXPECT_EQ(world.Sent().TakeIds(), std::vector<std::uint8_t>{0x6C});
    EXPECT_FALSE(world->DelayedObjectClickManager->Enabled);
}

TEST_F(PaperDollGumpTest, ButtonsReachTheServerAndTheWindows) {
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    struct Case {
        std::int32_t id;
        std::uint8_t packet;
    };
    // Each click must send exactly one packet. Ids 4 and 6 share 0xD7, so for these two the check
    // shows that something of that kind was sent, not which request it was.
    for (const Case c : {Case{0, 0x9B}, Case{4, 0xD7}, Case{6, 0xD7}, Case{7, 0x72}, Case{10, 0xB8}, Case{12, 0xB1}}) {
        own->OnButtonClick(c.id);
        EXPECT_EQ(world.Sent().TakeIds(), std::vector<std::uint8_t>{c.packet}) << c.id;
    }
    windows.calls.clear();
    own->OnButtonClick(PaperDollGump::PartyButton);
    // The status window opens relative to the pointer: 300 - 100 and 200 - 25 give 200,175.
    // Another mobile's health bar uses other offsets, 70 and 5, and so lands at 230,195.
    Mouse::Current().Position = {300, 200};
    own->OnButtonClick(8);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"OpenParty", "Dispose 256", "AddStatus 200,175"}));
    windows.calls.clear();
    Stranger();
    Open(Other)->OnButtonClick(8);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"OpenHealthBar 8192 230,195"});
}

TEST_F(PaperDollGumpTest, FoldingSavingAndRestoring) {
    auto own = Open(TestSupport::TestWorld::PlayerSerial);
    own->OnButtonClick(PaperDollGump::FoldButton);
    EXPECT_TRUE(own->get_IsMinimized());
    EXPECT_EQ(own->Height, 33) << "the folded tab's size";
    pugi::xml_document document;
    pugi::xml_node saved = document.append_child("gump");
    own->Save(saved);
    EXPECT_STREQ(saved.attribute("isminimized").value(), "True");
    // The position is changed after Save and must still be kept: Dispose stores it in the ui under
    // the window's serial, apart from the XML.
    own->X = 120;
    own->Y = 80;
    own->Dispose();
    EXPECT_EQ(ui->SavedPositions.at(TestSupport::TestWorld::PlayerSerial), (Platform::Point{120, 80}));

    UseItemQueue queue(world.Get());
    world.Services().useQueue = &queue;
    pugi::xml_node element = document.append_child("gump");
    // Saving writes "True", but reading also accepts lower case and blanks around the word.
    element.append_attribute("isminimized") = " true ";
    auto restored = std::make_shared<PaperDollGump>(world.Get(), std::make_shared<TabParts>());
    restored->LocalSerial = TestSupport::TestWorld::PlayerSerial;
    restored->Restore(element);
    EXPECT_FALSE(restored->get_IsDisposed());
    EXPECT_TRUE(restored->get_IsMinimized());

    // A missing or unreadable value is the reader's error, and the window does not come back.
    element.remove_attribute("isminimized");
    auto broken = std::make_shared<PaperDollGump>(world.Get(), std::make_shared<TabParts>());
    broken->LocalSerial = TestSupport::TestWorld::PlayerSerial;
    EXPECT_ANY_THROW(broken->Restore(element));
    EXPECT_TRUE(broken->get_IsDisposed());

    // The element still has no isminimized, yet this Restore must not throw as the one before did.
    // A serial other than the player's closes the window whether or not that value can be read.
    Stranger();
    auto foreign = std::make_shared<PaperDollGump>(world.Get(), std::make_shared<TabParts>());
    foreign->LocalSerial = Other;
    foreign->Restore(element);
    EXPECT_TRUE(foreign->get_IsDisposed());
}

} // namespace
