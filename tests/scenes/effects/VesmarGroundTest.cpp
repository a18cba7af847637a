// VesmarGround: the levels over frames, the pass's gate, the tiles it examines and queues, and the
// overlays it lays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LandFixture.h"
#include "WeatherKinds.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "game/RenderLists.h"
#include "render/BatcherFixture.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarGroundMath.h"
#include "scenes/effects/VesmarSky.h"
#include "support/WeatherOutlets.h"

using namespace Platform;
using LandTest::MW;
using M = VesmarGroundMath;

namespace {

using ChunkTest::Grass;
using WeatherKinds::Clear;
using WeatherKinds::Rain;
using WeatherKinds::Snowing;

// What makes a tile water or a roof is the flags SetUp writes into the tile tables under these
// ids, not the numbers themselves. The bush gets no flag there, so it starts out as something that
// does not cover the ground.
constexpr uint16_t Sea = 168;
constexpr uint16_t Roof = 0x500;
constexpr uint16_t Bush = 0x501;
// Not 0, because an arrival time of 0 is how the first test reads that no arrival is under way.
constexpr uint32_t Start = 100000;

// Builds a small world of grass, one column of sea and one block of statics, then drives the
// ground by hand: a test sets weather or overrides, calls Frame, collects tiles and looks at the
// queue or the sprites. Tile tables, profile, clock and overrides are global, so SetUp gives them
// known values.
class VesmarGroundTest : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        TileDataLoader::LandData[Grass] = {TileFlag::None, 3, {}};
        TileDataLoader::LandData[Sea] = {TileFlag::Wet, 2, {}};
        TileDataLoader::StaticData[Roof].Flags = TileFlag::Roof;
        profile = std::make_shared<Profile>();
        ProfileManager::Current = profile;
        FrameClock::Now = Start;
        ground.Reset();
        // One block: a roof over (40, 40), a lower one at (41, 40), a bush at (42, 40).
        MW::StaticsOfBlock block = LandTest::StaticsAt(40, 40, {{Roof, 5}});
        // Later entries name their cell as an offset within the block that starts at (40, 40),
        // followed by the height. Offset (1, 0) at height 4 is tile (41, 40), 6 below the land's
        // height of 10, while the first roof at 5 is 5 below.
        block.second.push_back({Roof, 1, 0, 4, 0});
        block.second.push_back({Bush, 2, 0, 10, 0});
        // Column 50 is sea and the rest grass, all at height 10, so the covers' heights can be
        // compared with one number.
        const auto tile = [](int32_t x, int32_t) { return MW::Cell{x == 50 ? Sea : Grass, 10}; };
        w = LandTest::BuildWorld("scenes-ground", tile, {block});
        w->world->Weather = std::make_shared<Weather>(*w->world, sky, sounds, messages);
    }
    void TearDown() override {
        // Has to come before w is released, since Begin takes the world by reference even when
        // there is no profile.
        ground.Begin(nullptr, *w->world);
        ground.Reset();
        // -1 hands the levels back to the weather. 0 would not do, as it is itself a level that a
        // test can force.
        VesmarGround::WetOverride = VesmarGround::SnowOverride = -1;
        VesmarGround::BenchOff = false;
        FrameClock::Now = 0;
        w.reset();
        BatcherFixture::TearDown();
    }

    void SetWeather(int32_t kind, int32_t count) {
        w->world->Weather->LivingKind = kind;
        w->world->Weather->LivingCount = count;
    }
    // The clock is set before Begin, which measures the time passed by it. Begin also starts a new
    // queue, so tiles collected in an earlier frame must be collected again.
    void Frame(uint32_t now) {
        FrameClock::Now = now;
        ground.Begin(profile.get(), *w->world);
    }
    Land& LandAt(int32_t x, int32_t y) { return LandTest::LandAt(*w, x, y); }

    // A flat tile in view whose thresholds meet the test.
    Land& Find(const std::function<bool(const GroundRecord&, uint8_t hash)>& test) {
        // Thresholds are worked out from the coordinates alone, so the search leaves the tiles'
        // own records and look times untouched. Stopping at x 39 keeps it clear of the statics at
        // 40 to 42 and the sea at 50, so what it finds is open grass.
        for (int32_t y = 1; y < 63; ++y) {
            for (int32_t x = 1; x < 40; ++x) {
                GroundRecord r;
                M::Tile(x, y, true, r);
                if (test(r, r.hashByte))
                    return LandAt(x, y);
            }
        }
        throw std::runtime_error("no such tile");
    }

    ChunkTest::GlobalTables tables;
    std::shared_ptr<Profile> profile;
    std::unique_ptr<ChunkTest::ChunkWorld> w;
    // A scene's sky and ground detail; each test starts with new ones.
    VesmarSky sky;
    // Must stay below sky, from which it is built: members are initialised in the order of their
    // declaration.
    VesmarGround ground{sky};
    TestSupport::RecordingWeatherAudio sounds;
    TestSupport::RecordingWeatherMessages messages;
};

} // namespace

TEST_F(VesmarGroundTest, ANewPlaceShowsTheWeatherAsIfItHadBeenGoingOnForTwoSeconds) {
    SetWeather(Rain, 35);
    Frame(Start);
    EXPECT_FLOAT_EQ(ground.get_Wet(), 0.65f);
    Frame(Start + 1999);
    EXPECT_FLOAT_EQ(ground.get_Wet(), 0.65f) << "still arriving";
    // Once the two seconds are over the level moves with the frame time, at 0.01 a second here.
    // The 1 ms since the last frame adds 0.00001, and the 10 s up to the next one add 0.1, which
    // makes 0.75.
    Frame(Start + 2000);
    EXPECT_FLOAT_EQ(ground.get_Wet(), 0.65f + 0.01f * 0.001f) << "one frame later";
    EXPECT_EQ(ground.get_Arrival(), 0u);
    Frame(Start + 12000);
    EXPECT_NEAR(ground.get_Wet(), 0.75f, 1e-4f);

    SetWeather(Clear, 0);
    w->world->Player->X = 32 + 23;
    // Drying is much slower than wetting: 1/420 a second, so this one second takes off about
    // 0.0024.
    Frame(Start + 13000);
    EXPECT_NEAR(ground.get_Wet(), 0.75f - 1.0f / 420, 1e-4f) << "a walk of 23 tiles is no arrival";
    // The step from 55 to 79 is 24 tiles, one more than the walk before. Counting as an arrival,
    // it sets the snow at once and drops the wet left from the other place instead of letting it
    // dry.
    w->world->Player->X = 32 + 23 + 24;
    SetWeather(Snowing, 70);
    Frame(Start + 14000);
    EXPECT_FLOAT_EQ(ground.get_Snow(), 0.9f) << "a jump of 24 is";
    EXPECT_EQ(ground.get_Wet(), 0);

    ground.Reset();
    EXPECT_EQ(ground.get_Snow(), 0);
    EXPECT_EQ(ground.get_Arrival(), Start + 14000) << "the arrival stays";
    SetWeather(Clear, 0);
    // The player has not moved since the last frame, so this new arrival comes from Reset having
    // forgotten the place, although it kept the arrival time.
    Frame(Start + 20000);
    EXPECT_EQ(ground.get_Snow(), 0);
    EXPECT_EQ(ground.get_Arrival(), Start + 20000) << "after a reset every place is new";
}

// Each row starts from a state in which the pass may run and changes one thing. The last two rows
// fix the threshold: a level of 0.03 runs the pass, exactly 0.02 does not.
TEST_F(VesmarGroundTest, ThePassRunsOnlyWithTheSwitchOnAndTheGroundWetOrSnowy) {
    std::shared_ptr<PlayerMobile> saved;
    struct Case {
        const char* name;
        std::function<void()> apply;
        int32_t kind, count;
        bool active;
    };
    const Case cases[] = {
        {"rain", [] {}, Rain, 10, true},
        {"snow", [] {}, Snowing, 10, true},
        {"dry", [] {}, Clear, 0, false},
        {"switched off", [this] { profile->VesmarGround = false; }, Rain, 70, false},
        {"the bench switch", [] { VesmarGround::BenchOff = true; }, Rain, 70, false},
        {"the sky's neutral path", [] { VesmarSky::Bench.off = true; }, Rain, 70, false},
        {"no player", [this, &saved] { saved = std::move(w->world->Player); }, Rain, 70, false},
        {"a level given by the harness", [] { VesmarGround::WetOverride = 0.03f; }, Clear, 0, true},
        {"levels at the threshold", [] { VesmarGround::SnowOverride = 0.02f; }, Clear, 0, false},
    };
    for (const Case& c : cases) {
        // Makes the place new again, so the row's weather shows at full level in its first frame
        // and nothing is carried over from the row before.
        ground.Reset();
        profile->VesmarGround = true;
        VesmarGround::BenchOff = false;
        VesmarGround::WetOverride = VesmarGround::SnowOverride = -1;
        VesmarSky::Bench.off = false;
        c.apply();
        SetWeather(c.kind, c.count);
        Frame(Start);
        // The player goes back before the next row needs it. Moving from a shared_ptr leaves it
        // null, so the rows after this one skip the step.
        if (saved)
            w->world->Player = std::move(saved);
        EXPECT_EQ(ground.get_Active(), c.active) << c.name;
        EXPECT_TRUE(ground.get_List().empty()) << c.name;
    }
    VesmarSky::Bench.off = false;
    // Living light 1 is reduced detail: the pass has the rain and its intensity, which is 1 at
    // count 70, but does not report full detail.
    profile->VesmarLivingLight = 1;
    SetWeather(Rain, 70);
    Frame(Start);
    EXPECT_FALSE(ground.get_Full());
    EXPECT_TRUE(ground.get_Raining());
    EXPECT_EQ(ground.get_Intensity(), 1);
}

TEST_F(VesmarGroundTest, CoverAndWaterKeepATileBareAndItIsLookedAtAgainOnlyWhenDue) {
    // Both levels are at their maximum, so a tile that stays out of the queue does so because of
    // its cover, water, hue or drawing flag and not because its thresholds are too high.
    VesmarGround::WetOverride = 1;
    VesmarGround::SnowOverride = 1;
    Frame(Start);
    ASSERT_TRUE(ground.get_Active());
    struct Case {
        const char* name;
        int32_t x, y;
        std::function<void(Land&)> apply;
        bool queued;
    };
    const std::function<void(Land&)> none = [](Land&) {};
    const Case cases[] = {
        {"open grass", 30, 30, none, true},
        {"a roof 5 below the lowest corner", 40, 40, none, false},
        {"a roof 6 below", 41, 40, none, true},
        {"a bush", 42, 40, none, true},
        {"water", 50, 30, none, false},
        {"hued", 31, 30, [](Land& l) { l.Hue = 33; }, false},
        {"not drawn", 32, 30, [](Land& l) { l.AllowedToDraw = false; }, false},
    };
    for (const Case& c : cases) {
        Land& land = LandAt(c.x, c.y);
        c.apply(land);
        const size_t before = ground.get_List().size();
        ground.Collect(land);
        EXPECT_EQ(ground.get_List().size(), before + (c.queued ? 1 : 0)) << c.name;
        // Refused tiles get a next look as well, 4 to 6 s ahead like the queued ones, so a closed
        // tile is not examined again in each frame.
        EXPECT_GE(land.Ground.nextLook, Start + 4000) << c.name;
        EXPECT_LT(land.Ground.nextLook, Start + 6000) << c.name;
    }
    // Cover put over a tile closes it at its next look.
    TileDataLoader::StaticData[Bush].Flags = TileFlag::Surface;
    Land& bushy = LandAt(42, 40);
    // One millisecond early the tile still goes by its old record and is queued, although the bush
    // now counts as cover. At nextLook itself it is examined again and closed.
    Frame(bushy.Ground.nextLook - 1);
    ground.Collect(bushy);
    EXPECT_EQ(ground.get_List().size(), 1u) << "not looked at yet";
    Frame(bushy.Ground.nextLook);
    ground.Collect(bushy);
    EXPECT_TRUE(ground.get_List().empty());
    EXPECT_FALSE(bushy.Ground.open);
}

TEST_F(VesmarGroundTest, SteepTilesGetNoPuddles) {
    Frame(Start);
    Land& flat = Find([](const GroundRecord& r, uint8_t) { return r.puddleMask == 15; });
    // The limit is on the difference between the highest and the lowest corner: 8 keeps all four
    // puddle corners, 9 clears the mask and sets puddleMin to 255.
    for (int32_t spread : {8, 9}) {
        flat.IsStretched = true;
        flat.YOffsets = {40, 40 + spread, 40, 40};
        flat.Ground.nextLook = 0;
        ground.Look(flat);
        EXPECT_EQ(flat.Ground.puddleMask, spread < 9 ? 15 : 0) << spread;
        EXPECT_EQ(flat.Ground.puddleMin == 255, spread >= 9) << spread;
    }
}

TEST_F(VesmarGroundTest, OverlaysAreLaidLastTileFirstFromTheirCellsWithCornerShares) {
    // A flat tile with puddles in all four corners, their shares full, hash bit 0x10 set.
    Land& pool = Find([](const GroundRecord& r, uint8_t h) { return r.puddleMask == 15 && (h & 0x10) != 0; });
    Land& other = LandAt(30, 30);
    pool.ScreenPosition = {300, 100};
    other.ScreenPosition = {100, 100};
    SetWeather(Rain, 70);
    VesmarGround::WetOverride = 1;
    VesmarGround::SnowOverride = 0;
    // Holds the sheen's animation still. 1200 / 120 is frame 10, so a tile with hash 0x13 takes
    // column ((10 + 19) & 7) + 8 = 13, and its damp overlay column 19 & 3 = 3.
    VesmarSky::Bench.ticksOverride = 1200;
    // Finds the picture cell from the smallest texture coordinates, so the order of the vertices
    // does not matter. The picture has 16 columns and 3 rows. The 0.01 keeps a value such as
    // 14.9999 from being cut down to 14.
    const auto cellOf = [](const SpriteQuad& s) {
        float u = 1, v = 1;
        for (const auto& vertex : s.vertices) {
            u = std::min(u, vertex.textureCoordinate.x);
            v = std::min(v, vertex.textureCoordinate.y);
        }
        return std::pair<int32_t, int32_t>{int32_t(u * 16 + 0.01f), int32_t(v * 3 + 0.01f)};
    };
    struct Case {
        const char* name;
        int32_t livingLight;
        size_t overlays;
    };
    const Case cases[] = {{"full detail: damp, puddle and sheen", 2, 3}, {"reduced: the puddle alone", 1, 1}};
    for (const Case& c : cases) {
        profile->VesmarLivingLight = c.livingLight;
        Frame(Start);
        ground.Collect(other);
        ground.Collect(pool);
        const uint8_t h = pool.Ground.hashByte;
        batcher_->Begin();
        ground.Draw(*batcher_);
        const auto sprites = batcher_->QueuedSprites();
        // At least, not exactly: the other tile may add overlays that depend on its own hash. They
        // come after the pool's, so the first sprites can be checked without knowing them.
        ASSERT_GE(sprites.size(), c.overlays) << c.name;
        EXPECT_EQ(ground.get_Overlays(), int32_t(sprites.size())) << c.name;
        std::vector<std::pair<int32_t, int32_t>> expected;
        if (c.livingLight >= 2)
            expected.push_back({h & 3, 0});
        expected.push_back({15, 2});
        if (c.livingLight >= 2)
            expected.push_back({int32_t((1200 / 120 + h) & 7) + 8, 0});
        for (size_t i = 0; i < c.overlays; ++i) {
            EXPECT_EQ(cellOf(sprites[i]), expected[i]) << c.name << " overlay " << i;
            // An x of 299.75 can belong only to the pool, as the other tile starts at 100. It was
            // collected second, so its place in front proves the reversed order.
            EXPECT_EQ(sprites[i].vertices[2].position.x, 300 - 0.25f) << "the last queued tile first";
            EXPECT_EQ(sprites[i].vertices[0].position.z, RenderLists::GetDepth(pool) + 0.5f);
            for (const auto& vertex : sprites[i].vertices)
                EXPECT_EQ(vertex.hue.y, 0) << "no hue";
        }
        if (c.livingLight >= 2) {
            for (const auto& vertex : sprites[2].vertices)
                EXPECT_FLOAT_EQ(vertex.hue.z, 1.0f) << "the sheen at the full rain's strength";
        }
        batcher_->End();
    }
    VesmarSky::Bench.ticksOverride = -1;
    EXPECT_EQ(ground.get_Picture()->Width(), 512);
    EXPECT_EQ(ground.get_Picture()->Height(), 96);
}

TEST_F(VesmarGroundTest, DeepSnowHidesTheWetAndSnowFadesPerCornerOnFoldedTilesToo) {
    Land& land = LandAt(30, 30);
    land.ScreenPosition = {100, 100};
    land.IsStretched = true;
    // Right raised higher than left: the quad folds the other way.
    land.YOffsets = {40, 48, 40, 40};
    profile->VesmarLivingLight = 2;
    VesmarGround::WetOverride = 1;
    // At full snow the wet overlays are left out. At 0.35 they may be drawn too, but the snow is
    // laid last, which is why the checks below take the last sprite.
    for (float level : {1.0f, 0.35f}) {
        VesmarGround::SnowOverride = level;
        Frame(Start);
        ground.Collect(land);
        batcher_->Begin();
        ground.Draw(*batcher_);
        const auto sprites = batcher_->QueuedSprites();
        float shares[4], sum = 0;
        for (int32_t k = 0; k < 4; ++k)
            sum += shares[k] = M::SnowShare(level, M::CornerOf(land.Ground.snow, k));
        if (level == 1) {
            EXPECT_EQ(sprites.size(), 1u) << "only the snow";
        }
        // Guards the test itself: with all four shares at 0 there would be no snow to check.
        ASSERT_GT(sum, 0) << level;
        ASSERT_FALSE(sprites.empty());
        // The corners by place: top, right, left, bottom over the height-free base (100, 140).
        const Vector2 places[4] = {{122, 100}, {144, 114}, {100, 122}, {122, 144}};
        // Corners are looked up by position because the fold changes which vertex holds which
        // corner. Right lies at 140 + 22 - 48 = 114 and left at 140 + 22 - 40 = 122. Each must
        // carry its own share as strength in hue.z.
        for (int32_t k = 0; k < 4; ++k) {
            const auto& v = sprites.back().vertices;
            const auto at = std::find_if(std::begin(v), std::end(v), [&](const auto& vertex) {
                return vertex.position.x == places[k].x && vertex.position.y == places[k].y;
            });
            ASSERT_NE(at, std::end(v)) << level << " corner " << k;
            EXPECT_FLOAT_EQ(at->hue.z, shares[k]) << level << " corner " << k;
        }
        batcher_->End();
    }
}
