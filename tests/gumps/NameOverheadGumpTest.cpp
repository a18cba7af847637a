// The name plates over heads: the item names, the plate's place and the whole-in-view rule, the
// hover that freezes a walking mobile's plate, the drag that pulls out a bar or lifts an item, the
// drop out of reach, the target kinds and the status rules; and the name filter panel's logic.
#include "gumps/NameOverheadGump.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/maps/TileDataLoader.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/NullTextureCaches.h"
#include "game/managers/TargetManager.h"
#include "gumps/NameOverHeadHandlerGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/RenderedText.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/Checkbox.h"

namespace {

using Game::UI::Gumps::NameOverheadGump;
using Game::UI::Gumps::NameOverHeadHandlerGump;

// The walker is made as a mobile; the serials from 0x40000020 up are made as items.
constexpr std::uint32_t Walker = 0x00000B01;
constexpr std::uint32_t Coins = 0x40000020;
constexpr std::uint32_t Pack = 0x40000021;
constexpr std::uint16_t CoinGraphic = 0x0EED;
constexpr std::uint16_t PackGraphic = 0x0E75;

// Takes what a plate queues and throws it away.
struct DroppedLists : IUIRenderLists {
    void AddGumpWithAtlas(Command) override {}
    void AddGumpNoAtlas(Command) override {}
    void AddText(RenderedText*, std::int32_t, std::int32_t, float, float, std::uint16_t) override {}
};

// Each test starts with one named mobile in an 800 x 600 view. Plates report through host, whose
// callbacks fill dragged, sounds and inspected, while packets are read from world.Sent().
class NameOverheadGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        world.Services().view.Width = 800;
        world.Services().view.Height = 600;
        Mobile& mobile = world->GetOrCreateMobile(Walker);
        mobile.Name = u"Brann";
        mobile.ScreenPosition = {300, 300};
        // A plate closes at the next Update once this status is 0, so objects under test need
        // another value.
        mobile.ObjectHandlesStatus = 3;
        // The part between the percent signs is the plural ending, used when the amount is above
        // one.
        TileDataLoader::StaticData[CoinGraphic].Name = u"gold coin%s%";
        TileDataLoader::StaticData[CoinGraphic].Flags = TileFlag::Generic;
        TileDataLoader::StaticData[PackGraphic].Flags = TileFlag::Container;
        host.DragHealthBar = [this](Entity& entity, std::int32_t x, std::int32_t y) {
            dragged.push_back({std::int32_t(entity.Serial), x, y});
        };
        host.OpenInspector = [this](GameObject&) { ++inspected; };
        host.PlaySound = [this](std::int32_t sound) { sounds.push_back(sound); };
        // Empties the queue so that later checks do not see packets left from entering the world.
        world.Sent().Take();
    }

    // The world owns the item. Each one gets the same screen position whatever its tile, so x
    // changes reach but not where the plate is drawn.
    Item& Ground(std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount, std::uint16_t x) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = amount;
        item.Container = 0xFFFFFFFF;
        item.X = x;
        item.Y = 100;
        item.ScreenPosition = {200, 200};
        item.ObjectHandlesStatus = 3;
        return item;
    }
    // The plate goes into the ui so that ui->Update reaches it; host must be filled before this
    // call.
    std::shared_ptr<NameOverheadGump> Plate(std::uint32_t serial) {
        auto plate = NameOverheadGump::Create(world.Get(), serial, host);
        ui->Add(plate);
        return plate;
    }
    bool Draw(NameOverheadGump& plate) {
        DroppedLists lists;
        float depth = 0;
        // Besides queueing, this call moves the plate to its object, so a test must draw before it
        // reads X and Y. False means the plate was not drawn.
        return plate.AddToRenderLists(lists, plate.X, plate.Y, depth);
    }

    NameOverheadGump::Host host;
    std::vector<std::array<std::int32_t, 3>> dragged;
    std::vector<std::int32_t> sounds;
    int inspected = 0;
};

TEST_F(NameOverheadGumpTest, ItemPlatesNameTheAmountAndThePluralCapitalisedAndNamelessMobilesWait) {
    Ground(Coins, CoinGraphic, 5, 101);
    const auto coins = Plate(Coins);
    // "gold coin%s%" with amount 5 becomes "gold coins", each word is capitalised and the amount
    // goes in front.
    ASSERT_TRUE(coins->SetName());
    EXPECT_EQ(coins->get_Text()->get_Text(), u"5 Gold Coins");
    EXPECT_EQ(coins->Width, NameOverheadGump::PlateWidth);
    EXPECT_EQ(coins->Height, NameOverheadGump::PlainHeight);
    EXPECT_FALSE(coins->get_ShowsStrip());

    // With no name SetName fails and nothing is drawn, yet Update keeps the plate, so a name that
    // arrives later can still fill it.
    world->FindMobile(Walker)->Name.clear();
    const auto nameless = Plate(Walker);
    EXPECT_FALSE(nameless->SetName());
    EXPECT_FALSE(Draw(*nameless));
    ui->Update();
    EXPECT_FALSE(nameless->get_IsDisposed()) << "the plate waits for the name";
    world->FindMobile(Walker)->Name = u"Brann";
    EXPECT_TRUE(nameless->SetName());
    EXPECT_TRUE(nameless->get_ShowsStrip());
    EXPECT_EQ(nameless->Height, NameOverheadGump::StripHeight);
}

TEST_F(NameOverheadGumpTest, APlateThatWouldStickOutOfTheViewByOnePixelIsNotDrawn) {
    const auto plate = Plate(Walker);
    ASSERT_TRUE(Draw(*plate));
    // Read after the first draw, which is what gives the plate its place. If its right edge were
    // at 350, a view 349 wide would refuse it and one 350 wide would take it.
    const Platform::Rectangle inside{plate->X, plate->Y, plate->Width, plate->Height};
    // The view ends one pixel before the plate's right edge.
    world.Services().view.Width = inside.x + inside.width - 1;
    EXPECT_FALSE(Draw(*plate));
    EXPECT_FALSE(plate->get_Drawn());
    world.Services().view.Width = inside.x + inside.width;
    EXPECT_TRUE(Draw(*plate));
}

TEST_F(NameOverheadGumpTest, HoveringAWalkingMobilesPlateFreezesItUntilTheMouseLeaves) {
    const auto plate = Plate(Walker);
    // Puts the plate over the mobile first, so that there is a place to freeze.
    Draw(*plate);
    const Platform::Point before{plate->X, plate->Y};
    plate->OnMouseOver(2, 2);
    world->FindMobile(Walker)->ScreenPosition.X += 44;
    Draw(*plate);
    EXPECT_EQ((Platform::Point{plate->X, plate->Y}), before);
    // Leaving lifts the freeze, and the next draw catches up the whole 44 pixels at once.
    plate->OnMouseExit(2, 2);
    Draw(*plate);
    EXPECT_EQ(plate->X, before.x + 44);
}

TEST_F(NameOverheadGumpTest, APressAndAOnePixelMovePullsABarForAMobileAndLiftsAnItem) {
    Ground(Coins, CoinGraphic, 1, 101);
    const auto mobilePlate = Plate(Walker);
    const auto itemPlate = Plate(Coins);
    for (const auto& plate : {mobilePlate, itemPlate}) {
        // The press spot is taken from the shared mouse state, so the position is set before
        // OnMouseDown and moved before OnMouseOver.
        Mouse::Current().Position = {50, 60};
        plate->OnMouseDown(1, 1, MouseButtonType::Left);
        Mouse::Current().Position = {51, 60};
        plate->OnMouseOver(2, 1);
    }
    ASSERT_EQ(dragged.size(), 1u);
    // The bar is given the press point (50, 60), not the point (51, 60) where the drag was
    // noticed.
    EXPECT_EQ(dragged[0], (std::array<std::int32_t, 3>{std::int32_t(Walker), 50, 60}));
    // One pick-up packet in all: the item's plate sends it, and the mobile's plate sends nothing.
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x07}));
}

TEST_F(NameOverheadGumpTest, DroppingOnABackpackOutOfReachPlaysTheSoundAndSendsNothing) {
    Ground(Pack, PackGraphic, 1, 105);
    const auto plate = Plate(Pack);
    // The hold is filled by hand, which skips the pick-up and its packet.
    windows.hold.IsHeld = true;
    windows.hold.Serial = Coins;
    plate->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{NameOverheadGump::OutOfReachSound}));
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_TRUE(windows.hold.IsHeld);
    // At x 105 the pack was out of reach and the item stayed in hand; at 102 the same release
    // sends the drop packet 0x08.
    world->FindItem(Pack)->X = 102;
    plate->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x08}));
}

TEST_F(NameOverheadGumpTest, TheInspectCursorTargetsTheObjectAndOpensTheInspector) {
    const auto plate = Plate(Walker);
    // A client-side target is settled without the server. The release on the plate uses up the
    // cursor, so targeting is off afterwards.
    world->TargetManager->SetTargeting(TargetingKind::ClientSide, 0, TargetFlags::Neutral);
    plate->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(inspected, 1);
    EXPECT_FALSE(world->TargetManager->IsTargeting);
}

TEST_F(NameOverheadGumpTest, APlateFollowsTheStatusAndMarksTheLastTarget) {
    const auto plate = Plate(Walker);
    // The border colour is worked out in Update, so a change of last target shows after the next
    // one.
    ui->Update();
    EXPECT_EQ(plate->get_BorderColour(), NameOverheadGump::Black);
    world->TargetManager->LastTargetInfo.SetEntity(Walker);
    ui->Update();
    EXPECT_EQ(plate->get_BorderColour(), NameOverheadGump::Red);
    plate->CloseWithRightClick();
    // Closing by hand leaves its mark on the object, not just on the plate.
    EXPECT_EQ(world->FindMobile(Walker)->ObjectHandlesStatus, 2);
    const auto reopened = Plate(Walker);
    world->FindMobile(Walker)->ObjectHandlesStatus = 0;
    ui->Update();
    EXPECT_TRUE(reopened->get_IsDisposed());
}

// The sizes the plates read: an item's art, and one animation frame for every body, action and row.
class PlateSizes : public NullTextureCaches {
public:
    std::map<std::uint32_t, Platform::Rectangle> art;
    Platform::Rectangle frame{0, 0, 20, 30};
    Sprite GetArt(std::uint32_t id) override {
        const auto it = art.find(id);
        // An id without an entry gives an empty sprite, so a test must register the art it wants
        // measured.
        return it == art.end() ? Sprite{} : Sprite{nullptr, it->second};
    }
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t, std::uint8_t, std::uint8_t,
                                                   std::uint16_t& hue, bool& packed, bool, bool,
                                                   bool) override {
        hue = 0;
        packed = false;
        // The frame's centre is (10, 0) for the 20 x 30 picture, so it stands centred on the foot
        // point with its bottom edge there. The two out parameters above are set because the
        // caller reads them back.
        return {{Sprite{nullptr, frame}, frame.width / 2, 0}};
    }
};

TEST_F(NameOverheadGumpTest, APlateIsCentredOverTheDrawnPictureOfWhatItNames) {
    constexpr std::uint16_t Pole = 0x0F01;
    constexpr std::uint32_t PoleSerial = 0x40000022;
    constexpr std::uint32_t CorpseSerial = 0x40000023;
    PlateSizes sizes;
    sizes.art[ITextureCaches::StaticArtBase + Pole] = {0, 0, 20, 120};
    world.Services().textures = &sizes;
    // Five coins show their pile's graphic.
    const Item& coins = Ground(Coins, CoinGraphic, 5, 101);
    // A pile is drawn with a graphic other than the item's own, so the size is stored under the
    // one get_DisplayedGraphic returns.
    sizes.art[ITextureCaches::StaticArtBase + coins.get_DisplayedGraphic()] = {0, 0, 44, 44};
    Ground(PoleSerial, Pole, 1, 102);
    // For a corpse the amount carries the body number, here 400, and not a count.
    Ground(CorpseSerial, Item::CorpseGraphic, 400, 103);
    TileDataLoader::StaticData[Pole].Name = u"pole";
    TileDataLoader::StaticData[Item::CorpseGraphic].Name = u"corpse";
    // The drawn pictures for the tile box's corners: a mobile's 20 x 30 frame and a corpse's stand on
    // the foot point (x + 22, y + 19); an item's art on the tile's foot (x + 22, y + 44).
    // Mid-step a mobile is lifted by the step's height (y - z), an item carried down by it (y + z).
    struct Case {
        const char* what;
        std::uint32_t serial;
        // Expected middle of the plate and top edge of the picture, in screen pixels.
        std::int32_t centreX, top;
        Platform::Vector3 step;
    };
    // Offsets are cut toward zero after they are combined. For the step {3.6, 5.2, 9.7}, x gives
    // 3, a mobile's y - z is -4.5 and gives -4, and an item's y + z is 14.9 and gives 14. The
    // mobile's top thus goes from 289 to 285, the tall item's from 124 to 138.
    const Case cases[] = {
        {"mobile", Walker, 300 + 22, 300 + 19 - 30, {}},
        {"small item", Coins, 200 + 22, 200 + 44 - 44, {}},
        {"tall item", PoleSerial, 200 + 22, 200 + 44 - 120, {}},
        {"corpse", CorpseSerial, 200 + 22, 200 + 19 - 30, {}},
        {"mobile mid-step", Walker, 300 + 22 + 3, 300 + 19 - 30 - 4, {3.6f, 5.2f, 9.7f}},
        {"tall item mid-step", PoleSerial, 200 + 22 + 3, 200 + 44 - 120 + 14, {3.6f, 5.2f, 9.7f}},
        {"corpse mid-step", CorpseSerial, 200 + 22 + 3, 200 + 19 - 30 + 14, {3.6f, 5.2f, 9.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, zero steps included, because the cases share objects and an earlier
        // step would otherwise stay.
        world.Get().Get(c.serial)->Offset = c.step;
        // A mobile takes up its new offset through UpdatePose; items and corpses need no such
        // call.
        if (Mobile* mobile = world->FindMobile(c.serial))
            mobile->UpdatePose();
        const auto plate = Plate(c.serial);
        ASSERT_TRUE(plate->SetName());
        ASSERT_TRUE(Draw(*plate));
        EXPECT_EQ(plate->X + plate->Width / 2, c.centreX);
        // Over the picture, a few pixels clear of its top.
        EXPECT_LE(plate->Y + plate->Height, c.top);
        // Bounds the gap from above too. For the standing mobile with its top at 289, the plate
        // must end between 281 and 289.
        EXPECT_GE(plate->Y + plate->Height, c.top - 8);
    }
    // sizes is a local, so the services must let go of it before the test returns.
    world.Services().textures = nullptr;
}

class NameFilterPanelTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Gump(210, 19, 20);
        Gump(211, 19, 20);
    }
    // Reads the filter bits as a plain number from the profile, where the panel stores them.
    std::int32_t Allowed() const { return std::int32_t(ProfileManager::Current->NameOverheadTypeAllowed); }
    // Shared by the panels of a test, so the place outlives the panel that wrote it.
    std::shared_ptr<NameOverHeadHandlerGump::RememberedPosition> place =
        std::make_shared<NameOverHeadHandlerGump::RememberedPosition>();
};

TEST_F(NameFilterPanelTest, ClearingOneBoxAfterAllUnticksAllAndLeavesTheOtherBits) {
    // 4 is bit 2 alone, so just filter 2 starts ticked: filter i stands for bit i.
    ProfileManager::Current->NameOverheadTypeAllowed = NameOverheadTypeAllowed(4);
    const auto made = NameOverHeadHandlerGump::Create(world.Get(), place);
    NameOverHeadHandlerGump& panel = *made;
    EXPECT_EQ(Allowed(), 4) << "building changes nothing";
    EXPECT_FALSE(panel.get_All()->get_IsChecked());
    EXPECT_TRUE(panel.get_Filter(2)->get_IsChecked());
    EXPECT_EQ((Platform::Point{panel.X, panel.Y}), (Platform::Point{100, 100}));

    panel.get_All()->set_IsChecked(true);
    // 511 is bits 0 to 8 set.
    EXPECT_EQ(Allowed(), 511);
    for (std::size_t i = 0; i < NameOverHeadHandlerGump::FilterCount; ++i)
        EXPECT_TRUE(panel.get_Filter(i)->get_IsChecked());
    // Clearing filter 4 takes away 16 and leaves 495. All loses its tick as a result, and that
    // must not run as if the user had cleared All, or the other bits would go too.
    panel.get_Filter(4)->set_IsChecked(false);
    EXPECT_EQ(Allowed(), 511 - 16);
    EXPECT_FALSE(panel.get_All()->get_IsChecked());
    // With the last missing bit back, All ticks itself again.
    panel.get_Filter(4)->set_IsChecked(true);
    EXPECT_TRUE(panel.get_All()->get_IsChecked());

    panel.get_StayActive()->set_IsChecked(true);
    EXPECT_TRUE(ProfileManager::Current->NameOverheadToggled);
    // While the panel is set to stay, a right click must not close it.
    EXPECT_FALSE(panel.CanCloseWithRightClick);
}

TEST_F(NameFilterPanelTest, ThePanelOpensWhereItWasLastDragged) {
    auto panel = NameOverHeadHandlerGump::Create(world.Get(), place);
    ui->Add(panel);
    panel->X = 300;
    panel->Y = 200;
    // The place is remembered when a drag ends, so this call follows the change of X and Y.
    panel->OnDragEnd(0, 0);
    const auto next = NameOverHeadHandlerGump::Create(world.Get(), place);
    EXPECT_EQ((Platform::Point{next->X, next->Y}), (Platform::Point{300, 200}));
}

} // namespace
