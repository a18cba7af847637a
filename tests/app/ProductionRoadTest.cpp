// The real road: the production services log into the local test shard on loopback and enter the
// game scene; what the shard says reaches the journal, and a game-scene frame sends the trees near the
// start to the sway pass and the shadows to the shadow pass.
#include <gtest/gtest.h>

#include "ProductionGameSupport.h"
#include "config/CRVEnviroment.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::TestLoginShard;

std::vector<std::uint8_t> Talk(std::uint32_t serial, std::uint8_t type, std::string_view name,
                               std::string_view text) {
    return TestSupport::PacketBuilder::Variable(0x1C)
        .U32(serial)
        .U16(0)
        .U8(type)
        .U16(0x3B2)
        .U16(3)
        .Ascii(name, 30)
        .Ascii(text)
        .Build();
}

struct ProductionRoad : ::testing::Test {
    void SetUp() override {
        ProductionTest::PrepareFolder(TestSupport::ScratchDir("production-road"));
        JournalManager::Entries().clear();
        Settings& settings = *Settings::Current;
        settings.IP = "127.0.0.1";
        settings.Port = shard.LoginPort();
        settings.Username = "tester";
        settings.Password = "s3cret";
        settings.AutoLogin = true;
        settings.Encryption = 0;
        CRVEnviroment::SkipLogin = true;
    }
    void TearDown() override {
        game.reset();
        JournalManager::Entries().clear();
        AppTest::ResetGlobals();
    }

    GameScene* Scene() { return game->Context().CurrentGameScene(); }

    TestLoginShard shard{[] {
        TestLoginShard::Options options;
        options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
        return options;
    }()};
    std::unique_ptr<ProductionTest::Game> game;
};

TEST_F(ProductionRoad, TheShardsSpeechAndSystemLineReachTheJournalAndAFrameSwaysTreesAndQueuesShadows) {
    game = std::make_unique<ProductionTest::Game>();
    ASSERT_TRUE(game->FramesUntil([&] { return Scene() && game->Context().CurrentWorld()->get_InGame(); }))
        << "the login did not reach the game scene; shard faults: " << shard.Faults().size();
    World& world = *game->Context().CurrentWorld();
    ASSERT_NE(world.Player, nullptr);

    shard.SendToGame(0, Talk(world.Player->Serial, 0, "Ardan", "well met"));
    shard.SendToGame(0, Talk(0xFFFFFFFF, 1, "System", "The world is saving."));
    ASSERT_TRUE(game->FramesUntil([] { return JournalManager::Entries().size() >= 2; }));
    ASSERT_EQ(JournalManager::Entries().size(), 2u);
    EXPECT_EQ(JournalManager::Entries()[0]->Text, u"well met");
    EXPECT_EQ(JournalManager::Entries()[0]->Name, u"Ardan");
    EXPECT_EQ(JournalManager::Entries()[1]->Text, u"The world is saving.");

    // The trees beside the starting crossroads, in one frame of the game scene.
    game->Frame();
    const SceneWorldPasses& passes = Scene()->WorldPasses();
    EXPECT_TRUE(passes.Trees.get_Active());
    EXPECT_GT(passes.Trees.get_TreesAdded(), 0);
    EXPECT_GT(passes.Shadows.get_ShadowsAdded(), 0);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
