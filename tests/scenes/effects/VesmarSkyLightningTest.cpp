// VesmarSky's lightning: the random strike scheduler, served strikes, thunders and the bolt cache.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "SkyFixture.h"
#include "scenes/effects/VesmarSkyMath.h"

using namespace SkyTest;
using Platform::Vector2;

namespace {

constexpr int32_t FierceStorm = VesmarSkyMath::FierceStorm;
// Rolls are whole thousandths with both ends included, so 1000 stands for exactly 1.
constexpr std::pair<int32_t, int32_t> RollRange{0, 1000};
// Starts at 1, so a random bolt does not get seed 0; a served strike with seed 0 is given bolt 1
// instead.
constexpr std::pair<int32_t, int32_t> SeedRange{1, 1 << 30};

struct BoltResult {
    bool shown = false;
    // Points into the sky's own cache and spans the whole array, of which the first count segments
    // are in use. Asking for a different bolt overwrites what it shows.
    std::span<const VesmarBoltSegment> segments;
    int32_t count = 0;
    float brightness = 0;
    Vector2 origin;
};

BoltResult AskBolt(VesmarSky& sky, int32_t width, int32_t height) {
    BoltResult r;
    r.shown = sky.Bolt(width, height, r.segments, r.count, r.brightness, r.origin);
    return r;
}

// Takes expected by reference, so a caller may fill it in the same call that works out
// expectedCount: both are done before the body runs. A failed ASSERT leaves only this function,
// and the calling test goes on.
void ExpectShape(const BoltResult& r, int32_t expectedCount,
                 const std::array<VesmarBoltSegment, VesmarSky::BoltSegments>& expected,
                 const std::string& what) {
    ASSERT_GT(expectedCount, 0) << what;
    ASSERT_EQ(r.count, expectedCount) << what;
    for (size_t i = 0; i < size_t(expectedCount); ++i) {
        ASSERT_EQ(r.segments[i], expected[i]) << what << " segment " << i;
    }
}

} // namespace

// Two names to keep apart: sky supplies the weather's kind and count and records the thunders
// played, while Sky() is the object under test. Random numbers are scripted: draws holds the next
// results in order, and ranges records the limits asked for. A test must therefore list its draws
// in the order in which the scheduler makes them.
class VesmarSkyLightningTest : public SkyFixture {
protected:
    void SetUp() override {
        SkyFixture::SetUp();
        EnterWorld(100, 100, 0);
        sky->type = FierceStorm;
        // A squall would shorten the waits.
        VesmarSky::Bench.squallOverride = 0;
    }

    // Refers to the live state, so values change with the next call; keep a copy of what is needed
    // later.
    const VesmarSky::State& S() const { return Sky().get_State(); }
};

TEST_F(VesmarSkyLightningTest, ARandomStrikeWaitsFlashesForLessThan520MsAndQueuesItsThunder) {
    sky->count = 20;
    draws = {0};
    // The first frame of a storm does not strike. It makes one draw, for the wait.
    Frame(1000);
    const uint32_t firstWait = VesmarSkyMath::NextStrikeMs(20, 0);
    const uint32_t at = 1000 + firstWait;
    EXPECT_EQ(S().nextStrike, int32_t(at));
    Frame(at - 1);
    EXPECT_FALSE(S().flashActive);

    // Strength roll, bolt seed, thunder roll, burst roll (no bursts below count 30), next wait.
    draws = {800, 12345, 500, 0, 1000};
    // Forgets the draw for the first wait, so the list compared below holds just the five of the
    // strike itself.
    ranges.clear();
    Frame(at);
    EXPECT_EQ(ranges, (std::vector{RollRange, SeedRange, RollRange, RollRange, RollRange}));
    EXPECT_TRUE(S().flashActive);
    EXPECT_FALSE(S().atPosition);
    // The strength is the roll squared, 0.8 * 0.8 = 0.64, which makes strong flashes rarer than
    // weak ones.
    EXPECT_FLOAT_EQ(S().flashStrength, 0.64f);
    EXPECT_EQ(S().boltSeed, 12345);
    ASSERT_EQ(S().pendingThunders, 1);
    const uint32_t thunderAt = at + VesmarSkyMath::ThunderDelayMs(S().flashStrength, 0.5f);
    EXPECT_EQ(S().thunderDue[0], thunderAt);
    EXPECT_EQ(S().burstCount, 0);
    EXPECT_EQ(S().nextStrike, int32_t(at + VesmarSkyMath::NextStrikeMs(20, 1)));
    EXPECT_EQ(S().statistics.flashesStarted, 1u);
    EXPECT_EQ(S().statistics.boltsShown, 1u);

    const float power = VesmarSkyMath::FlashPower(S().flashStrength);
    EXPECT_FLOAT_EQ(Sky().Lightning(*world, FierceStorm, 20, false, at + 100),
                    VesmarSkyMath::FlashAt(100) * power);
    EXPECT_GT(Sky().Lightning(*world, FierceStorm, 20, false, at + 519), 0) << "the flash's last millisecond";
    EXPECT_TRUE(sky->thunders.empty());
    // No frame runs in between: it is this call, with its own time, that ends the flash. The flash
    // lasts while its age is below 520 ms.
    EXPECT_EQ(Sky().Lightning(*world, FierceStorm, 20, false, at + 520), 0);
    EXPECT_FALSE(S().flashActive) << "520 ms old: the flash ends";

    // The thunder has its own due time and comes long after the light is gone. It is played in the
    // first frame at or after that time, with the strength of its flash.
    Frame(thunderAt - 1);
    EXPECT_TRUE(sky->thunders.empty());
    Frame(thunderAt);
    EXPECT_EQ(sky->thunders, (std::vector{S().flashStrength}));
    EXPECT_EQ(S().pendingThunders, 0);
    EXPECT_EQ(S().statistics.thundersPlayed, 1u);
}

TEST_F(VesmarSkyLightningTest, AFlashIsDarkWithoutTheLightningSettingOrInReducedDetailButStillScheduled) {
    // The light needs both the lightning setting and full detail, the bolt just the setting. The
    // schedule depends on neither, so the flash is active in both rows.
    for (auto [lightning, living] : {std::pair{false, 2}, {true, 1}}) {
        NewSky();
        VesmarSky::Bench.squallOverride = 0;
        profile->VesmarLightning = lightning;
        profile->VesmarLivingLight = living;
        sky->count = 20;
        draws = {0};
        Frame(1000);
        const uint32_t at = uint32_t(S().nextStrike);
        draws = {1000, 7, 0, 0, 0};
        Frame(at);
        EXPECT_TRUE(S().flashActive) << lightning << living;
        EXPECT_EQ(Sky().Lightning(*world, FierceStorm, 20, false, at + 30), 0) << lightning << living;
        // Asking for a bolt takes no time argument and goes by the frame clock, so the clock is
        // moved without running a frame.
        FrameClock::Now = at + 30;
        EXPECT_EQ(AskBolt(Sky(), 800, 600).shown, lightning)
            << lightning << living << ": reduced detail keeps the bolt";
    }
}

TEST_F(VesmarSkyLightningTest, FlashesOfABurstFollowAtShortGapsWithWanderingStrengthUpToFour) {
    sky->count = 70;
    draws = {0};
    Frame(1000);
    uint32_t at = uint32_t(S().nextStrike);
    struct Flash {
        int32_t strengthRoll;
        int32_t burstRoll;
        int32_t nextRoll;
        float strength;
        int32_t burstAfter;
    };
    // 0.65 is the chance of going on at count 70.
    const Flash flashes[] = {
        {1000, 0, 0, 1.0f, 1},    // first of the burst: strength roll squared
        {0, 640, 1000, 0.85f, 2}, // wanders down by at most 0.15
        {1000, 0, 500, 1.0f, 3},  // and up again, clamped
        {500, 0, 1000, 1.0f, 0},  // the fourth flash ends the burst whatever the roll
    };
    int n = 0;
    for (const Flash& f : flashes) {
        // After the first flash the strength roll moves the last strength by (roll - 0.5) * 0.3. A
        // roll of 0 turns 1 into 0.85, 1000 would make that 1, and 500 leaves it alone.
        draws = {f.strengthRoll, 99, 0, f.burstRoll, f.nextRoll};
        Frame(at);
        ++n;
        // The fourth flash, too, uses up all five draws: the burst roll is made even though it can
        // no longer change anything, so the order of the draws stays the same.
        EXPECT_TRUE(draws.empty()) << "flash " << n;
        EXPECT_FLOAT_EQ(S().flashStrength, f.strength) << "flash " << n;
        EXPECT_EQ(S().burstCount, f.burstAfter) << "flash " << n;
        // The same last roll is read in two ways, as a short gap while the burst goes on and as a
        // full wait once it has ended and its count is back at 0.
        const uint32_t gap = f.burstAfter != 0 ? VesmarSkyMath::BurstGapMs(f.nextRoll / 1000.0f)
                                               : VesmarSkyMath::NextStrikeMs(70, f.nextRoll / 1000.0f);
        EXPECT_EQ(S().nextStrike, int32_t(at + gap)) << "flash " << n;
        at += gap;
    }
    EXPECT_EQ(S().statistics.flashesStarted, 4u);
    // Early thunders may already have played while later flashes were coming, so played and
    // pending are added up.
    EXPECT_EQ(S().statistics.thundersPlayed + uint32_t(S().pendingThunders), 4u);

    // A burst that stops at once: the roll is not below 0.65.
    draws = {600, 5, 0, 700, 0};
    Frame(at);
    EXPECT_EQ(S().burstCount, 0);
    EXPECT_FLOAT_EQ(S().flashStrength, 0.36f);
    EXPECT_EQ(S().statistics.boltsShown, 5u) << "0.36 still shows a bolt";
}

TEST_F(VesmarSkyLightningTest, CalmWeatherOrGoingUndergroundClearsTheScheduleAndTheFlash) {
    for (const char* way : {"calm", "underground"}) {
        NewSky();
        VesmarSky::Bench.squallOverride = 0;
        world->Player->X = 100;
        sky->type = FierceStorm;
        sky->count = 70;
        draws = {0};
        Frame(1000);
        const uint32_t at = uint32_t(S().nextStrike);
        draws = {1000, 3, 0, 0, 0};
        Frame(at);
        ASSERT_TRUE(S().flashActive) << way;
        ASSERT_EQ(S().burstCount, 1) << way;
        if (std::string(way) == "calm") {
            sky->type = VesmarSkyMath::Rain;
        } else {
            world->Player->X = 5120;
        }
        // At 10 ms the flash would still be alight by its age, so the change of weather or place
        // is what ends it. A nextStrike of 0 means that nothing is scheduled.
        Frame(at + 10);
        EXPECT_EQ(S().nextStrike, 0) << way;
        EXPECT_FALSE(S().flashActive) << way;
        EXPECT_EQ(S().burstCount, 0) << way;
        // Thunder is kept apart from the schedule, so the sound of a flash already seen is not
        // lost.
        EXPECT_EQ(S().pendingThunders, 1) << way << ": its thunder still comes";
    }
}

// Strength falls with the straight distance, 1 - distance / 60: the tile 18 and 24 away is at 30
// and gives 0.5, and at 60 nothing is left. Any served strike, even one that cannot be seen, turns
// the random ones off.
TEST_F(VesmarSkyLightningTest, AServedStrikeFlashesNearThePlayerAndEveryStrikeStopsRandomStrikes) {
    struct Case {
        const char* name;
        uint8_t map;
        uint16_t x, y;
        uint32_t seed;
        bool playerEast;
        bool noPlayer;
        float strength; // 0: no flash
        int32_t boltSeed;
    };
    const Case cases[] = {
        {"on the player", 0, 100, 100, 0x1234, false, false, 1, 0x1234},
        {"seed 0 draws bolt 1", 0, 100, 100, 0, false, false, 1, 1},
        {"30 tiles away", 0, 118, 124, 0xFF00, false, false, 0.5f, 0xFF00},
        {"60 tiles away", 0, 160, 100, 1, false, false, 0, 0},
        {"another map", 1, 100, 100, 1, false, false, 0, 0},
        {"underground", 0, 5120, 100, 1, true, false, 0, 0},
        {"without a player", 0, 100, 100, 1, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        NewSky();
        VesmarSky::Bench.squallOverride = 0;
        world = std::make_unique<World>(services, net);
        if (!c.noPlayer) {
            EnterWorld(c.playerEast ? 5120 : 100, 100, 0);
        }
        sky->count = 70;
        draws = {0};
        Frame(1000);
        // Random strikes are scheduled only for a player above ground, so the later check for 0
        // means something just in those rows.
        ASSERT_EQ(S().nextStrike != 0, !c.noPlayer && !c.playerEast) << c.name;
        FrameClock::Now = 2000;
        Sky().Strike(*world, c.map, c.x, c.y, 5, c.seed);
        EXPECT_TRUE(S().served) << c.name;
        EXPECT_EQ(S().nextStrike, 0) << c.name;
        EXPECT_EQ(S().flashActive, c.strength > 0) << c.name;
        if (c.strength > 0) {
            EXPECT_FLOAT_EQ(S().flashStrength, c.strength) << c.name;
            EXPECT_TRUE(S().atPosition) << c.name;
            EXPECT_EQ(S().boltSeed, c.boltSeed) << c.name;
            EXPECT_EQ(S().strike, (VesmarSky::TilePosition{c.x, c.y, 5})) << c.name;
            ASSERT_EQ(S().pendingThunders, 1) << c.name;
            // The thunder's share comes from the strike's seed and not from a roll, so the same
            // strike has the same delay each time.
            EXPECT_EQ(S().thunderDue[0],
                      2000 + VesmarSkyMath::ThunderDelayMs(c.strength, VesmarSkyMath::StrikeShare(c.seed)))
                << c.name;
            EXPECT_EQ(S().statistics.flashesStarted, 1u) << c.name;
            EXPECT_EQ(S().statistics.boltsShown, 1u) << c.name;
        }
        // A long storm afterwards: no random strike is ever scheduled again.
        draws.clear();
        for (uint32_t t = 2000; t < 200000; t += 1000) {
            Frame(t);
        }
        EXPECT_EQ(S().nextStrike, 0) << c.name;
        EXPECT_EQ(S().statistics.flashesStarted, c.strength > 0 ? 1u : 0u) << c.name;
        // Takes back the mark that kept random strikes away for the whole storm above.
        Sky().Reset();
        EXPECT_FALSE(S().served) << c.name;
    }
}

TEST_F(VesmarSkyLightningTest, WithEightThundersPendingANewStrikeFlashesButPlaysNoThunder) {
    FrameClock::Now = 500;
    for (int i = 0; i < 9; ++i) {
        Sky().Strike(*world, 0, 100, 100, 0, uint32_t(i + 1));
    }
    // The ninth strike still flashes. Its thunder is dropped and not kept for later, so eight are
    // played in the end.
    EXPECT_EQ(S().statistics.flashesStarted, 9u);
    EXPECT_EQ(S().pendingThunders, VesmarSky::MaxThunders);
    Frame(10000);
    EXPECT_EQ(sky->thunders.size(), 8u);
    EXPECT_EQ(S().statistics.thundersPlayed, 8u);
}

TEST_F(VesmarSkyLightningTest, DueThundersPlayInTheOrderOfTheListWithEachReplacedByTheLast) {
    FrameClock::Now = 0;
    // Strengths 1, 0.5, 0.8 and 0.9 by distance: due at 150, 1400, 650 and 400 ms.
    for (uint16_t x : {100, 130, 112, 106}) {
        Sky().Strike(*world, 0, x, 100, 0, 0);
    }
    ASSERT_EQ(S().pendingThunders, 4);
    // Due times stand as 150, 1400, 650, 400. The first is played and the last entry, 400, moves
    // into its place and is checked there at once; after it 650 moves in and is played too. 1400
    // is left, so the strengths come as 1, 0.9, 0.8.
    Frame(700);
    ASSERT_EQ(sky->thunders.size(), 3u);
    EXPECT_FLOAT_EQ(sky->thunders[0], 1.0f);
    EXPECT_FLOAT_EQ(sky->thunders[1], 0.9f) << "the last entry took the first one's place";
    EXPECT_FLOAT_EQ(sky->thunders[2], 0.8f);
    EXPECT_EQ(S().pendingThunders, 1);
    Frame(1399);
    EXPECT_EQ(sky->thunders.size(), 3u);
    Frame(1400);
    ASSERT_EQ(sky->thunders.size(), 4u);
    EXPECT_FLOAT_EQ(sky->thunders[3], 0.5f);
}

TEST_F(VesmarSkyLightningTest, ASeededStormKeepsTheSchedulesPromises) {
    std::mt19937 generator(20240620);
    // Replaces the scripted draws by a generator with a fixed seed, so the storm is long and
    // varied yet the same in each run with the same library. Both limits are included, as in the
    // two ranges.
    Sky().SetRandom([&](int32_t lo, int32_t hi) {
        ranges.emplace_back(lo, hi);
        return std::uniform_int_distribution<int32_t>(lo, hi)(generator);
    });
    // Lets squalls come again, which SetUp had held off, so the limits below must hold with
    // shortened waits as well.
    VesmarSky::Bench.squallOverride = -1;
    sky->count = 70;
    uint32_t lastStart = 0;
    uint32_t flashes = 0;
    int32_t run = 0, longestRun = 0;
    for (uint32_t t = 16; t < 10 * 60 * 1000; t += 16) {
        Frame(t);
        ASSERT_LE(S().pendingThunders, VesmarSky::MaxThunders);
        if (S().flashActive) {
            ASSERT_LT(t - S().flashStart, VesmarSky::FlashMs) << t;
        }
        if (S().statistics.flashesStarted != flashes) {
            // One frame may start at most one flash, even when several have become due.
            ASSERT_EQ(S().statistics.flashesStarted, flashes + 1) << t;
            ASSERT_EQ(S().flashStart, t);
            if (flashes > 0) {
                const uint32_t gap = t - lastStart;
                EXPECT_GE(gap, 320u) << t;
                // Burst gaps are at most 1420 ms, waits at least 2700 ms.
                run = gap < 2000 ? run + 1 : 1;
                longestRun = std::max(longestRun, run);
            }
            ASSERT_GE(S().boltSeed, 1);
            ASSERT_LE(S().boltSeed, 1 << 30);
            lastStart = t;
            flashes += 1;
        }
    }
    for (const auto& range : ranges) {
        ASSERT_TRUE(range == RollRange || range == SeedRange);
    }
    // Ten minutes of a full storm: a strike every 3 to 20 s, in bursts of at most four.
    EXPECT_GE(flashes, 30u);
    EXPECT_LE(flashes, 400u);
    EXPECT_GE(longestRun, 2);
    EXPECT_LE(longestRun, 4);
    // Each flash has its thunder here, so the limit of eight was not in the way at any time in the
    // storm.
    EXPECT_EQ(S().statistics.thundersPlayed + uint32_t(S().pendingThunders), flashes);
    EXPECT_EQ(sky->thunders.size(), S().statistics.thundersPlayed);
}

TEST_F(VesmarSkyLightningTest, ASkyBoltIsCachedBySeedAndViewSizeAndFadesWithTheFlash) {
    sky->count = 20;
    draws = {0};
    Frame(1000);
    EXPECT_FALSE(AskBolt(Sky(), 800, 600).shown) << "no flash";
    const uint32_t at = uint32_t(S().nextStrike);
    // A roll of 500 gives a strength of 0.25, below the 0.36 a random bolt needs. The next flash,
    // with 700, reaches 0.49 and has one.
    draws = {500, 4242, 0, 0, 0};
    Frame(at);
    ASSERT_LT(S().flashStrength, 0.36f);
    FrameClock::Now = at + 50;
    EXPECT_FALSE(AskBolt(Sky(), 800, 600).shown) << "a weak random flash has no bolt";

    draws = {700, 4242, 0, 0, 0};
    Frame(uint32_t(S().nextStrike));
    const uint32_t start = S().flashStart;
    ASSERT_GE(S().flashStrength, 0.36f);
    std::array<VesmarBoltSegment, VesmarSky::BoltSegments> expected{};
    int32_t n = VesmarSkyMath::Bolt(4242, 800, 600, expected);
    FrameClock::Now = start + 50;
    BoltResult r = AskBolt(Sky(), 800, 600);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.brightness, VesmarSkyMath::BoltAt(50));
    EXPECT_EQ(r.origin, (Vector2{0, 0}));
    ExpectShape(r, n, expected, "first");
    EXPECT_EQ(r.segments.data(), S().segments.data()) << "the cache's own array";
    EXPECT_EQ(r.segments.size(), size_t(VesmarSky::BoltSegments));
    // Seed and view size together are the key. If one of them differs, the segments are built anew
    // in the same array.
    EXPECT_EQ((std::array{S().keySeed, S().keyWidth, S().keyHeight}), (std::array{4242, 800, 600}));
    // The weather draws the bolt's segments, not the rest of the cache.
    IWeatherSky& weatherSky = Sky();
    std::span<const VesmarBoltSegment> drawn;
    float drawnBrightness = 0;
    // Starts away from (0, 0), the origin of a sky bolt, so an origin that is not written would be
    // noticed.
    Vector2 drawnOrigin{1, 1};
    EXPECT_TRUE(weatherSky.Bolt(800, 600, drawn, drawnBrightness, drawnOrigin));
    EXPECT_EQ(drawn.size(), size_t(n));
    EXPECT_EQ(drawn.data(), S().segments.data());
    EXPECT_EQ(drawnBrightness, r.brightness);
    EXPECT_EQ(drawnOrigin, r.origin);

    FrameClock::Now = start + 60;
    ExpectShape(AskBolt(Sky(), 800, 600), n, expected, "again");
    n = VesmarSkyMath::Bolt(4242, 1024, 768, expected);
    ExpectShape(AskBolt(Sky(), 1024, 768), n, expected, "a new view size");

    // After 400 ms the bolt has faded out, while the flash goes on until 520.
    FrameClock::Now = start + 400;
    EXPECT_FALSE(AskBolt(Sky(), 1024, 768).shown) << "the bolt is gone before the flash";
    EXPECT_TRUE(S().flashActive);
}

TEST_F(VesmarSkyLightningTest, AServedBoltRisesFromItsTileWhenTheTileIsInTheZoomedView) {
    draws = {0};
    Frame(1000);
    // Tile (100, 90, z 10): isometric (220, 4180 - 40).
    Sky().SetView(220 - 400, 4140 - 500, 0.5f);
    FrameClock::Now = 2000;
    Sky().Strike(*world, 0, 100, 90, 10, 555);
    FrameClock::Now = 2030;
    BoltResult r = AskBolt(Sky(), 800, 600);
    ASSERT_TRUE(r.shown);
    // The view starts at (-180, 3640), which puts the tile at (400, 500). That is below the
    // visible part, which ends at 450, but the bolt rises through it and is shown.
    EXPECT_EQ(r.origin, (Vector2{400, 500}));
    EXPECT_EQ(r.brightness, VesmarSkyMath::BoltAt(30));
    // The zoomed view shows (200, 150) to (600, 450); the bolt rises to its top.
    const int32_t rise = (500 - 150 + 24 + 26) / 27 * 27;
    std::array<VesmarBoltSegment, VesmarSky::BoltSegments> expected{};
    ExpectShape(r, VesmarSkyMath::BoltUp(555, expected, rise), expected, "served");
    // A width of -1 marks a bolt that rises from a tile, so it cannot be taken for a sky bolt of
    // the same seed, whose key holds the view's width. The rise takes the place of the height.
    EXPECT_EQ((std::array{S().keySeed, S().keyWidth, S().keyHeight}), (std::array{555, -1, rise}));

    // The tile now lies at y -100, above the visible top at 150, and a bolt that rises from there
    // has no part in view. Below, the tile is at x 1400, well past the right edge at 600.
    Sky().SetView(220 - 400, 4140 + 100, 0.5f);
    EXPECT_FALSE(AskBolt(Sky(), 800, 600).shown) << "above the visible part";
    Sky().SetView(220 - 1400, 4140 - 500, 0.5f);
    EXPECT_FALSE(AskBolt(Sky(), 800, 600).shown) << "far to the right";
}

TEST_F(VesmarSkyLightningTest, TheBoltOverrideDrawsItsSeedAtFullBrightnessInTheSkyOrAtTheOverriddenTile) {
    sky->type = 255;
    Frame(1000);
    // The seed is the override plus one, so 41 draws bolt 42. No flash is needed, and the
    // brightness is 1 whatever the time.
    VesmarSky::Bench.boltOverride = 41;
    BoltResult r = AskBolt(Sky(), 640, 480);
    ASSERT_TRUE(r.shown);
    EXPECT_EQ(r.brightness, 1);
    std::array<VesmarBoltSegment, VesmarSky::BoltSegments> expected{};
    ExpectShape(r, VesmarSkyMath::Bolt(42, 640, 480, expected), expected, "sky");

    VesmarSky::Bench.strikeOverride = VesmarSky::TilePosition{10, 10, 0};
    EXPECT_EQ(VesmarSky::get_StrikeOverride(), VesmarSky::Bench.strikeOverride);
    Sky().SetView(-320, 440 - 240, 1);
    r = AskBolt(Sky(), 640, 480);
    ASSERT_TRUE(r.shown);
    EXPECT_EQ(r.origin, (Vector2{320, 240}));
    // The tile is at y 240 in an unzoomed view: 240 + 24 = 264, rounded up to steps of 27, gives
    // 270.
    ExpectShape(r, VesmarSkyMath::BoltUp(42, expected, 270), expected, "at the tile");

    // Without a profile the quality is 0, and then even the override draws no bolt.
    ProfileManager::Current.reset();
    Frame(1100);
    EXPECT_FALSE(AskBolt(Sky(), 640, 480).shown) << "quality 0";
}
