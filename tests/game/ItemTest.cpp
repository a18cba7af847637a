// Items: displayed graphic, locks, animation graphics, graphic changes and corpses, the death
// animation, closing windows on destruction and amounts over the contents.
#include <gtest/gtest.h>

#include "DrawingSupport.h"
#include "game/HueVector.h"
#include "game/SerialHelper.h"
#include "game/TextObject.h"

using namespace WorldTest;

namespace {

class ItemTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The fixture keeps the fake textures and the services just borrow them; tests fill the
        // fake with the bodies and frames they need.
        services.textures = &textures;
    }

    Item& Make(std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount = 0) {
        // Gives back the existing item when the serial is known, so loops that reuse a serial keep
        // whatever was left in the fields not set here, such as the layer or the frame time.
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = amount;
        return item;
    }

    GlobalStateGuard globals;
    FakeTextures textures;
};

} // namespace

TEST(ItemHueVector, FollowsTheFlagBitsAndTheTilesPartialFlag) {
    struct Case {
        std::uint16_t hue;
        bool partial;
        Platform::Vector3 vector;
    };
    // The first value is the hue less 1, the second picks the way of drawing. Bit 0x8000 means
    // partial, as the tile's own flag does: 0x8005 gives 4 and 2. Bit 0x4000 wins over it and
    // stays in the hue, so 0xC005 becomes 0x4005 with 7. Hue 0 gives 0 and 0 even with a partial
    // bit, whereas hue 1 gives 0 and 1.
    const Case cases[] = {
        {0x8005, false, {4, 2, 0.5f}},      {0x4005, false, {0x4005, 7, 0.5f}},
        {0x8000, true, {0, 0, 0.5f}},       {0, true, {0, 0, 0.5f}},
        {5, false, {4, 1, 0.5f}},           {5, true, {4, 2, 0.5f}},
        {0xC005, false, {0x4005, 7, 0.5f}}, {1, false, {0, 1, 0.5f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HueVector::Get(c.hue, c.partial, 0.5f), c.vector) << std::hex << c.hue;
}

TEST_F(ItemTest, DisplayedGraphicOfCoinsStacksAndMultis) {
    struct Case {
        std::uint16_t graphic, amount, shown;
    };
    // Coins have three pictures: up to 1 the base graphic, 2 to 5 the next one, from 6 on the one
    // after that. Just the base graphics 3818, 3821 and 3824 grow this way; 3825, the middle
    // picture of its coin, stays itself, and so does an ordinary item whatever its amount.
    for (const Case c : {Case{3818, 1, 3818}, Case{3818, 0, 3818}, Case{3818, 2, 3819}, Case{3818, 5, 3819},
                         Case{3818, 6, 3820}, Case{3824, 600, 3826}, Case{3821, 3, 3822}, Case{3825, 9, 3825},
                         Case{0x1F00, 40, 0x1F00}}) {
        Item& item = Make(0x40000001, c.graphic, c.amount);
        EXPECT_EQ(item.get_DisplayedGraphic(), c.shown) << c.graphic << " x" << c.amount;
    }
    Item& house = Make(0x40000002, 0x64);
    house.IsMulti = true;
    house.MultiGraphic = 0x1234;
    EXPECT_EQ(house.get_DisplayedGraphic(), 0x1234);
    // The override comes before everything else, the graphic of a multi included.
    house.DisplayedGraphicOverride = 77;
    EXPECT_EQ(house.get_DisplayedGraphic(), 77);
}

TEST_F(ItemTest, LockedLootableAndTheTileDataOfMultis) {
    GlobalStateGuard::Tile(500).Weight = 91;
    GlobalStateGuard::Tile(501).Weight = 90;
    GlobalStateGuard::Tile(502).Layer = 11;
    GlobalStateGuard::Tile(503).Layer = 16;
    GlobalStateGuard::Tile(504).Weight = 255;
    Item& heavy = Make(0x40000001, 500);
    // Weight 91 is the first locked value; 90 below is still free. Flag 0x20 lifts the lock
    // although the weight is unchanged.
    EXPECT_TRUE(heavy.get_IsLocked());
    heavy.Flags = 0x20;
    EXPECT_FALSE(heavy.get_IsLocked());
    EXPECT_FALSE(Make(0x40000002, 501).get_IsLocked());
    // Tiles on layers 11 and 16 are not lootable, and neither is graphic 0. Graphic 501 on an
    // ordinary layer shows the normal answer.
    EXPECT_FALSE(Make(0x40000003, 502).get_IsLootable());
    EXPECT_FALSE(Make(0x40000004, 503).get_IsLootable());
    EXPECT_FALSE(Make(0x40000005, 0).get_IsLootable());
    EXPECT_TRUE(Make(0x40000006, 501).get_IsLootable());
    Item& multi = Make(0x40000007, 501);
    multi.IsMulti = true;
    multi.MultiGraphic = 504;
    // Its own graphic 501 weighs 90, so 255 proves that the tile data came from MultiGraphic.
    EXPECT_EQ(multi.get_ItemData().Weight, 255);
    EXPECT_EQ(Make(0x40000008, 0xFFFF).get_ItemData().Weight, 0); // beyond the table
}

TEST_F(ItemTest, AnimationGraphicOfCorpsesAndMounts) {
    GlobalStateGuard::Tile(0x3E90).AnimID = 0x114;
    struct Case {
        std::uint16_t graphic;
        std::uint8_t layer;
        std::uint16_t amount, body;
    };
    // A corpse (0x2006) carries its body in Amount, whatever its layer. On layer 25 the item's
    // graphic is translated into the body of a mount: some through fixed pairs such as 16028 to
    // 191, 0x3E90 through the AnimID set above. Without a translation, or on another layer, the
    // graphic itself is used.
    for (const Case c :
         {Case{0x2006, 0, 400, 400}, Case{0x2006, 3, 0xCC, 0xCC}, Case{0x1F00, 2, 9, 0x1F00},
          Case{16027, 25, 0, 192}, Case{16029, 25, 0, 192}, Case{16028, 25, 0, 191},
          Case{0x3E90, 25, 0, 0x114}, Case{0x3EA2, 25, 0, 0xCC}, Case{0x1F00, 25, 0, 0x1F00}}) {
        Item& item = Make(0x40000001, c.graphic, c.amount);
        item.Layer = c.layer;
        EXPECT_EQ(item.GetGraphicForAnimation(), c.body) << c.graphic << " on layer " << int(c.layer);
    }
}

TEST_F(ItemTest, GraphicChangeOfACorpseTakesItsDirectionAndSecondDeath) {
    Item& corpse = Make(0x40000001, 0x2006, 400);
    // Bit 0x80 of the direction is a flag for the second death animation: 0x83 is that flag plus
    // direction 3.
    corpse.Direction = 0x83;
    corpse.AllowedToDraw = false;
    corpse.CheckGraphicChange();
    EXPECT_TRUE(corpse.UsesSecondDeath);
    EXPECT_EQ(corpse.Direction, 3);
    // For a corpse the layer field holds the direction, and the animation reads it from there. The
    // frame index of 99 lies past any real last frame, so the corpse appears already fallen.
    EXPECT_EQ(corpse.Layer, 3);
    EXPECT_EQ(corpse.FrameIndex, 99);
    EXPECT_TRUE(corpse.AllowedToDraw);

    corpse.Direction = 5;
    // The flag is worked out anew on each change, so a direction without bit 0x80 takes the second
    // death back.
    corpse.CheckGraphicChange();
    EXPECT_FALSE(corpse.UsesSecondDeath);
    EXPECT_EQ(corpse.Layer, 5);

    // Other graphics follow the never-drawn rule.
    Item& marker = Make(0x40000002, 1);
    marker.CheckGraphicChange();
    EXPECT_FALSE(marker.AllowedToDraw);
}

TEST(ItemDeathAction, FollowsTheBodyTypeAndFlags) {
    using T = AnimationGroupsType;
    using F = AnimationFlags;
    struct Case {
        T type;
        F flags;
        bool second;
        std::uint8_t action;
    };
    // The flags are looked at before the type. A human with CalculateOffsetLowGroupExtended falls
    // like a monster (2 or 3), with CalculateOffsetByLowGroup like an animal (8 or 12). For
    // animals three more flags replace 8 and 12 by 2 or 3. A sea monster has 8 for its second
    // death too, and an unknown type gives 0.
    const Case cases[] = {
        {T::Monster, F::None, false, 2},
        {T::Monster, F::None, true, 3},
        {T::SeaMonster, F::None, true, 8},
        {T::Animal, F::None, false, 8},
        {T::Animal, F::None, true, 12},
        {T::Animal, F::Use2IfHittedWhileRunning, true, 2},
        {T::Animal, F::CanFlying, false, 2},
        {T::Animal, F::UseEopAnimation, true, 3},
        {T::Human, F::None, false, 21},
        {T::Equipment, F::None, true, 22},
        {T::Unknown, F::None, true, 0},
        {T::Human, F::CalculateOffsetLowGroupExtended, true, 3},
        {T::Human, F::CalculateOffsetByLowGroup, true, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item::GetDeathAction(c.type, c.flags, c.second), c.action)
            << int(c.type) << " flags " << std::uint32_t(c.flags) << " second " << c.second;
}

TEST_F(ItemTest, TheDeathAnimationPlaysOnceEveryEightyMillisecondsAndStaysOnItsLastFrame) {
    textures.bodies[0x32] = {AnimationGroupsType::Monster};
    // The key is body, action and row: a monster's first death is action 2, and direction 3 is row
    // 0. Four frames make 3 the last index.
    textures.frames[{0x32, 2, 0}] = std::vector<ITextureCaches::AnimationFrame>(4);
    Item& corpse = Make(0x40000001, 0x2006, 0x32);
    corpse.Direction = 3; // row 0
    corpse.CheckGraphicChange();
    // Overrides the 99 that CheckGraphicChange has just set, so the animation runs from its start.
    corpse.FrameIndex = 0;

    services.now = 100;
    corpse.Update();
    EXPECT_EQ(corpse.FrameIndex, 1);
    EXPECT_EQ(corpse.NextFrameTime, 180);
    services.now = 150;
    corpse.Update();
    EXPECT_EQ(corpse.FrameIndex, 1);
    // Each time lies 1 ms past the next due frame: 181 + 80 = 261, then 262 and so on. The first
    // two steps reach frame 3, and the last two would pass the end and are held there.
    for (std::uint32_t t : {181u, 262u, 343u, 424u}) {
        services.now = t;
        corpse.Update();
    }
    EXPECT_EQ(corpse.FrameIndex, 3);

    // Created on its last frame (99): shown at once.
    corpse.CheckGraphicChange();
    services.now = 1000;
    corpse.Update();
    EXPECT_EQ(corpse.FrameIndex, 3);

    // A body outside the animation table leaves the frame alone but keeps the pace.
    corpse.Amount = 0x33;
    corpse.FrameIndex = 1;
    services.now = 2000;
    corpse.Update();
    EXPECT_EQ(corpse.FrameIndex, 1);
    // The time still moves on by 80, so an unknown body is not looked up again on every update.
    EXPECT_EQ(corpse.NextFrameTime, 2080);
}

TEST_F(ItemTest, TheDeathAnimationRowFollowsTheCorpseDirection) {
    textures.bodies[0x32] = {AnimationGroupsType::Monster};
    // The row is the distance of the direction from 3: direction 1 gives 2, direction 5 gives 2 as
    // well, and 7 gives 4. Directions on both sides of 3 share their rows.
    const std::pair<std::uint8_t, std::uint8_t> rows[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0},
                                                          {4, 1}, {5, 2}, {6, 3}, {7, 4}};
    Item& corpse = Make(0x40000001, 0x2006, 0x32);
    for (const auto& [direction, row] : rows) {
        textures.frameRequests.clear();
        corpse.Layer = direction;
        // The corpse is shared by all rounds; without this reset the second one would still be
        // waiting for its 80 ms and ask for no frames.
        corpse.NextFrameTime = 0;
        services.now = 10;
        corpse.ProcessAnimation();
        ASSERT_EQ(textures.frameRequests.size(), 1u) << int(direction);
        EXPECT_EQ(std::get<2>(textures.frameRequests[0]), row) << int(direction);
    }
    // A direction above 7 is taken as the row, and no row from 5 on is asked for.
    textures.frameRequests.clear();
    // Layer 9 becomes row 9. The valid rows are 0 to 4, so the animation must stop before it asks
    // for frames.
    corpse.Layer = 9;
    corpse.NextFrameTime = 0;
    corpse.ProcessAnimation();
    EXPECT_TRUE(textures.frameRequests.empty());
}

TEST_F(ItemTest, DestroyClosesTheWindowsItOpenedOnce) {
    Item& bag = Make(0x40000001, 0x0E75);
    bag.Opened = true;
    bag.Destroy();
    EXPECT_TRUE(services.Called("DisposeItemWindows 40000001"));
    // Cleared together with the closing, so the windows are not closed a second time.
    EXPECT_FALSE(bag.Opened);
    Item& corpse = Make(0x40000002, 0x2006);
    corpse.Opened = true;
    corpse.Destroy();
    EXPECT_TRUE(services.Called("DisposeItemWindows 40000002 corpse"));
    services.calls.clear();
    Item& closed = Make(0x40000003, 0x0E75);
    // Destroyed while closed, so there is nothing to close. Setting Opened afterwards changes
    // nothing, because a second Destroy on the same item has no effect.
    closed.Destroy();
    closed.Opened = true;
    closed.Destroy();
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(ItemTest, TotalAmountCountsInnerContentsAndOnlyKnownItems) {
    PlayerMobile& player = EnterWorld();
    Item& pack = ItemIn(0x40000001, player);
    Item& pouch = ItemIn(0x40000002, pack);
    ItemIn(0x40000003, pack).Graphic = 3903;
    world->Items[0x40000003]->Amount = 20;
    Item& inner = ItemIn(0x40000004, pouch);
    inner.Graphic = 3903;
    inner.Amount = 7;
    inner.Hue = 5;
    Item& other = ItemIn(0x40000005, pouch);
    other.Graphic = 3904;
    other.Amount = 100;

    // The count is added to what the caller passes in: 1 + 20 in the pack + 7 in the pouch = 28.
    // The 100 pieces of graphic 3904 do not count.
    std::int32_t total = 1;
    pack.GetTotalAmount(3903, std::nullopt, total);
    EXPECT_EQ(total, 28);
    total = 0;
    // With a hue given, just the 7 pieces of hue 5 match; std::nullopt above accepts any hue.
    pack.GetTotalAmount(3903, std::uint16_t(5), total);
    EXPECT_EQ(total, 7);

    // A damaged sibling list that loops back on itself still ends.
    inner.Next = &inner;
    total = 0;
    pouch.GetTotalAmount(3903, std::nullopt, total);
    EXPECT_EQ(total, 7);
    // Opens the loop again, so that nothing which walks the list after this test gets caught in
    // it.
    inner.Next = nullptr;
}

TEST_F(ItemTest, TotalAmountSaturates) {
    PlayerMobile& player = EnterWorld();
    Item& pack = ItemIn(0x40000001, player);
    for (std::uint32_t i = 0; i < 3; ++i) {
        Item& coins = ItemIn(0x40000100 + i, pack);
        coins.Graphic = 3821;
        coins.Amount = 65535;
    }
    // Leaves room for 100000. The first 65535 fit, the second do not, and the sum must stop at the
    // largest 32-bit value instead of turning negative, even though a third pile follows.
    std::int32_t total = 2147483647 - 100000;
    pack.GetTotalAmount(3821, std::nullopt, total);
    EXPECT_EQ(total, 2147483647);
}

TEST_F(ItemTest, TextsOfItemsSitLowerInTheWorldAndStackFromTheirWindowInAContainer) {
    services.now = 1000;
    services.view = {1, 0, 0, 1, 0, 0, 0, 0, 800, 600, 0};
    PlayerMobile& player = EnterWorld();
    Item& ground = GroundItem(0x40000001, 100, 100);
    ground.ScreenPosition = {100, 200};
    auto text = std::make_shared<TextObject>();
    text->Text = u"gold";
    text->Width = 20;
    text->Height = 10;
    text->Time = 5000;
    ground.AddMessage(text);
    // The text is centred and stands on its anchor: x is 100 + 22 less half of the width 20, y is
    // 200 + 22 less the height 10.
    ground.UpdateTextCoordsV();
    // 22 below the anchor instead of 44.
    EXPECT_EQ(text->ScreenPosition, (BaseGameObject::Point{122 - 10, 222 - 10}));

    Item& bag = ItemIn(0x40000002, player);
    Item& coin = ItemIn(0x40000003, bag);
    auto older = std::make_shared<TextObject>();
    older->Text = u"older";
    older->Width = 30;
    older->Height = 12;
    older->Time = 5000;
    older->ContainerPosition = {-50, 5};
    auto newer = std::make_shared<TextObject>();
    newer->Text = u"newer";
    newer->Width = 20;
    newer->Height = 8;
    newer->Time = 5000;
    newer->ContainerPosition = {-50, 5};
    // Adding a message also places the texts, so no update call is needed before the positions are
    // checked.
    coin.AddMessage(older);
    coin.AddMessage(newer);
    // Window positions are not kept inside the viewport.
    EXPECT_EQ(newer->ScreenPosition, (BaseGameObject::Point{-60, -3}));
    // The newest text sits at the bottom: 5 - 8 = -3. The older one is pushed up by that height of
    // 8, which gives 5 - 12 - 8 = -15, and is centred by its own width: -50 - 15 = -65.
    EXPECT_EQ(older->ScreenPosition, (BaseGameObject::Point{-65, -15}));
    EXPECT_EQ(older->OffsetY, 8);
}
