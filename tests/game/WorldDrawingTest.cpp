// Drawing of items, corpses, land, statics and multi pieces through the real sprite batcher, and
// their hit tests, read back from the batcher's queued vertices.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSupport.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/TargetManager.h"

using namespace WorldTest;

namespace {

// Statics and items find their picture at Base plus their graphic, while flat land uses its plain
// number in the same table.
constexpr std::uint32_t Base = ITextureCaches::StaticArtBase;
constexpr std::uint16_t Thing = 0x0F00;

using V3 = Platform::Vector3;
using V2 = Platform::Vector2;

// The pointer as the hit tests read it, in the world view's pixels.
void Aim(World& world, WorldServices::Point at) {
    // The hit tests relate this point to an object's ScreenPosition, so a test has to set both.
    SelectedObject::Of(world).TranslatedMousePosition = {at.X, at.Y};
}

// Every test starts with the player at (100, 100) and one picture for Thing. The art offsets
// follow from the picture's size: 60 / 2 - 22 = 8 to the left and 80 - 44 = 36 upwards. A 44 x 44
// picture therefore has no offset and sits exactly on its anchor.
class WorldDrawingTest : public WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        EnterWorld(100, 100);
        // 60 x 80: drawn 8 pixels left of and 36 above its anchor.
        Art(Base + Thing, 60, 80);
        // The partial hue flag shows up as 2 in the second part of the expected hue vectors; 1
        // there means that the hue covers the whole picture.
        GlobalStateGuard::Tile(Thing).Flags = TileFlag::PartialHue;
    }

    // The item lies one tile east of the player. Hue 5 reaches the vertices as 4, one less than
    // the item's number, and alpha 255 as 1, so a plain draw gives {4, 2, 1}.
    Item& Thing_(std::uint32_t serial = 0x40000001) {
        Item& item = GroundItem(serial, 101, 100);
        item.Graphic = Thing;
        item.AlphaHue = 255;
        item.Hue = 5;
        return item;
    }

    // Flushing empties the queue, so Sprites() then lists just what is drawn afterwards. Lights,
    // shadows and trees recorded by the services are not touched by it.
    void Clear() { batcher_->Flush(); }
};

} // namespace

TEST_F(WorldDrawingTest, DrawStaticRecordsItsOffsetsAndQueuesOneSpriteAboveTheAnchor) {
    GameObject::DrawStatic(*world, *batcher_, Thing, 200, 300, false, {4, 1, 0.5f}, 10);
    ASSERT_EQ(Sprites().size(), 1u);
    // The corner is (200 - 8, 300 - 36), and the sprite's depth is the given 10 plus 0.5.
    EXPECT_EQ(Corner(Sprites()[0]), (V3{192, 264, 10.5f}));
    EXPECT_EQ(SizeOf(Sprites()[0]), (V2{60, 80}));
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{4, 1, 0.5f}));
    // Drawing stores the offsets with the art entry, from where the hit tests read them later.
    const GameObject::ArtOffsets offsets = GameObject::GetArtOffsets(*world, Base + Thing);
    EXPECT_EQ(offsets.Width, 8);
    EXPECT_EQ(offsets.Height, 36);

    // No picture or no entry of the art table: nothing.
    Clear();
    // Thing + 1 has no picture. In the second call the picture still exists, but its emptied entry
    // alone is enough to prevent the draw.
    GameObject::DrawStatic(*world, *batcher_, Thing + 1, 200, 300, false, {}, 10);
    artFile->get_Entries()[Base + Thing] = {};
    GameObject::DrawStatic(*world, *batcher_, Thing, 200, 300, false, {}, 10);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(WorldDrawingTest, WetStaticsDrawASecondWobblingCopy) {
    // The clock is in milliseconds and the wobble works in seconds, so 2500 becomes 2.5.
    services.now = 2500;
    GameObject::DrawStatic(*world, *batcher_, Thing, 200, 300, true, {}, 0);
    ASSERT_EQ(Sprites().size(), 2u);
    EXPECT_EQ(SizeOf(Sprites()[0]), (V2{60, 80}));
    // Both copies share their top-left corner, so the wobble shows just to the right and below.
    EXPECT_EQ(Corner(Sprites()[1]), Corner(Sprites()[0]));
    const V2 size = SizeOf(Sprites()[1]);
    // sin(2.5) is about 0.598, which makes the width about 69.6; cos(2.5) is about -0.801, which
    // makes the height about 84.8.
    EXPECT_NEAR(size.x, 60 * (1.1 + 0.1 * std::sin(2.5)), 1e-3);
    EXPECT_NEAR(size.y, 80 * (1.1 + 0.05 * std::cos(2.5)), 1e-3);
}

TEST_F(WorldDrawingTest, AnimatedStaticsShowTheirFrameOffsetCastShadowsAndSway) {
    // The picture of the shown frame has another size than Thing's own. The corner checked below
    // thus proves that AnimOffset 2 selected Thing + 2, with the offsets of that frame.
    Art(Base + Thing + 2, 44, 44);
    artFile->get_Entries()[Base + Thing].AnimOffset = 2;
    // The shadow's reach follows the ground: the land of the tile answers with its average height.
    auto land = Land::Create(*world, 3);
    land->AvgZ = 7;
    land->AddToTile(101, 102);
    GameObject::DrawStaticAnimated(*world, *batcher_, Thing, 200, 300, true, false, {}, 4, false, 101, 102,
                                   world->Map.get());
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{200, 300, 4.5f})); // the 44 x 44 frame sits on its anchor
    ASSERT_EQ(services.reaches.size(), 1u);
    EXPECT_EQ(services.reaches[0].height, 44);
    EXPECT_EQ(services.reaches[0].ground, 7);
    ASSERT_EQ(services.shadows.size(), 1u);
    // The shadow lies a quarter below the sprite's 4.5, so it sorts behind the object that casts
    // it.
    EXPECT_EQ(services.shadows[0].depth, 4.25f);
    EXPECT_EQ(services.shadows[0].position, (V2{200, 300}));
    // Outside the reach computation the look-up has no map.
    EXPECT_EQ(GameObject::GroundHeight(101, 102), std::numeric_limits<std::int32_t>::min());

    // Swaying trees go to the sway pass instead of the batcher, while it is on.
    Clear();
    services.treesSway = true;
    // With the shadow flag off, the call gets by without a map.
    GameObject::DrawStaticAnimated(*world, *batcher_, Thing, 200, 300, false, false, {1, 2, 3}, 4, true, 5, 6,
                                   nullptr);
    EXPECT_TRUE(Sprites().empty());
    ASSERT_EQ(services.trees.size(), 1u);
    // The sway pass gets the same added 0.5 of depth as a sprite in the batcher.
    EXPECT_EQ(services.trees[0].depth, 4.5f);
    EXPECT_EQ(services.trees[0].hue, (V3{1, 2, 3}));
    services.treesSway = false;
    // The same swaying object with the effect switched off goes back to the batcher.
    GameObject::DrawStaticAnimated(*world, *batcher_, Thing, 200, 300, false, false, {}, 4, true, 5, 6,
                                   nullptr);
    EXPECT_EQ(Sprites().size(), 1u);
}

TEST_F(WorldDrawingTest, RotatedStaticsAndGumps) {
    // The offsets are applied before turning, so vertex 0 is where an unturned sprite has it.
    GameObject::DrawStaticRotated(*world, *batcher_, Thing, 200, 300, float(M_PI / 2), {}, 1);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{192, 264, 1.5f}));
    // Turned a quarter about the top-left corner: the top edge now runs down.
    EXPECT_NEAR(Sprites()[0].vertices[1].position.x, 192, 1e-3);
    // Vertex 1 is the top-right corner, at (252, 264) before the turn. The comparison is
    // approximate because a float cannot hold a quarter turn exactly.
    EXPECT_NEAR(Sprites()[0].vertices[1].position.y, 264 + 60, 1e-3);

    Clear();
    pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 64, 64));
    // The gump is a 20 x 10 part of a 64 x 64 texture, starting at (8, 8), hence texture
    // coordinates of 8 / 64.
    textures.gumps[0x500] = {pictures.back().get(), {8, 8, 20, 10}};
    GameObject::DrawGump(*world, *batcher_, 0x500, 7, 9, {3, 1, 1}, 2);
    // No picture is registered for 0x501, so this call adds no sprite. Gumps get no art offsets:
    // the corner is the given position itself.
    GameObject::DrawGump(*world, *batcher_, 0x501, 7, 9, {}, 2);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{7, 9, 2.5f}));
    EXPECT_EQ(SizeOf(Sprites()[0]), (V2{20, 10}));
    EXPECT_EQ(Sprites()[0].vertices[0].textureCoordinate, (V3{8.0f / 64, 8.0f / 64, 0}));
}

TEST_F(WorldDrawingTest, TheItemHueFollowsTheHighlightAndHiddenOrder) {
    GlobalStateGuard::Tile(Thing + 1) = GlobalStateGuard::Tile(Thing);
    GlobalStateGuard::Tile(Thing + 1).Weight = 255; // locked
    Art(Base + Thing + 1, 44, 44);
    struct Case {
        const char* what;
        bool highlight, underMouse, hidden, locked, outOfRange, dead, blackWhite;
        V3 hue;
    };
    // The rows fix which hue wins when several apply. The highlight beats hidden, and so does the
    // mouse unless the item is locked. Being out of range or having a dead player beats the mouse.
    // A dead player changes nothing while the black and white effect is off. Hue 19 of the
    // highlight comes with 1 and covers everything; the other rows keep the partial 2.
    const Case cases[] = {
        {"plain", false, false, false, false, false, false, true, {4, 2, 1}},
        {"highlighted", true, true, true, false, false, false, true, {19, 1, 1}},
        {"under the mouse", false, true, false, false, false, false, true, {52, 2, 1}},
        {"hidden, under the mouse", false, true, true, false, false, false, true, {52, 2, 1}},
        {"hidden", false, false, true, false, false, false, true, {909, 2, 1}},
        {"locked, under the mouse", false, true, false, true, false, false, true, {4, 2, 1}},
        {"locked and hidden", false, true, true, true, false, false, true, {909, 2, 1}},
        {"out of range", false, true, false, false, true, false, true, {906, 2, 1}},
        {"player dead", false, true, false, false, false, true, true, {909, 2, 1}},
        {"player dead, no black and white", false, false, false, false, false, true, false, {4, 2, 1}},
    };
    for (const Case& c : cases) {
        Clear();
        Item& item = Thing_();
        // The locked variant is a second graphic with weight 255, so each case chooses its graphic
        // anew.
        item.Graphic = c.locked ? Thing + 1 : Thing;
        item.Flags = c.hidden ? 0x80 : 0;
        // x 130 is 30 tiles from the player, beyond the range; 101 is right beside.
        item.X = c.outOfRange ? 130 : 101;
        // World, profile and player live on between the cases, so each pass sets every value it
        // depends on.
        profile().HighlightGameObjects = c.highlight;
        profile().NoColorObjectsOutOfRange = true;
        profile().EnableBlackWhiteEffect = c.blackWhite;
        world->Player->Graphic = c.dead ? 402 : 400;
        SelectedObject::Of(*world).MouseOverObject = c.underMouse ? &item : nullptr;
        EXPECT_TRUE(item.Draw(*batcher_, 50, 60, 3));
        ASSERT_EQ(Sprites().size(), 1u) << c.what;
        EXPECT_EQ(HueOf(Sprites()[0]), c.hue) << c.what;
    }
}

TEST_F(WorldDrawingTest, ItemsApplyTheirOffsetAlphaAndContainerHighlight) {
    GlobalStateGuard::Tile(Thing).Flags = TileFlag::PartialHue | TileFlag::Container;
    Item& bag = Thing_();
    // 51 / 255 gives the alpha of 0.2.
    bag.AlphaHue = 51;
    // x 3.9 is cut to 3, and y 2.5 together with z -1.2 gives 1. The corner is then (50 + 3 - 8,
    // 60 + 1 - 36) = (45, 25).
    bag.Offset = {3.9f, 2.5f, -1.2f};
    EXPECT_TRUE(bag.Draw(*batcher_, 50, 60, 3));
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{45, 25, 3.5f})); // offset (3, 1), art offsets (8, 36)
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{4, 2, 0.2f}));

    // Its container window under the mouse: hue 53 over every pixel.
    Clear();
    SelectedObject::Of(*world).MouseOverContainer = &bag;
    bag.Draw(*batcher_, 50, 60, 3);
    // The second part changes from 2 to 1, overriding the tile's partial hue, while the item's
    // alpha of 0.2 stays.
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{52, 1, 0.2f}));
}

TEST_F(WorldDrawingTest, AStackDrawsASecondCopyFirstAndIsHitOnEither) {
    // The Generic flag together with an amount above 1 is what makes the item draw twice.
    GlobalStateGuard::Tile(Thing).Flags = TileFlag::Generic;
    textures.artMasks[Thing] = {0, 0, 1, 1}; // only the top-left pixel is opaque
    Item& arrows = Thing_();
    arrows.Amount = 2;
    arrows.Draw(*batcher_, 50, 60, 3);
    ASSERT_EQ(Sprites().size(), 2u);
    // The extra copy lies 5 pixels to the left and above: (50 - 8 - 5, 60 - 36 - 5) = (37, 19). It
    // is queued first, and the main copy follows at (42, 24) with the same depth.
    EXPECT_EQ(Corner(Sprites()[0]), (V3{37, 19, 3.5f}));
    EXPECT_EQ(Corner(Sprites()[1]), (V3{42, 24, 3.5f}));

    // With one opaque pixel per copy, exactly the two corners hit. Their neighbours at (43, 24)
    // and (38, 20) fall on transparent pixels.
    arrows.ScreenPosition = {50, 60};
    for (const auto& [mouse, hit] : {std::pair{WorldServices::Point{42, 24}, true},
                                     {{37, 19}, true},
                                     {{43, 24}, false},
                                     {{38, 20}, false}}) {
        Aim(*world, mouse);
        EXPECT_EQ(arrows.CheckMouseSelection(), hit) << mouse.X << "," << mouse.Y;
    }
    // A single item, a coin pile and an item already selected are tested once or not at all.
    arrows.Amount = 1;
    // This point belonged to the extra copy, which a single item does not have.
    Aim(*world, {37, 19});
    EXPECT_FALSE(arrows.CheckMouseSelection());
    Aim(*world, {42, 24});
    EXPECT_TRUE(arrows.CheckMouseSelection());
    // The pointer stays on the opaque pixel that has just been hit, so the misses from here on
    // come from the selection and targeting state.
    SelectedObject::Of(*world).MouseOverObject = &arrows;
    EXPECT_FALSE(arrows.CheckMouseSelection());
    SelectedObject::Of(*world).MouseOverObject = nullptr;
    // While a multi is being placed, items cannot be picked.
    world->TargetManager->IsTargeting = true;
    world->TargetManager->TargetingState = TargetingKind::MultiPlacement;
    EXPECT_FALSE(arrows.CheckMouseSelection());
}

TEST_F(WorldDrawingTest, CoinPilesShowTheirPileWithoutASecondCopy) {
    // The art registered is that of 3820, not of the item's own 3818. A sprite here shows that an
    // amount of 600 chose the larger pile.
    Art(Base + 3820, 44, 44);
    // Generic and 600 pieces would normally ask for a second copy; coins are the exception.
    GlobalStateGuard::Tile(3818).Flags = TileFlag::Generic;
    Item& gold = Thing_();
    gold.Graphic = 3818;
    gold.Amount = 600;
    gold.Draw(*batcher_, 50, 60, 3);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{50, 60, 3.5f}));
}

TEST_F(WorldDrawingTest, FieldsMayBeDrawnAsStaticTiles) {
    Art(Base + Item::FieldAsStatic, 44, 44);
    Art(Base + 14740, 44, 44);
    GlobalStateGuard::Tile(14740).Flags = TileFlag::Animation;
    // Just the replacement tile gets a mask, so a hit proves that the hit test swaps the graphic
    // in the same way as the drawing.
    textures.artMasks[Item::FieldAsStatic] = {0, 0, 44, 44};
    Item& field = Thing_();
    field.Graphic = 14740;
    field.Hue = 0;
    // Type 2 replaces the animated field by the static tile and colours it according to its kind;
    // the vertices hold 0x1F.
    profile().FieldsType = 2;
    field.Draw(*batcher_, 50, 60, 3);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0].vertices[0].position, (V3{50, 60, 3.5f}));
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{0x1F, 1, 1}));
    field.ScreenPosition = {50, 60};
    Aim(*world, {60, 70});
    EXPECT_TRUE(field.CheckMouseSelection());

    Clear();
    // Without the replacement the field appears with its own picture and no hue.
    profile().FieldsType = 0;
    field.Draw(*batcher_, 50, 60, 3);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{0, 0, 1}));
    EXPECT_FALSE(field.CheckMouseSelection()); // its own picture has no mask here
}

TEST_F(WorldDrawingTest, ALightSourceShinesEvenWhenItIsNotDrawn) {
    GlobalStateGuard::Tile(Thing).Flags = TileFlag::LightSource;
    Item& lamp = Thing_();
    // The item must not be drawn, and Draw reports that with false, but its light is registered
    // all the same.
    lamp.AllowedToDraw = false;
    EXPECT_FALSE(lamp.Draw(*batcher_, 50, 60, 3));
    EXPECT_TRUE(Sprites().empty());
    ASSERT_EQ(services.lights.size(), 1u);
    EXPECT_EQ(services.lights[0].object, &lamp);
    // The light sits in the middle of the 44 x 44 tile: 50 + 22 = 72 and 60 + 22 = 82.
    EXPECT_EQ(services.lights[0].x, 72);
    EXPECT_EQ(services.lights[0].y, 82);

    // Braziers shine by their graphic alone; destroyed items neither shine nor draw.
    GlobalStateGuard::Tile(Thing).Flags = TileFlag::None;
    lamp.Graphic = 15875;
    lamp.Draw(*batcher_, 0, 0, 0);
    EXPECT_EQ(services.lights.size(), 2u);
    lamp.Destroy();
    EXPECT_FALSE(lamp.Draw(*batcher_, 0, 0, 0));
    EXPECT_EQ(services.lights.size(), 2u);
}

TEST_F(WorldDrawingTest, TheMultiPlacementPreviewIsDrawnAtHalfAlpha) {
    // The preview is the item with serial 0.
    Item& preview = world->GetOrCreateItem(0);
    preview.IsMulti = true;
    preview.MultiGraphic = Thing;
    preview.AllowedToDraw = true;
    preview.AlphaHue = 255;
    // First drawn outside of placement, with full alpha. The item itself is not changed between
    // the two draws, so the half alpha comes from the targeting state alone.
    preview.Draw(*batcher_, 50, 60, 3);
    world->TargetManager->IsTargeting = true;
    world->TargetManager->TargetingState = TargetingKind::MultiPlacement;
    preview.Draw(*batcher_, 50, 60, 3);
    // The queue is not cleared in between: sprite 0 is the draw before targeting and sprite 1 the
    // one during it.
    ASSERT_EQ(Sprites().size(), 2u);
    EXPECT_EQ(HueOf(Sprites()[0]).z, 1);
    EXPECT_EQ(HueOf(Sprites()[1]).z, 0.5f);
}

namespace {

// Adds one human body with a single frame to the drawing fixture. All frames share one 64 x 64
// texture, so the tests tell body, shirt and cloak apart by hue and order, not by picture.
class CorpseDrawingTest : public WorldDrawingTest {
protected:
    static constexpr std::uint16_t Human = 400;

    void SetUp() override {
        WorldDrawingTest::SetUp();
        pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 64, 64));
        frameTexture = pictures.back().get();
        textures.bodies[Human] = {AnimationGroupsType::Human};
        // 20 x 30 with the centre 10 below the top of the lowest band: bands of 20 and 10 rows.
        Frames(Human, 21, 0);
    }

    // Registers one frame under body, action and row: 20 x 30 pixels at (4, 2) of the texture,
    // with centre x 6 and centre y -10. These numbers are behind all corners and texture
    // coordinates checked for corpses.
    void Frames(std::uint16_t body, std::uint8_t action, std::uint8_t row) {
        textures.frames[{body, action, row}] = {{{frameTexture, {4, 2, 20, 30}}, 6, -10}};
    }

    // The body type of a corpse is kept in Amount. CheckGraphicChange comes last because it has to
    // see the final graphic, amount and direction. The serial is the same for each call, so use
    // one corpse at a time.
    Item& Corpse(std::uint16_t body, std::uint8_t direction) {
        Item& corpse = Thing_(0x40000100);
        corpse.Graphic = Item::CorpseGraphic;
        corpse.Amount = body;
        corpse.Hue = 0;
        corpse.Direction = direction;
        corpse.CheckGraphicChange();
        return corpse;
    }

    const Platform::Texture2D* frameTexture = nullptr;
};

} // namespace

TEST_F(CorpseDrawingTest, TheBodyIsDrawnInBandsThatSortInFrontOfLowerTiles) {
    Item& corpse = Corpse(Human, 3);
    // The top bit of 0x8005 asks for a partial hue and the rest is hue 5, which gives {4, 2, 1}.
    corpse.Hue = 0x8005;
    EXPECT_TRUE(corpse.Draw(*batcher_, 100, 200, 5));
    ASSERT_EQ(Sprites().size(), 2u);
    // Anchor (122, 219), the foot point of a body standing on the tile: left = 122 - 6, top = 219 - 30 + 10.
    EXPECT_EQ(Corner(Sprites()[0]), (V3{116, 199, 6}));
    EXPECT_EQ(SizeOf(Sprites()[0]), (V2{20, 20}));
    // The second band starts 20 rows further down, at 199 + 20 = 219, and sorts 2 in front of the
    // first one.
    EXPECT_EQ(Corner(Sprites()[1]), (V3{116, 219, 8}));
    EXPECT_EQ(SizeOf(Sprites()[1]), (V2{20, 10}));
    // The frame starts at row 2 of the texture and the first band took 20 rows, so this one begins
    // at 22.
    EXPECT_EQ(Sprites()[1].vertices[0].textureCoordinate.y, 22.0f / 64);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{4, 2, 1}));
    EXPECT_FALSE(corpse.IsFlipped);

    // Facing 1 is drawn mirrored, in row 2, measured from the right edge.
    Clear();
    // Direction 1 reads its frame from another row than direction 3, so that row has to be
    // registered before drawing.
    Frames(Human, 21, 2);
    Item& turned = Corpse(Human, 1);
    turned.Draw(*batcher_, 100, 200, 5);
    ASSERT_EQ(Sprites().size(), 2u);
    EXPECT_TRUE(turned.IsFlipped);
    // Mirroring measures the centre from the other side: 20 - 6 = 14, which puts the left edge at
    // 108.
    EXPECT_EQ(Corner(Sprites()[0]).x, 122 - (20 - 6));
    // The texture is read from right to left, beginning at the frame's right edge, 4 + 20 = 24.
    EXPECT_EQ(Sprites()[0].vertices[0].textureCoordinate.x, 24.0f / 64);
}

TEST_F(CorpseDrawingTest, APendingCorpseIsLeftToItsDyingMobile) {
    Item& corpse = Corpse(Human, 3);
    // The entry ties the corpse to mobile 0x80000020. While it exists the corpse draws nothing and
    // returns false.
    world->CorpseManager->Add(corpse.Serial, 0x80000020, 3, false);
    EXPECT_FALSE(corpse.Draw(*batcher_, 100, 200, 5));
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(CorpseDrawingTest, HumanLikeCorpsesWearTheirEquipmentConvertedForTheBody) {
    Item& corpse = Corpse(Human, 3);
    Item& shirt = ItemIn(0x40000101, corpse);
    shirt.Graphic = 0x1517;
    shirt.Layer = 5;
    // AnimID leads from the item's graphic to the animation worn on the body.
    GlobalStateGuard::Tile(0x1517).AnimID = 0x200;
    // For a human, animation 0x200 is replaced by 0x201 in hue 0x33. Frames exist just for 0x201,
    // so the shirt appears only if the conversion took place.
    textures.equipment[{Human, 0x200}] = {0x201, 0, 0x33};
    Frames(0x201, 21, 0);
    Item& cloak = ItemIn(0x40000102, corpse);
    cloak.Graphic = 0x1515;
    cloak.Layer = 20;
    // The cloak has no conversion and keeps its own animation and hue: 0x10 arrives as 0xF.
    cloak.Hue = 0x10;
    GlobalStateGuard::Tile(0x1515).AnimID = 0x300;
    Frames(0x300, 21, 0);

    corpse.Draw(*batcher_, 100, 200, 5);
    // Three layers of two bands each. Sprites 0, 2 and 4 are therefore the first bands of body,
    // shirt and cloak.
    ASSERT_EQ(Sprites().size(), 6u);
    // Body, then the shirt in the conversion colour, then the cloak: the corpse's row 0 places the
    // cloak as facing 0 does, last.
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{0, 0, 1}));
    EXPECT_EQ(HueOf(Sprites()[2]), (V3{0x32, 1, 1}));
    EXPECT_EQ(HueOf(Sprites()[4]), (V3{0xF, 1, 1}));

    // A creature's corpse shows no equipment.
    Clear();
    // The monster body takes its corpse frame from action 2, where the human one uses 21. Shirt
    // and cloak are still in the corpse, yet just the two bands of the body are drawn.
    textures.bodies[0x32] = {AnimationGroupsType::Monster};
    Frames(0x32, 2, 0);
    corpse.Amount = 0x32;
    corpse.Draw(*batcher_, 100, 200, 5);
    EXPECT_EQ(Sprites().size(), 2u);
}

TEST_F(CorpseDrawingTest, OverrideHuesOfCorpses) {
    Item& corpse = Corpse(Human, 3);
    corpse.Hue = 0x10;
    // With grid looting on, the corpse under the mouse gets hue 51. The highlight would apply as
    // well, but loses.
    profile().GridLootType = 1;
    profile().HighlightGameObjects = true;
    SelectedObject::Of(*world).MouseOverObject = &corpse;
    SelectedObject::Of(*world).MouseOverCorpse = &corpse;
    corpse.Draw(*batcher_, 100, 200, 5);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{51, 1, 1}));
    Clear();
    // Without MouseOverCorpse the highlight takes over, with the same 19 as for items.
    SelectedObject::Of(*world).MouseOverCorpse = nullptr;
    corpse.Draw(*batcher_, 100, 200, 5);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{19, 1, 1}));
    Clear();
    corpse.AlphaHue = 0;
    // The highlight conditions still hold here, so the hue for a dead player ranks above them.
    // Corpses use 910 where other items use 909.
    world->Player->Graphic = 403;
    corpse.Draw(*batcher_, 100, 200, 5);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{910, 1, 1})); // fixed, whatever the alpha
}

TEST_F(CorpseDrawingTest, TheCorpseHitTestUsesTheFrameMasks) {
    Item& corpse = Corpse(Human, 3);
    corpse.ScreenPosition = {100, 200};
    // FrameIndex 99 of one frame is frame 0; its top-left 2 x 2 pixels are opaque.
    textures.animationMasks[{Human, 0, 21, 0, false}] = {0, 0, 2, 2};
    // Anchor (122, 219), where it is drawn: the frame's left is 116 and its top 199.
    Aim(*world, {117, 200});
    EXPECT_TRUE(corpse.CheckMouseSelection());
    Aim(*world, {118, 200});
    EXPECT_FALSE(corpse.CheckMouseSelection());
    // A corpse that is already selected stays hit even off its mask, whereas an ordinary item
    // answers false in that state.
    SelectedObject::Of(*world).MouseOverObject = &corpse;
    EXPECT_TRUE(corpse.CheckMouseSelection());
    SelectedObject::Of(*world).MouseOverObject = nullptr;

    // A packed body is tested with its stored group.
    textures.packed = true;
    // Group 7 replaces action 21 in the look-up. The new mask covers just pixel (2, 1), where the
    // pointer still is, so a hit cannot come from the earlier mask.
    textures.eopGroups[Human] = 7;
    textures.animationMasks[{Human, 0, 7, 0, true}] = {2, 1, 1, 1};
    EXPECT_TRUE(corpse.CheckMouseSelection());
}

TEST_F(WorldDrawingTest, LandHuesAndTheFlatDraw) {
    pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 44, 44));
    // Flat land is registered under its plain number, without Base.
    textures.art[3] = {pictures.back().get(), {0, 0, 44, 44}};
    auto land = Land::Create(*world, 3);
    land->X = 101;
    land->Y = 100;
    struct Case {
        const char* what;
        bool highlight, underMouse, outOfRange, dead;
        std::uint16_t hue;
        V3 vector;
    };
    // An unhued tile gives {0, 0, 1}, and hue 0x25 arrives as 0x24 over the whole picture.
    // Highlight and distance replace the tile's own hue, and a dead player colours even an unhued
    // tile.
    const Case cases[] = {
        {"plain", false, false, false, false, 0, {0, 0, 1}},
        {"hued", false, false, false, false, 0x25, {0x24, 1, 1}},
        {"highlighted", true, true, false, false, 0x25, {19, 1, 1}},
        {"out of range", false, false, true, false, 0x25, {906, 1, 1}},
        {"player dead", false, false, false, true, 0, {909, 1, 1}},
    };
    profile().NoColorObjectsOutOfRange = true;
    for (const Case& c : cases) {
        Clear();
        profile().HighlightGameObjects = c.highlight;
        // The tile is owned by this test. The last cases set the pointer back to null, so it does
        // not outlive the tile.
        SelectedObject::Of(*world).MouseOverObject = c.underMouse ? land.get() : nullptr;
        land->X = c.outOfRange ? 130 : 101;
        world->Player->Graphic = c.dead ? 402 : 400;
        land->Hue = c.hue;
        EXPECT_TRUE(land->Draw(*batcher_, 40, 50, 2));
        ASSERT_EQ(Sprites().size(), 1u) << c.what;
        // A flat tile is drawn at the given position without offsets.
        EXPECT_EQ(Corner(Sprites()[0]), (V3{40, 50, 2.5f})) << c.what;
        EXPECT_EQ(HueOf(Sprites()[0]), c.vector) << c.what;
    }
    land->AllowedToDraw = false;
    EXPECT_FALSE(land->Draw(*batcher_, 40, 50, 2));
}

TEST_F(WorldDrawingTest, StretchedLandGoesToTheStretchedQuadOrFallsBackToItsStaticArt) {
    // The tile's TexID, not its graphic, selects the stretched texture.
    GlobalStateGuard::LandTile(3).TexID = 9;
    pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), 64, 64));
    textures.texmaps[9] = {pictures.back().get(), {0, 0, 64, 64}};
    auto land = Land::Create(*world, 3);
    land->IsStretched = true;
    land->Z = 2;
    // The diamond starts at y 50 + 2 * 4 = 58. Its corners are then top 58 - 8 = 50, right 58 + 22
    // - 4 = 76, left 58 + 22 - 0 = 80 and bottom 58 + 44 - 12 = 90. Four different offsets reveal
    // any mix-up of the corners.
    land->YOffsets = {8, 4, 0, 12};
    land->NormalTop = {0, 1, 0};
    land->Hue = 0x25;
    land->NormalRight = {1, 0, 0};
    land->NormalLeft = {0, 0, 1};
    land->NormalBottom = {0, -1, 0};
    land->Draw(*batcher_, 40, 50, 2);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(batcher_->QueuedTextures()[0], pictures.back().get());
    // Corners top, right, left, bottom of the diamond at (40, 58), each raised by its offset.
    const SpriteQuad& quad = Sprites()[0];
    const V3 corners[] = {{62, 50, 2.5f}, {84, 76, 2.5f}, {40, 80, 2.5f}, {62, 90, 2.5f}};
    // In the same order as the corners. Each normal differs, so a swapped pair would show.
    const V3 normals[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.vertices[i].position, corners[i]) << i;
        EXPECT_EQ(quad.vertices[i].normal, normals[i]) << i;
        // Stretched land has its own values in the second part: 6 with a hue and 5 without.
        EXPECT_EQ(quad.vertices[i].hue, (V3{0x24, 6, 1})) << i;
    }
    land->Hue = 0;
    land->Draw(*batcher_, 40, 50, 2);
    ASSERT_EQ(Sprites().size(), 2u);
    EXPECT_EQ(HueOf(Sprites()[1]), (V3{0, 5, 1}));
    Clear();

    // Without its texture the tile shows its number as static art, at its height.
    textures.texmaps.clear();
    // The picture is 50 high, 6 more than a tile, so it starts at 58 - 6 = 52.
    Art(Base + 3, 44, 50);
    land->Draw(*batcher_, 40, 50, 2);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Corner(Sprites()[0]), (V3{40, 52, 2.5f}));
}

TEST_F(WorldDrawingTest, LandHitTestsUseTheDiamondOrTheRaisedEdges) {
    auto land = Land::Create(*world, 3);
    // The flat diamond is 44 pixels wide and starts at (100, 200). Its leftmost column is hit at
    // row 21 but not at row 20, and column 143 is the last one inside.
    land->ScreenPosition = {100, 200};
    for (const auto& [mouse, hit] : {std::pair{WorldServices::Point{100, 221}, true},
                                     {{100, 220}, false},
                                     {{121, 200}, true},
                                     {{143, 222}, true},
                                     {{144, 222}, false}}) {
        Aim(*world, mouse);
        EXPECT_EQ(land->CheckMouseSelection(), hit) << mouse.X << "," << mouse.Y;
    }
    land->IsStretched = true;
    land->Z = 2;
    // Z 2 moves the diamond 8 pixels down and the offsets raise each corner by 8. They cancel out:
    // the top corner is at y 200 again and the bottom one at 244.
    land->YOffsets = {8, 8, 8, 8}; // all corners at the tile's height
    Aim(*world, {122, 200});
    EXPECT_TRUE(land->CheckMouseSelection());
    Aim(*world, {122, 199});
    EXPECT_FALSE(land->CheckMouseSelection());
    // The bottom corner itself still counts as inside.
    Aim(*world, {122, 244});
    EXPECT_TRUE(land->CheckMouseSelection());
}

TEST_F(WorldDrawingTest, TreesSwayOrTurnToStumpsAndCastShadows) {
    constexpr std::uint16_t Tree = 0x0CCA;
    // The mark in the filter table is what makes a graphic a tree, not its tile flags.
    StaticFilters::Marks[Tree] = StaticFilters::Tree;
    Art(Base + Tree, 44, 100);
    Art(Base + Static::Stump, 44, 44);
    auto tree = Static::Create(*world, Tree, 0, 0);
    tree->AlphaHue = 255;
    tree->X = 101;
    tree->Y = 100;
    services.treesSway = true;
    // Draw answers true although the batcher stays empty, because the sway pass has taken the
    // tree.
    EXPECT_TRUE(tree->Draw(*batcher_, 40, 50, 2));
    EXPECT_TRUE(Sprites().empty());
    ASSERT_EQ(services.trees.size(), 1u);
    EXPECT_EQ(services.trees[0].tileX, 101);
    EXPECT_EQ(services.shadows.size(), 1u);

    // As a stump: no sway, drawn and hit as the stump.
    profile().TreeToStumps = true;
    // Switched off so that the shadow count must stay at 1 in the second draw.
    profile().ShadowsStatics = false;
    tree->Draw(*batcher_, 40, 50, 2);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(SizeOf(Sprites()[0]), (V2{44, 44}));
    EXPECT_EQ(services.trees.size(), 1u);
    EXPECT_EQ(services.shadows.size(), 1u);
    // The mask belongs to the stump alone. Once the stumps are turned off the test asks for the
    // tree's own mask, finds none and misses.
    textures.artMasks[Static::Stump] = {0, 0, 44, 44};
    tree->ScreenPosition = {40, 50};
    Aim(*world, {41, 51});
    EXPECT_TRUE(tree->CheckMouseSelection());
    profile().TreeToStumps = false;
    EXPECT_FALSE(tree->CheckMouseSelection());
}

TEST_F(WorldDrawingTest, StaticsSeeThroughWithTheirHighlightAndLight) {
    StaticTiles& tile = GlobalStateGuard::Tile(Thing);
    tile.Flags = TileFlag::PartialHue | TileFlag::LightSource;
    tile.Height = 20;
    auto wall = Static::Create(*world, Thing, 5, 0);
    wall->AlphaHue = 255;
    wall->X = 101;
    wall->Y = 100;
    wall->Z = 10; // the player's 0 + 5 lies below it, and it may be seen through
    EXPECT_TRUE(wall->Draw(*batcher_, 40, 50, 2));
    ASSERT_EQ(Sprites().size(), 1u);
    // The third part is 2 instead of 1: that marks a static drawn see-through.
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{4, 2, 2}));
    ASSERT_EQ(services.lights.size(), 1u);
    // Again half a tile from the anchor: 40 + 22 = 62.
    EXPECT_EQ(services.lights[0].x, 62);

    Clear();
    // At this height the wall no longer covers the player, so the third part returns to 1.
    wall->Z = -20; // far below the player
    wall->InChunkMesh = true;
    profile().HighlightGameObjects = true;
    SelectedObject::Of(*world).MouseOverObject = wall.get();
    wall->Draw(*batcher_, 40, 50, 2);
    EXPECT_EQ(HueOf(Sprites()[0]), (V3{19, 1, 1}));
    EXPECT_EQ(services.lights.size(), 1u); // baked into the chunk mesh: its light is the mesh's

    // Hit test: the offsets the drawing stored, skipped while hidden foliage or selected.
    textures.artMasks[Thing] = {8, 36, 1, 1};
    wall->ScreenPosition = {40, 50};
    // The picture's corner is at (40 - 8, 50 - 36) = (32, 14), so the pointer is on pixel (8, 36),
    // the one opaque pixel of the mask.
    Aim(*world, {40, 50});
    EXPECT_FALSE(wall->CheckMouseSelection());
    SelectedObject::Of(*world).MouseOverObject = nullptr;
    EXPECT_TRUE(wall->CheckMouseSelection());
    // The pointer still hits the pixel, but a static whose foliage index equals the current pass
    // is skipped.
    wall->FoliageIndex = 4;
    services.foliagePass = 4;
    EXPECT_FALSE(wall->CheckMouseSelection());
}

TEST_F(WorldDrawingTest, MultiPiecesFollowTheirDesignerStates) {
    auto piece = Multi::Create(*world, Thing);
    piece->X = 101;
    piece->Y = 100;
    piece->Z = -30;
    piece->Hue = 5;
    // x 2.7 is cut to 2, and y and z add up to 2. The expected corner is (40 + 2 - 8, 50 + 2 - 36)
    // = (34, 16).
    piece->Offset = {2.7f, 1, 1};
    struct Case {
        std::uint32_t state;
        bool preview, drawn, selectable;
        V3 hue;
        float depth;
    };
    // A misplaced piece gets hue 42 in place of its own. A transparent one has alpha 192 / 255 and
    // lies 0.01 further back, so it sorts behind a solid piece at the same depth. Both kinds of
    // preview are drawn but cannot be picked, and the house preview has half alpha as well.
    const Case cases[] = {
        {0, false, true, true, {4, 2, 1}, 2.5f},
        {CHMOF_IGNORE_IN_RENDER, false, false, false, {}, 0},
        {CHMOF_INCORRECT_PLACE, false, true, true, {42, 2, 1}, 2.5f},
        {CHMOF_TRANSPARENT, false, true, true, {4, 2, 192.0f / 255}, 2.49f},
        {CHMOF_PREVIEW, false, true, false, {4, 2, 1}, 2.5f},
        {0, true, true, false, {4, 2, 0.5f}, 2.5f},
    };
    textures.artMasks[Thing] = {0, 0, 60, 80};
    piece->ScreenPosition = {40, 50};
    Aim(*world, {40, 50});
    for (const Case& c : cases) {
        Clear();
        piece->State = c.state;
        piece->IsHousePreview = c.preview;
        piece->AlphaHue = 255;
        EXPECT_EQ(piece->Draw(*batcher_, 40, 50, 2), c.drawn) << c.state;
        // Runs after the draw, which has stored the art offsets that the hit test needs.
        EXPECT_EQ(piece->CheckMouseSelection(), c.selectable) << c.state;
        // An undrawn piece has no sprite to index, and the hue and depth in its row are mere
        // fillers.
        if (!c.drawn) {
            EXPECT_TRUE(Sprites().empty());
            continue;
        }
        ASSERT_EQ(Sprites().size(), 1u);
        EXPECT_EQ(Corner(Sprites()[0]), (V3{34, 16, c.depth})) << c.state;
        EXPECT_NEAR(HueOf(Sprites()[0]).z, c.hue.z, 1e-6) << c.state;
        EXPECT_EQ(HueOf(Sprites()[0]).x, c.hue.x) << c.state;
    }
}

TEST_F(WorldDrawingTest, StaticShadowsAndWetWaterFollowTheProfileAndTheTile) {
    struct Case {
        std::uint16_t graphic;
        TileFlag flags;
        bool shadows, water;
        std::size_t shadowsCast, sprites;
    };
    // 4945 and 4960 cast shadows but 4946 between them does not, and 6012 casts where 6013 does
    // not. Foliage casts by its flag. Wet tiles cast nothing even with shadows on, and get their
    // second sprite just while the water effect is on.
    const Case cases[] = {
        {4945, TileFlag::None, true, false, 1, 1},     {4960, TileFlag::None, true, false, 1, 1},
        {6012, TileFlag::None, true, false, 1, 1},     {6013, TileFlag::None, true, false, 0, 1},
        {4946, TileFlag::None, true, false, 0, 1},     {4945, TileFlag::None, false, false, 0, 1},
        {Thing, TileFlag::Foliage, true, false, 1, 1}, {Thing, TileFlag::Wet, true, true, 0, 2},
        {Thing, TileFlag::Wet, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        Clear();
        // Recorded shadows are not part of the batcher's queue, so Clear leaves them and they are
        // emptied here.
        services.shadows.clear();
        Art(Base + c.graphic, 44, 44);
        GlobalStateGuard::Tile(c.graphic).Flags = c.flags;
        // Both settings are written for each case, since the profile keeps them from one case to
        // the next.
        profile().ShadowsEnabled = c.shadows;
        profile().AnimatedWaterEffect = c.water;
        auto piece = Static::Create(*world, c.graphic, 0, 0);
        piece->Draw(*batcher_, 40, 50, 2);
        EXPECT_EQ(services.shadows.size(), c.shadowsCast) << c.graphic;
        EXPECT_EQ(Sprites().size(), c.sprites) << c.graphic;
    }
}
