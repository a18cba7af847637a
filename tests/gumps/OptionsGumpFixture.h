// The settings window's tests: a window over a profile of their own whose every effect of Apply
// and of the buttons lands in a log, with the world view, status window and counter bar as doubles.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GumpTestSupport.h"
#include "config/GlobalProfile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/World.h"
#include "game/managers/InfoBarManager.h"
#include "gumps/OptionsGump.h"
#include "support/TestFonts.h"

namespace OptionsTest {

using Game::UI::Gumps::OptionsGump;

// Open builds the window over Recording, whose setters write to the log and, for some values, to
// the fields below that the matching getters read. A test changes fields, acts on the window, then
// compares Take with the effects it expects, in order.
class OptionsGumpTest : public GumpFixtures::WindowsFixture {
protected:
    OptionsGumpTest() {
        // Member initialisers run before this body, so both profiles already exist here.
        ProfileManager::Current = profile;
        ProfileManager::Global = global;
    }
    // ProfileManager::Global is static and would otherwise keep this test's profile alive into the
    // next one.
    ~OptionsGumpTest() override { ProfileManager::Global.reset(); }

    // Every effect lands in the log; the status window is open at (30, 40).
    OptionsGump::Services Recording() {
        OptionsGump::Services s;
        s.Settings = settings;
        // The other callbacks hold their own copies of note, so they still work after Recording
        // returns. They also hold this, so the window must not call them once the fixture is gone.
        const auto note = [this](std::string text) { log.push_back(std::move(text)); };
        s.SetRefreshRate = [note](std::int32_t fps) { note("fps " + std::to_string(fps)); };
        s.SetFastRotation = [note](bool fast) { note(std::string("fast ") + (fast ? "on" : "off")); };
        s.UpdateMaxDrawZ = [note] { note("max z"); };
        s.SetTopBarOpen = [note](bool open) { note(std::string("top bar ") + (open ? "open" : "closed")); };
        s.SendShowHouseContent = [note](bool show) { note(std::string("0xFB ") + (show ? "1" : "0")); };
        s.UpdateMusicVolume = [note] { note("music volume"); };
        s.UpdateSoundsVolume = [note] { note("sounds volume"); };
        s.StopMusic = [note] { note("stop music"); };
        s.StopSounds = [note] { note("stop sounds"); };
        s.SetChatActive = [note](bool active) { note(std::string("chat ") + (active ? "active" : "inactive")); };
        s.SetChatFont = [note](std::uint8_t font) { note("chat font " + std::to_string(font)); };
        s.ScreenScale = [this] { return controllerScale; };
        s.SetScreenScale = [this, note](float scale) {
            controllerScale = scale;
            // to_string writes six decimals, so 1.5 is "1.500000" and is logged as "1.50".
            note("scale " + std::to_string(scale).substr(0, 4));
        };
        // With the limits 0.5 and 2.0 this step gives seven zoom levels: 0.5, 0.75, 1, 1.25, 1.5,
        // 1.75 and 2.
        s.ZoomStep = [] { return 0.25f; };
        s.ZoomMin = [] { return 0.5f; };
        s.SetZoom = [this, note](float zoom) {
            cameraZoom = zoom;
            note("zoom " + std::to_string(zoom).substr(0, 4));
        };
        s.Zoom = [this] { return cameraZoom; };
        s.ZoomMax = [] { return 2.0f; };
        // The answer is fixed: ReplaceStatusWindow logs the new place but does not move the window
        // reported here.
        s.StatusWindow = []() -> std::optional<Platform::Point> { return Platform::Point{30, 40}; };
        s.ReplaceStatusWindow = [note](Platform::Point at) {
            note("status at " + std::to_string(at.x) + "," + std::to_string(at.y));
        };
        s.ClosePlayerHealthBar = [note] { note("close player bar"); };
        s.SystemCursorVisible = [this] { return cursorVisible; };
        s.SetSystemCursorVisible = [this, note](bool visible) {
            cursorVisible = visible;
            note(std::string("cursor ") + (visible ? "shown" : "hidden"));
        };
        // The result tells the caller whether there was a bar to show or hide. With none open,
        // nothing is logged.
        s.ShowCounterBar = [this, note](bool shown) {
            if (counterBarOpen)
                note(std::string("counter bar ") + (shown ? "shown" : "hidden"));
            return counterBarOpen;
        };
        // Logs the opening but leaves counterBarOpen as it is; a test that wants an open bar sets
        // the field itself.
        s.OpenCounterBar = [note] { note("counter bar opened"); };
        s.SetCounterBarCellSize = [this, note](std::int32_t size) {
            if (counterBarOpen)
                note("counter cells " + std::to_string(size));
        };
        s.SaveMacros = [note] { note("macros.xml"); };
        s.RescaleContainers = [note](float scale) { note("containers at " + std::to_string(scale).substr(0, 4)); };
        s.RebuildPlayerPaperDoll = [note] { note("paperdoll"); };
        s.RebuildContainersFile = [note] { note("containers.txt"); };
        s.ReloadOurAssets = [note] { note("reload"); };
        // The count is read when the callback runs, so the log shows how many entries the info bar
        // held at the moment of saving.
        s.SaveInfoBar = [this, note] { note("infobar.xml " + std::to_string(world.InfoBarManager->Items.size())); };
        s.ShowInfoBar = [note](bool shown) { note(std::string("info bar ") + (shown ? "on" : "off")); };
        s.SaveProfile = [note](const Profile&) { note("profile"); };
        s.OpenIgnoreList = [note] { note("ignore list"); };
        s.ToggleDebug = [note] { note("debug"); };
        s.ToggleNetStats = [note] { note("net stats"); };
        // Gives 100, 101, 102 and so on, so a test can tell the hues in advance.
        s.RandomHue = [this] { return nextHue++; };
        // The world view: a viewport framing the camera 5 pixels in, no smaller than 640 x 480.
        s.CameraBounds = [this] { return camera; };
        s.HasViewport = [this] { return viewportOpen; };
        // Logs and returns the size after the lower limit: a request for 500 x 400 gives 640 x
        // 480, and CameraBounds reports that from then on.
        s.ResizeViewport = [this, note](Platform::Point size) {
            camera.width = std::max(640, size.x);
            camera.height = std::max(480, size.y);
            note("view size " + std::to_string(camera.width) + "x" + std::to_string(camera.height));
            return Platform::Point{camera.width, camera.height};
        };
        s.MoveViewport = [this, note](Platform::Point at) {
            // Moving the viewport to (100, 50) puts the camera at (105, 55), while the point
            // returned is the viewport's own.
            camera.x = at.x + 5;
            camera.y = at.y + 5;
            note("view at " + std::to_string(at.x) + "," + std::to_string(at.y));
            return at;
        };
        s.SetViewportMovable = [note](bool movable) { note(std::string("view ") + (movable ? "movable" : "locked")); };
        s.ClientSize = [] { return Platform::Point{1024, 768}; };
        s.SetWindowBorderless = [note](bool borderless) {
            note(std::string("window ") + (borderless ? "borderless" : "bordered"));
        };
        return s;
    }
    // Each call makes new callbacks over the same fields and log, so a second window sees what the
    // first one changed.
    std::shared_ptr<OptionsGump> Open() {
        auto window = OptionsGump::Create(world, Recording());
        ui->Add(window);
        return window;
    }
    // Empties the log as it returns it, so a call gives just the effects since the one before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    TestSupport::TestFonts fonts{"options-gump"};
    // Shared with ProfileManager::Current, so a test can set values before Open and read here what
    // Apply wrote.
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<GlobalProfile> global = std::make_shared<GlobalProfile>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::vector<std::string> log;
    float controllerScale = 1.0f;
    float cameraZoom = 1.0f;
    // At 5 pixels in, this start places the viewport at (20, 20).
    Platform::Rectangle camera{25, 25, 640, 480};
    // The callbacks read these flags when they run, so a test may flip them after the window is
    // open.
    bool viewportOpen = true;
    bool cursorVisible = true;
    bool counterBarOpen = false;
    std::uint16_t nextHue = 100;
};

} // namespace OptionsTest
