// The shard's assistant rules on the real road: start-up through Bootstrap::Boot with the auto-login
// settings over the local test shard on loopback; the rules the shard sends as the character enters
// the world, and a notice it sends in the game scene, are read from the stream by the run's packet
// handlers and reach the receiver the production wiring holds for the assistant, with the world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/BootFixture.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/VesmarAssistantPacket.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "support/RecordingAssistantReceiver.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Notice = VesmarAssistantPacket::Notice;

using RecordingReceiver = TestSupport::RecordingAssistantReceiver;

class AssistantRulesRoad : public AppTest::BootFixture {
protected:
    // The sample game files go below the fixture's folder, and the test passes that same "game"
    // path to the boot arguments.
    void SetUp() override {
        SetUpBoot("assistant-rules-road");
        SampleGameFolder::Write(folder / "game");
    }
};

// Puts a recording receiver in the assistant's place, boots the real program against the shard,
// and compares what the receiver collected once the program has closed. The name and password of
// the account must match those in the boot arguments, or the login would not reach the world.
TEST_F(AssistantRulesRoad, TheShardsRulesAndANoticeReachTheAssistantsReceiverThroughTheRunsPacketHandlers) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    options.assistantRules = TestLoginShard::AssistantRules();
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The test keeps its own share of the receiver, so the recorded rules and notices can still be
    // read after the run's services are gone.
    auto receiver = std::make_shared<RecordingReceiver>();
    bool installed = false, noticed = false;
    // Kept as an address to compare after the run; it is not dereferenced there, when the world
    // may no longer exist.
    World* sceneWorld = nullptr;
    int frame = 0;
    AppTest::LoginRoad road({.frame = [&](GameController& game) {
                                 ++frame;
                                 // This happens on the first frame, ahead of the checks for the
                                 // game scene, because the rules come as the character enters the
                                 // world and a receiver set later could miss them. The cast to a
                                 // reference throws if the run is wired with another type of
                                 // service.
                                 if (!installed) {
                                     // What the assistant's controller will be, in the run's wiring.
                                     auto& product = dynamic_cast<ClientProductPacketServices&>(
                                         game.Context().Handlers().ProductServices());
                                     product.set_AssistantReceiver(receiver);
                                     installed = true;
                                 }
                                 GameScene* scene = game.Context().CurrentGameScene();
                                 if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
                                     return false;
                                 // The flag makes the notice go out once, although this code runs
                                 // on each frame until the receiver has it. That is why exactly
                                 // one notice can be expected below.
                                 if (!noticed) {
                                     sceneWorld = &scene->get_World();
                                     shard.SendToGame(0, TestLoginShard::AssistantNotice(2, 1, 30, 0));
                                     noticed = true;
                                 }
                                 return !receiver->notices.empty();
                             }});
    road.Install();
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(),
                                                                     shard.LoginPort(), "tester", "s3cret",
                                                                     SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    // The message is evaluated only when the check fails, and then the list has an entry, so
    // front() is not called on an empty one.
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_TRUE(noticed) << "the game scene never came, after " << frame << " frames";

    // Asserted, since the next line takes the first entry.
    ASSERT_EQ(receiver->policies.size(), 1u) << "the rules came once, as the character entered the world";
    const AssistantPolicy& rules = receiver->policies.front();
    EXPECT_TRUE(rules.FromServer);
    EXPECT_EQ(rules.Features, AssistantFeatures::AllParts | AssistantFeatures::StateReports);
    EXPECT_EQ(rules.StepCreditMs, 1000);
    EXPECT_TRUE(rules.CheckWalking);
    EXPECT_EQ(rules.LimitOf(AssistantAction::PickUp), (AssistantLimit{AssistantAction::PickUp, 0, 0, 400}));
    // Ten actions in a window of 4000, with no value in the last field; the pick-up limit above is
    // the reverse, with just 400 in that field. Whole limits are compared, so a swapped field
    // would show.
    EXPECT_EQ(rules.LimitOf(AssistantAction::Speech), (AssistantLimit{AssistantAction::Speech, 10, 4000, 0}));
    EXPECT_EQ(rules.Limits.size(), 4u);

    ASSERT_EQ(receiver->notices.size(), 1u) << "after " << frame << " frames";
    EXPECT_EQ(receiver->notices.front(), (Notice{2, 1, 30, 0}));
    EXPECT_EQ(receiver->worlds.front(), sceneWorld) << "a notice from the game comes with the run's world";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
