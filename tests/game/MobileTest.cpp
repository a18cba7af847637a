// The mobile's step queue, step engine, frame advance, footsteps, idle times and destruction.
#include "game/Mobile.h"

#include <gtest/gtest.h>

#include "DrawingSupport.h"
#include "WorldFixture.h"
#include "config/ProfileManager.h"
#include "base/text/ResGeneral.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/managers/CorpseManager.h"

// It stands outside the anonymous namespace, next to MoveStep, so that argument-dependent lookup
// finds it when std::vector and gtest compare steps.
bool operator==(const MoveStep& a, const MoveStep& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.Direction == b.Direction && a.Run == b.Run;
}

namespace {

using namespace WorldTest;

// Runs mobiles in a world without drawing. Time passes only when a test moves services.now or runs
// a Frame, so step and frame timing can be checked to the millisecond. Textures are fakes in which
// only the number of frames matters.
class MobileTest : public ::testing::Test, protected WorldHarness {
protected:
    void SetUp() override {
        // The upper bound is ignored here, so a test has to pick a randomValue that fits the range
        // being drawn from.
        Mobile::Random = [this](std::int32_t low, std::int32_t) { return low + randomValue; };
        SetUpWorld();
        services.textures = &textures;
        services.now = 10000;
        // A new profile for each test keeps a changed option, such as the footstep switch, from
        // reaching the next one. It is in place before EnterWorld and is dropped only after the
        // world is torn down.
        ProfileManager::Current = std::make_shared<Profile>();
        EnterWorld(100, 100);
    }
    void TearDown() override {
        TearDownWorld();
        ProfileManager::Current.reset();
        Mobile::Random = [](std::int32_t low, std::int32_t) { return low; };
    }

    // The default body 400 is a human one facing 2, the direction of growing X, so steps along X
    // need no turn.
    Mobile& Walker(std::uint32_t serial = 0x10, std::uint16_t body = 400) {
        Mobile& mobile = MobileAt(serial, 10, 10);
        mobile.Graphic = body;
        mobile.Direction = 2;
        mobile.StepStartTime = 0;
        return mobile;
    }
    void At(std::uint32_t now) { services.now = now; }
    // Frames for a body's action in every row.
    void Frames(std::uint16_t body, std::uint8_t action, std::size_t count,
                AnimationGroupsType type = AnimationGroupsType::Human) {
        // This also registers the body's type and clears its flags. The frames are empty because
        // advancing an animation needs only their count.
        textures.bodies[body] = {type, AnimationFlags::None};
        for (std::uint8_t row = 0; row < 5; ++row)
            textures.frames[{body, action, row}] = std::vector<ITextureCaches::AnimationFrame>(count);
    }

    FakeTextures textures;
    std::int32_t randomValue = 0;
};

std::vector<MoveStep> Steps(const Mobile& mobile) {
    std::vector<MoveStep> steps;
    for (std::int32_t i = 0; i < mobile.PendingSteps.Count(); ++i)
        steps.push_back(mobile.PendingSteps[i]);
    return steps;
}

// A move needs the mobile to face its way first. From facing 4, a step to (11, 9) lies in
// direction 1, so a turn on the old tile comes before it. When the requested end direction is 2, a
// second turn follows on the new tile, which makes three entries. A request that changes nothing
// succeeds without queueing.
TEST_F(MobileTest, EnqueueStepQueuesTurnsAroundTheMove) {
    Mobile& mobile = Walker();
    mobile.Direction = 4;
    EXPECT_TRUE(mobile.EnqueueStep(10, 10, 0, 4, false));
    EXPECT_TRUE(mobile.PendingSteps.IsEmpty());

    EXPECT_TRUE(mobile.EnqueueStep(11, 9, 0, 1, false));
    EXPECT_EQ(Steps(mobile), (std::vector<MoveStep>{{10, 10, 0, 1, false}, {11, 9, 0, 1, false}}));
    // Walker sets the time to 0, so 10000 comes from EnqueueStep: the step is timed from when it
    // was queued and not from long before.
    EXPECT_EQ(mobile.StepStartTime, 10000u);
    // The same end position and direction again: nothing more.
    EXPECT_TRUE(mobile.EnqueueStep(11, 9, 0, 1, false));
    EXPECT_EQ(mobile.PendingSteps.Count(), 2);

    mobile.ClearSteps();
    EXPECT_TRUE(mobile.EnqueueStep(11, 9, 0, 2, true));
    EXPECT_EQ(Steps(mobile),
              (std::vector<MoveStep>{{10, 10, 0, 1, true}, {11, 9, 0, 1, true}, {11, 9, 0, 2, true}}));
}

// The queue holds five entries. Four straight steps leave one place, and the request to go from
// facing 2 to a move in direction 4 needs two. The call still returns true although the move
// itself is missing, and only the next call, on a full queue, returns false.
TEST_F(MobileTest, ASixthStepIsRefusedAndNoTurnIsQueuedWithoutItsMove) {
    Mobile& mobile = Walker();
    for (std::int32_t i = 1; i <= 4; ++i)
        ASSERT_TRUE(mobile.EnqueueStep(10 + i, 10, 0, 2, false));
    // A turn and a move do not both fit: only the turn goes in.
    EXPECT_TRUE(mobile.EnqueueStep(14, 11, 0, 4, false));
    EXPECT_EQ(mobile.PendingSteps.Count(), 5);
    EXPECT_FALSE(mobile.EnqueueStep(14, 12, 0, 4, false));
}

TEST_F(MobileTest, AWalkingStepShowsOffsetsAndCompletesHalfAFrameEarly) {
    // A walking step on foot takes 400 ms, and half a frame of 8 ms is taken off, so it ends after
    // 392. At 196, exactly half, the offset is half of 22 on both axes. At 391 the mobile is still
    // on its old tile.
    services.halfFrameInterval = 8;
    Mobile& mobile = Walker();
    ASSERT_TRUE(mobile.EnqueueStep(11, 10, 0, 2, false));
    At(10196);
    mobile.Update();
    EXPECT_EQ(mobile.X, 10);
    EXPECT_EQ(mobile.Offset.x, 11);
    EXPECT_EQ(mobile.Offset.y, 11);
    At(10391);
    mobile.Update();
    EXPECT_EQ(mobile.X, 10);
    At(10392);
    mobile.Update();
    EXPECT_EQ(mobile.X, 11);
    EXPECT_EQ(mobile.Offset.x, 0);
    EXPECT_TRUE(mobile.IsPositionChanged);
    EXPECT_TRUE(mobile.PendingSteps.IsEmpty());
    // The next step is timed from the moment this one completed.
    EXPECT_EQ(mobile.StepStartTime, 10392u);
}

TEST_F(MobileTest, AStepThatIsNoNeighbourJumpsAtOnce) {
    Mobile& mobile = Walker();
    // X goes from 10 to 13, three tiles at once, so there is no walk to show and one millisecond
    // is enough to arrive.
    ASSERT_TRUE(mobile.EnqueueStep(13, 10, 5, 2, false));
    At(10001);
    mobile.Update();
    EXPECT_EQ(mobile.X, 13);
    EXPECT_EQ(mobile.Z, 5);
    EXPECT_EQ(mobile.Offset.x, 0);
}

// A lone walking step needs about 400 ms, so after 200 the mobile is still at 10. With a second
// step waiting, the first is played at the mounted pace of 200 ms and the mobile has reached 11.
TEST_F(MobileTest, AMobileThatLagsBehindCatchesUpWithMountedTiming) {
    for (const bool second : {false, true}) {
        Mobile& mobile = Walker(second ? 0x11 : 0x12);
        ASSERT_TRUE(mobile.EnqueueStep(11, 10, 0, 2, false));
        if (second) {
            ASSERT_TRUE(mobile.EnqueueStep(12, 10, 0, 2, false));
        }
        At(10000);
        mobile.Update();
        At(10200);
        mobile.Update();
        EXPECT_EQ(mobile.X, second ? 11 : 10) << second;
        // The clock goes back so that the second mobile's step is also queued at 10000.
        services.now = 10000;
    }
}

TEST_F(MobileTest, ThePlayerFallingShowsOuchOncePerStep) {
    PlayerMobile& player = *world->Player;
    // The step ends at Z 5, so the player drops 25 in one step.
    player.Z = 30;
    ASSERT_TRUE(player.EnqueueStep(101, 100, 5, 2, false));
    At(10400);
    player.Update();
    ASSERT_EQ(player.Y, 100);
    ASSERT_EQ(player.X, 101);
    ASSERT_TRUE(player.TextContainer);
    // Collecting all texts and comparing the whole list proves that there is exactly one, not
    // merely that one is present.
    std::vector<std::u16string> texts;
    for (LinkedObject* node = player.TextContainer->FirstChild; node; node = node->Next)
        texts.push_back(static_cast<TextObject*>(node)->Text);
    EXPECT_EQ(texts, std::vector<std::u16string>{ResGeneral::get_Ouch()});
}

// Three frames and a repeat count of 2 take six updates. The index wraps to 0 at the end of each
// pass, and the second wrap ends the action: without looping the group becomes NoAction, while a
// looping action keeps group 5 with its repeat count used up.
TEST_F(MobileTest, AnExplicitActionRepeatsAndThenEnds) {
    Frames(400, 5, 3);
    struct Case {
        bool loops;
        std::uint8_t groupAfter;
    } cases[] = {{false, Mobile::NoAction}, {true, 5}};
    for (const Case& c : cases) {
        Mobile& mobile = Walker(c.loops ? 0x21 : 0x20);
        mobile.SetAnimation(5, 0, 0, 2, c.loops, true, true);
        std::vector<int> frames;
        for (int i = 0; i < 6; ++i) {
            services.now += 161;
            mobile.Update();
            frames.push_back(mobile.FrameIndex);
        }
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2, 0})) << c.loops;
        EXPECT_EQ(mobile.ActionGroup, c.groupAfter);
        EXPECT_EQ(mobile.ActionFromServer, c.loops);
        if (c.loops) {
            EXPECT_EQ(mobile.ActionRepeatCount, 0);
        }
    }
}

// The first frame change waits until more than 150 ms have passed since the last step: 100 is too
// early, 151 is enough. The following frame is then due 80 ms later, at 10231.
TEST_F(MobileTest, TheFrameHoldsWhileAMobileHasJustStopped) {
    Frames(400, 4, 3);
    Mobile& mobile = Walker();
    mobile.StepStartTime = 10000;
    At(10100);
    mobile.Update();
    EXPECT_EQ(mobile.FrameIndex, 0);
    At(10151);
    mobile.Update();
    EXPECT_EQ(mobile.FrameIndex, 1);
    EXPECT_EQ(mobile.NextFrameTime, 10231);
}

TEST_F(MobileTest, ATemporaryCorpseMobileLeavesWhenItsAnimationEnds) {
    const std::uint32_t serial = 0x80000030;
    // The case without frames has to come first, because frames once registered stay for the next
    // pass. Such a mobile must still leave, or it would stand beside its corpse for good.
    for (const std::size_t frames : {std::size_t(0), std::size_t(2)}) {
        if (frames)
            Frames(400, 4, frames);
        // The test keeps its own shared pointer, so IsDestroyed can still be read after the world
        // lets go of the mobile.
        auto mobile = std::make_shared<Mobile>(*world, serial);
        mobile->Graphic = 400;
        mobile->Direction = 5;
        mobile->X = 101;
        mobile->Y = 100;
        world->Mobiles[serial] = mobile;
        Item& corpse = GroundItem(0x40000030, 101, 100);
        corpse.Layer = 0;
        world->CorpseManager->Add(corpse.Serial, serial, 5, true);
        for (int i = 0; i < 3 && !mobile->IsDestroyed; ++i)
            Frame(100);
        EXPECT_TRUE(mobile->IsDestroyed) << frames;
        EXPECT_FALSE(world->CorpseManager->Exists(0, serial));
        // The layer of the corpse now carries the direction 5 given to Add, with the top bit set.
        EXPECT_EQ(corpse.Layer, 0x85);
        Frame(1);
        EXPECT_FALSE(world->Mobiles.contains(serial));
    }
}

// Update is not called, so the walker stays on tile 10, yet the sounds are placed at 13, the end
// of the last queued step. On foot 299 and 300 alternate, and the second is still held back after
// 519 ms but plays at 521.
TEST_F(MobileTest, FootstepsAlternateOnFootAndNotWhenMountedWalking) {
    Mobile& walker = Walker();
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(walker.EnqueueStep(10 + i, 10, 0, 2, false));
    walker.ProcessFootstepsSound();
    At(10000 + 519);
    walker.ProcessFootstepsSound();
    At(10000 + 521);
    walker.ProcessFootstepsSound();
    EXPECT_EQ(services.sounds, (std::vector<std::array<std::int32_t, 3>>{{299, 13, 10}, {300, 13, 10}}));

    services.sounds.clear();
    // Presetting the alternation to 1 would select 300 on foot. A mounted walker plays 299
    // regardless and leaves the value at 1.
    walker.FootstepAlternate = 1;
    walker.NextFootstepTime = 0;
    Item& horse = ItemIn(0x40000040, walker);
    horse.Graphic = 0x3EA2;
    horse.Layer = 25;
    ASSERT_TRUE(walker.get_IsMounted());
    walker.ProcessFootstepsSound();
    EXPECT_EQ(walker.NextFootstepTime, 10521 + 455);
    EXPECT_EQ(services.sounds, (std::vector<std::array<std::int32_t, 3>>{{299, 13, 10}}));
    EXPECT_EQ(walker.FootstepAlternate, 1);

    ProfileManager::Current->EnableFootstepsSound = false;
    // The timer is cleared so that only the switched-off option can explain the silence.
    walker.NextFootstepTime = 0;
    walker.ProcessFootstepsSound();
    EXPECT_EQ(services.sounds.size(), 1u);
}

TEST_F(MobileTest, TheIdleTimeIsThirtyToSixtySecondsAhead) {
    randomValue = 12345;
    // The world's mobiles come from the world-only constructor and fidget at their first frame.
    EXPECT_EQ(Walker().NextIdleTime, 0);
    // A mobile constructed with a serial draws its idle time at once: 10000 + 30000 + 12345 =
    // 52345. Recalculating starts from the current clock, not from the old value.
    Mobile mobile(*world, 0x30);
    EXPECT_EQ(mobile.NextIdleTime, 10000 + 30000 + 12345);
    At(20000);
    mobile.CalculateRandomIdleTime();
    EXPECT_EQ(mobile.NextIdleTime, 20000 + 30000 + 12345);
}

// Removal drops the pending steps and the offset, and asks for the paperdoll of serial 0x10,
// printed as 16, to be closed. The player's own removal must not ask for that, so the recorded
// calls are cleared in between.
TEST_F(MobileTest, DestroyMasksTheSerialClearsStepsAndClosesThePaperdoll) {
    Mobile& mobile = Walker(0x10);
    ASSERT_TRUE(mobile.EnqueueStep(11, 10, 0, 2, false));
    mobile.Offset = {3, 4, 5};
    world->RemoveMobile(0x10, false);
    EXPECT_TRUE(mobile.PendingSteps.IsEmpty());
    EXPECT_EQ(mobile.Offset.x, 0);
    EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), "ClosePaperDoll 16"),
              services.calls.end());
    services.calls.clear();
    world->RemoveMobile(PlayerSerial, false);
    EXPECT_EQ(std::count_if(services.calls.begin(), services.calls.end(),
                            [](const std::string& c) { return c.starts_with("ClosePaperDoll"); }),
              0);
}

TEST_F(MobileTest, BodyTestsAndGraphicChange) {
    Mobile& mobile = Walker();
    struct Case {
        std::uint16_t body;
        bool human, gargoyle, dead;
        std::uint8_t race;
        bool female;
    } cases[] = {
        {400, true, false, false, 1, false},  {403, true, false, true, 1, true},
        {605, true, false, false, 2, false},  {667, true, true, false, 3, true},
        {666, true, true, false, 3, false},   {1253, true, false, false, 3, false},
        {200, false, false, false, 3, false},
    };
    // One mobile goes through the rows in order, so whatever a body does not set would carry over
    // from the row before. Keep that in mind when adding or moving rows.
    for (const Case& c : cases) {
        mobile.Graphic = c.body;
        mobile.CheckGraphicChange();
        EXPECT_EQ(mobile.get_IsHuman(), c.human) << c.body;
        EXPECT_EQ(mobile.get_IsGargoyle(), c.gargoyle) << c.body;
        EXPECT_EQ(mobile.get_IsDead(), c.dead) << c.body;
        EXPECT_EQ(mobile.Race, c.race) << c.body;
        EXPECT_EQ(mobile.IsFemale, c.female) << c.body;
    }
    // The client version changes the meaning of the same data. Before 7.0 body 666 is no gargoyle
    // and the shared flag means poisoned; from 7.0 on that flag means flying.
    services.version = 0x06000000;
    mobile.Graphic = 666;
    EXPECT_FALSE(mobile.get_IsGargoyle());
    mobile.Flags = Mobile::PoisonedOrFlyingFlag;
    EXPECT_TRUE(mobile.get_IsPoisoned());
    EXPECT_FALSE(mobile.get_IsFlying());
    services.version = 0x07000000;
    EXPECT_FALSE(mobile.get_IsPoisoned());
    EXPECT_TRUE(mobile.get_IsFlying());
}

} // namespace
