// The weather's bolts, thunder and wind sounds, what it draws on the device, and its frames without
// allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "WeatherFixture.h"
#include "scenes/effects/VesmarSkyMath.h"

using namespace Platform;
using namespace WeatherTest;

namespace {

// Checks the weather's output at three levels: quads still waiting in the batcher's queue, sounds
// noted by the fake audio, and pixels read back after the batch has ended. Randomness is scripted
// through the fixture's draws, which must be listed in the order the weather consumes them; once
// they run out, the fallback of 0 is used. The four aliases name one fixture, so the tests report
// as separate suites while sharing its setup. The last test counts heap allocations over many
// frames.
constexpr Color White(255, 255, 255), Blue(0, 0, 255);

using WeatherBoltTest = WeatherFixture;
using WeatherSoundTest = WeatherFixture;
using WeatherPixelTest = WeatherFixture;
using WeatherAllocationTest = WeatherFixture;

TEST_F(WeatherBoltTest, ABoltIsDrawnInGlowMiddleAndCorePassesScaledByTheViewHeight) {
    sky.bolt = {{0, 0, 0, 100, 1.0f, true}, {0, 50, 30, 90, 0.5f, false}};
    sky.brightness = 1;
    // The sky's origin and the draw offset add up: (100, 10) plus (5, 7) puts the first segment at
    // x = 105, from y = 17 to 117.
    sky.origin = {100, 10};
    const float k = 1.5f; // 1200 / 800
    // Both segments go through one pass before the next pass starts, so the rows pair up as main
    // and side branch. At strength 0.5 the glow and middle alphas halve, 0.2 to 0.1 and 0.55 to
    // 0.275, but the core falls just to 0.6.
    const struct {
        uint32_t color;
        float width;
        float alpha;
    } expected[] = {
        {Weather::BoltGlowColor, 9 * k, 0.2f},    {Weather::BoltGlowColor, 5 * k, 0.1f},
        {Weather::BoltMiddleColor, 4 * k, 0.55f}, {Weather::BoltMiddleColor, 2 * k, 0.275f},
        {Weather::BoltCoreColor, 2 * k, 1.0f},    {Weather::BoltCoreColor, 1 * k, 0.6f},
    };
    batcher_->Begin();
    weather->DrawBolt(*batcher_, 5, 7, 640, 1200, Depth, true);
    ASSERT_EQ(Queued(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(TextureOf(i), Solid(expected[i].color)) << i;
        // Vertices 0 and 2 lie across the stroke at the same end, so their distance is its width:
        // for the main core 106.5 - 103.5 = 3, which is 2 * 1.5.
        EXPECT_NEAR(Distance(Sprite(i).vertices[0].position, Sprite(i).vertices[2].position),
                    expected[i].width, 1e-4)
            << i;
        EXPECT_NEAR(Sprite(i).vertices[0].hue.z, expected[i].alpha, 1e-6) << i;
    }
    // The core of the main branch: a 3-pixel stroke centred on x = 105 from y = 17 to 117, one pixel
    // longer at each end.
    const SpriteQuad& core = Sprite(4);
    EXPECT_NEAR(core.vertices[0].position.x, 106.5f, 1e-4);
    EXPECT_NEAR(core.vertices[0].position.y, 16, 1e-4);
    EXPECT_NEAR(core.vertices[1].position.x, 106.5f, 1e-4);
    EXPECT_NEAR(core.vertices[1].position.y, 118, 1e-4);
    EXPECT_NEAR(core.vertices[2].position.x, 103.5f, 1e-4);
    EXPECT_NEAR(core.vertices[2].position.y, 16, 1e-4);
    batcher_->End();

    batcher_->Begin();
    // A height of 480 would give 480 / 800 = 0.6, yet the middle stroke keeps its width of 4.
    // Without the glow the middle pass comes first in the queue.
    weather->DrawBolt(*batcher_, 0, 0, 640, 480, Depth, false);
    ASSERT_EQ(Queued(), 4u) << "no glow";
    EXPECT_EQ(TextureOf(0), Solid(Weather::BoltMiddleColor));
    EXPECT_NEAR(Distance(Sprite(0).vertices[0].position, Sprite(0).vertices[2].position), 4, 1e-4)
        << "k is at least 1";
    batcher_->End();

    // Through the living frame: the glow at full detail only.
    const struct {
        int32_t detail;
        size_t sprites;
    } levels[] = {{2, 6}, {1, 4}};
    // No weather has been generated here, so the bolt accounts for the whole queue: two segments
    // in three passes or in two.
    for (const auto& level : levels) {
        sky.detail = level.detail;
        batcher_->Begin();
        weather->DrawLiving(*batcher_, 0, 0, Depth);
        EXPECT_EQ(Queued(), level.sprites) << level.detail;
        batcher_->End();
    }

    sky.bolt.clear();
    batcher_->Begin();
    weather->DrawBolt(*batcher_, 0, 0, 640, 480, Depth, true);
    EXPECT_EQ(Queued(), 0u) << "no bolt";
    // The segment is 0.005 long; skipping it avoids deriving a direction from almost no length.
    Weather::BoltLine(*batcher_, *Solid(White.PackedValue()), Vector2{3, 3}, Vector2{3.005f, 3}, Vector3{}, 1,
                      2, 0);
    EXPECT_EQ(Queued(), 0u) << "a segment shorter than 0.01";
    // The z of the hue passed in, 7, is replaced by the alpha 0.5, while x and y pass through.
    Weather::BoltLine(*batcher_, *Solid(White.PackedValue()), Vector2{3, 3}, Vector2{3, 9}, Vector3{4, 1, 7},
                      0.5f, 2, 0);
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Sprite(0).vertices[0].hue, (Vector3{4, 1, 0.5f})) << "the hue with the alpha";
    batcher_->End();
}

TEST_F(WeatherSoundTest, ThunderClapsNearerForStrongerFlashesOnARandomSide) {
    // A stronger flash is nearer: strength 1 gives 4 tiles, 0.5 gives 11 and 0 gives 18, and
    // strength 2 still gives 4. One axis takes the full distance with the drawn sign, the other
    // takes a value between -d and d. The last coin chooses sound 40 or 518.
    const struct {
        float strength;
        bool positive;
        int other;
        bool fullOnX;
        bool first;
        FakeAudio::Played expected;
    } cases[] = {
        {1.0f, true, -2, true, true, {40, PlayerX + 4, PlayerY - 2}},
        {0.0f, false, 18, false, false, {518, PlayerX + 18, PlayerY - 18}},
        {0.5f, true, 0, false, true, {40, PlayerX, PlayerY + 11}},
        {2.0f, false, 4, true, false, {518, PlayerX - 4, PlayerY + 4}},
    };
    for (const auto& c : cases) {
        audio.played.clear();
        // The distance is also the range of the second draw, so Pick needs it to aim at the wanted
        // value. For d = 4 and value -2 it gives 2.5 / 9, the middle of the third of nine equal
        // slots.
        const int d = VesmarSkyMath::ThunderTiles(c.strength);
        draws = {Coin(c.positive), Pick(c.other, -d, d), Coin(c.fullOnX), Coin(c.first)};
        weather->Thunder(c.strength);
        ASSERT_EQ(audio.played.size(), 1u) << c.strength;
        EXPECT_EQ(audio.played[0].sound, c.expected.sound) << c.strength;
        EXPECT_EQ(audio.played[0].x, c.expected.x) << c.strength;
        EXPECT_EQ(audio.played[0].y, c.expected.y) << c.strength;
    }
}

TEST_F(WeatherSoundTest, WindAndThunderPlay10To18TilesAwayOnEachAxis) {
    // Wind draws its sound first, 20 plus 0 to 2, then a distance and a sign for x, then the same
    // for y; a true coin means minus. So 2, 10, false, 18, true becomes sound 22 at x + 10, y -
    // 18. The last thunder row scripts one draw and lets the fallback of 0 supply distance 10 and
    // a plus sign on both axes.
    const struct {
        const char* name;
        void (Weather::*play)();
        std::vector<double> draws;
        FakeAudio::Played expected;
    } cases[] = {
        {"wind",
         &Weather::PlayWind,
         {Pick(2, 0, 2), Pick(10, 10, 18), Coin(false), Pick(18, 10, 18), Coin(true)},
         {22, PlayerX + 10, PlayerY - 18}},
        {"wind",
         &Weather::PlayWind,
         {Pick(0, 0, 2), Pick(15, 10, 18), Coin(true), Pick(12, 10, 18), Coin(false)},
         {20, PlayerX - 15, PlayerY + 12}},
        {"thunder",
         &Weather::PlayThunder,
         {Coin(true), Pick(13, 10, 18), Coin(true), Pick(11, 10, 18), Coin(true)},
         {40, PlayerX - 13, PlayerY - 11}},
        {"thunder", &Weather::PlayThunder, {Coin(false)}, {518, PlayerX + 10, PlayerY + 10}},
    };
    for (const auto& c : cases) {
        audio.played.clear();
        draws.assign(c.draws.begin(), c.draws.end());
        (weather.get()->*c.play)();
        ASSERT_EQ(audio.played.size(), 1u) << c.name;
        EXPECT_EQ(audio.played[0].sound, c.expected.sound) << c.name;
        EXPECT_EQ(audio.played[0].x, c.expected.x) << c.name;
        EXPECT_EQ(audio.played[0].y, c.expected.y) << c.name;
    }

    // This world never gets a player, so there is no position to place a sound around.
    World empty(services, net);
    Weather alone(empty, sky, audio, messages);
    audio.played.clear();
    alone.Thunder(1);
    alone.PlayWind();
    EXPECT_TRUE(audio.played.empty()) << "no player, nobody to hear";
}

TEST_F(WeatherSoundTest, ASquallRisingPastHalfStrengthBringsAGustUnlessTheSkyClockIsFixed) {
    // The gust needs the last value below 0.5 and the new one at 0.5 or above: 0.2 to 0.5 sounds,
    // 0.5 to 0.9 does not. A last value of -1 counts as below.
    const struct {
        float last, squall;
        bool fixed;
        std::string sound;
    } cases[] = {
        {0.2f, 0.6f, false, "W"}, {0.2f, 0.5f, false, "W"}, {-1, 0.9f, false, "W"}, {0.6f, 0.7f, false, ""},
        {0.5f, 0.9f, false, ""},  {0.2f, 0.4f, false, ""},  {0.2f, 0.6f, true, ""},
    };
    for (const auto& c : cases) {
        MakeWeather();
        sky.squall = c.squall;
        sky.fixed = c.fixed;
        weather->LastSquall = c.last;
        batcher_->Begin();
        weather->Draw(*batcher_, 0, 0, Depth);
        batcher_->End();
        EXPECT_EQ(audio.Kinds(), c.sound) << c.last << " to " << c.squall << (c.fixed ? " fixed" : "");
        // The last strength is stored in silent and fixed-clock frames too, so a later frame
        // compares with the one just before it.
        EXPECT_EQ(weather->LastSquall, c.squall);
    }
}

TEST_F(WeatherPixelTest, ABoltLineIsCentredOnItsSegmentAndOnePixelLongerAtEachEnd) {
    Target(24, 16);
    batcher_->Begin();
    // With width 4 the line fills rows 6 to 9 around y = 8, and the extra pixel at each end
    // stretches its columns from 4 to 19 out to 3 to 20.
    Weather::BoltLine(*batcher_, *Solid(0xFFFFFFFFu), Vector2{4, 8}, Vector2{20, 8}, Vector3{}, 1, 4, 0);
    batcher_->End();
    EXPECT_EQ(Pixel(12, 6), White);
    EXPECT_EQ(Pixel(12, 9), White);
    EXPECT_EQ(Pixel(3, 8), White);
    EXPECT_EQ(Pixel(20, 8), White);
    EXPECT_EQ(Pixel(12, 5), Color::Transparent());
    EXPECT_EQ(Pixel(12, 10), Color::Transparent());
    EXPECT_EQ(Pixel(2, 8), Color::Transparent());
    EXPECT_EQ(Pixel(21, 8), Color::Transparent());
}

TEST_F(WeatherPixelTest, PlainRainIsBlueAndPlainSnowWhiteOnTheTarget) {
    sky.off = true;
    camera.Bounds = {0, 0, 16, 16};
    weather->Generate(0, 1, 0);
    // The particle is overwritten after Generate so that its place is known instead of drawn at
    // random.
    weather->Particles[0] = {0, 0, 8, 2, 0, 0};
    Target(16, 16);
    Frame(1037); // from (8, 2) down to (3, 7), two pixels wide on its upper left
    batcher_->End();
    EXPECT_EQ(Pixel(4, 4), Blue);
    EXPECT_EQ(Pixel(8, 8), Color::Transparent());

    // A fresh weather brings the clock back to 1000, so the snow frame covers the same 37 ms as
    // the rain. The sky is the fixture's own and stays switched off.
    MakeWeather();
    weather->Generate(2, 1, 0);
    weather->Particles[0] = {0, 0, 8, 2, 0, 0};
    Target(16, 16);
    Frame(1037);
    batcher_->End();
    EXPECT_EQ(Pixel(8, 2), White);
    EXPECT_EQ(Pixel(9, 3), White);
    EXPECT_EQ(Pixel(10, 3), Color::Transparent());
    EXPECT_EQ(Pixel(8, 4), Color::Transparent());
}

TEST_F(WeatherAllocationTest, NoFrameAfterTheFirstAllocates) {
    const struct {
        const char* name;
        bool off;
        int32_t type;
        bool fixed;
    } modes[] = {
        {"living storm", false, 1, false},
        {"living snow", false, 2, true},
        {"plain storm", true, 1, false},
        {"plain snow", true, 2, false},
    };
    {
        // Proves that the counter works before zeros from it are believed.
        AllocationCounter counter;
        std::vector<int> one(8);
        ASSERT_EQ(counter.Count(), 1) << "the counter sees allocations";
    }
    camera.Bounds = {0, 0, 1920, 1080};
    for (const auto& m : modes) {
        MakeWeather();
        // MakeWeather installs the scripted source, so it is removed after that call; the
        // particles then spread by the ordinary random source.
        RandomHelper::SetSourceForTests(nullptr);
        sky.off = m.off;
        sky.fixed = m.fixed;
        sky.squall = 0.8f;
        sky.bolt = {{0, 0, 40, 300, 1, true}, {20, 150, 90, 260, 0.4f, false}};
        weather->Generate(m.type, 70, 0);
        // The first frame stays outside the count, since things made once, such as the flake
        // texture, are created there.
        Frame(1016);
        std::int64_t allocations = 0;
        // Frames 2 to 120 advance by 16 ms, from 1032 to 2920. The counter lives just around Draw,
        // so whatever Begin and End allocate is left out.
        for (uint32_t frame = 2; frame <= 120; ++frame) {
            batcher_->End();
            services.now = 1000 + frame * 16;
            batcher_->Begin();
            AllocationCounter counter;
            weather->Draw(*batcher_, 0, 0, Depth);
            allocations += counter.Count();
        }
        EXPECT_EQ(allocations, 0) << m.name;
        // Guards against passing with an empty frame, which would allocate nothing either. The
        // last batch is still open, so its queue can be counted.
        EXPECT_GT(Queued(), 200u) << m.name << " drew its particles";
    }
}

} // namespace
