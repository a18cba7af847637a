// Chunk meshes and render lists: what is meshed, texture runs, hue vectors, quad positions, the
// classification, the world order with the effects' passes, the depth rule and the mesh draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ChunkFixture.h"
#include "game/ChunkMesh.h"
#include "game/IWorldPasses.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/RenderLists.h"
#include "game/effects/FixedEffect.h"
#include "game/managers/EffectManager.h"
#include "render/BatcherFixture.h"
#include "render/RenderedText.h"

using namespace ChunkTest;

namespace {

// A second static graphic whose art lies in another texture than the wall's, so that it starts a
// texture run of its own.
constexpr std::uint16_t Other = 0x101;
// A land id that SetUp flags as wet.
constexpr std::uint16_t Water = 5;

// A block of grass with one water tile at (0, 0) and two walls.
TestSupport::ChunkMapFolder::Options MeshMap() {
    TestSupport::ChunkMapFolder::Options options;
    // The block number is ignored, so every block of the map has its own water tile in its first
    // cell.
    options.land = [](std::size_t) {
        std::array<MW::Cell, 64> cells{};
        for (auto& cell : cells)
            cell = {Grass, 0};
        cells[0] = {Water, 0};
        return MW::LandBlock(cells);
    };
    // Block 0 gets walls at (1, 1) with z 0 and at (2, 1) with z 4; the position test works its
    // numbers from the second.
    options.statics = {{0, {{Wall, 1, 1, 0, 0}, {Wall, 2, 1, 4, 0}}}};
    return options;
}

// Records each draw in a shared log.
class Recorded final : public GameObject {
public:
    // Keeps a reference to the log, which must outlive the object.
    Recorded(World& world, std::vector<std::string>& log, std::string name)
        : GameObject(world), log_(log), name_(std::move(name)) {}
    float depth = 0;
    // Returning true makes the object count as drawn in the total of DrawRenderLists.
    bool Draw(EldmoorBatcher2D&, std::int32_t, std::int32_t, float d) override {
        depth = d;
        log_.push_back(name_);
        return true;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Shares its log with the Recorded objects, so one list shows how passes and objects interleave.
// The passes return nothing and add nothing to the drawn count.
class RecordingPasses final : public IWorldPasses {
public:
    explicit RecordingPasses(std::vector<std::string>& log) : log_(log) {}
    void DrawCliffs(EldmoorBatcher2D&) override { log_.push_back("cliffs"); }
    void DrawShadows(EldmoorBatcher2D&) override { log_.push_back("shadows"); }
    void DrawTrees(EldmoorBatcher2D&) override { log_.push_back("trees"); }
    void DrawWater(EldmoorBatcher2D&) override { log_.push_back("water"); }
    void DrawGround(EldmoorBatcher2D&) override { log_.push_back("ground"); }

private:
    std::vector<std::string>& log_;
};

// Gives each test blank tile tables, a new profile and the chunk at (0, 0). Tests arrange art,
// hues and objects first and then call Build, since the mesh takes them in at that moment.
class ChunkMeshTest : public BatcherFixture {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, because the textures and meshes made in
        // between use its device.
        BatcherFixture::SetUp();
        // Must come before the profile and tile data below are changed, or the changed values
        // would be the ones restored.
        tables = std::make_unique<GlobalTables>();
        ProfileManager::Current = std::make_shared<Profile>();
        TileDataLoader::LandData[Water].Flags = TileFlag::Wet;
        // Two textures let the tests tell runs apart: land and Other share the first, while the
        // walls use the second.
        atlas = Texture(64, 128, std::vector<Platform::Color>(64 * 128, Platform::Color(255, 255, 255, 255)));
        second = Texture(64, 128, std::vector<Platform::Color>(64 * 128, Platform::Color(255, 0, 0, 255)));
        textures.art[Grass] = {atlas.get(), {0, 0, 44, 44}};
        textures.art[Water] = {atlas.get(), {0, 44, 44, 44}};
        // The rectangle starts away from the texture's corner, so a mesh that ignored the source
        // offset would fail the texture coordinate check.
        textures.art[Wall + 0x4000] = {second.get(), {4, 8, 44, 80}};
        textures.art[Other + 0x4000] = {atlas.get(), {0, 0, 20, 30}};
        w = std::make_unique<ChunkWorld>("scenes-chunk-mesh", MeshMap());
        w->services.textures = &textures;
        chunk = w->map().GetChunk2(0, 0, true);
    }
    void TearDown() override {
        // The world goes first: its map is destroyed before GlobalTables restores the tables and
        // empties the chunk pool.
        w.reset();
        tables.reset();
        atlas.reset();
        second.reset();
        BatcherFixture::TearDown();
    }
    // Can be called again after a change; quads and mesh indices are then to be read anew.
    void Build() { chunk->Mesh->Build(*chunk, *w->world, &Device()); }
    // Index 0 is the land on these tiles and a wall follows at 1. A missing object throws from
    // at() instead of reading past the end.
    GameObject* At(std::int32_t x, std::int32_t y, std::size_t i) { return w->Cell(x, y).at(i); }

    std::unique_ptr<GlobalTables> tables;
    TableTextures textures;
    std::unique_ptr<Platform::Texture2D> atlas;
    std::unique_ptr<Platform::Texture2D> second;
    std::unique_ptr<ChunkWorld> w;
    // Points into the map, so it is valid until the world is reset.
    Chunk* chunk = nullptr;
};

} // namespace

TEST_F(ChunkMeshTest, StaticsOfOneTextureFormOneRunAndLandItsOwn) {
    Build();
    ChunkMesh& mesh = *chunk->Mesh;
    EXPECT_FALSE(mesh.IsDirty);
    // All 8 x 8 tiles are meshed. Grass and water use different rectangles of one texture, so they
    // still make a single bucket.
    EXPECT_EQ(mesh.LandLayer.QuadCount(), 64);
    EXPECT_EQ(mesh.LandBuckets.TextureCount, 1);
    EXPECT_EQ(mesh.StaticBuckets.TextureCount, 1);
    EXPECT_EQ(mesh.StaticsLayer.QuadCount(), 2);
    EXPECT_EQ(At(1, 1, 1)->MeshIndex, 0);
    EXPECT_EQ(At(2, 1, 1)->MeshIndex, 1);
    EXPECT_TRUE(At(1, 1, 1)->InChunkMesh);
    for (const Platform::Texture2D* t : mesh.StaticsLayer.Textures())
        EXPECT_EQ(t, second.get());
    EXPECT_NE(mesh.StaticsLayer.VertexBuffer(), nullptr);
}

TEST_F(ChunkMeshTest, TexturesFormContiguousRunsInWalkOrder) {
    auto a = Static::Create(*w->world, Other, 0, 0);
    a->AddToTile(0, 3);
    Build();
    // Walk order is column by column: (0, 3) comes before (1, 1) and (2, 1).
    EXPECT_EQ(chunk->Mesh->StaticBuckets.TextureCount, 2);
    // The first texture met gets the first run: the atlas run holds index 0, and the walls' run
    // follows with 1 and 2.
    EXPECT_EQ(a->MeshIndex, 0);
    EXPECT_EQ(At(1, 1, 1)->MeshIndex, 1);
    EXPECT_EQ(At(2, 1, 1)->MeshIndex, 2);
    // The test owns this object, so it must leave the tile's list before it is freed.
    a->RemoveFromTile();
}

TEST_F(ChunkMeshTest, ExcludedStaticsMissingArtAndHouseStatesStayOutOfTheMesh) {
    TileDataLoader::StaticData[0x110].Flags = TileFlag::Foliage;
    TileDataLoader::StaticData[0x111].Flags = TileFlag::Animation;
    StaticFilters::Marks[0x112] = StaticFilters::Tree;
    std::vector<std::unique_ptr<GameObject>> kept;
    // The first three are kept out by the flags and the mark set above; the last two get neither
    // here and are excluded by graphic number. All five are given art, so missing art cannot be
    // the reason.
    for (std::uint16_t g : {0x110, 0x111, 0x112, 4945, 6005}) {
        textures.art[g + 0x4000u] = {atlas.get(), {0, 0, 10, 10}};
        kept.push_back(Static::Create(*w->world, g, 0, 0));
    }
    // Its graphic has art and no excluding flag, so its state is what keeps it out.
    auto piece = Multi::Create(*w->world, Other);
    piece->State = CHMOF_FLOOR;
    kept.push_back(std::move(piece));
    for (auto& o : kept)
        o->AddToTile(5, 5);
    // Removes the art of 63 of the 64 land tiles, leaving one land quad.
    textures.art.erase(Grass);
    Build();
    for (auto& o : kept) {
        EXPECT_FALSE(o->InChunkMesh) << o->Graphic;
        EXPECT_EQ(o->MeshIndex, -1) << o->Graphic;
    }
    EXPECT_EQ(At(3, 3, 0)->MeshIndex, -1) << "grass has no art now";
    EXPECT_EQ(chunk->Mesh->LandLayer.QuadCount(), 1) << "only the water tile";
    for (auto& o : kept)
        o->RemoveFromTile();
}

TEST_F(ChunkMeshTest, AnimatedWaterKeepsWetLandOutUntilTheNextRebuild) {
    ProfileManager::Current->AnimatedWaterEffect = true;
    Build();
    EXPECT_EQ(At(0, 0, 0)->MeshIndex, -1);
    EXPECT_EQ(chunk->Mesh->LandLayer.QuadCount(), 63);
    ProfileManager::Current->AnimatedWaterEffect = false;
    // Changing the setting does not touch a built mesh: the count stays at 64 - 1 until Build runs
    // again.
    EXPECT_EQ(chunk->Mesh->LandLayer.QuadCount(), 63);
    Build();
    EXPECT_EQ(chunk->Mesh->LandLayer.QuadCount(), 64);
}

TEST_F(ChunkMeshTest, HueVectorsFollowTheHueBitsAndTheTileData) {
    TileDataLoader::StaticData[Wall].Flags = TileFlag::PartialHue;
    struct Case {
        std::uint16_t hue;
        float x, mode;
    };
    // A plain hue is stored less one, so 5 gives 4, and mode 2 comes from the partial hue flag.
    // The 0x8000 bit is dropped first, so 0x8005 gives the same. With 0x4000 set the value is kept
    // whole and the mode is 7. Hue 0 gives mode 0 despite the flag.
    for (const Case c : {Case{0x8005, 4, 2}, Case{0x4005, 0x4005, 7}, Case{0, 0, 0}, Case{5, 4, 2}}) {
        GameObject* wall = At(1, 1, 1);
        wall->Hue = c.hue;
        Build();
        const Platform::Vector3 hue =
            chunk->Mesh->StaticsLayer.Quads()[std::size_t(wall->MeshIndex)].vertices[0].hue;
        EXPECT_EQ(hue.x, c.x) << std::hex << c.hue;
        EXPECT_EQ(hue.y, c.mode) << std::hex << c.hue;
        EXPECT_EQ(hue.z, 1);
    }
    auto& land = static_cast<Land&>(*At(3, 3, 0));
    // Hue 3 is stored as 2. Stretched land uses modes five above flat land: 0 becomes 5 without a
    // hue, and 1 becomes 6 with one.
    for (auto [stretched, h, x, mode] :
         {std::tuple{false, 0, 0.f, 0.f}, {true, 0, 0.f, 5.f}, {false, 3, 2.f, 1.f}, {true, 3, 2.f, 6.f}}) {
        land.IsStretched = stretched;
        land.Hue = std::uint16_t(h);
        Build();
        const Platform::Vector3 hue =
            chunk->Mesh->LandLayer.Quads()[std::size_t(land.MeshIndex)].vertices[0].hue;
        EXPECT_EQ(hue.x, x);
        EXPECT_EQ(hue.y, mode);
    }
}

TEST_F(ChunkMeshTest, QuadsLieAtTheirWorldPositionsAndDepths) {
    Build();
    GameObject* wall = At(2, 1, 1); // tile (2, 1), z 4, art 44 x 80
    const SpriteQuad& quad = chunk->Mesh->StaticsLayer.Quads()[std::size_t(wall->MeshIndex)];
    // One step along x moves 22 pixels right and one along y 22 left, less half the tile's width:
    // 22 - 22 = 0.
    EXPECT_EQ(quad.vertices[0].position.x, float((2 - 1) * 22 - 0 - 22));
    // Each z unit lifts by 4 pixels, here 16, and art taller than a tile rises by the excess, 80 -
    // 44 = 36. That gives 66 - 16 - 36 - 22 = -8.
    EXPECT_EQ(quad.vertices[0].position.y, float((2 + 1) * 22 - 16 - 36 - 22));
    EXPECT_EQ(quad.vertices[3].position.x, quad.vertices[0].position.x + 44);
    // The whole part comes from x + y; the priority is shifted by 127 and adds hundredths.
    EXPECT_FLOAT_EQ(quad.vertices[0].position.z, 3 + float(wall->PriorityZ + 127) * 0.01f + 0.5f);
    EXPECT_FLOAT_EQ(quad.vertices[0].textureCoordinate.x, 4.0f / 64);

    auto& land = static_cast<Land&>(*At(3, 2, 0));
    const SpriteQuad& flat = chunk->Mesh->LandLayer.Quads()[std::size_t(land.MeshIndex)];
    EXPECT_EQ(flat.vertices[0].position.x, float((3 - 2) * 22 - 22));
    EXPECT_EQ(flat.vertices[0].position.y, float((3 + 2) * 22 - 22));

    // A stretched tile with a texture map: its diamond corners carry the corner offsets.
    TileDataLoader::LandData[Grass].TexID = 9;
    // Now the stretched tile is drawn from the texture map with the land's TexID instead of from
    // its art.
    textures.texmaps[9] = {second.get(), {0, 0, 64, 64}};
    land.IsStretched = true;
    // Pixel lifts of the corners: 8 for vertex 0, the top of the diamond, and 4 for vertex 1.
    land.YOffsets = {8, 4, 0, 0};
    Build();
    // Looked up again after the rebuild, because the earlier references belong to the previous
    // mesh.
    const SpriteQuad& raised = chunk->Mesh->LandLayer.Quads()[std::size_t(land.MeshIndex)];
    EXPECT_EQ(chunk->Mesh->LandLayer.Textures()[std::size_t(land.MeshIndex)], second.get());
    EXPECT_EQ(raised.vertices[0].position.x, float(22 - 22 + 22));
    // The top corner is at 110 - 22 - 8 = 80. The next corner lies 22 lower on flat ground, so
    // with its lift of 4 it is at 106.
    EXPECT_EQ(raised.vertices[0].position.y, float(5 * 22 - 22 - 8));
    EXPECT_EQ(raised.vertices[1].position.y, float(5 * 22 - 22 - 4 + 22));
    // Texture coordinates are inset by half a texel from the edge of the map's rectangle.
    EXPECT_FLOAT_EQ(raised.vertices[0].textureCoordinate.x, 0.5f / 64);
}

TEST_F(ChunkMeshTest, ObjectsGoToTheirListsByKind) {
    RenderLists lists;
    auto& flat = static_cast<Land&>(*At(3, 3, 0));
    auto& smooth = static_cast<Land&>(*At(4, 3, 0));
    smooth.IsStretched = true;
    auto piece = Multi::Create(*w->world, Other);
    Mobile& mobile = w->world->GetOrCreateMobile(0x60);
    Item& corpse = w->world->GetOrCreateItem(0x40000001);
    // This graphic makes an item a corpse, which is listed with the mobiles, while the other item
    // goes with the statics.
    corpse.Graphic = 0x2006;
    Item& item = w->world->GetOrCreateItem(0x40000002);
    item.Graphic = Other;
    FixedEffect effect(*w->world, *w->world->EffectManager, Other, 0, 1000, 1);
    // An object of the base class belongs to no kind, so none of the lists below contains it.
    GameObject plain(*w->world);
    for (GameObject* o : {static_cast<GameObject*>(&flat), static_cast<GameObject*>(&smooth), At(1, 1, 1),
                          static_cast<GameObject*>(piece.get()), static_cast<GameObject*>(&mobile),
                          static_cast<GameObject*>(&corpse), static_cast<GameObject*>(&item),
                          static_cast<GameObject*>(&effect), &plain})
        lists.Add(o, false);
    // The transparent flag outweighs the kind: this wall goes to Transparent and is missing from
    // Statics.
    lists.Add(At(2, 1, 1), true);
    EXPECT_EQ(lists.Land, (std::vector<GameObject*>{&flat}));
    EXPECT_EQ(lists.StretchedLand, (std::vector<GameObject*>{&smooth}));
    // Within a list, objects keep the order in which they were added.
    EXPECT_EQ(lists.Statics, (std::vector<GameObject*>{At(1, 1, 1), piece.get(), &item}));
    EXPECT_EQ(lists.Mobiles, (std::vector<GameObject*>{&mobile, &corpse}));
    EXPECT_EQ(lists.Effects, (std::vector<GameObject*>{&effect}));
    EXPECT_EQ(lists.Transparent, (std::vector<GameObject*>{At(2, 1, 1)}));
    lists.Clear();
    EXPECT_TRUE(lists.Statics.empty());
}

TEST_F(ChunkMeshTest, DepthFollowsTheDirectionOfAMovingObject) {
    GameObject o(*w->world);
    o.X = 10;
    o.Y = 10;
    o.PriorityZ = 5;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float ox, oy, oz;
        float expected;
    };
    // The share of priority 5: (5 + 127) * 0.01. The tile adds 10 + 10 = 20 before any shift for
    // movement.
    const float base = 1.32f;
    // The sign of the offset picks the shift: (0, 3) adds 2, (2, 0) adds 1 and (2, -1) adds none.
    // At (2, 2) the lift also counts, cut to whole units: 7.9 becomes 7, so the priority is 12 and
    // its share 1.39. In the other directions a lift of 9 changes nothing. A NaN offset gives a
    // finite depth, with a NaN lift counting as zero.
    for (const Case c : {Case{0, 0, 0, 20 + base}, Case{0, 3, 0, 22 + base}, Case{2, -1, 9, 20 + base},
                         Case{2, 0, 9, 21 + base}, Case{2, 2, 7.9f, 21 + 1.39f}, Case{-2, 2, -4, 21 + base},
                         Case{-2, 0, 9, 21 + base}, Case{nan, 2, 0, 20 + base}, Case{2, 2, nan, 21 + base}}) {
        o.Offset = {c.ox, c.oy, c.oz};
        EXPECT_FLOAT_EQ(RenderLists::GetDepth(o), c.expected) << c.ox << "," << c.oy << "," << c.oz;
    }
    // A huge lift saturates instead of wrapping round behind everything.
    o.Offset = {2, 2, 1e30f};
    EXPECT_GT(RenderLists::GetDepth(o), 1e6f);
}

TEST_F(ChunkMeshTest, TheWorldOrderRunsTheListsMeshesAndPassesAndCountsWhatDrew) {
    std::vector<std::string> log;
    RecordingPasses passes(log);
    Recorded land(*w->world, log, "land"), stretched(*w->world, log, "stretched"),
        fixed(*w->world, log, "static"), mobile(*w->world, log, "mobile"), high(*w->world, log, "high"),
        faded(*w->world, log, "transparent");
    // Above the height limit of 15 passed below, so the first run leaves it out.
    high.Z = 20;
    RenderLists lists;
    lists.set_Passes(&passes);
    lists.Land = {&land};
    lists.StretchedLand = {&stretched};
    lists.Statics = {&fixed, &high};
    lists.Mobiles = {&mobile};

    Build();
    chunk->Mesh->LandLayer.ClearVisible();
    // Ten land quads are made visible and the statics layer has none, so the mesh contributes
    // exactly 10 to the count.
    for (std::int32_t i = 0; i < 10; ++i)
        chunk->Mesh->LandLayer.SetVisible(i, 255, false);
    chunk->Mesh->StaticsLayer.ClearVisible();
    Target(64, 64);
    batcher_->Begin();
    Chunk* const visible[] = {chunk};
    // Four objects drew: land, stretched, static and mobile. The passes add nothing.
    EXPECT_EQ(lists.DrawRenderLists(*batcher_, 15, visible, 0, 0), 4 + 10);
    EXPECT_EQ(log, (std::vector<std::string>{"land", "stretched", "cliffs", "static", "mobile", "shadows",
                                             "trees", "water", "ground"}));
    // Now equal to the limit, which is inclusive, so it is drawn.
    high.Z = 15;
    log.clear();
    lists.Transparent = {&faded};
    lists.AddGumpWithAtlas([](EldmoorBatcher2D&) { return true; });
    lists.AddGumpNoAtlas([](EldmoorBatcher2D&) { return false; });
    RenderedText empty;
    lists.AddText(&empty, 0, 0, 0, 1, 0);
    // Six objects, ten mesh quads and the one gump callback that returns true. The callback
    // returning false and the empty text add nothing.
    EXPECT_EQ(lists.DrawRenderLists(*batcher_, 15, visible, 0, 0), 6 + 10 + 1);
    // Once there are transparent objects they come after the ground pass, and the shadow and tree
    // passes run again behind them.
    EXPECT_EQ(log,
              (std::vector<std::string>{"land", "stretched", "cliffs", "static", "high", "mobile", "shadows",
                                        "trees", "water", "ground", "transparent", "shadows", "trees"}));
    log.clear();
    // Without visible chunks there are no mesh quads, and the cliff, shadow, water and ground
    // passes are skipped; trees still run. The lists were not cleared, so the same six objects and
    // the gump count again.
    EXPECT_EQ(lists.DrawRenderLists(*batcher_, 127), 6 + 1);
    EXPECT_EQ(log, (std::vector<std::string>{"land", "stretched", "static", "high", "mobile", "trees",
                                             "transparent", "trees"}));
    batcher_->End();
}

TEST_F(ChunkMeshTest, AMeshLayerDrawsOnlyWithVisibleQuadsAndAVertexBuffer) {
    MeshLayer none;
    // A layer without a vertex buffer returns 0 before it needs an open batch.
    EXPECT_EQ(RenderLists::DrawMeshLayer(*batcher_, none), 0);
    Build();
    MeshLayer& layer = chunk->Mesh->StaticsLayer;
    // The layer has a vertex buffer now, so having no visible quads is the sole reason for the 0
    // that follows.
    layer.ClearVisible();
    layer.BuildVisibleIndices();
    EXPECT_EQ(RenderLists::DrawMeshLayer(*batcher_, layer), 0);
    layer.SetVisible(1, 255, false);
    // Visibility takes effect through the index list, so it is rebuilt after each change. The draw
    // then returns the number of visible quads, here 1.
    layer.BuildVisibleIndices();
    Target(64, 64);
    batcher_->Begin();
    EXPECT_EQ(RenderLists::DrawMeshLayer(*batcher_, layer), 1);
    batcher_->End();
}
