// VesmarSkyMath: lightning timing, flash and bolt brightness, and the shapes of bolts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "scenes/effects/VesmarSkyMath.h"

namespace {

// Written from the formulas with every step rounded to single precision, not from this code.
const VesmarBoltSegment skyBolt12345[] = {
    {760.1739501953125f, -12.0f, 748.8976440429688f, 9.010085105895996f, 1.0f, true},
    {748.8976440429688f, 9.010085105895996f, 746.0308837890625f, 31.968875885009766f, 1.0f, true},
    {746.0308837890625f, 31.968875885009766f, 737.1185913085938f, 53.52675247192383f, 1.0f, true},
    {737.1185913085938f, 53.52675247192383f, 720.3277587890625f, 73.25898742675781f, 1.0f, true},
    {720.3277587890625f, 73.25898742675781f, 706.9924926757812f, 93.79193878173828f, 1.0f, true},
    {706.9924926757812f, 93.79193878173828f, 714.2968139648438f, 119.10762786865234f, 1.0f, true},
    {714.2968139648438f, 119.10762786865234f, 712.3648681640625f, 142.2830352783203f, 1.0f, true},
    {712.3648681640625f, 142.2830352783203f, 695.5882568359375f, 162.01856994628906f, 1.0f, true},
    {695.5882568359375f, 162.01856994628906f, 702.8701782226562f, 171.60757446289062f, 0.6200000047683716f,
     false},
    {702.8701782226562f, 171.60757446289062f, 708.9224853515625f, 182.01646423339844f, 0.5037500262260437f,
     false},
    {708.9224853515625f, 182.01646423339844f, 716.9165649414062f, 191.02035522460938f, 0.38749998807907104f,
     false},
    {716.9165649414062f, 191.02035522460938f, 723.552734375f, 201.0670623779297f, 0.27125000953674316f,
     false},
    {695.5882568359375f, 162.01856994628906f, 689.9100341796875f, 184.3258819580078f, 1.0f, true},
    {689.9100341796875f, 184.3258819580078f, 686.1621704101562f, 207.08047485351562f, 1.0f, true},
    {686.1621704101562f, 207.08047485351562f, 681.0005493164062f, 214.94960021972656f, 0.6200000047683716f,
     false},
    {681.0005493164062f, 214.94960021972656f, 678.10693359375f, 223.9046173095703f, 0.5270000100135803f,
     false},
    {678.10693359375f, 223.9046173095703f, 675.6820678710938f, 232.9977569580078f, 0.4339999854564667f,
     false},
    {675.6820678710938f, 232.9977569580078f, 671.6665649414062f, 241.50900268554688f, 0.3410000205039978f,
     false},
    {671.6665649414062f, 241.50900268554688f, 667.4064331054688f, 249.9004669189453f, 0.24799998104572296f,
     false},
    {686.1621704101562f, 207.08047485351562f, 670.9542236328125f, 227.1795196533203f, 1.0f, true},
    {670.9542236328125f, 227.1795196533203f, 665.2870483398438f, 238.18115234375f, 0.6200000047683716f,
     false},
    {665.2870483398438f, 238.18115234375f, 662.3889770507812f, 250.21250915527344f, 0.5425000190734863f,
     false},
    {662.3889770507812f, 250.21250915527344f, 659.6553955078125f, 262.28228759765625f, 0.4650000035762787f,
     false},
    {659.6553955078125f, 262.28228759765625f, 654.281494140625f, 273.4300842285156f, 0.38749998807907104f,
     false},
    {654.281494140625f, 273.4300842285156f, 651.4945068359375f, 285.4876708984375f, 0.3100000023841858f,
     false},
    {651.4945068359375f, 285.4876708984375f, 646.0097045898438f, 296.58135986328125f, 0.23250000178813934f,
     false},
    {670.9542236328125f, 227.1795196533203f, 684.0711669921875f, 253.8421173095703f, 1.0f, true},
    {684.0711669921875f, 253.8421173095703f, 674.79833984375f, 275.31646728515625f, 1.0f, true},
    {674.79833984375f, 275.31646728515625f, 676.5314331054688f, 299.3411560058594f, 1.0f, true},
    {676.5314331054688f, 299.3411560058594f, 680.1246337890625f, 323.796875f, 1.0f, true},
    {680.1246337890625f, 323.796875f, 677.052001953125f, 346.7079772949219f, 1.0f, true},
};

// Points are relative to the ground point at 0, 0 with y negative upwards. A main segment lists
// its upper end first, yet the segments are ordered from the ground up, so x1, y1 of one main
// segment repeats x0, y0 of the main one before it. A branch is listed right after the main
// segment whose upper end it leaves, and runs downwards.
const VesmarBoltSegment risingBolt777[] = {
    {-1.602973461151123f, -27.0f, 0.0f, 0.0f, 1.0f, true},
    {-1.87715482711792f, -54.0f, -1.602973461151123f, -27.0f, 1.0f, true},
    {11.459755897521973f, -81.0f, -1.87715482711792f, -54.0f, 1.0f, true},
    {13.817337036132812f, -108.0f, 11.459755897521973f, -81.0f, 1.0f, true},
    {1.8101739883422852f, -135.0f, 13.817337036132812f, -108.0f, 1.0f, true},
    {23.377853393554688f, -162.0f, 1.8101739883422852f, -135.0f, 1.0f, true},
    {18.51856803894043f, -189.0f, 23.377853393554688f, -162.0f, 1.0f, true},
    {32.330596923828125f, -216.0f, 18.51856803894043f, -189.0f, 1.0f, true},
    {35.90563201904297f, -243.0f, 32.330596923828125f, -216.0f, 1.0f, true},
    {33.494083404541016f, -270.0f, 35.90563201904297f, -243.0f, 1.0f, true},
    {29.39136505126953f, -297.0f, 33.494083404541016f, -270.0f, 1.0f, true},
    {29.54237174987793f, -324.0f, 29.39136505126953f, -297.0f, 1.0f, true},
    {52.87294006347656f, -351.0f, 29.54237174987793f, -324.0f, 1.0f, true},
    {55.533687591552734f, -378.0f, 52.87294006347656f, -351.0f, 1.0f, true},
    {66.9898910522461f, -405.0f, 55.533687591552734f, -378.0f, 1.0f, true},
    {70.65768432617188f, -432.0f, 66.9898910522461f, -405.0f, 1.0f, true},
    {70.65768432617188f, -432.0f, 84.89549255371094f, -419.3915710449219f, 0.6200000047683716f, false},
    {84.89549255371094f, -419.3915710449219f, 99.43517303466797f, -407.1324768066406f, 0.5037500262260437f,
     false},
    {99.43517303466797f, -407.1324768066406f, 113.76231384277344f, -394.6256408691406f, 0.38749998807907104f,
     false},
    {113.76231384277344f, -394.6256408691406f, 128.8271026611328f, -383.01788330078125f, 0.27125000953674316f,
     false},
    {46.32179641723633f, -459.0f, 70.65768432617188f, -432.0f, 1.0f, true},
    {56.8509521484375f, -486.0f, 46.32179641723633f, -459.0f, 1.0f, true},
    {52.949100494384766f, -513.0f, 56.8509521484375f, -486.0f, 1.0f, true},
    {48.74897766113281f, -540.0f, 52.949100494384766f, -513.0f, 1.0f, true},
    {68.01712036132812f, -567.0f, 48.74897766113281f, -540.0f, 1.0f, true},
    {66.5333023071289f, -594.0f, 68.01712036132812f, -567.0f, 1.0f, true},
    {50.91754913330078f, -621.0f, 66.5333023071289f, -594.0f, 1.0f, true},
};

// The xorshift source, written out again so the tests do not lean on the code under test.
float ReferenceNext(uint32_t& x) {
    // The order of the three shifts is part of the sequence, so changing it changes every later
    // draw. A state of 0 would stay 0 for good, which is why callers replace that seed before the
    // first draw.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The low 24 bits divided by 2^24 fit a float exactly, so the result lies in 0..1 without ever
    // reaching 1.
    return static_cast<float>(x & 0xFFFFFF) / 16777216.0f;
}

// The vector's size is the room offered to Bolt. Cutting it to the returned count afterwards drops
// the unused default segments, so comparing two results compares written segments only.
std::vector<VesmarBoltSegment> SkyBolt(uint32_t seed, int width, int height, std::size_t capacity = 192) {
    std::vector<VesmarBoltSegment> segments(capacity);
    segments.resize(static_cast<std::size_t>(VesmarSkyMath::Bolt(seed, width, height, segments)));
    return segments;
}

// BoltUp takes the buffer before the height, and its result is cut to the written count in the
// same way as in SkyBolt.
std::vector<VesmarBoltSegment> RisingBolt(uint32_t seed, int height, std::size_t capacity = 192) {
    std::vector<VesmarBoltSegment> segments(capacity);
    segments.resize(static_cast<std::size_t>(VesmarSkyMath::BoltUp(seed, segments, height)));
    return segments;
}

int MainCount(const std::vector<VesmarBoltSegment>& segments) {
    int n = 0;
    for (const auto& s : segments) {
        n += s.main ? 1 : 0;
    }
    return n;
}

// Main segments depend only on the random draws and plain arithmetic, so they must match exactly;
// branch directions go through sin and cos, whose last bit may differ between libraries.
void ExpectSegments(const std::vector<VesmarBoltSegment>& actual,
                    std::span<const VesmarBoltSegment> expected) {
    // The sizes must agree before the loop indexes both sequences. A fatal check in a helper
    // leaves only the helper, so the calling test carries on with its later checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].main, expected[i].main);
        // The expected segment chooses the comparison, so a wrong main flag in the result cannot
        // switch a main segment to the looser one.
        if (expected[i].main) {
            EXPECT_EQ(actual[i], expected[i]);
        } else {
            EXPECT_FLOAT_EQ(actual[i].x0, expected[i].x0);
            EXPECT_FLOAT_EQ(actual[i].y0, expected[i].y0);
            EXPECT_FLOAT_EQ(actual[i].x1, expected[i].x1);
            EXPECT_FLOAT_EQ(actual[i].y1, expected[i].y1);
            EXPECT_FLOAT_EQ(actual[i].brightness, expected[i].brightness);
        }
    }
}

} // namespace

// Both ends of the waiting range fall as the count rises to 70, and the roll picks a point between
// them. A count of 35 gives 10000 to 32500 ms, and roll 0.5 then gives 21250. Count and roll are
// both held to their ranges, as 140 with 2 and -5 with -1 show.
TEST(VesmarSkyMathLightningTest, StrikeTimingFollowsTheStormStrength) {
    const struct {
        int count;
        float roll;
        uint32_t expected;
    } waits[] = {{0, 0, 14000},     {0, 1, 45000},     {70, 0, 6000},   {70, 1, 20000},
                 {35, 0.5f, 21250}, {0, 0.25f, 21750}, {140, 2, 20000}, {-5, -1, 14000}};
    for (const auto& c : waits) {
        EXPECT_EQ(VesmarSkyMath::NextStrikeMs(c.count, c.roll), c.expected) << c.count << " " << c.roll;
    }
    const struct {
        float roll;
        uint32_t expected;
    } gaps[] = {{0, 320}, {0.5f, 870}, {1, 1420}, {3, 1420}, {0.0005f, 320}};
    // The gap is 320 + 1100 * roll with the fraction dropped: 0.0005 gives 320.55, which must
    // become 320 and not 321. Rolls above 1 count as 1.
    for (const auto& c : gaps) {
        EXPECT_EQ(VesmarSkyMath::BurstGapMs(c.roll), c.expected) << c.roll;
    }
    const struct {
        float strength, roll;
        uint32_t expected;
    } thunder[] = {{1, 0, 150}, {0, 0, 2650}, {0, 1, 2900}, {0.5f, 0.5f, 1525}, {-1, 2, 2900}};
    // The delay is 150 + 2500 * (1 - strength) + 250 * roll, so a strong strike is heard sooner.
    // Strength and roll of 0.5 give 150 + 1250 + 125 = 1525.
    for (const auto& c : thunder) {
        EXPECT_EQ(VesmarSkyMath::ThunderDelayMs(c.strength, c.roll), c.expected)
            << c.strength << " " << c.roll;
    }
}

TEST(VesmarSkyMathLightningTest, StrikeStrengthsAndThunderDistance) {
    // The roll is squared, which makes strong strikes rarer than weak ones. It is held to 0..1
    // before the squaring, or -1 would come out as 1.
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeNear(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeNear(2), 1);
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeNear(-1), 0);

    const struct { float distance, expected; } near[] = {{-5, 1}, {0, 1}, {30, 0.5f}, {60, 0}, {90, 0}};
    // Strength falls evenly from 1 at distance 0 to 0 at 60, and stays at those ends outside.
    for (const auto& c : near) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeNearAt(c.distance), c.expected) << c.distance;
    }

    // Only bits 8 to 15 count, divided by 255: 0x12345678 uses 0x56, or 86 / 255. The last case
    // sets the other three bytes and must still give 0.
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeShare(0x0000FF00u), 1);
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeShare(0x12345678u), 0x56 / 255.0f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::StrikeShare(0xFFFF00FFu), 0);

    // Halves go to the even number of tiles.
    const struct {
        float strength;
        int expected;
    } tiles[] = {{0, 18}, {1, 4}, {0.5f, 11}, {0.25f, 14}, {0.75f, 8}, {-1, 18}, {2, 4}};
    // The distance is 18 - 14 * strength. A strength of 0.25 gives 14.5 and so 14, and 0.75 gives
    // 7.5 and so 8, where rounding halves upwards would turn the first into 15.
    for (const auto& c : tiles) {
        EXPECT_EQ(VesmarSkyMath::ThunderTiles(c.strength), c.expected) << c.strength;
    }
}

// A count below 30 or a fourth flash ends the burst even with a roll of 0. Otherwise the roll must
// be below a chance that rises from 0.2 at count 30 to about 0.65 at 70. Count 50 is halfway, so
// the chance is 0.425 and the rolls 0.42 and 0.43 fall on either side.
TEST(VesmarSkyMathLightningTest, BurstsNeedAStrongStormAndStopAtFourFlashes) {
    const struct {
        int count, flashes;
        float roll;
        bool expected;
    } cases[] = {
        {29, 0, 0, false},    {70, 3, 0.64f, true}, {70, 3, 0.66f, false}, {70, 4, 0, false},
        {30, 0, 0.19f, true}, {30, 0, 0.2f, false}, {50, 1, 0.42f, true},  {50, 1, 0.43f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkyMath::BurstGoesOn(c.count, c.flashes, c.roll), c.expected)
            << c.count << " " << c.flashes << " " << c.roll;
    }
}

// Both curves have two pulses. The flash climbs to 1 at 40 ms and falls to 0 at 190, then climbs
// from 210 to 0.65 at 240 and fades out at 520. The bolt is full from 25 to 110 ms and gone at
// 190, then holds 0.7 from 230 to 290 and ends at 400, before the flash does. For example, at 345
// ms the bolt is 0.7 * 55 / 110 = 0.35.
TEST(VesmarSkyMathLightningTest, FlashAndBoltBrightnessCurves) {
    const struct {
        uint32_t ms;
        float flash, bolt;
    } cases[] = {
        {0, 0, 0},
        {10, 0.25f, 0.4f},
        {20, 0.5f, 0.8f},
        {25, 0.625f, 1},
        {40, 1, 1},
        {109, 0.54f, 1},
        {115, 0.5f, 0.9375f},
        {150, 0.26666668f, 0.5f},
        {190, 0, 0},
        {220, 0.21666667f, 0.35f},
        {225, 0.325f, 0.525f},
        {240, 0.65f, 0.7f},
        {250, 0.62678576f, 0.7f},
        {345, 0.40625f, 0.35f},
        {380, 0.325f, 0.12727273f},
        {399, 0.28089286f, 0.0063636364f},
        {400, 0.27857143f, 0},
        {519, 0.0023214286f, 0},
        {520, 0, 0},
        {100000, 0, 0},
    };
    // Expected values are the curves worked out in decimals; single-precision steps near the ends of
    // a curve lose up to a few 1e-8.
    for (const auto& c : cases) {
        EXPECT_NEAR(VesmarSkyMath::FlashAt(c.ms), c.flash, 1e-6) << c.ms;
        EXPECT_NEAR(VesmarSkyMath::BoltAt(c.ms), c.bolt, 1e-6) << c.ms;
    }
    // The last millisecond before each end must still be lit, so the ends at 520 and 400 are
    // exclusive and neither curve stops early.
    EXPECT_GT(VesmarSkyMath::FlashAt(519), 0);
    EXPECT_GT(VesmarSkyMath::BoltAt(399), 0);

    // Even the weakest strike keeps 0.3 of the flash: the power is 0.3 + 0.7 * strength, and a
    // strength above 1 adds nothing more.
    EXPECT_FLOAT_EQ(VesmarSkyMath::FlashPower(0), 0.3f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::FlashPower(0.5f), 0.65f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::FlashPower(2), 1);
    EXPECT_FLOAT_EQ(VesmarSkyMath::BoltThickness(400), 1);
    EXPECT_FLOAT_EQ(VesmarSkyMath::BoltThickness(1200), 1.5f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::BoltThickness(2000), 2);
}

// The view is 800 by 600 from 0, 0. A strike on the top edge is out, but one below the bottom
// counts until y 1040, 440 past the edge, since its upper part can still cross the view. At y 100
// the side margin is 100, and all the limits tested are themselves outside.
TEST(VesmarSkyMathLightningTest, BoltInViewAllowsAWideningMarginAndStrikesBelowTheView) {
    const struct {
        float x, y;
        bool expected;
    } cases[] = {
        {400, 300, true}, {400, 0, false},    {400, 1039, true}, {400, 1040, false},
        {-99, 100, true}, {-100, 100, false}, {899, 100, true},  {900, 100, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkyMath::BoltInView(c.x, c.y, 0, 0, 800, 600), c.expected) << c.x << ", " << c.y;
    }
}

TEST(VesmarSkyMathLightningTest, NextIsTheXorshiftSource) {
    // From state 1 the first shift gives 8193, the second changes nothing, and the third gives
    // 270369. The calls share one state, so their order matters. The final state is larger than
    // 2^24, which shows that the full 32 bits are kept although the result uses only the low 24.
    uint32_t state = 1;
    EXPECT_FLOAT_EQ(VesmarSkyMath::Next(state), 270369.0f / 16777216.0f);
    EXPECT_EQ(state, 270369u);
    EXPECT_FLOAT_EQ(VesmarSkyMath::Next(state), 0.031341612339019775f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::Next(state), 0.7994502186775208f);
    EXPECT_EQ(state, 2647435461u);
}

// Seed 0 would make the generator return zeros for ever, so it is replaced by a fixed seed and
// must give the same bolt as that one.
TEST(VesmarSkyMathLightningTest, SkyBoltOfASeedIsTheSameEverywhere) {
    ExpectSegments(SkyBolt(12345, 800, 600), skyBolt12345);
    EXPECT_EQ(SkyBolt(0, 800, 600), SkyBolt(VesmarSkyMath::BoltSeedForZero, 800, 600));
    // Two empty bolts would also compare equal, so this keeps the comparison before it from
    // passing on nothing.
    EXPECT_FALSE(SkyBolt(0, 800, 600).empty());
    EXPECT_NE(SkyBolt(12345, 800, 600), SkyBolt(12346, 800, 600));
}

// The test works out both ends of the channel from its own copy of the generator and then walks
// the segments, checking that they join without gaps. The bolt is computed from the seed and the
// view alone, so the ends must match to the last bit.
TEST(VesmarSkyMathLightningTest, SkyBoltMainChannelRunsFromTheTopToItsLandingPoint) {
    const std::array<std::pair<int, int>, 4> views{{{800, 100}, {800, 600}, {1920, 1080}, {800, 100000}}};
    for (const uint32_t seed : {1u, 7u, 99u, 12345u, 0xDEADBEEFu}) {
        for (const auto& [width, height] : views) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " view " << width << "x" << height);
            // The landing point from the first five draws.
            uint32_t x = seed;
            // The results of the first two draws are not used here, but the draws must be made so
            // that the next three line up with those that place the bolt.
            ReferenceNext(x);
            ReferenceNext(x);
            const float r1 = ReferenceNext(x);
            const float r2 = ReferenceNext(x);
            const float r3 = ReferenceNext(x);
            // The landing point avoids the middle of the view: draws below one half cover 0.08 to
            // 0.38 of the width, and the rest cover 0.62 to 0.92.
            const float fx = r1 < 0.5f ? 0.08f + 0.6f * r1 : 0.32f + 0.6f * r1;
            const float bottomX = static_cast<float>(width) * fx;
            const float bottomY = (0.3f + 0.5f * r2) * static_cast<float>(height);
            // The top is shifted sideways from the landing point by at most 15 percent of the
            // width either way, which gives the channel its slant.
            const float topX = bottomX + (r3 - 0.5f) * 0.3f * static_cast<float>(width);
            // The 12 is there because the channel starts 12 above the view, at y -12. Seed 12345
            // at 800 by 600 gives a length of about 368, and 368 / 22 is cut to 16 main segments.
            const float length = std::hypot(bottomX - topX, bottomY + 12);
            // The view of height 100 tests the lower limit: the length stays below about 152, or 6
            // pieces, and is raised to 8.
            const int n = std::clamp(static_cast<int>(length / 22), 8, 30);

            const auto bolt = SkyBolt(seed, width, height);
            ASSERT_EQ(MainCount(bolt), n);
            EXPECT_GE(n, 8);
            EXPECT_LE(n, 30);
            if (height == 100000) {
                // The landing point is at least 30000 down here, so the length asks for over 1300
                // pieces and the upper limit must cut it.
                EXPECT_EQ(n, 30);
            }
            // This skips over branches, so the next main segment is compared with the last main
            // one and not with the end of a branch in between. The pointer stays valid because the
            // vector is not changed during the walk.
            const VesmarBoltSegment* previousMain = nullptr;
            int branchStarts = 0;
            for (std::size_t i = 0; i < bolt.size(); ++i) {
                const auto& s = bolt[i];
                if (s.main) {
                    EXPECT_EQ(s.brightness, 1.0f);
                    if (previousMain == nullptr) {
                        EXPECT_EQ(s.x0, topX);
                        EXPECT_EQ(s.y0, -12.0f);
                    } else {
                        EXPECT_EQ(s.x0, previousMain->x1);
                        EXPECT_EQ(s.y0, previousMain->y1);
                    }
                    previousMain = &s;
                    continue;
                }
                // These two checks are fatal because what follows reads the segment before this
                // one.
                ASSERT_NE(previousMain, nullptr);
                ASSERT_GT(i, 0u);
                // A branch continues from the segment before it; a new one starts on the main channel.
                EXPECT_EQ(s.x0, bolt[i - 1].x1);
                EXPECT_EQ(s.y0, bolt[i - 1].y1);
                // A branch starts at 0.62 and loses three quarters of that over its length, but
                // its last piece comes one step before the end of the fade. With four pieces that
                // piece has 0.62 * (1 - 0.75 * 3 / 4) = 0.27125, so the brightness stays above a
                // quarter of 0.62.
                EXPECT_LE(s.brightness, 0.62f);
                EXPECT_GT(s.brightness, 0.62f * 0.25f);
                // A branch segment right after a main one opens a new branch, so counting those
                // counts the branches.
                branchStarts += bolt[i - 1].main ? 1 : 0;
            }
            EXPECT_LE(branchStarts, 4);
            // The main count was already matched to n, which is at least 8, so there is a last
            // main segment to read here.
            EXPECT_EQ(previousMain->x1, bottomX);
            EXPECT_EQ(previousMain->y1, bottomY);
            EXPECT_TRUE(bolt.front().main);
        }
    }
}

TEST(VesmarSkyMathLightningTest, SkyBoltCapacityNeverStarvesTheMainChannel) {
    for (const uint32_t seed : {7u, 99u, 12345u}) {
        // The default room of 192 gives the full number of main segments, against which the
        // smaller buffers are measured.
        const int n = MainCount(SkyBolt(seed, 800, 600));
        // With less room than the channel needs, each slot must go to a main segment and none to a
        // branch.
        for (int capacity = 1; capacity < n; ++capacity) {
            const auto bolt = SkyBolt(seed, 800, 600, static_cast<std::size_t>(capacity));
            ASSERT_EQ(static_cast<int>(bolt.size()), capacity) << seed << " " << capacity;
            EXPECT_EQ(MainCount(bolt), capacity) << seed << " " << capacity;
        }
        // From n upwards the channel must be complete, and branches may take only what is left
        // over. At exactly n there is no room for one.
        for (int capacity = n; capacity <= n + 12; ++capacity) {
            const auto bolt = SkyBolt(seed, 800, 600, static_cast<std::size_t>(capacity));
            EXPECT_EQ(MainCount(bolt), n) << seed << " " << capacity;
            EXPECT_LE(static_cast<int>(bolt.size()), capacity);
        }
    }
}

// An empty buffer and a zero or negative size give a count of 0. The last check confirms that the
// refused calls also left the buffer as it was.
TEST(VesmarSkyMathLightningTest, NothingIsWrittenWithoutRoomOrSize) {
    std::array<VesmarBoltSegment, 4> room{};
    EXPECT_EQ(VesmarSkyMath::Bolt(1, 800, 600, {}), 0);
    EXPECT_EQ(VesmarSkyMath::Bolt(1, 0, 600, room), 0);
    EXPECT_EQ(VesmarSkyMath::Bolt(1, 800, -1, room), 0);
    EXPECT_EQ(VesmarSkyMath::BoltUp(1, {}, 270), 0);
    EXPECT_EQ(VesmarSkyMath::BoltUp(1, room, 0), 0);
    EXPECT_EQ(room[0], VesmarBoltSegment{});
}

TEST(VesmarSkyMathLightningTest, RisingBoltOfASeedIsTheSameEverywhere) {
    ExpectSegments(RisingBolt(777, 600), risingBolt777);
    EXPECT_EQ(RisingBolt(0, 600), RisingBolt(VesmarSkyMath::BoltSeedForZero, 600));
}

// A height of 27 needs (27 + 26) / 27 = 1 step, which leaves the first segment alone to be checked
// against its formula.
TEST(VesmarSkyMathLightningTest, RisingBoltOfOneStepIsOneMainSegment) {
    for (const uint32_t seed : {0u, 5u, 777u}) {
        // Seed 0 is replaced here as well, because ReferenceNext would otherwise return only zeros
        // and predict a straight bolt.
        uint32_t x = seed == 0 ? 0x92D68CA2u : seed;
        ReferenceNext(x);
        ReferenceNext(x);
        // The lean is sideways movement per unit of height, between -0.15 and 0.15, so one step of
        // 27 moves at most about 4.
        const float lean = (ReferenceNext(x) - 0.5f) * 0.3f;
        // The offset starts from 0, takes a random push of up to 34 either way and is then damped
        // by 0.86. Only a sixth of it counts in this step, which keeps the foot of the bolt close
        // to the ground point.
        const float offset = (0 + (ReferenceNext(x) - 0.5f) * 68) * 0.86f;
        const auto bolt = RisingBolt(seed, 27);
        ASSERT_EQ(bolt.size(), 1u) << seed;
        EXPECT_EQ(bolt[0], (VesmarBoltSegment{lean * 27 + (1.0f / 6.0f) * offset, -27, 0, 0, 1, true}))
            << seed;
    }
}

TEST(VesmarSkyMathLightningTest, RisingBoltClimbsInEvenStepsAndKeepsBranchesOffTheGround) {
    for (const uint32_t seed : {3u, 777u, 4242u, 0xCAFEu}) {
        for (const int height : {270, 600, 5000}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " height " << height);
            // The division rounds up, so the bolt is never shorter than asked: 270 gives 10 steps
            // and 600 gives 23. A height of 5000 would need 186 and is held to 128.
            const int n = std::min(128, (height + 26) / 27);
            // The step grows only when the limit of 128 is reached: 5000 / 128 = 39.0625. For 600
            // the even share is about 26.1, so 27 is used and the bolt ends at 621, a little above
            // the height asked for.
            const float step = std::max(27.0f, static_cast<float>(height) / static_cast<float>(n));
            const auto bolt = RisingBolt(seed, height);
            ASSERT_EQ(MainCount(bolt), n);
            int i = 0;
            float previousX = 0;
            float previousY = 0;
            int branchStarts = 0;
            for (std::size_t k = 0; k < bolt.size(); ++k) {
                const auto& s = bolt[k];
                if (s.main) {
                    ++i;
                    // The height is computed as i times the step and not summed up, so the exact
                    // comparison holds without rounding drift.
                    EXPECT_EQ(s.y0, -static_cast<float>(i) * step);
                    // The walk goes from the ground up, so the lower end of this segment must be
                    // the upper end of the last main one, starting at 0, 0.
                    EXPECT_EQ(s.x1, previousX);
                    EXPECT_EQ(s.y1, previousY);
                    previousX = s.x0;
                    previousY = s.y0;
                    continue;
                }
                // No branch may appear before five main segments are written, and even the lower
                // end of a branch must stay more than 54 above the ground.
                EXPECT_GE(i, 5);
                EXPECT_LT(s.y1, -54.0f);
                EXPECT_GT(s.y1, s.y0); // branches run downwards
                branchStarts += bolt[k - 1].main ? 1 : 0;
            }
            EXPECT_LE(branchStarts, 9);
        }
    }
    // With little room only the first, branch-free steps fit.
    const auto short3 = RisingBolt(777, 600, 3);
    ASSERT_EQ(short3.size(), 3u);
    EXPECT_EQ(MainCount(short3), 3);
    // The cut bolt must equal the start of the full one, so the room offered does not change the
    // random draws of these steps.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(short3[i], risingBolt777[i]);
    }
}
