// GameController: the one game of the run: frame loop, frame limiter, action queue, scenes,
// window handling, the SDL event filter and screenshots.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/EldmoorOnline.h"
#include "app/GameContext.h"
#include "app/GameServices.h"
#include "platform/Event.h"
#include "platform/Game.h"
#include "platform/Rectangle.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderTargets.h"
#include "scenes/Scene.h"

namespace Platform {
class GameClock;
class IDesktop;
} // namespace Platform
class SelectedObject;
class UnmanagedAssistantHost;

class GameController : public Platform::Game {
public:
    static constexpr const char* ProductName = "Vesmar Shard";
    // The product version of the build (the CMake project version).
    static const char* const ProductVersion;
    static constexpr uint32_t DoubleClickMs = 350;

    // An empty slot of the services gets its null implementation. A null clock uses the system's.
    // The plug-in host is the native host given to the run, or none; the controller keeps it for
    // the plug-ins. The loop stops by itself after VESMAR_FRAMES frames when that environment
    // variable holds a number above 0 (headless runs of CI).
    explicit GameController(GameServices services = {}, std::shared_ptr<Platform::GameClock> clock = nullptr,
                            UnmanagedAssistantHost* pluginHost = nullptr);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    void FinishLoading();
    // Disposes the current scene (which unloads it) and loads the new one. The old scene is
    // destroyed only at the end of the frame's Update.
    void SetScene(std::unique_ptr<Scene> scene);
    Scene* CurrentScene() const { return scene_.get(); }
    void SetRefreshRate(int32_t rate);
    void EnqueueAction(uint32_t delayMs, std::function<void()> action);
    void SetWindowTitle(const std::string& title);

    // Window.
    void SetWindowSize(int32_t width, int32_t height);
    void SetWindowPosition(int32_t x, int32_t y);
    void SetWindowPositionBySettings();
    void SetWindowBorderless(bool borderless);
    void MaximizeWindow();
    bool IsWindowMaximized();
    void RestoreWindow();
    Platform::Rectangle get_ClientBounds();
    float get_DpiScale();
    void set_ScreenScale(float scale);
    int32_t ScaleWithDpi(int32_t value);
    int32_t ScaleWithDpi(int32_t value, float previousScale);
    void WindowOnClientSizeChanged(int32_t width, int32_t height);

    // The event filter, run by the loop on the main thread for each event it takes from the queue;
    // always true, so the framework also sees every event.
    bool HandleSdlEvent(const Platform::Event& event);
    // The path written, nothing when the screenshot failed.
    std::optional<std::filesystem::path> TakeScreenshot();

    GameServices& Services() { return services_; }
    // The controller's connection, handler table and packet log, with the wiring's packet services.
    GameContext& Context() { return *services_.context; }
    // The native plug-in host given to the run, or none.
    UnmanagedAssistantHost* get_PluginHost() const { return pluginHost_; }
    EldmoorOnline& Container() { return container_; }
    // The sprite batcher, made in Initialize; std::logic_error before.
    EldmoorBatcher2D& get_Batcher();
    RenderTargets& get_RenderTargets() { return renderTargets_; }

    // Public for the tests of the loop; the framework calls them.
    void Initialize() override;
    void LoadContent() override;
    void UnloadContent() override;
    // Quitting from the world leaves it as logging out does: the profile and the windows are saved.
    void OnExiting() override;
    void Update(const Platform::GameTime& gameTime) override;
    void Draw(const Platform::GameTime& gameTime) override;

    // The window manager's side of the window (borders, maximised state, displays); the SDL
    // window's by default. Tests put a desktop of their own here.
    void set_Desktop(std::unique_ptr<Platform::IDesktop> desktop);

    // Test seams: the display scale of the window and the local time of screenshot names.
    std::function<float()> DisplayScaleSource;
    std::function<std::tm()> LocalTimeSource;
    // Test seam: the 1 ms sleep of a held-back frame.
    std::function<void(int)> Sleep;
    // Test seam: whether the window is active (the framework's state by default).
    std::function<bool()> ActiveSource;

    float ScreenScale = 1.0f;
    float FrameIntervals[2] = {0, 0};
    uint32_t IntervalWords[2] = {0, 0};
    std::vector<std::pair<std::function<void()>, uint32_t>> ActionQueue;
    double FrameAccumulator = 0;
    double SecondAccumulator = 0;
    int32_t FrameCount = 0;
    bool SuppressedDraw = false;
    bool IgnoreNextTextInput = false;
    bool PluginsReady = false;
    float LastDpiScale = 0;
    int32_t FramesPerSecond = 0;

    // The screenshot name for a local time, "screenshot_yyyy-MM-dd_hh-mm-ss.png" (12-hour clock);
    // a name already taken in the folder gets "_2", "_3", ... before ".png".
    static std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, const std::tm& local);

private:
    void OnKeyDown(const Platform::Event& event);
    void OnKeyUp(const Platform::Event& event);
    void OnTextInput(const Platform::Event& event);
    void OnMouseMotion();
    void OnButtonDown(int button);
    void OnButtonUp(int button);
    void OnWheel(float y);
    void OnDisplayChanged();
    bool SceneReady() const;
    // What lies under the mouse in the world, while the world is in game.
    SelectedObject* InGameSelection();
    void LimitFrame(const Platform::GameTime& gameTime);
    void RunDueAction();

    GameServices services_;
    UnmanagedAssistantHost* pluginHost_;
    std::unique_ptr<Platform::IDesktop> desktop_;
    RenderTargets renderTargets_;
    std::unique_ptr<EldmoorBatcher2D> batcher_;
    EldmoorOnline container_;
    std::unique_ptr<Scene> scene_;
    // Scenes replaced since the last Update ended; still alive while their code may be running.
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::shared_ptr<Platform::Texture2D> background_;
    int64_t framesLeft_ = -1;
    // The key down just handled ran a hotkey: the text input right after it is its text and is
    // dropped; any other event ends the drop.
    bool dropHotkeyText_ = false;
};
