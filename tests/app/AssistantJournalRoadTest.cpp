// The assistant's journal memory on the real road: the production program logs into the local test
// shard on loopback, and a speech and a localized message the shard sends in the game scene reach
// the run's journal memory through the packet handlers, the game scene's journal and the world's
// services, as scripts will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/AssistantJournal.h"
#include "game/World.h"
#include "scenes/GameScene.h"

namespace {

using TestSupport::TestLoginShard;

class AssistantJournalRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantJournalRoadTest()
        : ShardRoadTest("assistant-journal-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
};

TEST_F(AssistantJournalRoadTest, TheShardsSpeechAndLocalizedMessagesReachTheJournalMemoryOfTheRun) {
    constexpr std::uint32_t Exhausted = 501234;
    road.Then("the game scene with the player", [](GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player;
    });
    road.Then("the shard speaks and tells a localized message", [this](GameController& game) {
        EXPECT_FALSE(game.Context().JournalMemory().Contains(u"vein"));
        shard.SendToGame(0,
                         TestLoginShard::Talk(0x00000100, 0, "Miner", "There is no more ore in this vein."));
        shard.SendToGame(0, TestLoginShard::Localized(Exhausted));
        return true;
    });
    road.Then("both reach the assistant's journal memory", [](GameController& game) {
        const AssistantJournal& journal = game.Context().JournalMemory();
        if (!journal.Contains(u"NO MORE ORE") || !journal.ContainsCliloc(Exhausted))
            return false;
        const std::vector<std::u16string> lines = journal.Last(std::int32_t(AssistantJournal::Capacity));
        EXPECT_NE(std::find(lines.begin(), lines.end(), u"There is no more ore in this vein."), lines.end())
            << "the line as said, without the speaker's name";
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
