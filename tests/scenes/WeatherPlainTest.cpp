// The plain weather: announcements, the scaled count, the effect's end, frame gaps, wind and particle shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "WeatherFixture.h"
#include "base/text/ResGeneral.h"

using namespace Platform;
using namespace WeatherTest;

namespace {

// Checks the weather effect by itself, from the announcement of a type to the reset after its end.
// A test makes a weather, calls Generate, sometimes overwrites particles, wind or view, then steps
// time with Frame and reads the fields, messages, sounds or queued sprites. Generate runs at time
// 1000, so Frame(1037) is one 37 ms step later. Random values come from the scripted draws, in the
// order the weather asks for them. The camera outlives MakeWeather, so tests that change its
// bounds in a loop set them back for the next case.
class WeatherPlainTest : public WeatherFixture {
protected:
    void SetUp() override {
        WeatherFixture::SetUp();
        sky.off = true;
    }
};

TEST_F(WeatherPlainTest, EachAnnouncedTypePrintsItsMessageOnceWithItsSound) {
    const std::u16string rain = u"The first drops of rain begin to fall.";
    const std::u16string storm = u"The sky darkens and a storm breaks.";
    const std::u16string snow = u"The first snowflakes begin to fall.";
    const std::u16string brewing = u"A storm is brewing.";
    const struct {
        const char* name;
        // A repeated type stays silent, as in "rain twice", while 254 or 255 clears the
        // announcement, so rain after 254 is announced again. A count of 0 announces nothing.
        std::vector<std::pair<int32_t, uint8_t>> calls;
        std::vector<std::u16string> messages;
        // The sounds as Kinds() spells them: T for both storm types, W for snow, empty for rain,
        // which prints a message but plays nothing.
        std::string sounds;
    } cases[] = {
        {"rain", {{0, 40}}, {rain}, ""},
        {"rain twice", {{0, 40}, {0, 20}}, {rain}, ""},
        {"rain with count 0", {{0, 0}}, {}, ""},
        {"fierce storm", {{1, 40}}, {storm}, "T"},
        {"snow", {{2, 40}}, {snow}, "W"},
        {"storm brewing", {{3, 40}}, {brewing}, "T"},
        {"none", {{255, 40}}, {}, ""},
        {"rain then snow", {{0, 40}, {2, 40}}, {rain, snow}, "W"},
        {"rain, none, rain", {{0, 40}, {254, 40}, {0, 40}}, {rain, rain}, ""},
        {"an unknown type", {{7, 40}}, {}, ""},
    };
    for (const auto& c : cases) {
        MakeWeather();
        for (const auto& [type, count] : c.calls) {
            weather->Generate(type, count, 0);
        }
        EXPECT_EQ(messages.Texts(), c.messages) << c.name;
        EXPECT_EQ(audio.Kinds(), c.sounds) << c.name;
    }
    MakeWeather();
    weather->Generate(3, 40, 0);
    ASSERT_EQ(messages.printed.size(), 1u);
    const FakeMessages::Printed& p = messages.printed.front();
    EXPECT_EQ(p.hue, 1154);
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.font, 3);
    EXPECT_FALSE(p.unicode);

    Vesmar::SetInterfaceCulture("pt-BR");
    MakeWeather();
    weather->Generate(0, 40, 0);
    // The expected text is read from the resource while the culture is set, so the test holds
    // whatever the translation says.
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{ResGeneral::get_ItBeginsToRain()})
        << "in the interface language";
}

TEST_F(WeatherPlainTest, GenerateCapsTheCountStartsTheEffectAndScattersTheParticlesOverTheView) {
    // A draw this close to 1 picks the top of its range, which shows that the range for positions
    // includes 640 and 480 themselves.
    fallback = 0.99999;
    weather->Generate(1, 200, 12);
    EXPECT_EQ(weather->Type, 1);
    // 200 is cut to 70, and a 640 x 480 view scales by 1, so the scaled and current counts are 70
    // as well.
    EXPECT_EQ(weather->Count, 70);
    EXPECT_EQ(weather->Temperature, 12);
    EXPECT_EQ(weather->EndTime, 1000u + 360000u);
    EXPECT_EQ(weather->LastTick, 1000u);
    // A wind time of 0 has already passed, so the first frame after Generate picks a wind.
    EXPECT_EQ(weather->WindTime, 0u);
    EXPECT_TRUE(weather->Announced);
    EXPECT_EQ(weather->AnnouncedType, 1);
    EXPECT_EQ(weather->ScaledCount, 70);
    EXPECT_EQ(weather->CurrentCount, 70);
    // The whole pool is placed, not just the 70 live particles, so those that a larger view brings
    // to life already have a position.
    for (const Weather::Particle& p : weather->Particles) {
        ASSERT_EQ(p.X, 640) << "both ends of the view are included";
        ASSERT_EQ(p.Y, 480);
    }

    weather->Generate(255, 40, 0);
    EXPECT_EQ(weather->EndTime, 0u);
    EXPECT_FALSE(weather->Announced);
    EXPECT_EQ(weather->AnnouncedType, 0);
    EXPECT_EQ(weather->CurrentCount, 0);

    weather->Reset();
    EXPECT_EQ(weather->Type, 0);
    EXPECT_EQ(weather->Count, 0);
    EXPECT_EQ(weather->Wind, 0);
    EXPECT_EQ(weather->LivingKind, 255);
    EXPECT_EQ(weather->RenderKind, 255);
}

// The count grows with the view's area relative to 640 x 480, rounded down and held to 1..255, but
// 0 stays 0. For 20 at 800 x 600: 20 * 480000 / 307200 = 31.25, giving 31. A tiny or empty view
// still gives 1.
TEST_F(WeatherPlainTest, TheScaledCountFollowsTheViewAreaWithoutOverflow) {
    const struct {
        uint8_t count;
        int32_t width, height;
        int expected;
    } cases[] = {
        {0, 640, 480, 0},       {70, 640, 480, 70},     {10, 1280, 960, 40},
        {20, 800, 600, 31},     {1, 10, 10, 1},         {5, 0, 0, 1},
        {70, 1920, 1080, 255},  {64, 65536, 1024, 255}, // exactly 2^32: 0 in 32 bits
        {1, 30000, 30000, 255},
    };
    for (const auto& c : cases) {
        camera.Bounds = {0, 0, c.width, c.height};
        EXPECT_EQ(weather->CalculateScaledCount(c.count), c.expected)
            << int(c.count) << " at " << c.width << " x " << c.height;
    }
}

// The first frame after a resize must move the live count both up and down: 30 doubles to 60, 70 *
// 4 = 280 stops at 255, and 40 halves to 20.
TEST_F(WeatherPlainTest, AResizedViewRescalesTheLiveParticles) {
    const struct {
        uint8_t count;
        Rectangle after;
        int scaled, current;
    } cases[] = {
        {30, {0, 0, 1280, 480}, 60, 60},
        {70, {0, 0, 1280, 960}, 255, 255},
        {40, {0, 0, 320, 480}, 20, 20},
    };
    for (const auto& c : cases) {
        MakeWeather();
        camera.Bounds = {0, 0, 640, 480};
        weather->Generate(0, c.count, 0);
        CentreParticles();
        camera.Bounds = c.after;
        Frame(1037);
        EXPECT_EQ(weather->ScaledCount, c.scaled) << int(c.count);
        EXPECT_EQ(weather->CurrentCount, c.current) << int(c.count);
    }
}

TEST_F(WeatherPlainTest, AFrameMovesRainByTheTimeSinceTheLastOneAndALongPauseCountsAs25Ms) {
    // Steps are the gap divided by 37 ms. A gap of 7000 ms still counts in full, about 189 steps;
    // from 7001 ms on, the frame moves things by only 25 ms.
    const struct {
        uint32_t gap;
        float steps;
    } cases[] = {{37, 1}, {74, 2}, {7000, 7000.0f / 37}, {7001, 25.0f / 37}, {60000, 25.0f / 37}};
    for (const auto& c : cases) {
        MakeWeather();
        weather->Generate(0, 1, 0);
        weather->Particles[0].X = 5000;
        weather->Particles[0].Y = 0;
        // Generate ran in the small view; the view grows only now, so that the longest case, about
        // 851 left and 946 down, keeps the particle inside and its position can be compared.
        camera.Bounds = {0, 0, 10000, 10000};
        Frame(1000 + c.gap);
        EXPECT_FLOAT_EQ(weather->Particles[0].X, 5000 - 4.5f * c.steps) << c.gap;
        EXPECT_FLOAT_EQ(weather->Particles[0].Y, 5 * c.steps) << c.gap;
        EXPECT_EQ(weather->LastTick, 1000 + c.gap);
        camera.Bounds = {0, 0, 640, 480};
    }
}

// The new wind is a strength of 0..4, possibly negated. If its sign is opposite to the old wind's,
// the result is 0 instead: from 2, a draw of -3 gives 0, while from -2, a draw of -4 is taken as
// it is.
TEST_F(WeatherPlainTest, TheWindChangesEvery13To19SecondsAndNeverFlipsStraightOver) {
    const struct {
        int8_t old;
        int value;
        bool negate;
        int seconds;
        int expected;
    } cases[] = {
        {0, 3, false, 13, 3},  {0, 3, true, 19, -3},  {2, 4, false, 15, 4}, {2, 3, true, 16, 0},
        {-2, 1, false, 17, 0}, {-2, 4, true, 18, -4}, {3, 0, true, 14, 0},
    };
    for (const auto& c : cases) {
        MakeWeather();
        weather->Generate(2, 10, 0);
        CentreParticles();
        // This frame uses up the change that is due right after Generate and sets WindTime. Only
        // then can the old wind be planted and the next change scripted.
        Frame(1037);
        weather->Wind = c.old;
        // The order matters: seconds until the next change, then strength, then negation, where 0
        // of 0..2 keeps the sign and 1 negates.
        draws = {Pick(c.seconds, 13, 19), Pick(c.value, 0, 4), c.negate ? Pick(1, 0, 2) : Pick(0, 0, 2)};
        Frame(weather->WindTime + 1);
        EXPECT_EQ(weather->Wind, c.expected)
            << int(c.old) << " to " << c.value << (c.negate ? " negated" : "");
        EXPECT_EQ(weather->WindTime, services.now + uint32_t(c.seconds) * 1000);
    }
    // Negated two times in three.
    MakeWeather();
    weather->Generate(2, 10, 0);
    CentreParticles();
    // Over the three values 0..2, 0.4 falls on 1 and negates; over two values it would fall on 0
    // and leave the wind at +2.
    draws = {0, Pick(2, 0, 4), 0.4};
    Frame(1037);
    EXPECT_EQ(weather->Wind, -2);
}

TEST_F(WeatherPlainTest, AWindChangePlaysOneSoundAFrameHoweverManyParticlesTakeItUp) {
    const struct {
        int32_t type;
        std::string sound;
    } cases[] = {{0, ""}, {1, "T"}, {2, "W"}, {3, "T"}};
    for (const auto& c : cases) {
        MakeWeather();
        weather->Generate(c.type, 70, 0);
        CentreParticles();
        // Drops the sound of the announcement, so that only sounds of the wind are counted below.
        audio.played.clear();
        Frame(1037); // the first change after Generate counts even when the wind stays 0
        EXPECT_EQ(audio.Kinds(), c.sound) << c.type;
        audio.played.clear();
        // The next change is at least 13 seconds away, so this frame keeps the wind.
        Frame(1074);
        EXPECT_EQ(audio.Kinds(), "") << c.type << ": no change, no sound";
        weather->Wind = 2;
        // Draws 2 without negation, equal to the planted wind: the change time passes, but the
        // wind stays the same and must be silent.
        draws = {0, Pick(2, 0, 4), Pick(0, 0, 2)};
        Frame(weather->WindTime + 1);
        EXPECT_EQ(audio.Kinds(), "") << c.type << ": the same wind again";
        draws = {0, Pick(4, 0, 4), Pick(0, 0, 2)};
        Frame(weather->WindTime + 1);
        EXPECT_EQ(audio.Kinds(), c.sound) << c.type << ": a new wind";
    }
}

TEST_F(WeatherPlainTest, RainAndStormsDrawLinesSnowSquaresAndABrewingStormNothing) {
    const Texture2D* blue = Solid(Weather::RainColor);
    const Texture2D* white = Solid(Weather::SnowColor);
    const float rad = float(20 * std::numbers::pi / 180);
    // Line ends are cut to whole pixels: rain at 295.5 ends at 295. The storm moves 6 * sin 20° =
    // 2.05 across and 6 * cos 20° = 5.64 down, so it ends at (302, 205).
    const struct {
        int32_t type;
        Vector2 position;
        Vector2 start, end;
    } lines[] = {
        // Rain moves (-4.5, 5) a 37 ms step: a step of 5 or more starts 5 back from the new place.
        {0, {300 - 4.5f, 205}, {300, 200}, {295, 205}},
        // A storm in a calm: straight down (6 a step), turned by the 20 degree sway.
        {1, {300 + 6 * std::sin(rad), 200 + 6 * std::cos(rad)}, {300, 200}, {302, 205}},
    };
    for (const auto& c : lines) {
        MakeWeather();
        weather->Generate(c.type, 1, 0);
        weather->Particles[0].X = 300;
        weather->Particles[0].Y = 200;
        Frame(1037);
        EXPECT_NEAR(weather->Particles[0].X, c.position.x, 1e-4) << c.type;
        EXPECT_NEAR(weather->Particles[0].Y, c.position.y, 1e-4) << c.type;
        ASSERT_EQ(Queued(), 1u) << c.type;
        EXPECT_EQ(TextureOf(0), blue);
        const SpriteQuad& s = Sprite(0);
        EXPECT_EQ(s.vertices[0].position, (Vector3{c.start.x, c.start.y, Depth})) << c.type;
        EXPECT_NEAR(s.vertices[1].position.x, c.end.x, 1e-4) << c.type;
        EXPECT_NEAR(s.vertices[1].position.y, c.end.y, 1e-4) << c.type;
        // Vertices 0 and 2 are the two corners at the start of the line, so their distance is its
        // thickness.
        EXPECT_NEAR(Distance(s.vertices[0].position, s.vertices[2].position), 2, 1e-4) << "width 2";
        EXPECT_EQ(s.vertices[0].hue, (Vector3{0, 0, 1}));
    }

    MakeWeather();
    weather->Generate(2, 1, 0);
    weather->Particles[0].X = 300;
    weather->Particles[0].Y = 200;
    Frame(1037);
    // Snow falls 1 a step, turned by the same 20 degrees. The flake is drawn as a 2 x 2 square at
    // whole pixels, hence (300, 200) although it has moved by a fraction.
    EXPECT_NEAR(weather->Particles[0].X, 300 + std::sin(rad), 1e-4);
    EXPECT_NEAR(weather->Particles[0].Y, 200 + std::cos(rad), 1e-4);
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(TextureOf(0), white);
    EXPECT_EQ(Sprite(0).vertices[0].position, (Vector3{300, 200, Depth}));
    EXPECT_EQ(Sprite(0).vertices[3].position, (Vector3{302, 202, Depth}));

    MakeWeather();
    weather->Generate(3, 70, 0);
    CentreParticles();
    Frame(1037);
    EXPECT_EQ(Queued(), 0u);
    // One step of 1.5 down from the middle row, 240.
    EXPECT_EQ(weather->Particles[0].Y, 241.5f) << "it still moves";
}

// The result jumps between zero and the full amplitude with no values between. At frequency 0.4 a
// whole turn takes 2500 ms, where the angle is back at 0; at 2600 ms it is positive again and
// gives 20. A negative frequency turns the angle, and so the result, negative.
TEST_F(WeatherPlainTest, SinOscillateGivesTheAmplitudeWithTheSignOfTheAngle) {
    const struct {
        int32_t amplitude;
        uint32_t time;
        float frequency;
        float expected;
    } cases[] = {
        {20, 0, 0.4f, 0},     {20, 1000, 0.4f, 20}, {20, 2500, 0.4f, 0},
        {20, 2600, 0.4f, 20}, {-5, 1000, 0.4f, -5}, {20, 1000, -0.4f, -20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Weather::SinOscillate(c.amplitude, c.time, c.frequency), c.expected)
            << c.amplitude << " " << c.time << " " << c.frequency;
    }
}

TEST_F(WeatherPlainTest, AfterSixMinutesTheParticlesThatLeaveAreGoneAndThenTheWeatherResets) {
    weather->Generate(0, 10, 0);
    ASSERT_EQ(weather->CurrentCount, 10);
    for (Weather::Particle& p : weather->Particles) {
        p.X = -100;
    }
    Frame(1037);
    EXPECT_EQ(weather->CurrentCount, 10) << "before the end a particle that left comes back";
    EXPECT_EQ(Queued(), 10u);
    for (int i = 0; i < 10; ++i) {
        // A returning particle may still take its rain step of -4.5 in the same frame, so it can
        // sit slightly left of the view.
        EXPECT_GE(weather->Particles[size_t(i)].X, -4.5f);
    }

    // The end time is 1000 + 360000 = 361000, and the effect ends only after it, so this frame
    // still counts as running.
    Frame(361000);
    EXPECT_EQ(weather->CurrentCount, 10) << "the end time itself has not passed";
    for (Weather::Particle& p : weather->Particles) {
        p.X = -100;
    }
    uint32_t now = 361001;
    int frames = 0;
    // The particles may take several frames to go; the limit of 20 makes a count that never drops
    // fail the check below instead of hanging the test.
    while (weather->CurrentCount > 0 && frames < 20) {
        Frame(now++);
        EXPECT_EQ(Queued(), 0u);
        ++frames;
    }
    EXPECT_EQ(weather->CurrentCount, 0);
    EXPECT_TRUE(weather->Announced) << "not reset while the last ones leave";
    // The reset comes one frame after the last particle has gone, not in the frame that removes
    // it.
    Frame(now);
    EXPECT_FALSE(weather->Announced);
    EXPECT_EQ(weather->EndTime, 0u);
}

TEST_F(WeatherPlainTest, NoneAnUnknownTypeAndAnEmptyViewDrawNothing) {
    const struct {
        int32_t type;
        Rectangle view;
    } cases[] = {{254, {0, 0, 640, 480}}, {9, {0, 0, 640, 480}}, {0, {0, 0, 0, 480}}, {2, {0, 0, 640, 0}}};
    for (const auto& c : cases) {
        MakeWeather();
        camera.Bounds = {0, 0, 640, 480};
        weather->Generate(c.type, 40, 0);
        // The view is emptied after Generate, so the weather already has live particles and the
        // frame itself has to cope with the zero width or height.
        camera.Bounds = c.view;
        Frame(1037);
        EXPECT_EQ(Queued(), 0u) << c.type;
    }
    MakeWeather();
    // The camera is removed before Generate, so both Generate and the frame must manage without
    // one.
    weather->set_Camera(nullptr);
    weather->Generate(0, 40, 0);
    Frame(1037);
    EXPECT_EQ(Queued(), 0u) << "no camera";
}

} // namespace
