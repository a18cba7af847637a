// VesmarSky: the clock, the update's steps and neutral values, underground, glows and Reset.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SkyFixture.h"
#include "scenes/effects/VesmarShadowMath.h"
#include "scenes/effects/VesmarSkyMath.h"

using namespace SkyTest;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Compares component by component, so a failure names the axis that is off; the text passed in
// tells which table row it was.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

// The clock set at a minute of day: hour, minute and second of it.
void SetClockAt(VesmarSky& sky, double minute) {
    // Rounding to whole seconds before splitting keeps a product that lands just under a whole
    // number from losing a second. The minute must lie in 0 to below 1440, so that the hour stays
    // within 0 to 23: 1020 gives 61200 s, which is 17:00:00.
    const int total = static_cast<int>(std::lround(minute * 60));
    sky.SetClock(uint8_t(total / 3600), uint8_t(total / 60 % 60), uint8_t(total % 60));
}

} // namespace

class VesmarSkyTest : public SkyFixture {};

TEST_F(VesmarSkyTest, TheMinuteOfDayRunsAMinuteForEverySixtySecondsOfGameTimeAndWraps) {
    // -1 marks a clock that has not been set; it can't be confused with midnight, which is 0.
    EXPECT_EQ(Sky().get_MinuteOfDay(), -1) << "before the first time packet";
    struct Case {
        const char* name;
        uint32_t setAt;
        uint8_t hour, minute, second;
        uint32_t now;
        double expected;
    };
    // Past midnight, 23:59 plus 120 s is minute 1441, which wraps to 1. In the last row the
    // unsigned difference 0x10 - 0xFFFFFFF0 is 32 ms, so the 32-bit overflow of the frame clock
    // costs no time.
    const Case cases[] = {
        {"at the setting", 1000, 6, 30, 30, 1000, 390.5},
        {"a minute later", 1000, 6, 30, 30, 61000, 391.5},
        {"ninety seconds", 0, 0, 0, 0, 90000, 1.5},
        {"past midnight", 0, 23, 59, 0, 120000, 1.0},
        {"a whole day later", 5, 12, 0, 0, 5 + 86400000, 720},
        {"across the frame clock's wrap", 0xFFFFFFF0u, 12, 0, 0, 0x10, 720 + 32 / 60000.0},
    };
    for (const Case& c : cases) {
        // The frame clock must be moved before SetClock, which takes the current frame time as the
        // moment the given hour belongs to. The later value of Now then supplies the elapsed time.
        FrameClock::Now = c.setAt;
        Sky().SetClock(c.hour, c.minute, c.second);
        FrameClock::Now = c.now;
        EXPECT_NEAR(Sky().get_MinuteOfDay(), c.expected, 1e-9) << c.name;
    }
    Sky().Reset();
    EXPECT_EQ(Sky().get_MinuteOfDay(), -1) << "a new scene waits for a new time packet";
}

TEST_F(VesmarSkyTest, TheTicksAndCloudOverridesReplaceTheClockAndTheCover) {
    FrameClock::Now = 1234;
    EXPECT_EQ(VesmarSky::get_Ticks(), 1234u);
    // Zero is a real override, so it has to freeze the ticks at 0 and not count as switched off.
    VesmarSky::Bench.ticksOverride = 0;
    EXPECT_EQ(VesmarSky::get_Ticks(), 0u);
    // 5000000000 - 4294967296 = 705032704.
    VesmarSky::Bench.ticksOverride = 5000000000;
    EXPECT_EQ(VesmarSky::get_Ticks(), 705032704u) << "taken as 32 bits";

    EnterWorld();
    sky->type = VesmarSkyMath::Rain;
    sky->count = 70;
    Frame(10);
    EXPECT_FLOAT_EQ(Sky().get_Clouds(), 0.8f);
    // The override is seen by the getter at once, without another frame, and hides the eased 0.8
    // without any easing towards 0.25.
    VesmarSky::Bench.cloudsOverride = 0.25f;
    EXPECT_EQ(Sky().get_Clouds(), 0.25f);
    VesmarSky::Bench.cloudsOverride = 0;
    EXPECT_EQ(Sky().get_Clouds(), 0.0f);
}

// Each row first builds a sky whose results are far from neutral, then applies one cause and runs
// another frame. This proves that the update puts the neutral values back, not merely that they
// were never changed.
TEST_F(VesmarSkyTest, WithoutSkyPlayerProfileOrWorldOrForADeadPlayerInBlackAndWhiteTheResultsAreNeutral) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        int32_t quality;
    };
    // Quality separates two kinds of neutral. Without a sky, player, profile or world it is 0; for
    // a dead player it stays at the profile's level, 2 or 1, while the other results go neutral.
    const Case cases[] = {
        {"sky off", [] { VesmarSky::Bench.off = true; }, 0},
        {"no player", [this] { world->Player.reset(); }, 0},
        {"no profile", [] { ProfileManager::Current.reset(); }, 0},
        {"no world to read", [this] { Sky().SetWorldSource(nullptr); }, 0},
        {"dead, full detail", [this] { sky->dead = true; }, 2},
        {"dead, reduced detail",
         [this] {
             sky->dead = true;
             profile->VesmarLivingLight = 1;
         },
         1},
    };
    for (const Case& c : cases) {
        NewSky();
        // The rows damage shared objects: one drops the player, one the current profile, one
        // lowers the profile's detail, two set the dead flag. World, profile and flag are
        // therefore renewed for each row, or an earlier cause would leak into the next.
        world = std::make_unique<World>(services, net);
        ProfileManager::Current = profile = std::make_shared<Profile>();
        sky->dead = false;
        EnterWorld();
        // A dark, clouded, moonless night with a bright personal light: nothing is neutral.
        world->IsometricLight.Personal = 30;
        sky->eased = 32;
        VesmarSky::Bench.cloudsOverride = 0.8f;
        VesmarSky::Bench.squallOverride = 0.5f;
        Frame(100);
        // Guards against an empty test: if the sky were already neutral here, the checks after the
        // cause is applied would prove nothing.
        ASSERT_LT(Sky().get_Ambient().x, 0.5f) << c.name;
        ASSERT_GT(Sky().get_Glow(), 0) << c.name;
        ASSERT_GT(Sky().get_Fog(), 0) << c.name;

        c.apply();
        Frame(200);
        EXPECT_EQ(Sky().get_Quality(), c.quality) << c.name;
        EXPECT_EQ(Sky().get_Ambient(), (Vector3{1, 1, 1})) << c.name;
        EXPECT_EQ(Sky().get_Desaturation(), 0) << c.name;
        EXPECT_EQ(Sky().get_Fog(), 0) << c.name;
        EXPECT_EQ(Sky().get_Glow(), 0) << c.name;
        // Neutral means 1 for the lamp share, as for the ambient; the shadow also keeps a default
        // lean and strength instead of going to zero.
        EXPECT_EQ(Sky().get_LampShare(), 1) << c.name;
        EXPECT_FALSE(Sky().get_LightsInUse()) << c.name;
        EXPECT_EQ(Sky().get_Squall(), 0) << c.name;
        EXPECT_EQ(Sky().get_State().personal, 0) << c.name;
        EXPECT_EQ(Sky().get_ShadowLean(), (Vector2{0.5f, -0.5f})) << c.name;
        EXPECT_EQ(Sky().get_ShadowStrength(), 0.4f) << c.name;
    }
}

TEST_F(VesmarSkyTest, ADeadPlayerWithoutTheBlackAndWhiteEffectKeepsTheLivingSky) {
    EnterWorld();
    sky->eased = 32;
    sky->dead = true;
    // Death alone doesn't neutralise the sky; it takes the black and white effect as well. With
    // the effect off, the dark ambient and the lights must survive.
    profile->EnableBlackWhiteEffect = false;
    Frame(100);
    EXPECT_EQ(Sky().get_Quality(), 2);
    EXPECT_LT(Sky().get_Ambient().x, 0.5f);
    EXPECT_TRUE(Sky().get_LightsInUse());
}

TEST_F(VesmarSkyTest, CloudsJumpToTheWeatherFirstThenEaseOnePerTwentySecondsUnlessTheTicksAreOverridden) {
    EnterWorld();
    sky->type = VesmarSkyMath::Rain;
    sky->count = 70;
    // The first frame has no earlier cloud time to ease from, so the cover takes the weather's
    // value of 0.8 directly.
    Frame(0);
    EXPECT_FLOAT_EQ(Sky().get_Clouds(), 0.8f);
    EXPECT_EQ(Sky().get_State().cloudsAt, 1u) << "time 0 is stored as 1, so the next frame eases";

    sky->type = 255;
    // 2000 ms have passed since the stored time of 1, and 2000 / 20000 = 0.1 is taken off 0.8. At
    // 12001 another 10000 ms take off 0.5, in one step without a cap on the elapsed time.
    Frame(2001);
    EXPECT_FLOAT_EQ(Sky().get_Clouds(), 0.7f);
    Frame(12001);
    EXPECT_FLOAT_EQ(Sky().get_Clouds(), 0.2f);
    // The 27999 ms since the last frame would allow a change of about 1.4, but the cover stops at
    // its target of 0.
    Frame(40000);
    EXPECT_EQ(Sky().get_Clouds(), 0.0f);

    sky->type = VesmarSkyMath::StormBrewing;
    // With the ticks overridden the cover goes straight to the target, so a frozen picture doesn't
    // depend on the frames that came before.
    VesmarSky::Bench.ticksOverride = 5;
    Frame(40100);
    EXPECT_FLOAT_EQ(Sky().get_Clouds(), 0.45f) << "frozen time: no easing";
}

// Two separate rules lead underground. The place rule starts at x = 5120 on maps 0 and 1, and also
// when the map is -1. The darkness rule needs a set clock and a time when it should be light: at
// noon 18 is dark enough and 17 is not, while 32 at midnight is just night.
TEST_F(VesmarSkyTest, ThePlayerIsUndergroundInTheEastOfTheFirstTwoMapsOrWhenTheDayIsDark) {
    struct Case {
        const char* name;
        int32_t map;
        uint16_t x;
        double minute; // negative: the clock is not set
        float eased;
        bool expected;
    };
    const Case cases[] = {
        {"east of map 0", 0, 5120, -1, 0, true},
        {"east of map 1", 1, 5120, -1, 0, true},
        {"east without a map", -1, 5120, -1, 0, true},
        {"one tile west on map 0", 0, 5119, -1, 0, false},
        {"east of map 2", 2, 6000, -1, 0, false},
        {"a dark day", 2, 100, 720, 18, true},
        {"a day just bright enough", 2, 100, 720, 17, false},
        {"a dark night", 2, 100, 0, 32, false},
        {"dark before the first time packet", 0, 100, -1, 32, false},
    };
    for (const Case& c : cases) {
        // A new sky per row matters because the clock would otherwise stay set from an earlier
        // one, and the rows with a negative minute need it unset.
        NewSky();
        world = std::make_unique<World>(services, net);
        EnterWorld(c.x, 100, c.map);
        if (c.minute >= 0) {
            SetClockAt(Sky(), c.minute);
        }
        sky->eased = c.eased;
        Frame(0);
        EXPECT_EQ(Sky().get_Underground(), c.expected) << c.name;
        // Comparing two truth values checks both directions: 0.26 must appear underground and must
        // not appear above ground.
        EXPECT_EQ(Sky().get_ShadowStrength() == 0.26f, c.expected) << c.name;
    }
}

// Daylight is 1 - eased / 32, and a personal level is also taken over 32. For 16 and 30 that is
// 0.5 + 0.3 x (0.9375 - 0.5) = 0.63125, and darkening by 0.04 gives 0.59125. At 8 and 5 the
// personal 0.15625 is below the daylight of 0.75 and is ignored. The glow is separate: the
// personal level over 16, capped at 1, so 5 gives 0.3125 even where it adds no light.
TEST_F(VesmarSkyTest, TheLightMixesDaylightWithABrighterPersonalLightOrTakesTheProfilesLevel) {
    struct Case {
        const char* name;
        float eased;
        int32_t personal;
        bool custom;
        float squall;
        float light;
        float glow;
    };
    const Case cases[] = {
        {"full daylight", 0, 0, false, 0, 1, 0},
        {"half light, lowered in the dark", 16, 0, false, 0, 0.46f, 0},
        {"a brighter personal light pulls a third of the way", 16, 30, false, 0, 0.59125f, 1},
        {"a dimmer personal light does nothing", 8, 5, false, 0, 0.71f, 0.3125f},
        {"the profile's own level", 16, 5, true, 0, 0.884f, 0.3125f},
        {"a squall darkens the ambient", 0, 0, false, 1, 1, 0},
    };
    EnterWorld();
    // This is the level the profile's custom setting takes: 0.9 less 0.016 is 0.884. The other
    // rows keep the same value in place and must not be affected by it.
    sky->isometric = 0.9f;
    for (const Case& c : cases) {
        sky->eased = c.eased;
        world->IsometricLight.Personal = c.personal;
        profile->UseCustomLightLevel = c.custom;
        VesmarSky::Bench.squallOverride = c.squall;
        Frame(100);
        EXPECT_EQ(Sky().get_Squall(), c.squall) << c.name;
        ExpectNear(Sky().get_Ambient(),
                   VesmarSkyMath::Ambient(false, c.light * VesmarSkyMath::SquallLight(c.squall), 0, 0, 0),
                   c.name);
        EXPECT_FLOAT_EQ(Sky().get_Glow(), c.glow) << c.name;
        EXPECT_EQ(Sky().get_LampShare(), VesmarSkyMath::LampShare(Sky().get_Ambient())) << c.name;
        EXPECT_EQ(Sky().get_LightsInUse(), VesmarSkyMath::Changes(Sky().get_Ambient())) << c.name;
    }
}

TEST_F(VesmarSkyTest, TheSquallFollowsTheWeatherAboveGroundAndIsCalmBelow) {
    EnterWorld();
    sky->type = VesmarSkyMath::FierceStorm;
    sky->count = 70;
    // Switching lightning off must not calm the squall, which depends on the weather and the time.
    profile->VesmarLightning = false;
    draws.assign(1, 0); // the first strike's wait
    Frame(123456);
    // The comparison is exact, so the seconds are formed by the same multiplication; the literal
    // 123.456 could differ in the last bit.
    EXPECT_EQ(Sky().get_Squall(), VesmarSkyMath::Squall(1, 70, 123456 * 0.001));
    // Moving the player past the underground border is enough to calm the squall, though the
    // fierce storm itself goes on.
    world->Player->X = 5120;
    Frame(123556);
    EXPECT_EQ(Sky().get_Squall(), 0);
}

TEST_F(VesmarSkyTest, TwilightIsNegativeBeforeNoonSoOnlyTheMorningHasTwilightFog) {
    EnterWorld(100, 100, 2);
    struct Case {
        const char* name;
        double minute;
        int32_t livingLight;
        float twilightOverride;
    };
    // NAN stands for no override, since 0 and negative numbers are usable twilight values. The
    // last row shows that an override keeps its own sign: it stays -0.5 although noon isn't before
    // 720.
    const Case cases[] = {
        {"7:00, before sunrise", 420, 2, NAN},
        {"17:00, after sunset", 1020, 2, NAN},
        {"7:00 in reduced detail", 420, 1, NAN},
        {"noon with the override", 720, 2, -0.5f},
    };
    for (const Case& c : cases) {
        SetClockAt(Sky(), c.minute);
        profile->VesmarLivingLight = c.livingLight;
        VesmarSky::Bench.twilightOverride = c.twilightOverride;
        Frame(0);
        float twilight = c.twilightOverride;
        if (std::isnan(twilight)) {
            // SunHeight is given day 172 and the southern hemisphere, so this is midwinter, with
            // the sun still down at 7:00 and already down at 17:00.
            const float t = VesmarSkyMath::Twilight(VesmarSkyMath::SunHeight(172, true, c.minute));
            ASSERT_GT(t, 0.5f) << c.name << ": the sun is near the horizon";
            // The twilight strength itself has no direction. The sign is added from the time of
            // day, and the fog uses it to tell morning from evening.
            twilight = c.minute < 720 ? -t : t;
        }
        // Reduced detail drops fog and desaturation to 0, but the ambient below is expected to
        // keep its twilight colour at both levels.
        const bool full = c.livingLight >= 2;
        EXPECT_EQ(Sky().get_Quality(), full ? 2 : 1) << c.name;
        EXPECT_FLOAT_EQ(Sky().get_Fog(), full ? VesmarSkyMath::Fog(false, 0, twilight) : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(Sky().get_Desaturation(),
                        full ? VesmarSkyMath::Desaturation(false, 1, twilight, 0) : 0.0f)
            << c.name;
        ExpectNear(Sky().get_Ambient(), VesmarSkyMath::Ambient(false, 1, twilight, 0, 0), c.name);
    }
    // Without this check the fog comparison could pass with 0 on both sides in the morning row.
    EXPECT_GT(VesmarSkyMath::Fog(false, 0, -0.6f), 0.5f) << "the morning case has fog to show";
}

TEST_F(VesmarSkyTest, ShadowsFollowTheSunOfTheLocalDateInTheSouthernHemisphere) {
    EnterWorld(100, 100, 2);
    struct Case {
        const char* name;
        std::chrono::sys_days day;
        int32_t dayOfYear;
        double minute;
    };
    using namespace std::chrono;
    // The day numbers count from 1 and include the leap day: 20 June 2024 is 31 + 29 + 31 + 30 +
    // 31 + 20 = 172.
    const Case cases[] = {
        {"June, noon: a low winter sun", year{2024} / 6 / 20, 172, 720},
        {"December, noon: a high summer sun", year{2023} / 12 / 21, 355, 720},
        {"December, 9:30", year{2023} / 12 / 21, 355, 570},
        {"June, 17:00: the sun has set", year{2024} / 6 / 20, 172, 1020},
    };
    for (const Case& c : cases) {
        // Noon leaves half a day on either side, so a shift to local time of less than twelve
        // hours doesn't change the date.
        date = c.day + hours{12};
        SetClockAt(Sky(), c.minute);
        Frame(0);
        Vector2 lean;
        float strength = 0;
        const auto sun = static_cast<float>(VesmarSkyMath::SunHeight(c.dayOfYear, true, c.minute));
        // Shadow fills lean and strength through its arguments, so the test gets its expected
        // values from the same formula and checks that the sky feeds it the right sun height and
        // minute.
        VesmarShadowMath::Shadow(false, lean, strength, sun, c.minute, 0);
        EXPECT_NEAR(Sky().get_ShadowLean().x, lean.x, 1e-6f) << c.name;
        EXPECT_NEAR(Sky().get_ShadowLean().y, lean.y, 1e-6f) << c.name;
        EXPECT_NEAR(Sky().get_ShadowStrength(), strength, 1e-6f) << c.name;
    }
    Sky().Reset();
    // Reset keeps the last shadow, so a frame has to run before the neutral one appears. That
    // frame finds no clock and therefore no sun to follow.
    Frame(0);
    EXPECT_EQ(Sky().get_ShadowLean(), (Vector2{0.5f, -0.5f})) << "clock not set";
    EXPECT_EQ(Sky().get_ShadowStrength(), 0.4f);
}

TEST_F(VesmarSkyTest, TheFogDriftsWithTheWindWhileThereIsFogAndWrapsAt1280) {
    EnterWorld(100, 100, 2);
    wind->wind = 0.5f;
    // 0.012 + 0.06 x 0.5 = 0.042 per second, so the first capped step of 250 ms moves the fog by
    // 0.0105.
    const double speed = VesmarSkyMath::FogSpeed(0.5f);
    VesmarSky::Bench.cloudsOverride = 0.8f;
    Frame(1000);
    ASSERT_GT(Sky().get_Fog(), 0.004f);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 250 * 0.001, 1e-9) << "a step is at most 250 ms";
    Frame(1100);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 350 * 0.001, 1e-9);

    VesmarSky::Bench.cloudsOverride = 0;
    // A frame without fog leaves the drift alone but still moves the step's starting time. The
    // next frame at 5100 thus adds 100 ms, not the time since 1100.
    Frame(5000);
    EXPECT_EQ(Sky().get_Fog(), 0);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 350 * 0.001, 1e-9) << "no fog, no drift";
    VesmarSky::Bench.cloudsOverride = 0.8f;
    Frame(5100);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 450 * 0.001, 1e-9) << "the fog-free frame took its time";

    // 0.042 x 30476 = 1279.992, just short of the wrap. With frozen time the drift is speed times
    // ticks and ignores what had built up before.
    VesmarSky::Bench.ticksOverride = 30476000;
    Frame(5200);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 30476.0, 1e-6) << "frozen time places the drift";
    // -1 switches the override off. The next step of 250 ms adds 0.0105, and 1280.0025 wraps to
    // 0.0025.
    VesmarSky::Bench.ticksOverride = -1;
    Frame(5450);
    EXPECT_NEAR(Sky().get_FogDrift(), speed * 30476.0 + speed * 0.25 - 1280, 1e-6);
}

// The table may be filled at any light, but GlowOf answers 0 until a frame finds the lights in
// use. The player's own glow comes from the personal light and needs no table entry.
TEST_F(VesmarSkyTest, GlowsComeFromThePlayerAndTheTableOnlyWhileLightsAreInUse) {
    EnterWorld();
    world->IsometricLight.Personal = 20;
    Sky().SetGlow(0x200, 16);
    Sky().SetGlow(0x201, 30);
    Sky().SetGlow(0x202, 8);
    // Setting a glow to 0 deletes the entry instead of storing a zero; the count of 1 at the end
    // depends on it.
    Sky().SetGlow(0x202, 0);
    Frame(100);
    ASSERT_FALSE(Sky().get_LightsInUse()) << "full daylight";
    EXPECT_EQ(Sky().GlowOf(PlayerSerial), 0);
    EXPECT_EQ(Sky().GlowOf(0x200), 0);

    sky->eased = 32;
    Frame(200);
    ASSERT_TRUE(Sky().get_LightsInUse());
    Sky().RemoveGlow(0x201);
    // Levels are divided by 32: the player's 20 gives 0.625 and 16 gives 0.5. Removed, zeroed and
    // unknown serials all read as 0.
    const std::pair<uint32_t, float> cases[] = {
        {PlayerSerial, 0.625f}, {0x200, 0.5f}, {0x201, 0}, {0x202, 0}, {0x999, 0}};
    for (auto [serial, glow] : cases) {
        EXPECT_FLOAT_EQ(Sky().GlowOf(serial), glow) << std::hex << serial;
    }
    EXPECT_EQ(Sky().get_State().glows.size(), 1u);
}

TEST_F(VesmarSkyTest, ResetForgetsTheSceneButKeepsSwitchesStatisticsBoltCacheAndResults) {
    EnterWorld();
    Sky().SetClock(12, 0, 0);
    Sky().SetGlow(0x200, 10);
    world->IsometricLight.Personal = 20;
    sky->eased = 10;
    sky->type = VesmarSkyMath::Rain;
    sky->count = 70;
    VesmarSky::Bench.squallOverride = 0.5f;
    VesmarSky::Bench.cloudsOverride = 0.3f;
    Frame(1000);
    // The strike comes after the frame, so its flash, pending thunder and seed of 77 are still
    // there when the state is copied.
    Sky().Strike(*world, 0, 100, 100, 0, 77);
    std::span<const VesmarBoltSegment> segments;
    int32_t count = 0;
    float brightness = 0;
    Vector2 origin;
    // The strike's tile lands at (300, 300) of a 600 x 600 view.
    Sky().SetView(-300, 4400 - 300, 1);
    FrameClock::Now = 1050;
    // Asking for the bolt is what marks it as served, fills the segment cache and counts it as
    // shown. Without this call those parts of the reset would be tested on an empty state.
    ASSERT_TRUE(Sky().Bolt(600, 600, segments, count, brightness, origin));
    // This must be a copy. The reference taken after Reset shows the changed state, and the kept
    // values are compared with this one.
    const VesmarSky::State before = Sky().get_State();
    ASSERT_TRUE(before.flashActive && before.served && before.pendingThunders == 1);

    Sky().Reset();
    const VesmarSky::State& s = Sky().get_State();
    EXPECT_FALSE(s.clockSet);
    EXPECT_TRUE(s.glows.empty());
    EXPECT_EQ(s.personal, 0);
    EXPECT_EQ(s.playerSerial, 0u);
    EXPECT_EQ(s.clouds, 0);
    // Zero is the mark for no earlier cloud time, so in the new scene the first frame jumps to its
    // weather instead of easing from the old cover.
    EXPECT_EQ(s.cloudsAt, 0u);
    EXPECT_FALSE(s.flashActive);
    EXPECT_EQ(s.pendingThunders, 0);
    EXPECT_EQ(s.burstCount, 0);
    EXPECT_EQ(s.nextStrike, 0);
    EXPECT_FALSE(s.served);
    EXPECT_FALSE(s.atPosition);
    EXPECT_FALSE(s.underground);
    EXPECT_EQ(s.squall, 0);

    EXPECT_EQ(VesmarSky::Bench.squallOverride, 0.5f);
    EXPECT_EQ(VesmarSky::Bench.cloudsOverride, 0.3f);
    EXPECT_EQ(s.statistics.flashesStarted, 1u);
    EXPECT_EQ(s.statistics.boltsShown, 1u);
    // The bolt's shape survives together with the seed it was built from, so cache and key still
    // belong to each other.
    EXPECT_EQ(s.segmentCount, before.segmentCount);
    EXPECT_EQ(s.keySeed, 77);
    // The last ambient, shadow, fog and quality stay until the next frame works them out again,
    // though the clock and glows behind them are already gone.
    EXPECT_EQ(s.ambient, before.ambient);
    EXPECT_EQ(s.shadowLean, before.shadowLean);
    EXPECT_EQ(s.fog, before.fog);
    EXPECT_EQ(s.quality, 2);
}
