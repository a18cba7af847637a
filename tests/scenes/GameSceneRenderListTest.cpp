// The world render list on a 4 x 4 chunk map: screen positions and culling, fading and the roof limit, the
// frame-only object height, the circle of transparency, selection by depth, foliage stamps, mesh hues and
// the cave ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "ChunkFixture.h"
#include "config/FrameClock.h"
#include "game/ChunkMesh.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/SelectedObject.h"
#include "render/BatcherFixture.h"
#include "scenes/GameScene.h"
#include "scenes/IWorldCollectors.h"
#include "scenes/NullGameSceneHost.h"

using namespace ChunkTest;

namespace {

constexpr std::uint16_t Roof = 0x101;
constexpr std::uint16_t Tree = 3397;
// Half the side is 220, which is ten steps of 22 pixels; the expected positions below are worked
// out from that half.
constexpr std::int32_t ViewSide = 440;

// Makes the hit test a switch that ignores graphic and position. With it on, every object counts
// as under the mouse, so only depth and selectability decide the pick.
class PickTextures final : public TableTextures {
public:
    bool pick = false;
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return pick; }
};

// Gives every graphic the same opaque bounds, so a test can make all sprites overlap the player
// with one assignment.
class SceneServices final : public Services {
public:
    Platform::Rectangle bounds;
    Platform::Rectangle ArtOpaqueBounds(std::uint16_t) const override { return bounds; }
};

// Stands in for the world collectors to record what the cave search is given. The two output spans
// are left untouched, and the probe is called once at the origin to show that it reads the real
// ground.
class RecordingCollectors final : public IWorldCollectors {
public:
    std::int32_t fills = 0;
    std::int32_t originX = -1;
    std::int32_t originY = -1;
    std::int32_t z = 0;
    void FillCaveRoof(const HeightProbe& probe, std::int32_t ox, std::int32_t oy, std::int32_t height,
                      std::span<std::uint8_t>, std::span<std::int32_t>) override {
        ++fills;
        originX = ox;
        originY = oy;
        z = height;
        probed = probe(ox, oy);
    }
    std::int32_t probed = 0;
};

class RenderListTest : public BatcherFixture {
protected:
    // Art for statics is looked up at the graphic plus 0x4000, while land uses the graphic itself.
    // The clock starts at a fixed 1000 so that fade steps depend on Frame alone.
    void SetUp() override {
        BatcherFixture::SetUp();
        tables = std::make_unique<GlobalTables>();
        ProfileManager::Current = std::make_shared<Profile>();
        atlas = Texture(64, 128, std::vector<Platform::Color>(64 * 128, Platform::Color(255, 255, 255, 255)));
        textures.art[Grass] = {atlas.get(), {0, 0, 44, 44}};
        for (std::uint16_t g : {Wall, Roof, std::uint16_t(Tree)})
            textures.art[g + 0x4000] = {atlas.get(), {0, 0, 44, 80}};
        TileDataLoader::StaticData[Roof].Flags = TileFlag::Roof;
        FrameClock::Now = 1000;
    }
    // Every block's land at landZ, or at the block's own height from `heights`.
    void Open(std::int8_t landZ = 0, std::function<std::int8_t(std::size_t)> heights = {}) {
        TestSupport::ChunkMapFolder::Options options;
        // Four blocks a side, eight tiles each, make a map of 32 x 32 tiles, so a coordinate such
        // as 40 lies outside it.
        options.blocks = 4;
        // Captures by value because the options are moved into the folder, so the function must
        // not refer to Open's parameters after Open returns.
        options.land = [landZ, heights](std::size_t block) {
            return MW::LandBlock(Grass, heights ? heights(block) : landZ);
        };
        folder = std::make_unique<TestSupport::ChunkMapFolder>("scenes-render-list", std::move(options));
        // The maps and textures must be in the services before the world is built on them and the
        // map index is set.
        services.maps = &folder->Maps();
        services.textures = &textures;
        w = std::make_unique<World>(services, sent.Client());
        w->set_MapIndex(0);
        w->CreatePlayer(1);
        w->Player->X = 16;
        w->Player->Y = 16;
        w->Player->AddToTile(16, 16);
        scene = std::make_unique<GameScene>(*w, host, hold);
        scene->Camera.Bounds = {0, 0, ViewSide, ViewSide};
        SelectedObject::Of(*w).MouseOverObject = nullptr;
    }
    // The order matters. Collectors are local to a test body that has already ended, so their
    // pointer is cleared first. Objects then leave their tiles while the map still exists, and are
    // freed after the world. The map folder goes after the world that reads from it.
    void TearDown() override {
        IWorldCollectors::set_Current(nullptr);
        SelectedObject::Of(*w).MouseOverObject = nullptr;
        scene.reset();
        for (auto& o : objects)
            o->RemoveFromTile();
        if (w) {
            w->Map->Destroy();
            w.reset();
        }
        objects.clear();
        folder.reset();
        tables.reset();
        atlas.reset();
        BatcherFixture::TearDown();
    }
    // Places an object and takes ownership of it. Growing the vector moves the pointers and not
    // the objects, so the returned reference stays good until TearDown.
    template <class T>
    T& Put(std::unique_ptr<T> object, std::int32_t x, std::int32_t y, std::int8_t z) {
        T& ref = *object;
        ref.X = std::uint16_t(x);
        ref.Y = std::uint16_t(y);
        ref.Z = z;
        ref.PriorityZ = z;
        ref.AddToTile(x, y);
        objects.push_back(std::move(object));
        return ref;
    }
    Static& PutStatic(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int8_t z) {
        return Put(Static::Create(*w, graphic, 0, 0), x, y, z);
    }
    // Takes the first object of the tile as its land. The low three bits give the cell inside the
    // chunk: (20, 18) is cell (4, 2).
    GameObject& LandAt(std::int32_t x, std::int32_t y) {
        return *w->Map->PeekChunk(x, y)->GetHeadObject(x & 7, y & 7);
    }
    // Land and statics are kept in separate layers, and an object's MeshIndex means something only
    // in its own, so callers must pass the matching flag.
    MeshLayer& Layer(std::int32_t x, std::int32_t y, bool land) {
        ChunkMesh& mesh = *w->Map->PeekChunk(x, y)->Mesh;
        return land ? mesh.LandLayer : mesh.StaticsLayer;
    }
    // Moves the clock on before filling, because a fill at an unchanged time makes no fade step.
    // One call therefore moves a fading object by one step of 25.
    void Frame() {
        FrameClock::Now += 30;
        scene->WorldList().FillGameObjectList();
    }
    static bool Has(const std::vector<GameObject*>& list, const GameObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    }

    std::unique_ptr<GlobalTables> tables;
    PickTextures textures;
    std::unique_ptr<Platform::Texture2D> atlas;
    SceneServices services;
    TestSupport::SendCapture sent;
    std::unique_ptr<TestSupport::ChunkMapFolder> folder;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::unique_ptr<World> w;
    NullGameSceneHost host;
    ItemHold hold;
    std::unique_ptr<GameScene> scene;
};

} // namespace

// This test uses no fixture, so it puts the previous profile back at the end.
TEST(RenderListRules, AlphaStepsAndObjectHeightsFollowTheirTables) {
    const auto saved = ProfileManager::Current;
    ProfileManager::Current = std::make_shared<Profile>();
    struct AlphaCase {
        bool fading;
        std::uint8_t from, target, to;
        bool moved;
    };
    // A step is 25 and stops at the target: 240 goes to 255, and 10 goes to 0. With fading off the
    // value jumps, and the result is then false for target 0 even though alpha changed from 200.
    for (const AlphaCase& c : {AlphaCase{true, 0, 255, 25, true}, AlphaCase{true, 240, 255, 255, true},
                               AlphaCase{true, 10, 0, 0, true}, AlphaCase{true, 178, 178, 178, false},
                               AlphaCase{false, 0, 76, 76, true}, AlphaCase{false, 200, 0, 0, false}}) {
        ProfileManager::Current->UseObjectsFading = c.fading;
        std::uint8_t alpha = c.from;
        EXPECT_EQ(GameSceneRenderList::CalculateAlpha(alpha, c.target), c.moved)
            << int(c.from) << " " << int(c.target);
        EXPECT_EQ(alpha, c.to);
    }
    struct HeightCase {
        std::uint8_t height;
        TileFlag flags;
        std::int32_t result;
    };
    // A height of 255 adds nothing. A height of 0 counts as 10, giving 17, unless the tile is a
    // surface or background. A bridge counts half, rounded down: 9 gives 4, so 7 becomes 11.
    for (const HeightCase& c : {HeightCase{255, TileFlag::None, 7}, HeightCase{0, TileFlag::None, 17},
                                HeightCase{0, TileFlag::Surface, 7}, HeightCase{0, TileFlag::Background, 7},
                                HeightCase{9, TileFlag::Bridge, 11}, HeightCase{20, TileFlag::None, 27}}) {
        StaticTiles data;
        data.Height = c.height;
        data.Flags = c.flags;
        EXPECT_EQ(GameSceneRenderList::CalculateObjectHeight(7, data), c.result) << int(c.height);
    }
    ProfileManager::Current = saved;
}

TEST_F(RenderListTest, ScreenPositionsFollowTheViewAndCulledTilesStayHidden) {
    Open();
    Frame();
    EXPECT_EQ(scene->FrameChunks.size(), 16u);
    // The player stands at (16, 16), so the row sum is 32 and the offset is 704 - 220 = 484.
    EXPECT_EQ(scene->ViewOffsetY, 32 * 22 - ViewSide / 2);
    // Tile (20, 18) lies 2 columns right and 38 rows down from the player.
    GameObject& near = LandAt(20, 18);
    // Columns are x - y and rows x + y, 22 pixels each, with another 22 taken off to reach the
    // sprite's corner. This gives 44 + 220 - 22 = 242 across and 836 - 704 + 220 - 22 = 330 down.
    EXPECT_EQ(near.ScreenPosition.X, 2 * 22 + ViewSide / 2 - 22);
    EXPECT_EQ(near.ScreenPosition.Y, 38 * 22 - 32 * 22 + ViewSide / 2 - 22);
    EXPECT_TRUE(Layer(20, 18, true).IsVisible(near.MeshIndex));
    EXPECT_EQ(near.AlphaHue, 255);
    // (27, 5) is 22 columns right: beyond the cull rectangle.
    GameObject& far = LandAt(27, 5);
    // The tile is on the player's own row, so only its horizontal position can cull it: 484 + 220
    // - 22 = 682, well past the view's 440.
    EXPECT_FALSE(Layer(27, 5, true).IsVisible(far.MeshIndex));
    // The fill clears the request to recompute positions once it has served it.
    EXPECT_FALSE(scene->WorldList().UpdateDrawPosition);
}

TEST_F(RenderListTest, ObjectsAtTheRoofHeightFadeOutAndOneLevelBelowStays) {
    Open();
    // The wall right above the player sets the limit to its own height, 20. The two walls further
    // off then test either side of it.
    PutStatic(Wall, 16, 16, 20);
    Static& at = PutStatic(Wall, 18, 20, 20);
    Static& below = PutStatic(Wall, 19, 20, 19);
    // Starts opaque so that a fade out can be seen as 255 - 25 = 230. The other wall keeps its
    // initial 0 and fades in to 25.
    at.AlphaHue = 255;
    Frame();
    EXPECT_EQ(scene->MaxGroundZ, 20);
    EXPECT_TRUE(scene->NoDrawRoofs);
    ASSERT_TRUE(at.InChunkMesh);
    EXPECT_EQ(at.AlphaHue, 230);
    EXPECT_TRUE(Has(scene->RenderList.Transparent, &at));
    // While it fades, the wall is drawn from the transparent list, so its quad in the mesh must be
    // hidden or it would be drawn twice.
    EXPECT_FALSE(Layer(18, 20, false).IsVisible(at.MeshIndex));
    EXPECT_TRUE(Layer(19, 20, false).IsVisible(below.MeshIndex));
    EXPECT_EQ(below.AlphaHue, 25);

    // Between steps nothing moves; with fading off, alphas jump at once.
    scene->WorldList().FillGameObjectList();
    // The clock did not advance before this second fill, so alpha stays where the first step left
    // it.
    EXPECT_EQ(at.AlphaHue, 230);
    ProfileManager::Current->UseObjectsFading = false;
    Frame();
    EXPECT_EQ(at.AlphaHue, 0);
    EXPECT_EQ(below.AlphaHue, 255);
    // At alpha 0 there is nothing left to draw, so the wall is not queued either.
    EXPECT_FALSE(Has(scene->RenderList.Transparent, &at));
}

TEST_F(RenderListTest, AnItemsHeightCountsForTheFrameOnly) {
    Open();
    // One item has the height that counts as nothing and the other a real 30, so both paths of the
    // height rule run.
    TileDataLoader::StaticData[0x200].Height = 255;
    TileDataLoader::StaticData[0x201].Height = 30;
    textures.art[0x200 + 0x4000] = textures.art[0x201 + 0x4000] = {atlas.get(), {0, 0, 44, 44}};
    auto make = [&](std::uint32_t serial, std::uint16_t graphic) {
        auto item = std::make_unique<Item>(*w, serial);
        item->Graphic = graphic;
        return item;
    };
    Item& unknown = Put(make(0x40000001, 0x200), 17, 17, 5);
    Item& tall = Put(make(0x40000002, 0x201), 17, 17, 6);
    const std::int16_t unknownZ = unknown.PriorityZ;
    const std::int16_t tallZ = tall.PriorityZ;
    // Several frames are run because a height left in PriorityZ would add up, and a changed
    // PriorityZ would upset the drawing order.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(unknown.PriorityZ, unknownZ);
    EXPECT_EQ(tall.PriorityZ, tallZ);
    // A new item may still be fading in, so either list is accepted; what matters is that it is
    // drawn.
    EXPECT_TRUE(Has(scene->RenderList.Statics, &unknown) || Has(scene->RenderList.Transparent, &unknown));
    EXPECT_TRUE(Has(scene->RenderList.Statics, &tall) || Has(scene->RenderList.Transparent, &tall));
}

TEST_F(RenderListTest, GradientCircleClearsItsCentreAndKeepsItsRim) {
    Open();
    ProfileManager::Current->UseCircleOfTransparency = true;
    ProfileManager::Current->CircleOfTransparencyType = 1;
    ProfileManager::Current->CircleOfTransparencyRadius = 100;
    // Tall enough that the player's height puts it inside the circle.
    TileDataLoader::StaticData[Wall].Height = 10;
    // One tile down-right of the player is drawn 44 pixels lower: the circle's centre.
    Static& centre = PutStatic(Wall, 17, 17, 0);
    Static& rim = PutStatic(Wall, 20, 20, 0);
    Frame();
    Frame();
    // The squared radius is stored, 100 * 100, so that distances can be compared without a square
    // root.
    EXPECT_EQ(scene->WorldList().CircleRadiusSq, 10000.0f);
    EXPECT_EQ(centre.AlphaHue, 0);
    EXPECT_FALSE(Has(scene->RenderList.Transparent, &centre));
    // Fading in by steps would have reached only 50 after two frames, so 255 shows that the circle
    // sets alpha directly. The rim is opaque yet still queued as transparent, while the fully
    // cleared centre is not queued at all.
    EXPECT_EQ(rim.AlphaHue, 255);
    EXPECT_TRUE(Has(scene->RenderList.Transparent, &rim));
}

TEST_F(RenderListTest, TheDeeperObjectUnderTheMouseWinsAndEqualDepthGoesToTheLater) {
    Open();
    textures.pick = true;
    textures.art[0x300 + 0x4000] = {atlas.get(), {0, 0, 44, 44}};
    auto make = [&](std::uint32_t serial) {
        auto item = std::make_unique<Item>(*w, serial);
        item->Graphic = 0x300;
        item->AlphaHue = 255;
        return item;
    };
    Item& a = Put(make(0x40000010), 18, 18, 0);
    Item& b = Put(make(0x40000011), 18, 18, 0);
    Item& low = Put(make(0x40000012), 17, 18, 0);
    // Objects are pushed by hand and no frame is run, so the lists hold just what this test puts
    // in. The two items share a tile and a height, and the second push takes the pick.
    scene->WorldList().PushToRenderQueue(&a, false, true);
    scene->WorldList().PushToRenderQueue(&b, false, true);
    EXPECT_EQ(SelectedObject::Of(*w).MouseOverObject, &b);
    scene->WorldList().PushToRenderQueue(&low, false, true);
    // This item is pushed last but stands one tile further back, so being later is not enough to
    // win.
    EXPECT_EQ(SelectedObject::Of(*w).MouseOverObject, &b);
    EXPECT_EQ(scene->RenderList.Statics.size(), 3u);
    // Not selectable: queued, not picked.
    SelectedObject::Of(*w).MouseOverObject = nullptr;
    // The second argument selects the transparent list and the third allows picking. The two are
    // independent: the object is queued although the mouse ignores it.
    scene->WorldList().PushToRenderQueue(&a, true, false);
    EXPECT_EQ(SelectedObject::Of(*w).MouseOverObject, nullptr);
    EXPECT_TRUE(Has(scene->RenderList.Transparent, &a));
}

TEST_F(RenderListTest, FoliageInFrontOfThePlayerStampsItsWholeTree) {
    Open();
    for (std::uint16_t g = 3397; g <= 3404; ++g)
        TileDataLoader::StaticData[g].Flags = TileFlag::Foliage;
    // Bounds this large make the foliage overlap the player's frame wherever it is drawn, which
    // leaves the position in front or behind as the deciding factor.
    services.bounds = {0, 0, 2000, 2000};
    w->Player->FrameBounds = {0, 0, 40, 60};
    std::vector<Static*> parts;
    // The part hit is the third; the union runs up-right from the first.
    for (std::int32_t i = 0; i < 8; ++i)
        parts.push_back(&PutStatic(std::uint16_t(Tree + i), 16 + i, 20 - i, 0));
    // Its row sum is 28 against the player's 32, so it lies behind and must not be stamped despite
    // the overlap.
    Static& behind = PutStatic(Tree, 14, 14, 0);
    parts[2]->AlphaHue = 255;
    scene->WorldList().FoliageIndex = 98;
    Frame();
    EXPECT_EQ(scene->WorldList().FoliageIndex, 99);
    Frame();
    // The frame counter goes from 99 back to 1 and skips 0, because 0 is what unstamped foliage
    // holds; at 0, a tree that was never hit would look stamped.
    EXPECT_EQ(scene->WorldList().FoliageIndex, 1);
    for (Static* part : parts)
        EXPECT_EQ(part->FoliageIndex, 1) << part->Graphic;
    EXPECT_EQ(behind.FoliageIndex, 0);
    // Two frames of fading take the part from 255 through 230 to 205.
    EXPECT_EQ(parts[2]->AlphaHue, 205);
    // The eight parts and the tree behind the player are all collected, including the one that is
    // not stamped.
    EXPECT_GE(scene->WorldList().FoliageCount, 9);
}

TEST_F(RenderListTest, MeshQuadsTakeTheirHueByTheRule) {
    Open();
    TileDataLoader::StaticData[0x120].Flags = TileFlag::PartialHue;
    textures.art[0x120 + 0x4000] = {atlas.get(), {0, 0, 44, 44}};
    Static& partial = Put(Static::Create(*w, 0x120, 0x21, 0), 17, 16, 0);
    Static& plain = Put(Static::Create(*w, Wall, 0x21, 0), 18, 16, 0);
    auto hueOf = [&](const Static& s) {
        // Reads the first vertex of the object's quad. The mesh takes its hues during a fill, so
        // this is meaningful only after a Frame.
        return Layer(s.X, s.Y, false).Quads()[std::size_t(s.MeshIndex)].vertices[0].hue;
    };
    Frame();
    // The hue in the quad is one lower than the object's, 0x21 becoming 0x20. The second value is
    // the mode: 2 for a partial hue, 1 for a full one and 0 for none.
    EXPECT_EQ(hueOf(partial).x, 0x20);
    EXPECT_EQ(hueOf(partial).y, 2);
    EXPECT_EQ(hueOf(plain).y, 1);
    GameObject& land = LandAt(16, 17);
    EXPECT_EQ(Layer(16, 17, true).Quads()[std::size_t(land.MeshIndex)].vertices[0].hue.y, 0);

    ProfileManager::Current->NoColorObjectsOutOfRange = true;
    w->ViewRange = 1;
    Frame();
    // One tile away already counts as out of range at a view range of 1. The range hue then
    // replaces the object's own, and the mode becomes 1 even though the tile is flagged partial.
    EXPECT_EQ(hueOf(partial).x, 906);
    EXPECT_EQ(hueOf(partial).y, 1);
}

TEST_F(RenderListTest, ACaveCeilingLimitsDrawingToJustAboveThePlayer) {
    RecordingCollectors collectors;
    IWorldCollectors::set_Current(&collectors);
    // All land is at 20 while the player's height is left alone, so the ground itself is the
    // ceiling.
    Open(20);
    Static& high = PutStatic(Wall, 17, 17, 17);
    high.AlphaHue = 255;
    Frame();
    EXPECT_TRUE(scene->WorldList().CaveRoof);
    // Both limits come out at 16, so the wall at 17 is above them and starts to fade, while the
    // probe still reports the real ground at 20.
    EXPECT_EQ(scene->MaxZ, 16);
    EXPECT_EQ(scene->MaxGroundZ, 16);
    EXPECT_EQ(collectors.fills, 1);
    EXPECT_EQ(collectors.originX, 16);
    EXPECT_EQ(collectors.z, 16);
    EXPECT_EQ(collectors.probed, 20);
    EXPECT_EQ(high.AlphaHue, 230);
    // Unmoved, the limits are not computed again.
    Frame();
    EXPECT_EQ(collectors.fills, 1);

    constexpr std::int32_t unknown = std::numeric_limits<std::int32_t>::min();
    // Tiles outside the map give the lowest integer, which cannot be mistaken for a height, as -1
    // or 0 could. Here x = -1 is before the first tile and x = 40 is past the last, 31.
    EXPECT_EQ(scene->WorldList().GroundAt(-1, 3), unknown);
    EXPECT_EQ(scene->WorldList().GroundAt(16, 16), 20);
    EXPECT_EQ(scene->WorldList().GroundAt(40, 3), unknown);
}

TEST_F(RenderListTest, HighLandCutOffFromThePlayersCaveStaysDrawn) {
    // The player's block and the corner block are high ground; a low ring lies between them.
    Open(0, [](std::size_t block) { return std::int8_t(block == 0 || block == 2 * 4 + 2 ? 20 : 0); });
    // Block 10 covers tiles 16 to 23 on both axes and holds the player; block 0 covers 0 to 7. The
    // blocks between them are at height 0, so the two high areas do not touch.
    Frame();
    ASSERT_TRUE(scene->WorldList().CaveRoof);
    for (int i = 0; i < 3; ++i)
        Frame();
    // The ceiling test is by connection and not by height alone: both tiles are at 20, but only
    // the one joined to the player's block loses alpha.
    EXPECT_LT(LandAt(17, 17).AlphaHue, 255) << "the cave's own ceiling fades out";
    EXPECT_EQ(LandAt(3, 3).AlphaHue, 255) << "high land outside the cave is not its ceiling";
}
