// Graphic effects: creation rules, frames, flight and arrival, lightning, the range cull, the
// tile offsets under the screen and the blend states.
#include "game/managers/EffectManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/FrameClock.h"
#include "game/Mobile.h"
#include "game/effects/FixedEffect.h"
#include "game/effects/GameEffect.h"
#include "game/effects/LightningEffect.h"
#include "game/effects/MovingEffect.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {

// The frame's elapsed seconds for one test.
class FrameDelta {
public:
    // Setting the static value here means the object has to be declared before the Update it
    // should affect and outlive it. The destructor puts the old value back, even when an ASSERT
    // returns early, so one test's step length never reaches the next.
    explicit FrameDelta(float seconds) : old_(FrameClock::Delta) { FrameClock::Delta = seconds; }
    ~FrameDelta() { FrameClock::Delta = old_; }

private:
    float old_;
};

class EffectManagerTest : public ::testing::Test {
protected:
    // The player's tile matches the default source and target tiles of Create, so an effect made
    // with the defaults is in view range and, if it flies, already stands on its target.
    void SetUp() override { world.EnterWorld(100, 100); }

    EffectManager& effects() { return *world->EffectManager; }
    // The cast is unchecked and an empty list gives null. Call it again after Update rather than
    // keeping the result, since Update may drop or replace the first effect.
    GameEffect* First() { return static_cast<GameEffect*>(effects().FirstChild); }
    // Moves only the clock; nothing expires or advances until the next Update reads it.
    void At(std::uint32_t now) { world.Services().now = now; }
    // kind, source, target, graphic, hue, speed, duration, explodes; source and target tiles given.
    void Create(std::uint8_t kind, std::uint16_t graphic, std::uint16_t hue, std::uint8_t speed,
                std::int32_t duration, bool explodes = false, std::uint32_t source = 0,
                std::uint16_t tx = 100, std::uint16_t ty = 100, bool particles = false,
                std::uint32_t blend = 0) {
        // The target serial is 0 and the source tile is fixed at (100, 100, 0), so only a source
        // serial or the tx and ty arguments can put an effect's ends elsewhere.
        effects().CreateEffect(kind, source, 0, graphic, hue, 100, 100, 0, tx, ty, 0, speed, duration,
                               explodes, particles, blend);
    }

    TestSupport::TestWorld world;
};

// The rules behind the table: hue 0 stays 0 and others go up by one; a duration counts steps of 50
// ms from now, so 10 gives 1000 + 500 = 1500, and zero or less means endless; the interval is
// speed times 10 kept to eight bits, so 30 gives 300 - 256 = 44, and a result of 0 falls back to
// 50.
TEST_F(EffectManagerTest, CreationScalesHueDurationAndSpeed) {
    At(1000);
    const struct {
        std::uint16_t hue, expectedHue;
        std::uint8_t speed;
        std::int32_t duration;
        std::int64_t end;
        std::uint32_t interval;
    } cases[] = {
        {0, 0, 1, 10, 1500, 10},
        {1, 2, 0, 0, GameEffect::Endless, 50},
        {5, 6, 128, 3, 1150, 50}, // 1280 mod 256 is 0: the default step
        {5, 6, 30, -2, GameEffect::Endless, 44},
    };
    for (const auto& c : cases) {
        Create(2, 0x3709, c.hue, c.speed, c.duration);
        // Effects of earlier cases stay in the list, so the one just created is the last, not the
        // first.
        const auto* effect = static_cast<GameEffect*>(effects().GetLast());
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(dynamic_cast<const FixedEffect*>(effect), nullptr);
        EXPECT_EQ(effect->Hue, c.expectedHue);
        EXPECT_EQ(effect->EndTime, c.end) << c.duration;
        EXPECT_EQ(effect->IntervalInMs, c.interval) << int(c.speed);
    }
}

TEST_F(EffectManagerTest, KindsWithoutAGraphicOrHandlingMakeNothing) {
    TestSupport::LogCapture log;
    // Graphic 0 makes these four kinds create nothing. Kinds 4 and 9 below do get a graphic, so
    // there it is the kind itself that is refused, with a log line.
    for (const std::uint8_t kind : {0, 2, 3, 5})
        Create(kind, 0, 0, 1, 10);
    Create(4, 0x3709, 0, 1, 10);
    Create(9, 0x3709, 0, 1, 10);
    EXPECT_EQ(effects().get_Count(), 0u);
    EXPECT_TRUE(log.Contains("Unhandled 'Screen Fade' effect."));
    EXPECT_TRUE(log.Contains("Unhandled effect."));
    // The particles flag only adds a log line: the effect is still created, which is why the count
    // becomes 1.
    Create(2, 0x3709, 0, 1, 10, false, 0, 100, 100, true);
    EXPECT_TRUE(log.Contains("Unhandled particles in an effects packet."));
    EXPECT_EQ(effects().get_Count(), 1u);
}

TEST_F(EffectManagerTest, AFixedEffectAnimatesEndsAndDiesWithItsSource) {
    At(1000);
    Create(2, 0x3709, 0, 1, 10);
    effects().Update();
    EXPECT_EQ(First()->AnimationGraphic, 0x3709) << "no animation record: the graphic itself";
    // Speed 1 gives an interval of 10 ms, counted from the clock at 1000.
    EXPECT_EQ(First()->NextChangeFrameTime, 1010);
    // The end time is inclusive: 10 steps of 50 ms end at 1500, the effect is still there at 1500
    // and goes at 1501.
    At(1500);
    effects().Update();
    ASSERT_EQ(effects().get_Count(), 1u);
    At(1501);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 0u);

    Mobile& source = world->GetOrCreateMobile(0x20);
    source.X = 101;
    source.Y = 100;
    // Duration 0 makes this effect endless, so the later drop can only come from losing its
    // source. Its tile also comes from the source, 101, and not from the 100 that Create passes.
    Create(3, 0x3709, 0, 1, 0, false, 0x20);
    EXPECT_EQ(First()->X, 101);
    source.Offset = {3, 4, 0};
    effects().Update();
    // The source's pixel offset is added to the corner: (10 + 3, 20 + 4).
    EXPECT_EQ(First()->DrawnCorner(10, 20), (Platform::Point{13, 24})) << "drawn where its source is";
    world->RemoveMobile(0x20, true);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 0u);
}

TEST_F(EffectManagerTest, AMissileAimedAtItsOwnTileExplodesAtOnce) {
    // Source and target tile are equal, so the first Update already counts as arrival. The flag
    // turns the missile into a fixed effect, and the list still holds exactly one entry.
    Create(0, 0x36D4, 0, 1, 0, true);
    effects().Update();
    ASSERT_EQ(effects().get_Count(), 1u);
    const auto* explosion = dynamic_cast<FixedEffect*>(First());
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->Graphic, GameEffect::ExplosionGraphic);
    EXPECT_EQ(explosion->EndTime, 400);

    // The one effect counted afterwards is the explosion from above, which has not reached its end
    // time; the unflagged missile leaves nothing behind.
    Create(0, 0x36D4, 0, 1, 0, false, 0, 100, 100);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 1u) << "no explosion unless flagged";
}

TEST_F(EffectManagerTest, AMissileFliesItsStepTowardTheTarget) {
    FrameDelta delta(0.05f);
    Create(0, 0x36D4, 0, 1, 0, false, 0, 105, 100);
    auto* missile = dynamic_cast<MovingEffect*>(First());
    ASSERT_NE(missile, nullptr);
    // For a missile the interval serves as its speed in pixels per second, here 200 for speed 1,
    // unlike the 10 ms that a fixed effect gets from the same speed.
    EXPECT_EQ(missile->IntervalInMs, 200u);
    effects().Update();
    // From (22, 0) to (110, 110): 200 px/s for 0.05 s is 10 pixels along the way.
    const float length = std::sqrt(88.0f * 88.0f + 110.0f * 110.0f);
    // The step of 10 pixels is split by direction: 88 * 10 / length and 110 * 10 / length. With a
    // length of about 140.9 the missile stands near (28.2, 7.8).
    EXPECT_NEAR(missile->Offset.x, 22 + 880 / length, 1e-4);
    EXPECT_NEAR(missile->Offset.y, 1100 / length, 1e-4);
    // The angle is taken from the target back to the start, hence both differences are negative.
    EXPECT_NEAR(missile->AngleToTarget, std::atan2(-110.0f, -88.0f), 1e-6);
    // Ten pixels of flight change only the offset; the missile still belongs to its starting tile.
    EXPECT_EQ(missile->X, 100);
}

TEST_F(EffectManagerTest, ALastStepShorterThanTheFrameLandsOnTheTarget) {
    // Two seconds at 200 pixels per second would be a step of 400, while the way from (22, 0) to
    // (44, 44) is only about 49. The step must be cut to the target instead of overshooting it.
    FrameDelta delta(2.0f);
    Create(0, 0x36D4, 0, 1, 0, false, 0, 102, 100);
    auto* missile = dynamic_cast<MovingEffect*>(First());
    effects().Update();
    ASSERT_EQ(effects().get_Count(), 1u);
    EXPECT_NEAR(missile->Offset.x, 44, 1e-4);
    EXPECT_NEAR(missile->Offset.y, 44, 1e-4);
    // Landing and removal take two updates, so the missile can still be drawn once at its target.
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 0u) << "arrived";
}

TEST_F(EffectManagerTest, LightningShowsTenGumpsThenEnds) {
    Create(1, 0, 0, 0, 0);
    ASSERT_NE(dynamic_cast<LightningEffect*>(First()), nullptr);
    // Each gump lasts 50 ms, so the eighth one starts at 350 and the 400 ms limit ends the stroke
    // before all ten are through.
    for (std::uint16_t frame = 0; frame < 8; ++frame) {
        At(frame * 50);
        effects().Update();
        ASSERT_EQ(effects().get_Count(), 1u);
        EXPECT_EQ(First()->AnimationGraphic, 20000 + frame);
    }
    At(401);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 0u) << "400 ms";

    Create(1, 0, 0, 0, 0);
    for (int frame = 0; frame < 10; ++frame) {
        // Clearing the frame time makes a change due on every Update while the clock stays at 401.
        // That takes the time limit out of play, so the stroke runs through all ten gumps and ends
        // by their number.
        First()->NextChangeFrameTime = 0;
        effects().Update();
    }
    EXPECT_EQ(First()->AnimationGraphic, 20009);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 0u) << "after the tenth frame";
}

TEST_F(EffectManagerTest, EffectsOutOfViewRangeAreDropped) {
    // Called directly because Create fixes the source tile. This one lies a single tile beyond the
    // range; both effects are endless, so only the range can remove one.
    effects().CreateEffect(2, 0, 0, 0x3709, 0, 100 + World::DefaultViewRange + 1, 100, 0, 0, 0, 0, 1, 0,
                           false, false, 0);
    Create(2, 0x3709, 0, 1, 0);
    effects().Update();
    EXPECT_EQ(effects().get_Count(), 1u);
    effects().Clear();
    EXPECT_EQ(effects().get_Count(), 0u);
    EXPECT_EQ(effects().FirstChild, nullptr);
}

// A step along a raises x and lowers y, a step along b raises both, and two steps make one tile:
// (-3, 1) gives (-1, 2). Odd sums do not all round the same way: 5 / 2 becomes 2 but 7 / 2 becomes
// 4, so the table fixes the rounding.
TEST(MovingEffectTest, TileOffsetsUnderTheScreen) {
    const struct {
        std::int32_t a, b, x, y;
    } cases[] = {
        {0, 5, 2, 2},    {4, 0, 2, -2}, {3, 3, 3, 0},    {-3, 1, -1, 2},
        {-5, -2, -4, 1}, {5, 2, 4, -1}, {0, -3, -2, -2},
    };
    for (const auto& c : cases) {
        std::int32_t x = 0, y = 0;
        MovingEffect::TileOffsetOnMonitorToXY(c.a, c.b, x, y);
        EXPECT_EQ(x, c.x) << c.a << "," << c.b;
        EXPECT_EQ(y, c.y) << c.a << "," << c.b;
    }
}

TEST(GameEffectTest, BlendModesSetOnlyTheColourBlend) {
    using Platform::Blend;
    using F = Platform::BlendFunction;
    // Modes without a special state leave the other fields at their defaults, and the loop skips
    // them before those fields are compared.
    const struct {
        std::uint32_t mode;
        bool special;
        Blend source, destination;
        F function;
    } cases[] = {
        {0, false, {}, {}, {}},
        {7, false, {}, {}, {}},
        {1, true, Blend::Zero, Blend::SourceColor, F::Add},
        {2, true, Blend::One, Blend::One, F::Add},
        {3, true, Blend::One, Blend::One, F::Add},
        {4, true, Blend::DestinationColor, Blend::InverseSourceAlpha, F::Add},
        {5, true, Blend::DestinationColor, Blend::SourceColor, F::Add},
        {6, true, Blend::SourceColor, Blend::InverseSourceColor, F::ReverseSubtract},
    };
    for (const auto& c : cases) {
        const Platform::BlendState* state = GameEffect::BlendStateOf(GraphicEffectBlendMode(c.mode));
        // This has to be an ASSERT: the checks below read through the pointer.
        ASSERT_EQ(state != nullptr, c.special) << c.mode;
        if (!state)
            continue;
        EXPECT_EQ(state->colorSourceBlend, c.source) << c.mode;
        EXPECT_EQ(state->colorDestinationBlend, c.destination) << c.mode;
        EXPECT_EQ(state->colorBlendFunction, c.function) << c.mode;
        EXPECT_EQ(state->alphaSourceBlend, Blend::One);
        EXPECT_EQ(state->alphaDestinationBlend, Blend::Zero);
        EXPECT_EQ(state->alphaBlendFunction, F::Add);
    }
    // Compares addresses, not contents: repeated calls hand out the same state object.
    EXPECT_EQ(GameEffect::BlendStateOf(GraphicEffectBlendMode(2)),
              GameEffect::BlendStateOf(GraphicEffectBlendMode(2)));
}

// An ordinary hue is sent less one, 0x21 as 0x20, with mode 10, or mode 2 when partial. Bit 0x8000
// selects mode 2 by itself and is stripped. 0x4005 keeps its full value and gets mode 7, and hue 0
// gives mode 0 even when partial. The third component is the alpha, passed through.
TEST(GameEffectTest, EffectHuesUseModeTenAndPartialHues) {
    const struct {
        std::uint16_t hue;
        bool partial;
        float number, mode;
    } cases[] = {
        {0, true, 0, 0},          {0x21, false, 0x20, 10},    {0x21, true, 0x20, 2},
        {0x8021, false, 0x20, 2}, {0x4005, false, 0x4005, 7},
    };
    for (const auto& c : cases) {
        const Platform::Vector3 v = GameEffect::EffectHue(c.hue, c.partial, 0.5f);
        EXPECT_EQ(v.x, c.number) << c.hue;
        EXPECT_EQ(v.y, c.mode) << c.hue;
        EXPECT_EQ(v.z, 0.5f);
    }
}

} // namespace
