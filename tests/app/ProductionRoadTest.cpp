// The real road with what the shard says: start-up through Bootstrap::Boot with the auto-login
// settings over the local test shard on loopback, the game scene entered; a speech and a system line
// from the shard reach the journal, and a frame of the game scene sends the trees by the starting
// crossroads to its sway pass and the shadows to its shadow pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "scenes/GameScene.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

class ProductionRoad : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("production-road");
        SampleGameFolder::Write(folder / "game");
        JournalManager::Entries().clear();
    }
    void TearDown() override {
        JournalManager::Entries().clear();
        BootFixture::TearDown();
    }
};

TEST_F(ProductionRoad, TheShardsSpeechAndSystemLineReachTheJournalAndAFrameSwaysTreesAndQueuesShadows) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    bool spoken = false;
    std::vector<std::u16string> texts, names;
    std::optional<int> journalFrame;
    int trees = 0, shadows = 0;
    bool swaying = false;
    int frame = 0;
    AppTest::LoginRoad road(
        {.frameLimit = 3000, .stepsEast = 0, .readGround = false, .frame = [&](GameController& game) {
             ++frame;
             GameScene* scene = game.Context().CurrentGameScene();
             if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
                 return false;
             if (!spoken) {
                 const std::uint32_t player = scene->get_World().Player->Serial;
                 shard.SendToGame(0, TestLoginShard::Talk(player, 0, "Ardan", "well met"));
                 shard.SendToGame(0, TestLoginShard::Talk(0xFFFFFFFF, 1, "System", "The world is saving."));
                 spoken = true;
             }
             if (!journalFrame) {
                 if (JournalManager::Entries().size() < 2)
                     return false;
                 for (const auto& entry : JournalManager::Entries()) {
                     texts.push_back(entry->Text);
                     names.push_back(entry->Name);
                 }
                 journalFrame = frame;
                 return false;
             }
             // The game scene's frames drawn since: the last one's passes.
             const SceneWorldPasses& passes = scene->WorldPasses();
             trees = passes.Trees.get_TreesAdded();
             shadows = passes.Shadows.get_ShadowsAdded();
             swaying = passes.Trees.get_Active();
             return frame > *journalFrame + 1;
         }});
    road.Install();
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(),
                                                                     shard.LoginPort(), "tester", "s3cret",
                                                                     SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_TRUE(spoken) << "the game scene never came, after " << frame << " frames";
    ASSERT_TRUE(journalFrame) << "the journal got " << JournalManager::Entries().size() << " lines";
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"well met", u"The world is saving."}));
    EXPECT_EQ(names.front(), u"Ardan");
    EXPECT_TRUE(swaying);
    EXPECT_GT(trees, 0) << "no tree reached the sway pass";
    EXPECT_GT(shadows, 0) << "no shadow reached the shadow pass";
    EXPECT_EQ(GameContext::Current(), nullptr) << "the run's context goes with its controller";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
