// The managed start on the real road: the set-up prepared over a fake bundle and an empty root, the
// production controller's set-up scene against a release published on loopback, then the login scene
// and its game files window; the application path to a restart; the offline pause; the failed screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/ProductionGameSupport.h"
#include "login/InstallFixture.h"
#include "login/LoginGump.h"
#include "login/LoginScene.h"
#include "login/VesmarGameFilesGump.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarSetup.h"
#include "login/VesmarSetupScene.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderedText.h"
#include "support/LogCapture.h"
#include "support/ManifestServer.h"
#include "support/SampleGameFolder.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarLook.h"

namespace {

namespace fs = std::filesystem;
using InstallTest::CopyTool;
using InstallTest::FakeStarter;
using InstallTest::ScopedVariable;
using TestSupport::ManifestServer;
using Game::UI::Gumps::VesmarGameFilesGump;

// Runs the production controller frame by frame through a managed start, with a loopback server
// standing for the published release and recording fakes for the copy tool and the program
// starter. A test first puts data on disk or in the release and sets the manifest address, then
// calls Start, then steps frames until the scene or status it waits for. The settings, the
// set-up's statics, the environment, the working directory and the mouse belong to the whole
// process, so SetUp and TearDown put them into a known state around each test.
class SetupRoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("setup-road");
        AppTest::ResetGlobals(folder);
        working = fs::current_path();
        VesmarSetup::ResetForTests();
        fs::create_directories(folder / "home");
        home.Set((folder / "home").string());
        rootVariable.Set((folder / "root").string());
        // These must be unset before Start: a value in the developer's own shell would otherwise
        // reach the set-up. Tests that need a manifest address set it themselves.
        noSetup.Unset();
        noSelfUpdate.Unset();
        manifest.Unset();
        app = {folder / "Applications", folder / "Applications" / "Vesmar Shard.app"};
        // The text is what the update tests look for later: "new program" in this place shows that
        // the bundle was swapped.
        InstallTest::WriteFile(app.Bundle / "Contents/MacOS/vesmar", "old program");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // The game goes first, so that no controller is alive while the working directory and the
        // globals are put back.
        game.reset();
        fs::current_path(working);
        VesmarSetup::ResetForTests();
        Mouse::Current().Position = {};
        AppTest::ResetGlobals();
    }

    // Start-up's first steps as the managed run takes them, then the production controller.
    void Start(float dpi = 1.0f, const std::vector<std::string>& arguments = {}) {
        VesmarSetup::Prepare(arguments, app);
        ASSERT_TRUE(VesmarSetup::get_Managed());
        // Needs Prepare to have run: the settings file is only dereferenced once the run is known
        // to be managed.
        Settings::PathOverride = *VesmarSetup::get_SettingsFile();
        VesmarSetup::Apply(*Settings::Current);
        Settings::Current->Plugins.reset();
        // Set after Apply, so that the tests start in English whatever Apply brought. The failed
        // screen's test depends on it: there a click on the English name must change nothing.
        Settings::Current->Language = "ENU";
        Vesmar::ApplyLanguage(Settings::Current->Language);
        // The scale is captured by value in both lambdas, because the inner one stays with the
        // controller after Start has returned.
        game = std::make_unique<ProductionTest::Game>(
            std::make_shared<GameContext>(), tools,
            [dpi](GameController& controller) { controller.DisplayScaleSource = [dpi] { return dpi; }; });
    }
    // Null while another scene is current, which is how the tests tell where the run stands. Frame
    // predicates ask again each time instead of keeping the pointer, since a scene change ends its
    // use.
    VesmarSetupScene* SetupScene() const { return dynamic_cast<VesmarSetupScene*>(game->controller->CurrentScene()); }
    LoginScene* Login() const { return dynamic_cast<LoginScene*>(game->controller->CurrentScene()); }
    fs::path Root() const { return folder / "root"; }

    // A pixel of the interface layer, packed as R, G, B, A bytes.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) {
        std::uint32_t pixel = 0;
        // Positions are in layout units, not window pixels: the failed screen is read at the same
        // coordinates at scale 1 and at scale 2.
        Platform::RenderTarget2D& target = *game->controller->get_RenderTargets().InterfaceTarget();
        target.GetData(Platform::Rectangle{x, y, 1, 1}, std::span(&pixel, 1));
        return pixel;
    }
    // Turns 0xRRGGBB into the value Pixel returns, where red is the lowest byte and alpha the
    // highest: 0xC9A45C becomes 0xFF5CA4C9.
    static constexpr std::uint32_t Opaque(std::uint32_t rgb) {
        return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }

    std::shared_ptr<UIManager> Windows() {
        return std::dynamic_pointer_cast<UIManager>(game->controller->Services().windows);
    }
    // The first window of the type that is not disposed, or null. A disposed window can still be
    // in the list, so the type alone is not enough.
    template <typename T>
    std::shared_ptr<T> Window() {
        for (const auto& window : Windows()->get_Gumps())
            if (auto found = std::dynamic_pointer_cast<T>(window); found && !found->get_IsDisposed())
                return found;
        return nullptr;
    }
    // Collects the controls of a type depth first, each one before its own children, so button ids
    // come out in tree order and can be compared as a list. The starting control is not included,
    // and null gives an empty list.
    template <typename T>
    static std::vector<std::shared_ptr<T>> Below(const std::shared_ptr<Game::UI::Controls::Control>& control) {
        std::vector<std::shared_ptr<T>> found;
        if (!control)
            return found;
        for (const auto& child : control->get_Children()) {
            // Skips the whole branch: what lies below a disposed control is not reported either.
            if (child->get_IsDisposed())
                continue;
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                found.push_back(typed);
            for (auto& deeper : Below<T>(child))
                found.push_back(deeper);
        }
        return found;
    }

    fs::path folder, working;
    VesmarInstall::AppLayout app;
    ScopedVariable home{"HOME"}, rootVariable{"VESMAR_ROOT"}, noSetup{"VESMAR_NO_SETUP"},
        noSelfUpdate{"VESMAR_NO_SELF_UPDATE"}, manifest{"VESMAR_MANIFEST_URL"};
    ManifestServer published;
    CopyTool copyTool;
    FakeStarter starter;
    // What the set-up copies and starts programs with; empty: the system's own.
    ClientServices::SetupTools tools{&copyTool, &starter};
    // Null until Start, so the scene and window helpers may only be used after it.
    std::unique_ptr<ProductionTest::Game> game;
};

TEST_F(SetupRoad, AnEmptyRootDownloadsTheGameReachesTheLoginAndTheGameFilesWindowAsksForARepair) {
    TestSupport::SampleGameFolder::Write(folder / "published");
    published.AddFolder(folder / "published");
    manifest.Set(published.Publish());
    fs::create_directories(Root());
    // The root holds nothing but this repair request. That it is gone after the download shows
    // that a finished set-up clears it; otherwise every later start would repair again.
    VesmarInstall::RequestRepair(Root());

    Start();
    ASSERT_NE(SetupScene(), nullptr) << "a managed run starts with the set-up scene";
    int setupFrames = 0;
    // The predicate also counts the frames on which the set-up scene is current, so a jump
    // straight to the login would be noticed. If the wait fails, the message gives the last
    // status, or -1 when the scene is already gone.
    ASSERT_TRUE(game->FramesUntil([&] {
        setupFrames += SetupScene() != nullptr;
        return Login() != nullptr;
    })) << "status " << (SetupScene() ? SetupScene()->get_Status() : -1);
    EXPECT_GT(setupFrames, 0) << "the status screen was drawn";
    // Files are served under the hash of their content. Exactly one request means that the repair
    // request did not make the set-up fetch the file twice.
    EXPECT_EQ(published.server.RequestCount("/files/" + ManifestServer::Sha256(published.data.front().content)), 1u);
    EXPECT_TRUE(fs::exists(Root() / "data/tiledata.mul"));
    EXPECT_TRUE(fs::exists(Root() / "launcher.json"));
    EXPECT_FALSE(VesmarInstall::WantsRepair(Root()));
    EXPECT_EQ(game->controller->Container().Version, 0x07003200u) << "the downloaded data is loaded";

    // The login window's Game files button, over the real login window.
    game->Frame();
    const auto login = Window<Game::UI::Gumps::LoginGump>();
    ASSERT_NE(login, nullptr);
    login->OnButtonClick(3);
    auto files = Window<VesmarGameFilesGump>();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->IsModal);
    std::vector<std::int32_t> ids;
    for (const auto& button : Below<Game::UI::Controls::VesmarButton>(files))
        ids.push_back(button->ButtonId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 0})) << "repair, delete, close in a managed run";

    // The root's path lines, measured with the real font.
    const std::u16string longPath = u"/" + std::u16string(30, u'w') + u"/" + std::u16string(30, u'w') + u"/data";
    // The path has 67 characters and two parts of 30 wide letters, too long for one line. Joined
    // again, the lines must give the same path, so wrapping may neither drop a character nor add
    // one, such as a blank or a hyphen.
    const std::vector<std::u16string> lines = VesmarGameFilesGump::WrapPath(longPath);
    ASSERT_GT(lines.size(), 1u);
    std::u16string joined;
    for (const std::u16string& line : lines) {
        RenderedText* caption = Game::UI::Controls::VesmarLook::Caption(line, 2955, true);
        EXPECT_LT(Game::UI::Controls::VesmarLook::Width(caption), VesmarGameFilesGump::PathLimit);
        // The caption is a raw pointer that the caller gives back, here once per line.
        Game::UI::Controls::VesmarLook::Destroy(caption);
        joined += line;
    }
    EXPECT_EQ(joined, longPath);
    EXPECT_EQ(VesmarGameFilesGump::WrapPath(u"/short"), std::vector<std::u16string>{u"/short"});

    // Delete asks first; Cancel puts the check box back.
    files->OnButtonClick(VesmarGameFilesGump::DeleteButton);
    // The check box exists only while the delete question is shown, so null or not null tells
    // which of its two states the window is in.
    ASSERT_NE(files->get_AlsoSettings(), nullptr);
    files->get_AlsoSettings()->set_IsChecked(true);
    files->OnButtonClick(VesmarGameFilesGump::CancelButton);
    EXPECT_EQ(files->get_AlsoSettings(), nullptr);
    files->OnButtonClick(VesmarGameFilesGump::DeleteButton);
    // The box was ticked before Cancel. A new question has to start unticked, or an abandoned
    // choice would widen a later deletion.
    EXPECT_FALSE(files->get_AlsoSettings()->get_IsChecked());

    // A repair that cannot end the loop leaves no marker and keeps the login screen.
    VesmarGameFilesGump::Host failing{Root(), true, [] { throw std::runtime_error("no loop"); }};
    // Built directly instead of through the login window, because only then can the test supply an
    // exit function that throws.
    auto broken = VesmarGameFilesGump::Create(Login()->get_World(), failing);
    // The exception must stay inside the click: it would otherwise end the test here. The request
    // must not survive it either, or the next start would repair although this one reported
    // failure.
    broken->OnButtonClick(VesmarGameFilesGump::RepairButton);
    EXPECT_FALSE(VesmarInstall::WantsRepair(Root()));
    EXPECT_FALSE(game->controller->IsExiting());

    // Leaves the delete question opened above, so that the repair is pressed in the window's first
    // state.
    files->OnButtonClick(VesmarGameFilesGump::CancelButton);
    files->OnButtonClick(VesmarGameFilesGump::RepairButton);
    EXPECT_TRUE(VesmarInstall::WantsRepair(Root()));
    EXPECT_TRUE(game->controller->IsExiting()) << "the loop ends";
    // Both delete questions were cancelled, so neither may have left its flag for the exit.
    EXPECT_FALSE(VesmarSetup::DeleteOnExit);
    // The button only leaves the request and ends the loop; the relaunch happens in this step
    // after the loop, called by hand here with the recording starter.
    VesmarSetup::AfterExit(starter);
    ASSERT_EQ(starter.starts.size(), 1u) << "the relaunch";
    InstallTest::ExpectRelaunch(starter.starts[0], app.Bundle, VesmarSetup::Arguments());
}

TEST_F(SetupRoad, DeleteAndCloseSetsBothFlagsWithoutARelaunchAndOutsideAManagedRunThereIsNoRepair) {
    TestSupport::SampleGameFolder::Write(Root() / "data");
    // Nothing is published under this address, so the run gets no manifest and has to go on with
    // the data already in the root.
    manifest.Set(published.server.Url("/nothing"));
    Start();
    ASSERT_TRUE(game->FramesUntil([&] { return Login() != nullptr; }));
    bool exited = false;
    // The exit function only sets a local flag. The controller's loop is not ended, so the login
    // scene and its world can still serve the second window below.
    auto files = VesmarGameFilesGump::Create(Login()->get_World(), {Root(), true, [&] { exited = true; }});
    files->OnButtonClick(VesmarGameFilesGump::DeleteButton);
    files->get_AlsoSettings()->set_IsChecked(true);
    files->OnButtonClick(VesmarGameFilesGump::ConfirmButton);
    EXPECT_TRUE(exited);
    EXPECT_TRUE(VesmarSetup::DeleteOnExit);
    EXPECT_TRUE(VesmarSetup::DeleteAllOnExit);
    // Cleared by hand so that the next call checks one thing only: closing for a deletion asks for
    // no new instance.
    VesmarSetup::DeleteOnExit = false;
    VesmarSetup::AfterExit(starter);
    EXPECT_TRUE(starter.starts.empty());

    // Not managed, and so without an exit function: the list loses id 1, the repair, and keeps
    // delete and close in the same order.
    auto unmanaged = VesmarGameFilesGump::Create(Login()->get_World(), {Root(), false, nullptr});
    std::vector<std::int32_t> ids;
    for (const auto& button : Below<Game::UI::Controls::VesmarButton>(unmanaged))
        ids.push_back(button->ButtonId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 0}));
}

TEST_F(SetupRoad, ANewerBuildTakesTheApplicationPathToARestartThatEndsTheLoop) {
    published.AddData("tiledata.mul", "tiles");
    published.AddClient("9.0.0", {{"Vesmar Shard.app/Contents/MacOS/vesmar", "new program", true}});
    manifest.Set(published.Publish());
    Start();
    // Remembered over all frames, and sampled before the exit is tested, so Restarting also counts
    // if it is first seen on the frame that ends the loop.
    bool sawRestarting = false;
    ASSERT_TRUE(game->FramesUntil([&] {
        if (VesmarSetupScene* setup = SetupScene())
            sawRestarting = sawRestarting || setup->get_Status() == VesmarSetupScene::Restarting;
        return game->controller->IsExiting();
    }));
    EXPECT_TRUE(sawRestarting);
    // On other systems the count must be 0 while the new program is still in place below: there
    // the swap works without the tool.
    EXPECT_EQ(copyTool.runs, PlatformHelper::IsOSX ? 1 : 0) << "the system's copy tool, where there is one";
    EXPECT_EQ(InstallTest::ReadFile(app.Bundle / "Contents/MacOS/vesmar"), "new program");
    ASSERT_EQ(starter.starts.size(), 1u) << "the new instance is asked for";
    InstallTest::ExpectRelaunch(starter.starts[0], app.Bundle, VesmarSetup::Arguments());
    // The restart comes instead of the login, so the old program never gets as far as the game's
    // own start.
    EXPECT_EQ(Login(), nullptr);
}

TEST_F(SetupRoad, WithTheSystemsOwnToolsANewerBuildKeepsModesAndLinksAndStartsWithTheRunsArguments) {
    if (PlatformHelper::IsOSX)
        GTEST_SKIP() << "macOS has the copy tool and the opener; a bundle of ours would not open";
    // The relaunch starts the bundle's program of this program's name; the new one says how it was
    // started.
    const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    const fs::path started = folder / "started";
    // Writes each argument on a line of its own. The quoted "$@" keeps an argument with a blank in
    // one piece. The text goes to a .part file that is then renamed, so the file the test waits
    // for appears only when it is complete.
    const std::string program = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + started.string() + ".part'\n" +
                                "mv '" + started.string() + ".part' '" + started.string() + "'\n";
    // The running bundle: its program, a private file and a framework whose current version is a link.
    const fs::path framework = app.Bundle / "Contents/Frameworks/Voice.framework";
    InstallTest::WriteFile(app.Bundle / "Contents/MacOS" / self, "old program");
    InstallTest::WriteFile(app.Bundle / "Contents/Resources/private.cfg", "private");
    InstallTest::WriteFile(framework / "Versions/A/voice", "library");
    // Both links are relative, so they still lead to the right place after the bundle is moved or
    // copied.
    fs::create_symlink("A", framework / "Versions/Current");
    fs::create_symlink("Versions/Current/voice", framework / "voice");
    // Modes are set explicitly because those of a newly written file depend on the process's
    // umask.
    fs::permissions(app.Bundle / "Contents/MacOS" / self, fs::perms(0755));
    fs::permissions(app.Bundle / "Contents/Resources/private.cfg", fs::perms(0600));
    const std::string in = "Vesmar Shard.app/Contents/";
    published.AddData("tiledata.mul", "tiles");
    // The release lists the library three times as a plain file, twice under paths that are links
    // in the running bundle. An update that simply wrote each entry would turn the links into
    // copies, which the checks below would catch.
    published.AddClient("9.0.0",
                        {{in + "MacOS/" + self, program, true},
                         {in + "Resources/private.cfg", "private", false},
                         {in + "Frameworks/Voice.framework/Versions/A/voice", "library", false},
                         {in + "Frameworks/Voice.framework/Versions/Current/voice", "library", false},
                         {in + "Frameworks/Voice.framework/voice", "library", false}});
    manifest.Set(published.Publish());
    // Must come before Start, which hands the tools to the game. The fakes stay in the fixture and
    // must record nothing.
    tools = {};
    const std::vector<std::string> arguments{"-ip", "127.0.0.1", "-username", "Sir Ardan"};
    Start(1.0f, arguments);
    ASSERT_TRUE(game->FramesUntil([&] { return game->controller->IsExiting(); }))
        << "status " << (SetupScene() ? SetupScene()->get_Status() : -1);
    EXPECT_TRUE(copyTool.runs == 0 && starter.starts.empty()) << "the system's tools did the work";

    // Swapped in: the new program, executable; the private file and both links as they were.
    EXPECT_EQ(InstallTest::ReadFile(app.Bundle / "Contents/MacOS" / self), program);
    // Only the three execute bits are compared; the private file's mode below has to match
    // exactly, so an update may not open it to others.
    EXPECT_EQ(fs::status(app.Bundle / "Contents/MacOS" / self).permissions() & fs::perms(0111),
              fs::perms(0111));
    EXPECT_EQ(fs::status(app.Bundle / "Contents/Resources/private.cfg").permissions(), fs::perms(0600));
    // Asserted first, because read_symlink throws on anything that is not a link.
    ASSERT_TRUE(fs::is_symlink(framework / "Versions/Current"));
    EXPECT_EQ(fs::read_symlink(framework / "Versions/Current"), "A");
    ASSERT_TRUE(fs::is_symlink(framework / "voice"));
    EXPECT_EQ(fs::read_symlink(framework / "voice"), "Versions/Current/voice");
    // The replaced bundle is kept under its own path, while the staged one is gone because it was
    // moved into place.
    EXPECT_EQ(InstallTest::ReadFile(VesmarInstall::OldBundle(app) / "Contents/MacOS" / self), "old program");
    EXPECT_FALSE(fs::exists(VesmarInstall::StagedBundle(app)));

    // Started: the new program with each argument as it was given.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The new program is a process of its own and may write its file after the loop has ended. The
    // wait is at most 10 seconds; if the file never comes, the comparison below fails.
    while (!fs::exists(started) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(InstallTest::ReadFile(started), "-ip\n127.0.0.1\n-username\nSir Ardan\n");
}

TEST_F(SetupRoad, WithoutAManifestTheFilesOnDiskStartAfterThePauseCountedFromTheFirstFrameThatSeesIt) {
    TestSupport::SampleGameFolder::Write(Root() / "data");
    manifest.Set(published.server.Url("/nothing"));
    Start();
    std::optional<double> offlineSince;
    ASSERT_TRUE(game->FramesUntil([&] {
        // Only the first frame that sees Offline sets the time; later ones leave it alone, or the
        // measured pause would shrink to a single frame.
        if (VesmarSetupScene* setup = SetupScene(); setup && setup->get_Status() == VesmarSetupScene::Offline &&
                                              !offlineSince)
            offlineSince = game->now;
        return Login() != nullptr;
    }));
    ASSERT_TRUE(offlineSince);
    // With Offline first seen at 1000, the login must come after 3500 and no later than 3600. The
    // margin allows for the steps between frames.
    EXPECT_GT(game->now - *offlineSince, 2500.0);
    EXPECT_LE(game->now - *offlineSince, 2600.0);
}

TEST_F(SetupRoad, AFailedRunShowsItsScreenCentredAtEachSizeWithARetryAndTheLanguageSwitch) {
    // As in the offline test there is no manifest, but here the root has no game data either, so
    // the run ends in Failed instead of going on.
    manifest.Set(published.server.Url("/nothing"));
    for (const auto& [width, height, dpi] : {std::tuple{640, 480, 1.0f}, std::tuple{800, 600, 1.0f},
                                             std::tuple{640, 480, 2.0f}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(dpi));
        // Each round is a whole new start. The old game goes before the statics are reset, and
        // fresh settings keep the previous round's values out of this one.
        game.reset();
        VesmarSetup::ResetForTests();
        fs::current_path(working);
        Settings::Current = std::make_shared<Settings>();
        Start(dpi);
        ASSERT_TRUE(game->FramesUntil([&] { return SetupScene() && SetupScene()->get_Status() == VesmarSetupScene::Failed; }));
        if (width != 640)
            game->controller->SetWindowSize(width, height);
        // A read of the layer lags behind the drawing, and the failure may land between two frames:
        // wait until the read sees the failed screen, its retry button drawn (checked below).
        game->FramesUntil([&] {
            // The width is tested first: until the button has been drawn there is no position
            // worth reading.
            const Platform::Rectangle at = SetupScene()->RetryRect;
            return at.width > 0 && Pixel(at.x + 2, at.y + 2) == Opaque(0xC9A45C);
        });
        VesmarSetupScene& setup = *SetupScene();
        EXPECT_TRUE(setup.get_TrueTypeFonts());
        EXPECT_GE(setup.StatusLines().size(), 1u);
        // The 640 by 480 layout is centred in the window: at 800 by 600 the offsets are 80 and 60,
        // so the panel's outline is looked for at (200, 210). At 640 by 480 both are 0.
        const std::int32_t ox = (width - 640) / 2, oy = (height - 480) / 2;
        EXPECT_EQ(Pixel(ox + 120, oy + 150), Opaque(0xC9A45C)) << "the panel's outline";
        EXPECT_EQ(Pixel(ox + 123, oy + 200), Opaque(0x7D5F2A)) << "the inner outline";
        EXPECT_EQ(Pixel(ox + 200, oy + 153), Opaque(0x7D5F2A)) << "the inner outline's top";
        // Without a margin, the pixel to the left would be at -1, outside the layer.
        if (ox > 0) {
            EXPECT_NE(Pixel(ox - 1, oy + 200), Opaque(0xC9A45C)) << "nothing of the panel left of the layout";
        }
        const Platform::Rectangle retry = setup.RetryRect;
        EXPECT_EQ(retry.y, oy + 150 + 160);
        EXPECT_EQ(retry.height, 32);
        // The button's width follows its text, and halving an odd width loses half a pixel, hence
        // the tolerance of 1.
        EXPECT_NEAR(retry.x + retry.width / 2, ox + 320, 1);
        EXPECT_EQ(Pixel(retry.x + 2, retry.y + 2), Opaque(0xC9A45C));
        EXPECT_NEAR(setup.EnRect.Right(), ox + 600, 1);
        // The back buffer counts real pixels: 640 at scale 2 gives 1280, while the layout above
        // keeps its 640.
        EXPECT_EQ(game->controller->Graphics().preferredBackBufferWidth, std::int32_t(float(width) * dpi));
        EXPECT_EQ(setup.PtRect.y, oy + 26);
    }

    VesmarSetupScene& setup = *SetupScene();
    // Removed so that the file's existence shows whether a click saved the settings.
    fs::remove(Root() / "settings.json");
    // The language already chosen: nothing saved, the click not taken.
    Mouse::Current().Position = {setup.EnRect.x + 2, setup.EnRect.y + 2};
    EXPECT_FALSE(setup.OnMouseUp(1));
    EXPECT_FALSE(fs::exists(Root() / "settings.json"));
    Mouse::Current().Position = {setup.PtRect.x + 2, setup.PtRect.y + 2};
    // Tried before the left button, while Portuguese is not yet chosen: a click that counted would
    // show.
    EXPECT_FALSE(setup.OnMouseUp(3)) << "the left button only";
    EXPECT_TRUE(setup.OnMouseUp(1));
    EXPECT_EQ(Settings::Current->Language, "PTB");
    EXPECT_NE(InstallTest::ReadFile(Root() / "settings.json").find("\"PTB\""), std::string::npos);
    EXPECT_TRUE(Vesmar::IsPortuguese()) << "the next frame draws in it; the run goes on";

    // Retry starts over; the button is only there in Failed.
    const Platform::Rectangle retry = setup.RetryRect;
    Mouse::Current().Position = {retry.x + retry.width / 2, retry.y + retry.height / 2};
    EXPECT_TRUE(setup.OnMouseUp(1));
    const std::size_t before = published.server.RequestCount("/nothing");
    // Both conditions are needed: Failed alone could be the state from before the click, and a
    // request alone would not show that the new run came to its end.
    ASSERT_TRUE(game->FramesUntil([&] {
        return published.server.RequestCount("/nothing") > before && setup.get_Status() == VesmarSetupScene::Failed;
    })) << "the retry asks again";
    // The status is written straight into the run, and one frame is drawn because the rectangle is
    // updated by drawing. Width 0 is how the scene says that there is no button.
    setup.get_Run().Status.store(VesmarSetupScene::Checking);
    game->Frame();
    EXPECT_EQ(setup.RetryRect.width, 0) << "no retry button outside Failed";

    // A long text is cut after its third line.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    // The text is stored before the status, so that Failed is never seen without the error that
    // goes with it. Sixty words make 300 characters, more than three lines hold.
    setup.get_Run().Error.store(std::make_shared<const std::string>(words));
    setup.get_Run().Status.store(VesmarSetupScene::Failed);
    EXPECT_EQ(setup.StatusLines().size(), 3u);
}

} // namespace

namespace {

TEST_F(SetupRoad, AMissingFontIsLoggedAndTheBuiltInFontDrawsInstead) {
    manifest.Set(published.server.Url("/nothing"));
    Start();
    GameController& controller = *game->controller;
    // A second scene built by hand beside the controller's own, because the font path has to be
    // chosen before Load. It borrows the running controller's device and batcher.
    VesmarSetupScene::Host host;
    host.Device = [&controller] { return &controller.Device(); };
    host.Root = [this] { return std::optional<fs::path>(Root()); };
    host.TitleFont = folder / "missing.ttf";
    VesmarSetupScene scene(host);
    {
        // The inner block limits the capture to Load, so the message must come from loading and
        // not from drawing.
        TestSupport::LogCapture log;
        scene.Load();
        EXPECT_TRUE(log.Contains("Setup: could not load the font " + (folder / "missing.ttf").string())) << log.Text();
    }
    EXPECT_FALSE(scene.get_TrueTypeFonts());
    // The language rectangles are measured while drawing, so PtRect has a width only after this
    // call.
    scene.DrawUI(controller.get_Batcher());
    EXPECT_GT(scene.PtRect.width, 0) << "the language names are measured in the built-in font";
    // No controller runs this scene, so the test unloads it itself while the device it borrowed
    // still exists.
    scene.Unload();
}

} // namespace
