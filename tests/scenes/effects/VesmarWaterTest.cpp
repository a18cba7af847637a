// VesmarWater: tile kinds and collection, banks and caches on small real maps, the pass's values, boats and
// swimmers.
#include <gtest/gtest.h>

#include <functional>

#include "../ChunkFixture.h"
#include "config/FrameClock.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/RenderLists.h"
#include "game/managers/HouseManager.h"
#include "render/BatcherFixture.h"
#include "scenes/effects/VesmarWater.h"
#include "scenes/effects/VesmarWaterMath.h"

using namespace ChunkTest;
using namespace Platform;

namespace {

constexpr uint16_t Dry = 3;
constexpr uint16_t Wet = 168;
constexpr uint16_t Low = 6040;
constexpr uint16_t High = 6050;
constexpr uint16_t Bridge = 0x300;
// Well above 0, so a test can set an earlier time, such as 100 ms ago, without the unsigned clock
// wrapping.
constexpr uint32_t Start = 100000;

using TileFn = std::function<MW::Cell(int32_t x, int32_t y)>;

TestSupport::ChunkMapFolder::Options MapOf(const TileFn& tile, std::vector<MW::StaticsOfBlock> statics = {}) {
    TestSupport::ChunkMapFolder::Options options;
    // The tile function is captured by copy because the options outlive this call.
    options.land = [tile](std::size_t b) {
        std::array<MW::Cell, 64> cells{};
        // Blocks are numbered column by column, while the cells inside a block run row by row.
        // Block 18 is column 2, row 2, and its cell 36 is x = 16 + 4, y = 16 + 4, which is tile
        // (20, 20).
        const int32_t bx = int32_t(b) / 8, by = int32_t(b) % 8;
        for (int32_t i = 0; i < 64; ++i)
            cells[size_t(i)] = tile(bx * 8 + i % 8, by * 8 + i / 8);
        return MW::LandBlock(cells);
    };
    options.statics = std::move(statics);
    return options;
}

// Statics of one tile in the block holding it.
MW::StaticsOfBlock At(int32_t x, int32_t y, std::vector<std::pair<uint16_t, int8_t>> list, uint16_t hue = 0) {
    // This must use the same block numbering as MapOf. Tile (20, 10) goes to block 2 * 8 + 1 = 17
    // at local position (4, 2).
    MW::StaticsOfBlock block{uint32_t((x / 8) * 8 + y / 8), {}};
    for (auto [graphic, z] : list)
        block.second.push_back({graphic, uint8_t(x % 8), uint8_t(y % 8), z, hue});
    return block;
}

// Each test builds a map, starts a frame with BeginFrame, collects tiles or enters swimmers, and
// then draws into the batcher. Begin has to come first because it reads the profile and the
// switches and starts new lists.
class VesmarWaterTest : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        TileDataLoader::LandData[Dry] = {TileFlag::None, 3, {}};
        TileDataLoader::LandData[Wet] = {TileFlag::Wet, 2, {}};
        TileDataLoader::StaticData[Bridge].Flags = TileFlag::Bridge;
        plain_ = Texture(44, 44, std::vector<Color>(44 * 44, Color(20, 60, 200, 255)));
        // The art table only holds a raw pointer, so plain_ must stay alive for as long as
        // anything is drawn with it.
        textures.art[Wet] = {plain_.get(), Rectangle{0, 0, 44, 44}};
        profile = std::make_shared<Profile>();
        ProfileManager::Current = profile;
        FrameClock::Now = Start;
    }
    void TearDown() override {
        // The bench switches are static and would carry over into the next test, which could then
        // run with water off or with the old shore.
        VesmarWater::Bench = {};
        FrameClock::Now = 0;
        // The world and the texture are released before the base fixture tears down what they were
        // built on.
        w.reset();
        plain_.reset();
        BatcherFixture::TearDown();
    }

    // Builds the map and loads the blocks that `load` accepts (all by default).
    void Build(const TileFn& tile, std::vector<MW::StaticsOfBlock> statics = {},
               std::function<bool(int32_t, int32_t)> load = {}) {
        // On a second Build the new world is made before the old one is deleted, so both exist for
        // a moment. Tests that build twice call Reset on the water first.
        w = std::make_unique<ChunkWorld>("scenes-water", MapOf(tile, std::move(statics)));
        w->services.textures = &textures;
        // The map is 8 x 8 blocks, or 64 x 64 tiles. Blocks that `load` refuses stay unloaded, and
        // the water sees their tiles as unknown.
        for (int32_t bx = 0; bx < 8; ++bx)
            for (int32_t by = 0; by < 8; ++by)
                if (!load || load(bx, by))
                    w->map().GetChunk2(bx, by, true);
        // The player stands in the middle of the 64 x 64 tiles.
        w->world->CreatePlayer(0x100);
        w->world->Player->X = 32;
        w->world->Player->Y = 32;
    }

    Land& LandAt(int32_t x, int32_t y) {
        for (GameObject* o : w->Cell(x, y))
            if (auto* land = dynamic_cast<Land*>(o))
                return *land;
        // A reference can't be null, so a missing land tile, for example in an unloaded block,
        // ends the test with an exception.
        throw std::runtime_error("no land");
    }
    Static* StaticAt(int32_t x, int32_t y) {
        for (GameObject* o : w->Cell(x, y))
            if (auto* s = dynamic_cast<Static*>(o))
                return s;
        return nullptr;
    }
    // The sample folder has no texture maps, so the loader leaves every tile flat: a slope from 0
    // up to the level-5 water east of it.
    static Land& Slope(Land& land) {
        // Four pixels make one level, so 20 pixels reach level 5. Call this before Collect, which
        // reads the shape and keeps its result on the tile.
        land.IsStretched = true;
        land.YOffsets = {0, 20, 0, 20};
        return land;
    }
    void BeginFrame() { water.Begin(profile.get(), *w->world); }

    static MW::Cell Sea(int32_t, int32_t) { return {Wet, -5}; }

    GlobalTables tables;
    TableTextures textures;
    std::shared_ptr<Profile> profile;
    std::unique_ptr<ChunkWorld> w;
    std::unique_ptr<Texture2D> plain_;
    // A scene's water; each test starts with a new one.
    VesmarWater water;
};

} // namespace

TEST_F(VesmarWaterTest, TheSurfaceOfATileIsChosenAmongItsLandAndWaterStatics) {
    Build(
        [](int32_t, int32_t) {
            return MW::Cell{Wet, 0};
        },
        {At(10, 10, {{Low, 0}}), At(20, 10, {{High, 0}}), At(30, 10, {{Low, 25}}),
         At(40, 10, {{Low, 0}}, 5)});
    BeginFrame();
    struct Case {
        const char* name;
        int32_t x;
        bool landCollected, staticResult, staticCollected;
    };
    // A true result from Collect means the water takes care of the static, either by drawing it or
    // by hiding it. False leaves it to normal drawing. In the third row the static is 25 above the
    // land, over the limit of 20, so the land stays the surface.
    const Case cases[] = {
        {"a low static over wet land is the water", 10, false, true, true},
        {"wet land under a high static is the water; the static hides", 20, true, true, false},
        {"a static adrift more than 20 above", 30, true, true, false},
        {"a hued static is drawn normally", 40, false, false, false},
    };
    for (const Case& c : cases) {
        Land& land = LandAt(c.x, 10);
        Static* item = StaticAt(c.x, 10);
        ASSERT_NE(item, nullptr) << c.name;
        // The cases share one frame and the list keeps growing, so only the difference is
        // compared.
        const size_t before = water.get_WaterList().size();
        water.Collect(land);
        EXPECT_EQ(water.get_WaterList().size() - before, c.landCollected ? 1u : 0u) << c.name;
        EXPECT_EQ(water.Collect(*item), c.staticResult) << c.name;
        EXPECT_EQ(water.get_WaterList().size() - before, size_t(c.landCollected + c.staticCollected))
            << c.name;
    }
    // The switch takes effect at the next Begin. The static asked about here is the one that was
    // accepted as water in the first case.
    VesmarWater::Bench.noWater = true;
    BeginFrame();
    EXPECT_FALSE(water.Collect(*StaticAt(10, 10))) << "water off";
}

TEST_F(VesmarWaterTest, TheWaterLevelFollowsTheProfile) {
    Build(Sea);
    // Settings are held within 1 to 2, so 0 or a negative setting doesn't turn the water off. A
    // missing profile does.
    const std::pair<int32_t, int32_t> levels[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {9, 2}};
    for (auto [setting, level] : levels) {
        profile->VesmarLivingWater = setting;
        BeginFrame();
        EXPECT_EQ(water.get_Level(), level) << setting;
    }
    water.Begin(nullptr, *w->world);
    EXPECT_EQ(water.get_Level(), 0);
}

TEST_F(VesmarWaterTest, OpenWaterDrawsItsPackedValueOnThePlainTexels) {
    Build(Sea);
    BeginFrame();
    Land& land = LandAt(32, 32);
    land.ScreenPosition = {100, 50};
    water.Collect(land);
    ASSERT_EQ(water.get_WaterList().size(), 1u);
    // The next look falls somewhere between 2.5 and 4 seconds ahead, so a range is checked and not
    // one exact time.
    EXPECT_GE(land.Water.due, Start + 2500);
    EXPECT_LT(land.Water.due, Start + 4000);
    // The quads are read between Begin and End, while they are still queued.
    batcher_->Begin();
    EXPECT_EQ(water.DrawTiles(*batcher_), 1);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    const SpriteQuad& q = batcher_->QueuedSprites()[0];
    // 447 is 63 + 128 + 256: the top shore step of the fourth corner, then bits above it, among
    // them the 256 that marks flat land. Nothing from 512 up is set, so the open sea carries no
    // stillness.
    EXPECT_EQ(q.vertices[0].hue, (Vector3{447, 100, 1}));
    EXPECT_EQ(q.vertices[0].normal.z, VesmarWaterMath::PackOrigin(32, 32));
    // The other three corners are at step 63 too, which fills all 18 bits: 262143.
    EXPECT_EQ(q.vertices[0].textureCoordinate.z, 63 + 63 * 64 + 63 * 4096);
    EXPECT_FLOAT_EQ(q.vertices[0].position.z, RenderLists::GetDepth(land) + 0.5f);
    batcher_->End();
}

TEST_F(VesmarWaterTest, ASlopeUnderWaterIsABankOverADarkBedAndMeasuredAgainSoonNearUnloadedChunks) {
    // Column 20 slopes down to 0 inside level-5 water.
    const TileFn tile = [](int32_t x, int32_t) { return x == 20 ? MW::Cell{Dry, 0} : MW::Cell{Wet, 5}; };
    Build(tile);
    profile->VesmarLivingWater = 1;
    BeginFrame();
    // The slope has to be in place before Collect, or the flat tile at level 0 would be looked at
    // instead.
    Land& bank = Slope(LandAt(20, 20));
    bank.ScreenPosition = {40, 60};
    water.Collect(bank);
    ASSERT_EQ(water.get_WaterList().size(), 1u);
    EXPECT_TRUE(bank.Water.isBank);
    EXPECT_FALSE(bank.Water.bankWet);
    EXPECT_EQ(bank.Water.level, 5);
    EXPECT_EQ(bank.Water.darkBed, 1) << "a texture without pixels shows dark";
    EXPECT_GE(bank.Water.due, Start + 2500);
    batcher_->Begin();
    water.DrawTiles(*batcher_);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    const SpriteQuad& q = batcher_->QueuedSprites()[0];
    // The 64 belongs to level 1, set in the profile above. The dark bed adds its own bit on top of
    // the packed shore value.
    EXPECT_EQ(q.vertices[0].hue.x, 64 + bank.Water.tilePack + VesmarWater::DarkBedBit) << "no flat-land 256";
    EXPECT_EQ(q.vertices[0].hue.z, 1);
    // The extra 0.001 keeps a bank from sharing its depth with flat water that has the same base.
    EXPECT_FLOAT_EQ(q.vertices[0].position.z, RenderLists::GetDepth(bank) + 0.5f + 0.001f);
    batcher_->End();

    // Only the bank's own block loaded: its shore rests on unknown tiles.
    water.Reset();
    // Block (2, 2) covers tiles 16 to 23 both ways, so tile (20, 20) exists but its shore search
    // soon leaves the loaded area.
    Build(tile, {}, [](int32_t bx, int32_t by) { return bx == 2 && by == 2; });
    BeginFrame();
    Land& lonely = Slope(LandAt(20, 20));
    water.Collect(lonely);
    EXPECT_TRUE(lonely.Water.isBank);
    // A look that rests on unknown tiles is provisional and is repeated after 300 ms, not after
    // 2.5 seconds or more, so the shore corrects itself soon after the neighbours load.
    EXPECT_EQ(lonely.Water.due, Start + 300);

    VesmarWater::Bench.oldShore = true;
    water.Reset();
    Build(tile);
    BeginFrame();
    water.Collect(Slope(LandAt(20, 20)));
    EXPECT_TRUE(water.get_WaterList().empty()) << "no banks with the old shore";
}

TEST_F(VesmarWaterTest, LooksAreCachedUntilDueAndClearedWithTheMap) {
    Build(Sea);
    BeginFrame();
    // Left of the map counts as plain water without the found bit, while a column past the far
    // edge, such as 100, is unknown.
    EXPECT_EQ(water.LookAt(-1, 3), VesmarWaterMath::Water);
    EXPECT_EQ(water.LookAt(10, 10), VesmarWaterMath::Water | VesmarWater::SurfaceFound);
    EXPECT_EQ(water.LookAt(100, 10), VesmarWaterMath::Unknown) << "beyond the facet";
    // A new map in the world's slot (the old one still alive, so its address is not reused).
    auto old = std::move(w->world->Map);
    // The new map has no blocks loaded, so a real look at (10, 10) would give Unknown. Getting the
    // old answer below proves that it came from the cache.
    w->world->Map = std::make_unique<Map>(*w->world, 0);
    EXPECT_EQ(water.LookAt(10, 10), VesmarWaterMath::Water | VesmarWater::SurfaceFound)
        << "still cached";
    // Begin is where a changed map is noticed and the cached looks are dropped.
    BeginFrame();
    EXPECT_EQ(water.LookAt(10, 10), VesmarWaterMath::Unknown) << "the map changed";
    // The world no longer holds the old map, so it is destroyed here by hand.
    old->Destroy();
}

TEST_F(VesmarWaterTest, APassWithOnlyMarksBeginsAndEndsAndNoWaterTechniqueTurnsTheWaterOff) {
    Build(Sea);
    BeginFrame();
    Mobile& swimmer = w->world->GetOrCreateMobile(0x2A);
    swimmer.Graphic = 400;
    swimmer.X = 32;
    swimmer.Y = 32;
    swimmer.Z = -5;
    water.Enter(swimmer, 200, 150, 40, 60, 255);
    ASSERT_EQ(water.get_Marks().size(), 1u);
    const int32_t flushes = batcher_->FlushCount();
    batcher_->Begin();
    water.Draw(*batcher_);
    batcher_->End();
    // A mark alone is enough to run the pass and cause a flush, though it isn't counted as a drawn
    // tile. Afterwards the hue technique must be current again, or later sprites would be drawn
    // with the water's technique.
    EXPECT_GT(batcher_->FlushCount(), flushes);
    EXPECT_EQ(water.get_DrawnCount(), 0);
    EXPECT_EQ(batcher_->Effect().CurrentTechnique(), batcher_->Effect().HueTechnique());

    Platform::EffectSource only = BasicEOEffect::BuiltInSource();
    // Only the first technique is kept, so a batcher built from this source has none for water.
    only.techniques.resize(1);
    BasicEOEffect::SetOverride(only);
    std::unique_ptr<EldmoorBatcher2D> plain;
    // The override is global. It is cleared on both paths, even if the constructor throws, so that
    // later batchers get the built-in effect again.
    try {
        plain = std::make_unique<EldmoorBatcher2D>(Device());
    } catch (...) {
        BasicEOEffect::SetOverride(std::nullopt);
        throw;
    }
    BasicEOEffect::SetOverride(std::nullopt);
    // Draw is called without Begin on purpose: it has to give up before queueing anything, and it
    // sets the level to 0.
    water.Draw(*plain);
    EXPECT_EQ(water.get_Level(), 0);
    EXPECT_EQ(plain->QueuedCount(), 0u);
}

TEST_F(VesmarWaterTest, SwimmersSinkAndLeaveMarksOnlyInOpenWater) {
    Build(Sea, {At(40, 40, {{Bridge, -4}})});
    struct Case {
        const char* name;
        int32_t x, z;
        std::function<void(Mobile&)> apply;
        uint8_t alpha;
        bool inWater;
        size_t marks;
    };
    // The sea lies at -5, so -14 is 9 below it and 0 is 5 above. Each case uses its x for both
    // coordinates, which puts the last one on the bridge tile (40, 40).
    const Case cases[] = {
        {"swimming", 32, -5, [](Mobile&) {}, 255, true, 1},
        {"invisible: sinks, no mark", 32, -5, [](Mobile&) {}, 0, true, 0},
        {"a ghost", 32, -5, [](Mobile& m) { m.DeadFlag = true; }, 255, false, 0},
        {"a body flying over water", 32, -5, [](Mobile& m) { m.Graphic = 5; }, 255, false, 0},
        {"9 below the surface", 32, -14, [](Mobile&) {}, 255, false, 0},
        {"5 above the surface", 32, 0, [](Mobile&) {}, 255, false, 0},
        {"on a bridge", 40, -3, [](Mobile&) {}, 255, false, 0},
    };
    // Every case gets a new serial and so a mobile without an earlier sink to ease from.
    uint32_t serial = 0x50;
    for (const Case& c : cases) {
        BeginFrame();
        Mobile& m = w->world->GetOrCreateMobile(serial++);
        m.Graphic = 400;
        m.X = uint16_t(c.x);
        m.Y = uint16_t(c.x);
        m.Z = int8_t(c.z);
        // Applied after the defaults so that a case can replace the body set above.
        c.apply(m);
        const int32_t sink = water.Enter(m, 10, 20, 40, 60, c.alpha);
        EXPECT_EQ(m.Swim.inWater, c.inWater) << c.name;
        EXPECT_EQ(water.get_Marks().size(), c.marks) << c.name;
        // A first sighting jumps to the target.
        EXPECT_EQ(sink, c.inWater ? int32_t(VesmarWaterMath::SinkFor(60, m.Swim.shore)) : 0) << c.name;
    }
    // Easing at 50 pixels a second once seen.
    BeginFrame();
    Mobile& m = w->world->GetOrCreateMobile(0x90);
    m.Graphic = 400;
    m.X = m.Y = 32;
    m.Z = -5;
    // A recorded time makes this a later sighting, so the sink eases: 100 ms at 50 pixels a second
    // is 5 pixels, short of the target for open water.
    m.Swim.lastTime = FrameClock::Now - 100;
    EXPECT_EQ(water.Enter(m, 0, 0, 40, 60, 255), 5);
    const VesmarWater::Mark& mark = water.get_Marks().back();
    EXPECT_EQ(mark.radius, 16.8f);
    // The phase is the low six bits of the serial: 0x90 is 144, and 144 & 63 = 16. Swimmers with
    // different low bits don't pulse together.
    EXPECT_EQ(mark.phase, float(0x90 & 63));
    // Dividing by 64 drops the shore step in the low six bits and leaves the flags. An exact 3
    // also shows that no stillness bits are set.
    EXPECT_EQ(int32_t(mark.tilePack) / 64, 3);
}

TEST_F(VesmarWaterTest, BoatsFoamAroundTheHullLoseTheirSpeedOnAJumpAndAreForgottenAfterTenSeconds) {
    Build(Sea);
    constexpr uint32_t BoatSerial = 0x40000010;
    House& house =
        *(w->world->HouseManager->Houses[BoatSerial] = std::make_unique<House>(*w->world, BoatSerial));
    // The hull is 3 x 5 = 15 tiles. Two spare tiles on each side make the grid 7 x 9.
    for (int32_t x = -1; x <= 1; ++x) {
        for (int32_t y = -2; y <= 2; ++y) {
            auto part = Multi::Create(*w->world, 0x3EE0);
            part->MultiOffsetX = x;
            part->MultiOffsetY = y;
            part->IsMovable = true;
            house.Components.push_back(std::move(part));
        }
    }
    Item& boat = w->world->GetOrCreateItem(BoatSerial);
    boat.Graphic = 0x4000;
    boat.IsMulti = true;
    boat.X = 30;
    boat.Y = 30;
    auto frame = [&](uint32_t now) {
        FrameClock::Now = now;
        BeginFrame();
        Land& reference = LandAt(32, 32);
        water.Collect(reference);
        batcher_->Begin();
        const int32_t n = water.DrawBoats(*batcher_);
        batcher_->End();
        return n;
    };
    EXPECT_GT(frame(Start), 0) << "rim foam of a standing boat";
    const VesmarWater::Hull& hull = water.get_Hulls().at(BoatSerial);
    EXPECT_EQ(hull.tiles.size(), 15u);
    EXPECT_EQ(hull.width, 7);
    EXPECT_EQ(hull.height, 9);
    // Half a tile in 250 ms is 2 tiles a second. The check below only asks for more than 1, so it
    // doesn't fix how quickly the speed builds up.
    boat.Offset = {11, 11, 0}; // half a tile along x
    frame(Start + 250);
    EXPECT_GT(hull.velocityX, 1.0f);
    // Six tiles in one frame is a jump, so the speed drops to 0 and no wake is drawn across the
    // gap.
    boat.X = 36; // a teleport
    frame(Start + 500);
    EXPECT_EQ(hull.velocityX, 0);
    EXPECT_EQ(hull.velocityY, 0);
    w->world->HouseManager->Houses.clear();
    // The boat was last seen at Start + 500, only 9.9 seconds earlier, so its hull is still kept.
    frame(Start + 10400);
    EXPECT_EQ(water.get_Hulls().count(BoatSerial), 1u) << "the clean-up waits 10 s";
    // Now 20.1 seconds have passed and the entry is erased. The `hull` reference points into that
    // table and must not be used after this frame.
    frame(Start + 20600);
    EXPECT_TRUE(water.get_Hulls().empty());
}
