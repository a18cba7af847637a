// The walk sequence: confirmations in and out of order, the resync on confusion, refusals, the
// fast-walk keys and the paced use queue.
#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "game/FastWalkStack.h"
#include "game/Item.h"
#include "game/UseItemQueue.h"
#include "game/managers/WalkerManager.h"

namespace WalkTest {
namespace {

// The plan is eight tiles wide and the player starts at x 0, which leaves room for seven moves
// east. Facing direction 2 beforehand makes the first Walk(2) a move and not a turn.
class WalkerManagerTest : public WalkFixture {
protected:
    void SetUp() override {
        WalkFixture::SetUp();
        plan->Draw({"........", "........"});
        player = &EnterWorld(0, 0);
        player->Direction = 2;
    }

    // Sends n moves east, far enough apart in time to be allowed.
    void SendMoves(std::int32_t n) {
        // A failed ASSERT_TRUE leaves this helper but not the test that called it.
        for (std::int32_t i = 0; i < n; ++i) {
            services.now += 1000;
            ASSERT_TRUE(player->Walk(2, false));
        }
    }
    // Looked up on each call, because a test may replace the player by running SetUp again.
    WalkerManager& Walker() { return *player->Walker; }
    std::vector<std::uint8_t> Ids() { return sent.TakeIds(); }

    PlayerMobile* player = nullptr;
};

// Three moves give the sequences 0, 1 and 2, leading to x 1, 2 and 3.
TEST_F(WalkerManagerTest, ConfirmationsOutOfOrderAreMarkedAndRemovedAsTheStepsAreShown) {
    SendMoves(3);
    WalkerManager& walker = Walker();
    // Confirming the second request first moves the range centre to x 2, while request 0 is still
    // open.
    walker.ConfirmWalk(1);
    EXPECT_TRUE(walker.Requests[1].Accepted);
    EXPECT_EQ(world->RangeCenter.X, 2);
    walker.ConfirmWalk(0);
    EXPECT_TRUE(walker.Requests[0].Accepted);
    EXPECT_EQ(walker.UnconfirmedCount, 1);

    // Both shown steps were already confirmed, so their requests leave the list and the one with
    // sequence 2 slides down to index 0.
    walker.StepShown();
    walker.StepShown();
    EXPECT_EQ(walker.RequestCount, 1);
    EXPECT_EQ(walker.Requests[0].Sequence, 2);
    EXPECT_EQ(walker.ShownIndex, 0);
    // This step is shown before its confirmation: the request stays and ShownIndex moves past it.
    walker.StepShown();
    EXPECT_EQ(walker.ShownIndex, 1);
    // Shown before confirmed: the confirmation of the oldest removes it.
    walker.ConfirmWalk(2);
    EXPECT_EQ(walker.RequestCount, 0);
    EXPECT_EQ(walker.ShownIndex, 0);
    EXPECT_EQ(world->RangeCenter.X, 3);
    EXPECT_FALSE(walker.WalkingFailed);
}

TEST_F(WalkerManagerTest, AnUnknownOrLateConfirmationResyncsOnceAndStopsWalking) {
    struct Case {
        const char* name;
        std::int32_t sent;
        bool reset;
        std::uint8_t sequence;
    };
    const Case cases[] = {
        {"a sequence never sent", 5, false, 7},
        {"a confirmation after a reset", 2, true, 0},
        {"a confirmation with nothing sent", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Running the pair by hand gives each case a fresh world and player; the framework's own
        // TearDown then ends the last case. The services object and its clock carry over.
        TearDown();
        SetUp();
        SendMoves(c.sent);
        if (c.reset)
            Walker().Reset();
        // Drops the ids of the walk requests, so the check below sees just what the confirmations
        // send.
        Ids();
        // The repeated confirmation must not send a second 0x22 packet.
        Walker().ConfirmWalk(c.sequence);
        Walker().ConfirmWalk(c.sequence);
        EXPECT_EQ(Ids(), (std::vector<std::uint8_t>{0x22}));
        EXPECT_TRUE(Walker().WalkingFailed);
        EXPECT_EQ(Walker().RequestCount, 0);
        EXPECT_EQ(Walker().ShownIndex, 0);
        EXPECT_GE(Walker().UnconfirmedCount, 0);
        // Enough time passes for a step to be allowed again, so the refusal comes from the failed
        // state and not from pacing.
        services.now += 1000;
        EXPECT_FALSE(player->Walk(2, false));
    }
}

TEST_F(WalkerManagerTest, ARefusalClearsTheStepsPausesAndPlacesThePlayer) {
    SendMoves(2);
    WalkerManager& walker = Walker();
    // With -1 for x and y the player is not placed: it stays at x 0 and no position is reported.
    walker.DenyWalk(1, -1, -1, 0);
    EXPECT_TRUE(player->PendingSteps.IsEmpty());
    EXPECT_EQ(player->X, 0);
    EXPECT_EQ(walker.RequestCount, 0);
    EXPECT_EQ(walker.NextSequence, 0);
    EXPECT_EQ(walker.NextStepTime, services.now + 200);
    EXPECT_FALSE(services.Called("UpdatePlayerPosition 0,0,0"));
    EXPECT_FALSE(player->Walk(2, false));
    // One millisecond past the pause of 200.
    services.now += 201;
    EXPECT_TRUE(player->Walk(2, false));
    EXPECT_EQ(TakeWalks().back()[2], 0); // the sequence starts over

    // Real coordinates move the player and the range centre together and are reported to the
    // services.
    walker.DenyWalk(0, 5, 1, 3);
    EXPECT_EQ(player->X, 5);
    EXPECT_EQ(player->Y, 1);
    EXPECT_EQ(player->Z, 3);
    EXPECT_EQ(world->RangeCenter.X, 5);
    EXPECT_TRUE(services.Called("UpdatePlayerPosition 5,1,3"));
    EXPECT_EQ(player->LastRequestedDirection, player->Direction);
}

// Reset empties the requests while the step is still waiting to be shown. Showing it afterwards
// must not move the index or the count below zero.
TEST_F(WalkerManagerTest, ShowingStepsAfterAResetTouchesNoRequest) {
    SendMoves(1);
    Walker().Reset();
    Walker().StepShown();
    EXPECT_EQ(Walker().ShownIndex, 0);
    EXPECT_EQ(Walker().RequestCount, 0);
}

TEST(FastWalkStackTest, KeysFillFiveSlotsAndLeaveInSlotOrder) {
    FastWalkStack stack;
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(stack.AddValue(100 + i), i);
    // A full stack answers 0, the same number as for the first slot, and drops the value: the loop
    // below gets back 100 to 104 and no 999.
    EXPECT_EQ(stack.AddValue(999), 0u);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(stack.GetValue(), 100 + i);
    EXPECT_EQ(stack.GetValue(), 0u);
    // A freed slot is filled first.
    stack.AddValue(1);
    stack.AddValue(2);
    // Taking the 1 frees slot 0. The 3 lands there and so comes out before the older 2 in slot 1.
    stack.GetValue();
    EXPECT_EQ(stack.AddValue(3), 0u);
    EXPECT_EQ(stack.GetValue(), 3u);
}

class UseItemQueueTest : public WalkFixture {};

TEST_F(UseItemQueueTest, UsesOneObjectASecondOnceEachAndDropsWhatLeftTheWorld) {
    EnterWorld(0, 0);
    Item& corpse = world->GetOrCreateItem(0x40000001);
    corpse.Graphic = Item::CorpseGraphic;
    world->GetOrCreateMobile(0x300);
    UseItemQueue queue(*world);
    queue.Add(0x40000001);
    queue.Add(0x40000001);
    queue.Add(0x40000002); // never in the world
    queue.Add(0x300);
    // Four adds leave three entries, because the repeated serial is ignored. The serial unknown to
    // the world still counts until its turn comes.
    EXPECT_EQ(queue.Count(), 3);

    // Sets the clock to an absolute time, runs one update and returns the packets of that update
    // alone.
    const auto frame = [&](std::uint32_t now) {
        services.now = now;
        queue.Update();
        return sent.Take();
    };
    // The wait must be exceeded and not just reached: nothing happens at 1000, the first use at
    // 1001.
    EXPECT_TRUE(frame(1000).empty());
    const auto first = frame(1001);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (std::vector<std::uint8_t>{0x06, 0x40, 0x00, 0x00, 0x01}));
    EXPECT_EQ(world->LastObject, 0x40000001u);
    EXPECT_TRUE(frame(1500).empty());
    // Dropping the missing entry does not let the mobile go out in the same update.
    EXPECT_TRUE(frame(2002).empty()); // the missing item is dropped
    const auto mobile = frame(3003);
    ASSERT_EQ(mobile.size(), 1u);
    // A mobile's serial is sent with its top bit set, so 0x300 becomes 0x80000300, and LastObject
    // changes to 0.
    EXPECT_EQ(mobile[0], (std::vector<std::uint8_t>{0x06, 0x80, 0x00, 0x03, 0x00}));
    EXPECT_EQ(world->LastObject, 0u);
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(UseItemQueueTest, ClearCorpsesKeepsTheOtherEntriesInOrder) {
    EnterWorld(0, 0);
    world->GetOrCreateItem(0x40000001).Graphic = Item::CorpseGraphic;
    world->GetOrCreateItem(0x40000002).Graphic = 0x0E75;
    world->GetOrCreateItem(0x40000003).Graphic = Item::CorpseGraphic;
    UseItemQueue queue(*world);
    for (std::uint32_t serial : {0x40000001u, 0x40000002u, 0x40000003u, 0x300u})
        queue.Add(serial);
    // Entries 1 and 3 are corpses and go. Serial 0x300 has no object in this world, yet it is
    // kept.
    queue.ClearCorpses();
    EXPECT_EQ(queue.Count(), 2);
    services.now = 1001;
    queue.Update();
    // Byte 4 is the last byte of the serial, so 0x02 means that 0x40000002 is now first. at(0)
    // throws if nothing was sent.
    EXPECT_EQ(sent.Take().at(0)[4], 0x02);
}

} // namespace
} // namespace WalkTest
