// Boat movement: step pacing from the packets, the queue limit, sliding and completing steps,
// carrying what is aboard (the walking player too), forgetting removed boats, steering requests.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "game/House.h"
#include "game/Multi.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/WalkerManager.h"

using namespace WorldTest;

namespace {

constexpr std::uint32_t BoatSerial = 0x40000030;
constexpr std::uint8_t East = 2;

// Player and boat start on the same tile, and time is the fake clock services.now, which moves
// only when a test moves it. The raw pointers belong to the world, so the test that removes the
// boat looks only at the manager afterwards.
class BoatMovingTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        player = &EnterWorld(100, 100);
        boat = &GroundItem(BoatSerial, 100, 100);
        boat->IsMulti = true;
        boats = world->BoatMovingManager.get();
        services.now = 10000;
    }

    // The default speed 4 gives a step of 250 ms, which the tests split into two updates of 125.
    // Both directions stay East even for steps to the south; the target tile comes from x and y.
    void Step(std::uint16_t x, std::uint16_t y, std::uint8_t speed = 4, std::int8_t z = 0) {
        boats->AddStep(BoatSerial, speed, East, East, x, y, z);
    }
    void Update(std::uint32_t milliseconds) {
        services.now += milliseconds;
        boats->Update();
    }
    // -1 means that the manager has no step list for the boat, 0 that the list is there but empty.
    std::int32_t Queued() const {
        const auto* steps = boats->StepsOf(BoatSerial);
        return steps ? steps->Count() : -1;
    }

    PlayerMobile* player = nullptr;
    Item* boat = nullptr;
    BoatMovingManager* boats = nullptr;
};

TEST_F(BoatMovingTest, StepTimesComeFromTheSpeedThenFromThePacketSpacing) {
    for (const auto& [speed, ms] :
         {std::pair{0, 500}, {1, 500}, {2, 1000}, {3, 500}, {4, 250}, {5, 50}, {12, 120}})
        EXPECT_EQ(BoatMovingManager::GetVelocity(std::uint8_t(speed)), ms) << speed;

    Step(101, 100, 2);
    EXPECT_EQ((*boats->StepsOf(BoatSerial))[0].Time, 1000);
    EXPECT_EQ(boat->LastStepTime, 10000u);
    // The first step had no predecessor and took its time from speed 2. This one takes the 300 ms
    // since the packet before it. LastStepTime stays, because the first step is still running.
    services.now += 300;
    Step(102, 100, 2);
    EXPECT_EQ((*boats->StepsOf(BoatSerial))[1].Time, 300);
    EXPECT_EQ(boat->LastStepTime, 10000u);

    // Seven steps have now been added and six are kept: the oldest, to x = 101, is dropped, so 102
    // is at the front.
    for (std::uint16_t i = 0; i < 5; ++i)
        Step(std::uint16_t(103 + i), 100);
    EXPECT_EQ(Queued(), 6);
    EXPECT_EQ((*boats->StepsOf(BoatSerial))[0].X, 102);

    boats->AddStep(0x40000999, 2, East, East, 1, 1, 0); // an unknown boat queues nothing
    EXPECT_EQ(boats->StepsOf(0x40000999), nullptr);
}

TEST_F(BoatMovingTest, ABoatSlidesOverItsStepAndCarriesWhatIsAboard) {
    Item& crate = GroundItem(0x40000031, 99, 101);
    // The house under the boat's serial holds the parts that move with it. The raw pointer to the
    // mast stays valid when the unique_ptr is moved into Components.
    auto made = std::make_unique<House>(*world, BoatSerial);
    auto piece = Multi::Create(*world, 0x100);
    piece->MultiOffsetX = 1;
    Multi* mast = piece.get();
    made->Components.push_back(std::move(piece));
    world->HouseManager->Houses[BoatSerial] = std::move(made);

    Step(101, 100);
    // The offsets are boat minus item: 100 − 99 = 1 and 100 − 101 = −1. After the step the crate
    // lands at 101 − 1 = 100 and 100 + 1 = 101.
    boats->PushItemToList(BoatSerial, crate.Serial, 1, -1, 0);
    // Half of the 250 ms has passed: the tile is unchanged and only the drawing offset has moved,
    // by whole pixels and equally for boat, mast and crate.
    Update(125);
    EXPECT_EQ(boat->X, 100);
    EXPECT_NE(boat->Offset, Platform::Vector3{});
    EXPECT_EQ(boat->Offset.x, std::trunc(boat->Offset.x));
    EXPECT_EQ(mast->Offset, boat->Offset);
    EXPECT_EQ(crate.Offset, boat->Offset);

    Update(125);
    EXPECT_EQ(boat->X, 101);
    EXPECT_EQ(boat->Offset, Platform::Vector3{});
    EXPECT_TRUE(boat->IsPositionChanged);
    EXPECT_EQ(mast->X, 102); // rebuilt from the foundation
    EXPECT_EQ(crate.X, 100);
    EXPECT_EQ(crate.Y, 101);
    EXPECT_EQ(crate.Offset, Platform::Vector3{});
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(boat->LastStepTime, 10250u);
}

// The first step leads to the tile the boat is already on, so it takes no sliding time. The second
// starts at that update, 10260 on the clock, and needs its full 250 ms from there.
TEST_F(BoatMovingTest, AStepAlreadyReachedIsConsumedAndTheNextOneStarts) {
    Step(100, 100);
    services.now += 250;
    Step(101, 100);
    Update(10);
    // The first step is consumed in the frame, and the next one starts timing from it.
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(boat->X, 100);
    EXPECT_EQ(boat->LastStepTime, services.now);
    Update(125);
    EXPECT_NE(boat->Offset, Platform::Vector3{});
    Update(125);
    EXPECT_EQ(boat->X, 101);
}

// A walking player has positions queued ahead of it. When the boat moves one tile south, the
// pending step and the open walk request must shift by the same tile, here from y = 100 to 101, or
// the player would walk back to where the boat was.
TEST_F(BoatMovingTest, TheWalkingPlayerIsCarriedWithItsPendingSteps) {
    player->PendingSteps.AddToBack({101, 100, 0, East, false});
    player->Walker->Requests[0].X = 101;
    player->Walker->Requests[0].Y = 100;
    player->Walker->RequestCount = 1;
    player->Offset = {5, 0, 0};
    Step(100, 101);
    boats->PushItemToList(BoatSerial, player->Serial, 0, 0, 0);
    Update(125);
    EXPECT_NE(player->Offset.y, 0) << "the boat's offset is added to the walking offset";
    EXPECT_NE(player->Offset.x, 5);

    Update(125);
    EXPECT_EQ(player->X, 100);
    EXPECT_EQ(player->Y, 101);
    EXPECT_EQ(world->RangeCenter.Y, 101);
    EXPECT_EQ(player->PendingSteps[0].X, 101);
    EXPECT_EQ(player->PendingSteps[0].Y, 101);
    EXPECT_EQ(player->Walker->Requests[0].Y, 101);
    EXPECT_EQ(player->Walker->Requests[1].Y, 0) << "only the requests the walker holds move";
    EXPECT_NE(player->Offset, Platform::Vector3{}) << "a walking player keeps its offset";

    // Standing still, the player's offset goes with the step.
    player->PendingSteps.Clear();
    player->Walker->RequestCount = 0;
    Step(100, 102);
    boats->PushItemToList(BoatSerial, player->Serial, 0, 0, 0);
    Update(250);
    EXPECT_EQ(player->Y, 102);
    EXPECT_EQ(player->Offset, Platform::Vector3{});
}

// ClearSteps empties the item list only when steps were queued. With an empty queue it leaves the
// list alone, so items announced before the first step survive.
TEST_F(BoatMovingTest, RemovedBoatsAreForgottenAndRebuildsKeepTheListWithoutSteps) {
    Item& crate = GroundItem(0x40000032, 100, 100);
    boats->PushItemToList(BoatSerial, crate.Serial, 0, 0, 0);
    boats->ClearSteps(BoatSerial); // nothing queued: the list stays
    ASSERT_NE(boats->ItemsOf(BoatSerial), nullptr);
    EXPECT_EQ(boats->ItemsOf(BoatSerial)->size(), 1u);

    Step(101, 100);
    boats->PushItemToList(BoatSerial, crate.Serial, 0, 0, 0);
    boats->PushItemToList(BoatSerial, crate.Serial, 1, 0, 0); // replaces the entry
    EXPECT_EQ(boats->ItemsOf(BoatSerial)->size(), 1u);
    // 100 of 250 ms leaves boat and crate in mid-slide, so the zero offsets below come from
    // ClearSteps.
    Update(100);
    boats->ClearSteps(BoatSerial);
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(boat->Offset, Platform::Vector3{});
    EXPECT_EQ(crate.Offset, Platform::Vector3{});
    EXPECT_TRUE(boats->ItemsOf(BoatSerial)->empty());

    Step(101, 100);
    boats->PushItemToList(BoatSerial, crate.Serial, 0, 0, 0);
    world->RemoveItem(BoatSerial, true);
    // The manager drops its lists for a removed boat at its next update.
    Update(10);
    EXPECT_EQ(boats->StepsOf(BoatSerial), nullptr);
    EXPECT_EQ(boats->ItemsOf(BoatSerial), nullptr);
}

TEST_F(BoatMovingTest, SteeringSendsTheRequestAndPacesTheNextStep) {
    // Empties the sink of what entering the world sent, so that one packet is left to count.
    sink.Take();
    Step(101, 100);
    services.now += 30;
    boats->MoveRequest(East, 2);
    const auto sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xBF, 0x00, 0x0C, 0x00, 0x33, 0x00, 0x00, 0x01, 0x00, East, East, 2}));
    // The request restarts the pacing: the next step gets the 40 ms since the request, not the 70
    // ms since the step before it.
    services.now += 40;
    Step(102, 100);
    EXPECT_EQ((*boats->StepsOf(BoatSerial))[1].Time, 40);
}

} // namespace
