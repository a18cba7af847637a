// An update on the real road: a managed client over a fake bundle logs into the test shard; the shard
// announces a publication; the check downloads beside the game files and stages the newer build; the
// update window opens once; "Update now" trades the resume token for resume.json and ends the loop;
// the next start puts the files in place and goes straight back into the world.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/ProductionGameSupport.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "login/InstallFixture.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "login/ToolRunner.h"
#include "login/VesmarResume.h"
#include "login/VesmarSetup.h"
#include "login/VesmarUpdateGump.h"
#include "login/VesmarUpdatePacket.h"
#include "login/VesmarUpdates.h"
#include "scenes/GameScene.h"
#include "support/ManifestServer.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using InstallTest::CopyTool;
using InstallTest::FakeStarter;
using InstallTest::ScopedVariable;
using TestSupport::ManifestServer;
using TestSupport::TestLoginShard;
using Game::UI::Gumps::VesmarUpdateGump;

class UpdateRoad : public ::testing::Test {
protected:
    UpdateRoad() : shard(Options()) {}

    static TestLoginShard::Options Options() {
        TestLoginShard::Options options;
        options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Brann", false)}}};
        return options;
    }

    void SetUp() override {
        folder = TestSupport::ScratchDir("update-road");
        working = fs::current_path();
        home.Set((folder / "home").string());
        fs::create_directories(folder / "home");
        rootVariable.Set((folder / "root").string());
        noSetup.Unset();
        noSelfUpdate.Unset();
        app = {folder / "Applications", folder / "Applications" / "Vesmar Shard.app"};
        InstallTest::WriteFile(app.Bundle / "Contents/MacOS/vesmar", "old program");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        TestSupport::SampleGameFolder::Write(folder / "published");
    }
    void TearDown() override {
        game.reset();
        fs::current_path(working);
        VesmarSetup::ResetForTests();
        AppTest::ResetGlobals();
    }

    // A new run of the program over the same root: the managed set-up, then the shard's address.
    void Start(bool autoLogin) {
        game.reset();
        fs::current_path(working);
        AppTest::ResetGlobals(folder);
        VesmarSetup::ResetForTests();
        VesmarSetup::Prepare({}, app);
        ASSERT_TRUE(VesmarSetup::get_Managed());
        Settings::PathOverride = *VesmarSetup::get_SettingsFile();
        VesmarSetup::Apply(*Settings::Current);
        Settings& settings = *Settings::Current;
        settings.Plugins.reset();
        settings.Language = "ENU";
        settings.IP = "127.0.0.1";
        settings.Port = shard.LoginPort();
        settings.Username = "tester";
        settings.Password = "s3cret";
        settings.SaveAccount = false;
        settings.AutoLogin = autoLogin;
        CRVEnviroment::SkipLogin = autoLogin;
        CRVEnviroment::NoPing = true;
        Vesmar::ApplyLanguage(settings.Language);
        game = std::make_unique<ProductionTest::Game>(std::make_shared<GameContext>(),
                                                      ClientServices::SetupTools{&copyTool, &starter});
    }
    GameScene* InWorld() const {
        GameScene* scene = game->Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? scene : nullptr;
    }
    std::shared_ptr<UIManager> Windows() const {
        return std::dynamic_pointer_cast<UIManager>(game->controller->Services().windows);
    }
    std::size_t UpdateWindows() const {
        std::size_t open = 0;
        for (const auto& window : Windows()->get_Gumps())
            open += std::dynamic_pointer_cast<VesmarUpdateGump>(window) && !window->get_IsDisposed();
        return open;
    }
    // The update channel messages the client sent, by kind.
    std::vector<std::uint8_t> UpdateKinds() const {
        std::vector<std::uint8_t> kinds;
        for (const TestLoginShard::Packet& packet : shard.Packets())
            if (packet.server == TestLoginShard::Server::Game && packet.bytes.size() >= 6 && packet.bytes[0] == 0xBF &&
                packet.bytes[3] == 0x52 && packet.bytes[4] == 0x55)
                kinds.push_back(packet.bytes[5]);
        return kinds;
    }
    std::size_t LoginRequests() const {
        std::size_t count = 0;
        for (const TestLoginShard::Packet& packet : shard.Packets())
            count += packet.server == TestLoginShard::Server::Login && !packet.bytes.empty() &&
                     packet.bytes.size() > 21 && packet.bytes[21] == 0x80;
        return count;
    }
    fs::path Root() const { return folder / "root"; }

    fs::path folder, working;
    VesmarInstall::AppLayout app;
    ScopedVariable home{"HOME"}, rootVariable{"VESMAR_ROOT"}, noSetup{"VESMAR_NO_SETUP"},
        noSelfUpdate{"VESMAR_NO_SELF_UPDATE"}, manifest{"VESMAR_MANIFEST_URL"};
    ManifestServer published;
    TestLoginShard shard;
    CopyTool copyTool;
    FakeStarter starter;
    std::unique_ptr<ProductionTest::Game> game;
};

TEST_F(UpdateRoad, APublicationDownloadsInTheWorldRestartsThroughTheTokenAndResumesIntoTheWorld) {
    // The first start installs the game and logs in.
    published.AddFolder(folder / "published");
    manifest.Set(published.Publish());
    Start(true);
    ASSERT_TRUE(game->FramesUntil([&] { return InWorld() != nullptr; })) << "into the world";
    const std::shared_ptr<VesmarUpdates> watcher = game->Context().Watcher();
    ASSERT_NE(watcher, nullptr);
    EXPECT_TRUE(watcher->get_Started());

    // A new release: a changed data file and a newer build. The shard announces it.
    for (ManifestServer::Listed& file : published.data)
        if (file.path == "tiledata.mul")
            file.content += " and more";
    published.AddClient("9.0.0", {{"Vesmar Shard.app/Contents/MacOS/vesmar", "new program", true}});
    published.Publish();
    std::size_t connection = 0;
    for (const TestLoginShard::Packet& packet : shard.Packets())
        if (packet.server == TestLoginShard::Server::Game)
            connection = packet.connection;
    shard.SendToGame(connection, TestLoginShard::UpdateMessage(1, {4, 'n', 'e', 'x', 't'}));
    ASSERT_TRUE(game->FramesUntil([&] { return UpdateWindows() == 1; }))
        << "state " << watcher->get_State() << (watcher->get_Error() ? *watcher->get_Error() : "");
    EXPECT_EQ(watcher->get_State(), VesmarUpdates::Ready);
    EXPECT_EQ(watcher->get_NewVersion(), "9.0.0");
    EXPECT_TRUE(fs::exists(Root() / "data/tiledata.mul.next"));
    EXPECT_EQ(InstallTest::ReadFile(app.Bundle / "Contents/MacOS/vesmar"), "old program") << "staged only";
    for (int i = 0; i < 5; ++i)
        game->Frame();
    EXPECT_EQ(UpdateWindows(), 1u) << "opened once for the publication";

    // "Update now": the token request, the shard's token, resume.json and the end of the loop.
    Windows()->GetGump<VesmarUpdateGump>()->OnButtonClick(VesmarUpdateGump::UpdateNowButton);
    ASSERT_TRUE(game->FramesUntil([&] { return game->controller->IsExiting(); }))
        << "state " << watcher->get_State();
    EXPECT_EQ(UpdateKinds(), std::vector<std::uint8_t>{2});
    struct stat info {};
    ASSERT_EQ(::stat((Root() / "resume.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner only";
    VesmarSetup::AfterExit(starter);
    ASSERT_EQ(starter.starts.size(), 1u) << "the relaunch";

    // The next start: the release without the build; the set-up puts the downloaded file in place
    // and the login goes straight back into the world.
    published.clients.clear();
    published.Publish();
    const std::size_t logins = LoginRequests();
    Start(false);
    ASSERT_TRUE(game->FramesUntil([&] { return InWorld() != nullptr; })) << "back in the world";
    EXPECT_EQ(UpdateKinds(), (std::vector<std::uint8_t>{2, 4})) << "the resume with the token";
    EXPECT_EQ(LoginRequests(), logins) << "no account login";
    EXPECT_FALSE(fs::exists(Root() / "resume.json"));
    EXPECT_FALSE(fs::exists(Root() / "data/tiledata.mul.next"));
    EXPECT_NE(InstallTest::ReadFile(Root() / "data/tiledata.mul").find(" and more"), std::string::npos);
    EXPECT_EQ(InWorld()->get_World().Player->Serial, shard.Accounts().front().characters.front().serial);
}

TEST_F(UpdateRoad, AnUnaskedTokenIsIgnoredAndARefusedResumeLandsOnTheLoginScreen) {
    published.AddFolder(folder / "published");
    manifest.Set(published.Publish());
    Start(true);
    ASSERT_TRUE(game->FramesUntil([&] { return InWorld() != nullptr; }));
    ASSERT_TRUE(LoginScene::RememberedSession);
    const VesmarResume::Session session = *LoginScene::RememberedSession;

    // A token the watcher did not ask for changes nothing.
    StackDataWriter request = VesmarUpdatePacket::TokenRequest();
    InWorld()->get_World().Net().Send(request.get_BufferWritten());
    ASSERT_TRUE(game->FramesUntil([&] { return UpdateKinds().size() == 1; }));
    for (int i = 0; i < 20; ++i)
        game->Frame();
    EXPECT_FALSE(fs::exists(Root() / "resume.json"));
    EXPECT_FALSE(game->controller->IsExiting());

    // That token with another character's serial: the shard refuses, the login screen says so.
    VesmarResume::Save(Root(), VesmarResume::Create({'r', 'e', 's', 'u', 'm', 'e', '-', 't', 'o', 'k', 'e', 'n', '-',
                                                     '0', '0', '0', '1'},
                                                    300, std::chrono::system_clock::now(), session, 1));
    Start(false);
    ASSERT_TRUE(game->FramesUntil([&] {
        auto* login = dynamic_cast<LoginScene*>(game->controller->CurrentScene());
        return login && login->CurrentLoginStep == LoginStep::PopUpMessage;
    }));
    EXPECT_EQ(UpdateKinds(), (std::vector<std::uint8_t>{2, 4}));
    EXPECT_TRUE(shard.Faults().empty()) << shard.Faults().front();
    EXPECT_FALSE(fs::exists(Root() / "resume.json"));
}

} // namespace
