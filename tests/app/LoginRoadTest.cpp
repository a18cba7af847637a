// The whole road in one process: start-up through Bootstrap::Boot with the auto-login settings,
// the login scene over the local test shard on loopback, the game scene, a few confirmed steps
// and the world drawn at the player's tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/EldmoorOnline.h"
#include "app/GameController.h"
#include "app/LoginRoad.h"
#include "app/VesmarSetupSeam.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/files/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "login/LanguagePicker.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// A brown dirt or green grass pixel of the sample land, lit or not; never the black clear.
bool IsSampleGround(std::uint32_t abgr) {
    const int r = int(abgr & 0xFF), g = int(abgr >> 8 & 0xFF), b = int(abgr >> 16 & 0xFF);
    const bool dirt = r > b + 20 && g > b && r >= g;
    const bool grass = g > r + 20 && g > b + 20;
    return dirt || grass;
}

class LoginRoadTest : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("login-road");
        SampleGameFolder::Write(folder / "game");
    }

    TestSupport::LogCapture log;
};

TEST_F(LoginRoadTest, BootLogsIntoTheTestShardEntersTheWorldWalksAndDrawsTheGround) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    TestLoginShard shard(options);

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppTest::LoginRoad road({.frameLimit = 3000, .stepsEast = 3, .readGround = true, .frame = {}});
    road.Install();
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(), shard.LoginPort(),
                                                                      "tester", "s3cret",
                                                                      SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    EXPECT_TRUE(shown.empty()) << shown.front();

    // The login scene walked its steps in order and handed over to the game scene.
    const std::vector<LoginStep> expected{LoginStep::Connecting, LoginStep::VerifyingAccount,
                                          LoginStep::ServerSelection, LoginStep::LoggingIntoShard,
                                          LoginStep::CharacterSelection, LoginStep::EnteringWorld};
    std::vector<LoginStep> seen;
    for (const auto& [step, at] : road.loginSteps)
        if (std::find(expected.begin(), expected.end(), step) != expected.end())
            seen.push_back(step);
    // A step may pass within one frame; those that show come in the road's order.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << road.loginSteps.size();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), LoginStep::EnteringWorld);

    ASSERT_TRUE(road.gameScene) << "the game scene never came, after " << road.frames << " frames";
    EXPECT_EQ(road.startX, SampleGameFolder::StartX);
    EXPECT_EQ(road.startY, SampleGameFolder::StartY);
    EXPECT_EQ(road.stepsAsked, 4);
    EXPECT_EQ(road.endX, SampleGameFolder::StartX + 3) << "three confirmed steps east";
    EXPECT_EQ(road.endY, SampleGameFolder::StartY);

    // What the shard received, in order, on each port.
    std::vector<std::uint8_t> login, game;
    for (const TestLoginShard::Packet& packet : shard.Packets())
        (packet.server == TestLoginShard::Server::Login ? login : game).push_back(packet.bytes.at(0));
    ASSERT_GE(login.size(), 3u);
    EXPECT_EQ(login[0], 0xEF) << "the seed";
    EXPECT_EQ(login[1], 0x80) << "the first login";
    EXPECT_EQ(login[2], 0xA0) << "the shard choice";
    ASSERT_GE(game.size(), 3u);
    // The raw key comes as an entry of its own before the second login.
    const auto secondLogin = std::find(game.begin(), game.end(), 0x91);
    ASSERT_NE(secondLogin, game.end());
    EXPECT_EQ(secondLogin - game.begin(), 1) << "key, then the second login";
    const auto play = std::find(secondLogin, game.end(), 0x5D);
    ASSERT_NE(play, game.end()) << "the character was played";
    EXPECT_EQ(std::count(play, game.end(), 0x02), 4) << "one turn and three steps";
    EXPECT_TRUE(shard.Faults().empty()) << shard.Faults().front();

    // The world was drawn: the ground around the player shows the sample land.
    ASSERT_EQ(road.ground.size(), 5u);
    const auto ground = std::count_if(road.ground.begin(), road.ground.end(), IsSampleGround);
    EXPECT_GE(ground, 4) << std::hex << road.ground[0] << " " << road.ground[1] << " " << road.ground[2];

    // The log tells the same road.
    const std::string loginAt = "127.0.0.1:" + std::to_string(shard.LoginPort());
    const std::vector<std::string> lines{"Running game...", "Files loaded in:", "Start login to: 127.0.0.1," +
                                         std::to_string(shard.LoginPort()), "Connecting to tcp://" + loginAt,
                                         "Connected!", "Connecting to tcp://127.0.0.1:" +
                                         std::to_string(shard.GamePort()), "Player [0x", "Exiting game..."};
    std::size_t next = 0;
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, "Error") << line.text;
        if (next < lines.size() && line.text.starts_with(lines[next]))
            ++next;
    }
    EXPECT_EQ(next, lines.size()) << "missing or out of order: " << lines[std::min(next, lines.size() - 1)];
}

TEST_F(LoginRoadTest, ALanguageChosenOnTheRunningLoginWindowReachesTheInterfaceTheClilocsAndTheWindow) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {}}};
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    struct Seen {
        bool chosen = false;
        std::string languageBefore, languageAfter;
        std::string clilocFile;
        std::shared_ptr<Game::UI::Gumps::LoginGump> chosenOn;
        std::string culture;
        bool rebuilt = false;
    } seen;
    AppTest::LoginRoad road({.frameLimit = 600, .frame = [&seen](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        if (login == nullptr)
            return false;
        const auto window = std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow());
        if (!window)
            return false;
        ClilocLoader& clilocs = *game.Container().FileManager->get_Clilocs();
        if (!seen.chosen) {
            auto* picker = dynamic_cast<Game::UI::Gumps::LanguagePicker*>(window->Picker.get());
            if (picker == nullptr)
                return true;
            seen.chosen = true;
            seen.languageBefore = clilocs.get_Language();
            picker->Select("PTB");
            seen.languageAfter = clilocs.get_Language();
            seen.clilocFile = clilocs.get_FileName();
            seen.culture = Vesmar::get_InterfaceCulture();
            seen.chosenOn = window;
            return false;
        }
        // The scene shows the window again in its next update.
        seen.rebuilt = window != seen.chosenOn;
        return seen.rebuilt;
    }});
    road.Install();
    const std::vector<std::string> arguments{"-eldmooronlinedirectory", (folder / "game").string(), "-clientversion",
                                             SampleGameFolder::ClientVersionText, "-ip", "127.0.0.1", "-port",
                                             std::to_string(shard.LoginPort()), "-language", "ENU"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);

    ASSERT_TRUE(seen.chosen) << "no login window with its language picker came";
    EXPECT_EQ(seen.languageBefore, "ENU");
    EXPECT_EQ(seen.languageAfter, "PTB");
    EXPECT_EQ(seen.clilocFile, "Cliloc.enu") << "the sample folder has no Cliloc.PTB";
    EXPECT_FALSE(seen.culture.empty());
    EXPECT_TRUE(seen.rebuilt);
    EXPECT_EQ(Settings::Current->Language, "PTB");
    EXPECT_NE(AppTest::ReadFile(folder / "settings.json").find("\"PTB\""), std::string::npos);
}

TEST_F(LoginRoadTest, TheRunningLoginWindowDrawsTheTypedPasswordAsStars) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The password box's row in the 640 x 480 login screen.
    const Platform::Rectangle box{241, 378, 190, 30};
    std::vector<std::uint32_t> empty(std::size_t(box.width * box.height)), typed(empty.size());
    int state = 0;
    std::int32_t drawnAt = 0;
    AppTest::LoginRoad road({.frameLimit = 600, .frame = [&](GameController& game) {
        auto* login = dynamic_cast<LoginScene*>(game.CurrentScene());
        const auto window = login ? std::dynamic_pointer_cast<Game::UI::Gumps::LoginGump>(login->get_CurrentWindow())
                                  : nullptr;
        if (!window)
            return false;
        // Two drawn frames after a change, so that the interface target shows it.
        if (state > 0 && game.FrameCount < drawnAt + 2)
            return false;
        Platform::RenderTarget2D* target = game.get_RenderTargets().InterfaceTarget();
        if (state == 0) {
            window->PasswordBox->set_Text(u"");
        } else {
            target->GetData(box, state == 1 ? std::span(empty) : std::span(typed));
            if (state == 1)
                window->PasswordBox->set_Text(u"abcde");
        }
        drawnAt = game.FrameCount;
        return ++state == 3;
    }});
    road.Install();
    const std::vector<std::string> arguments{"-eldmooronlinedirectory", (folder / "game").string(),
                                             "-clientversion", SampleGameFolder::ClientVersionText,
                                             "-ip", "127.0.0.1", "-port", "1"};
    ASSERT_EQ(Bootstrap::Boot(nullptr, arguments), Bootstrap::BootResult::Closed);
    ASSERT_EQ(state, 3) << "the login window was not drawn";
    std::size_t changed = 0;
    for (std::size_t i = 0; i < empty.size(); ++i)
        changed += empty[i] != typed[i];
    EXPECT_GT(changed, 20u) << "five stars drawn into the box";
}

} // namespace
