// The real road with what the shard says: start-up through Bootstrap::Boot with the auto-login
// settings over the local test shard on loopback, the game scene entered; a speech and a system line
// from the shard reach the journal, and a frame of the game scene sends the trees by the starting
// crossroads to its sway pass and the shadows to its shadow pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/LoginRoad.h"
#include "app/VesmarSetupSeam.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

class NoSetup : public VesmarSetupSeam {
public:
    void Prepare(const std::vector<std::string>&) override {}
    void Apply(Settings&) override {}
    void AfterExit() override {}
    bool get_Managed() const override { return false; }
};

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

class ProductionRoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("production-road");
        SampleGameFolder::Write(folder / "game");
        AppTest::ResetGlobals(folder);
        JournalManager::Entries().clear();
        auto& services = Bootstrap::BootServices();
        services = {};
        services.Setup = &setup;
        services.ApplyLanguage = [](std::string&) {};
        services.OsLanguage = [] { return std::optional<std::string>("ENU"); };
        services.TryParseFromFile = [](const std::filesystem::path&, std::string&) { return false; };
        services.ShowErrorMessage = [this](const std::string& text) { shown.push_back(text); };
        services.LaunchBrowser = [](std::string_view) {};
        previousTerminate = std::set_terminate(nullptr);
        std::set_terminate(previousTerminate);
    }
    void TearDown() override {
        std::set_terminate(previousTerminate);
        Bootstrap::BootServices() = {};
        Client::Hooks() = {};
        JournalManager::Entries().clear();
        AppTest::ResetGlobals();
    }

    std::filesystem::path folder;
    NoSetup setup;
    std::terminate_handler previousTerminate = nullptr;
    std::vector<std::string> shown;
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
    AppTest::LoginRoad road({.frameLimit = 3000, .stepsEast = 0, .readGround = false,
                             .frame = [&](GameController& game) {
                                 ++frame;
                                 GameScene* scene = game.Context().CurrentGameScene();
                                 if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
                                     return false;
                                 if (!spoken) {
                                     const std::uint32_t player = scene->get_World().Player->Serial;
                                     shard.SendToGame(0, Talk(player, 0, "Ardan", "well met"));
                                     shard.SendToGame(0, Talk(0xFFFFFFFF, 1, "System", "The world is saving."));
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
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(), shard.LoginPort(),
                                                                      "tester", "s3cret",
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
