// VesmarTrees: when the pass runs, the wind and clock, the queued trees and both ways of drawing them.
#include <gtest/gtest.h>

#include <functional>

#include "SkyFixture.h"
#include "render/BatcherFixture.h"
#include "scenes/effects/VesmarTreeMath.h"
#include "scenes/effects/VesmarTrees.h"

using namespace Platform;

// Runs the tree queue against a real sky, world and batcher. A test sets the wind, calls
// BeginFrame, queues trees with AddTree and then either inspects the queue or draws it. Begin has
// to come before Add, because it fixes the wind and clock that the entries are computed from.
class VesmarTreesTest : public SkyTest::SkyFixtureOn<BatcherFixture> {
protected:
    void SetUp() override {
        // The base comes first because ResetTrees dereferences world. TearDown goes the opposite
        // way and drops the texture before the base is torn down.
        SkyFixtureOn::SetUp();
        ResetTrees();
        EnterWorld(100, 100, 0);
        // 16 x 120, every column its own colour, so a sideways shift shows.
        std::vector<Color> texels;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Column x has red 16x and green 255 - 16x, from (0, 255) to (240, 15). Blue is
                // twice the row, at most 238, so no channel overflows its byte.
                texels.push_back(Color(uint8_t(x * 16), uint8_t(255 - x * 16), uint8_t(y * 2), 255));
            }
        }
        tree_ = Texture(16, 120, texels);
    }

    void TearDown() override {
        ResetTrees();
        tree_.reset();
        SkyFixtureOn::TearDown();
    }

    // Inactive and empty.
    void ResetTrees() {
        // Both switches are static and outlive the fixture, so they are restored before and after
        // each test. A ClockOverride of -1 means that the frame's time is used.
        VesmarTrees::BenchOff = false;
        VesmarTrees::ClockOverride = -1;
        trees.Begin(nullptr, *world);
    }

    // The sky's frame, then the trees' Begin.
    void BeginFrame(uint32_t now) {
        // The sky has to be updated first, since the trees take their wind from its squall.
        Frame(now);
        trees.Begin(ProfileManager::Current.get(), *world);
    }

    int32_t AddTree(int32_t tileX, int32_t tileY, Vector2 position, float depth = 3.5f) {
        // Passes no hue and full alpha, so the batcher's hue vector is (0, 0, 1). The return value
        // is the tree's phase step.
        return trees.Add(*tree_, Rectangle{0, 0, 16, 120}, tileX, tileY, position, Vector2{0, 0}, 1, depth);
    }

    std::unique_ptr<Texture2D> tree_;
    // A scene's queue; each test starts with a new one.
    VesmarTrees trees{Sky()};
};

TEST_F(VesmarTreesTest, ThePassRunsOnlyWithProfilePlayerAndSettingAboveGroundWithTheSkyOn) {
    struct Case {
        const char* name;
        std::function<void()> apply;
        bool active;
    };
    // The lambdas capture this and not the objects, because the loop below replaces world and
    // profile for each case. They therefore change the new ones.
    const Case cases[] = {
        {"all set", [] {}, true},
        {"no profile", [] { ProfileManager::Current.reset(); }, false},
        {"no player", [this] { world->Player.reset(); }, false},
        {"sway off", [this] { profile->VesmarTreeSway = false; }, false},
        {"bench switch", [] { VesmarTrees::BenchOff = true; }, false},
        {"sky off", [] { VesmarSky::Bench.off = true; }, false},
        {"underground", [this] { world->Player->X = 5120; }, false},
    };
    for (const Case& c : cases) {
        NewSky();
        VesmarTrees::BenchOff = false;
        // Both pointers have to name the same new profile: a case edits it through profile, while
        // BeginFrame passes ProfileManager::Current. An earlier case may have reset the latter.
        ProfileManager::Current = profile = std::make_shared<Profile>();
        world = std::make_unique<World>(services, net);
        EnterWorld(100, 100, 0);
        c.apply();
        BeginFrame(100);
        EXPECT_EQ(trees.get_Active(), c.active) << c.name;
    }
}

TEST_F(VesmarTreesTest, TheWindAddsAQuarterOfTheSquallAndTheClockFollowsTheFrameOrTheOverride) {
    struct Case {
        float squall, wind, expected;
    };
    // The sum is wind + squall / 4, capped at 1: 0.5 + 0.8 / 4 = 0.7, and 0.9 + 0.25 = 1.15
    // becomes 1.
    for (Case c : {Case{0, 0, 0}, Case{0.8f, 0.5f, 0.7f}, Case{1, 0.9f, 1}, Case{0.4f, 0, 0.1f}}) {
        VesmarSky::Bench.squallOverride = c.squall;
        wind->wind = c.wind;
        BeginFrame(123456);
        EXPECT_FLOAT_EQ(trees.get_Wind(), c.expected) << c.squall << " " << c.wind;
    }
    EXPECT_EQ(trees.get_Clock(), 123456);
    // Zero is a real override that stops the clock at 0, not a sign for "unset".
    VesmarTrees::ClockOverride = 0;
    BeginFrame(200000);
    EXPECT_EQ(trees.get_Clock(), 0);

    AddTree(1, 2, {});
    AddTree(3, 4, {});
    // Begin moves the count of added trees to the last frame's count and empties the queue, even
    // though these two trees were not drawn.
    BeginFrame(200100);
    EXPECT_EQ(trees.get_TreesLastFrame(), 2);
    EXPECT_EQ(trees.get_TreesAdded(), 0);
    EXPECT_TRUE(trees.get_Queue().empty());
}

TEST_F(VesmarTreesTest, EachTreeTakesItsStrengthBendAndPhaseFromItsTileAndTheClock) {
    // Without a squall the wind is exactly 0.6, so the strengths below can be compared with
    // EXPECT_EQ.
    VesmarSky::Bench.squallOverride = 0;
    wind->wind = 0.6f;
    BeginFrame(98765);
    ASSERT_TRUE(trees.get_Active());
    // Strength and bend use the full time in seconds. The wrap at 64 s applies to the shader clock
    // alone; a wrapped 34.765 would give other values here.
    const double t = 98.765;
    struct Tile {
        int32_t x, y;
    };
    // The repeated tile shows that equal tiles move alike wherever they stand in the queue. The
    // last one has a negative x and a y beyond 16 bits.
    const Tile tiles[] = {{100, 100}, {101, 100}, {100, 100}, {3, 5}, {-4, 70000}};
    for (size_t i = 0; i < std::size(tiles); ++i) {
        // Position and depth are derived from i, so a swapped or overwritten entry would show in
        // the second loop.
        EXPECT_EQ(AddTree(tiles[i].x, tiles[i].y, Vector2{float(i), 2}, float(i) + 0.5f),
                  VesmarTreeMath::Step(tiles[i].x, tiles[i].y))
            << i;
    }
    const auto queue = trees.get_Queue();
    ASSERT_EQ(queue.size(), std::size(tiles));
    for (size_t i = 0; i < std::size(tiles); ++i) {
        const VesmarTrees::Entry& e = queue[i];
        const float strength = VesmarTreeMath::Air(tiles[i].x, tiles[i].y, t, 0.6f);
        EXPECT_EQ(e.strength, strength) << i;
        // The bend is computed from the tree's own strength, not from the wind of 0.6 directly.
        EXPECT_EQ(e.bend, VesmarTreeMath::Bend(tiles[i].x, tiles[i].y, t, strength)) << i;
        EXPECT_EQ(e.phase, VesmarTreeMath::Step(tiles[i].x, tiles[i].y)) << i;
        EXPECT_EQ(e.texture, tree_.get()) << i;
        EXPECT_EQ(e.position, (Vector2{float(i), 2})) << i;
        EXPECT_EQ(e.depth, float(i) + 0.5f) << i;
    }
    EXPECT_EQ(queue[0].strength, queue[2].strength) << "the same tile";
    EXPECT_EQ(queue[0].bend, queue[2].bend);
    EXPECT_EQ(queue[0].phase, queue[2].phase);
    EXPECT_NE(queue[0].bend, queue[1].bend) << "the neighbour moves alike, not the same";
    EXPECT_EQ(trees.get_TreesAdded(), 5);
}

TEST_F(VesmarTreesTest, TheQueueDoublesWhenFullAndEachPassDrawsOnlyWhatCameSinceTheLast) {
    Platform::EffectSource only = BasicEOEffect::BuiltInSource();
    // Keeping only the first technique yields an effect without the sway technique, which HasSway
    // confirms below.
    only.techniques.resize(1);
    BasicEOEffect::SetOverride(only);
    std::unique_ptr<EldmoorBatcher2D> plain;
    // The override is global and is read while the batcher is built. It has to be lifted on a
    // throw as well, or later batchers would also lack the sway technique.
    try {
        plain = std::make_unique<EldmoorBatcher2D>(Device());
    } catch (...) {
        BasicEOEffect::SetOverride(std::nullopt);
        throw;
    }
    BasicEOEffect::SetOverride(std::nullopt);
    ASSERT_FALSE(plain->Effect().get_HasSway());

    BeginFrame(100);
    // The array lives for the process; an earlier test may have grown it.
    const size_t capacity = trees.get_Capacity();
    ASSERT_GE(capacity, 256u);
    // 44 more than fits forces exactly one doubling: with a capacity of 256, 300 trees make it
    // grow to 512. The trees already queued must survive the move.
    const uint32_t n = uint32_t(capacity) + 44;
    for (uint32_t i = 0; i < n; ++i) {
        AddTree(int32_t(i), 0, Vector2{float(i), 0});
    }
    EXPECT_EQ(trees.get_Capacity(), capacity * 2);
    trees.Draw(*plain);
    EXPECT_TRUE(trees.get_Queue().empty());
    EXPECT_EQ(plain->QueuedCount(), n);
    // A faded tree from the transparent list goes with the second pass.
    AddTree(7, 7, Vector2{-5, -6});
    trees.Draw(*plain);
    ASSERT_EQ(plain->QueuedCount(), n + 1);
    // The first pass left n sprites at indices 0 to n - 1, so index n is the tree added
    // afterwards. Its depth is AddTree's default of 3.5.
    EXPECT_EQ(plain->QueuedSprites()[n].vertices[0].position, (Vector3{-5, -6, 3.5f}));
    trees.Draw(*plain);
    EXPECT_EQ(plain->QueuedCount(), n + 1) << "an empty queue draws nothing";
}

TEST_F(VesmarTreesTest, WithoutTheSwayTechniqueTreesAreDrawnUnmovedAtTheirDepth) {
    Platform::EffectSource only = BasicEOEffect::BuiltInSource();
    only.techniques.resize(1);
    BasicEOEffect::SetOverride(only);
    std::unique_ptr<EldmoorBatcher2D> plain;
    try {
        plain = std::make_unique<EldmoorBatcher2D>(Device());
    } catch (...) {
        BasicEOEffect::SetOverride(std::nullopt);
        throw;
    }
    BasicEOEffect::SetOverride(std::nullopt);

    // Full wind, so that any bend that slipped into the plain path would move the vertices.
    wind->wind = 1;
    BeginFrame(5000);
    trees.Add(*tree_, Rectangle{0, 0, 16, 120}, 10, 20, Vector2{30, 40}, Vector2{12, 1}, 0.75f, 8.5f);
    trees.Draw(*plain);
    EXPECT_EQ(plain->Effect().CurrentTechnique(), plain->Effect().HueTechnique());
    ASSERT_EQ(plain->QueuedCount(), 1u);
    // The reference sprite goes into the same batcher by a direct draw, so sprite 0 is the tree
    // and sprite 1 is what it should equal.
    plain->Draw(*tree_, Vector2{30, 40}, Vector3{12, 1, 0.75f}, 8.5f, Rectangle{0, 0, 16, 120});
    const auto sprites = plain->QueuedSprites();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sprites[0].vertices[i].position, sprites[1].vertices[i].position) << i;
        EXPECT_EQ(sprites[0].vertices[i].normal, sprites[1].vertices[i].normal) << i;
        EXPECT_EQ(sprites[0].vertices[i].textureCoordinate, sprites[1].vertices[i].textureCoordinate) << i;
        EXPECT_EQ(sprites[0].vertices[i].hue, (Vector3{12, 1, 0.75f})) << i;
    }
    // Vertex 3 is the bottom right corner: 30 + 16 and 40 + 120.
    EXPECT_EQ(sprites[0].vertices[3].position, (Vector3{46, 160, 8.5f}));
}

TEST_F(VesmarTreesTest, TheSwayPassDrawsEachTreeWithItsBendStrengthAndPhaseAtTheWrappedClock) {
    wind->wind = 0.8f;
    // 65500 ms is one full turn of 64 s plus 1.5 s, the value given to BeginSway below.
    VesmarTrees::ClockOverride = 65500;
    BeginFrame(100);
    const Vector2 first{20, 10}, second{60, 10};
    AddTree(40, 41, first, 2.5f);
    AddTree(90, 13, second, 1.5f);
    // Copied before drawing, because Draw empties the queue and the passes by hand need the same
    // bends and strengths.
    const std::vector<VesmarTrees::Entry> entries(trees.get_Queue().begin(), trees.get_Queue().end());

    Target(100, 140);
    batcher_->Begin();
    trees.Draw(*batcher_);
    batcher_->End();
    EXPECT_EQ(batcher_->Effect().SwayTime()->GetValueSingle(), 1.5f) << "the shader time wraps every 64 s";
    // The sway pass must put the hue technique back, or sprites drawn after the trees would sway
    // too.
    EXPECT_EQ(batcher_->Effect().CurrentTechnique(), batcher_->Effect().HueTechnique());
    EXPECT_TRUE(trees.get_Queue().empty());
    const std::vector<uint32_t> drawn = Pixels();

    // The same pass by hand, and once with a bend that differs by one, which must show.
    auto byHand = [&](float extraBend) {
        // Each pass starts on a new target of the same size, so the pixels can be compared one to
        // one.
        Target(100, 140);
        batcher_->Begin();
        batcher_->BeginSway(1.5f);
        for (const VesmarTrees::Entry& e : entries) {
            batcher_->DrawSway(*tree_, e.region, e.phase, e.position, Vector3{0, 0, 1}, e.depth,
                               e.bend + extraBend, e.strength);
        }
        batcher_->EndSway();
        batcher_->End();
        return Pixels();
    };
    EXPECT_EQ(drawn, byHand(0));
    // Guards the comparison above: if a bend that is off by one left the picture unchanged,
    // equality would prove nothing about the bend.
    EXPECT_NE(drawn, byHand(1));
    // The first tree covers x 20 to 36 and y 10 to 130 when unbent. This point lies in its middle,
    // so a small sideways shift does not uncover it.
    EXPECT_NE(Pixel(28, 60), Color::Transparent()) << "the tree is there";
}
