// GameController: construction, loading, the frame's update and draw, and the frame limiter.
#include "app/GameController.h"

#include "VesmarBuildInfo.h"
#include "core/IClipboard.h"
#include "platform/SdlClipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/FileSystemHelper.h"
#include "core/LiveSlot.h"
#include "core/Log.h"
#include "core/Profiler.h"
#include "core/Utf.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/SdlDesktop.h"
#include "platform/Texture2D.h"
#include "scenes/Scene.h"

namespace {

// Milliseconds between draws while the window is inactive and the profile asks for reduced
// drawing. SetRefreshRate stores it as FrameIntervals[1].
constexpr float InactiveInterval = 217.0f;

// A tile of grey noise drawn behind the world: 27 levels from 103 to 155.
std::vector<uint32_t> BackgroundTilePixels() {
    std::vector<uint32_t> pixels(50 * 50);
    // A fixed seed gives the same tile on each run. It must not be zero, because the shifts and
    // exclusive-ors below would then yield zero for every pixel.
    uint32_t state = 0x2545F491u;
    for (uint32_t& p : pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The remainder is 0 to 26 and is doubled, so the levels are the odd numbers. A remainder
        // of 10 gives 123, which the next line packs as 0xFF7B7B7B: the same value in three
        // channels under an opaque alpha.
        const uint32_t grey = 103 + (state % 27) * 2;
        p = grey | grey << 8 | grey << 16 | 0xFF000000u;
    }
    return pixels;
}

GameServices WithEverySlot(GameServices services) {
    services.FillEmptySlots();
    if (!services.context)
        services.context = std::make_shared<GameContext>();
    return services;
}

// Reads how many updates the program runs before it exits; -1 means no limit. The whole text must
// be a positive decimal number: "10" gives 10, while "10x", "0", "-3" and an empty text give -1.
int64_t FramesFromEnvironment() {
    const char* text = std::getenv("VESMAR_FRAMES");
    if (text == nullptr) {
        return -1;
    }
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    return (end != text && *end == '\0' && n > 0) ? n : -1;
}

} // namespace

const char* const GameController::ProductVersion = VESMAR_VERSION_TEXT;

GameController::GameController(GameServices services, std::shared_ptr<Platform::GameClock> clock,
                               UnmanagedAssistantHost* pluginHost)
    : Platform::Game(std::move(clock)), services_(WithEverySlot(std::move(services))),
      pluginHost_(pluginHost), container_(services_.cursor, *services_.context) {
    // From here the context finds its world, data files and scene through this controller. The
    // destructor detaches it again.
    services_.context->Attach(this);
    // The table's input side is the game's, also when it is not the wiring's own.
    services_.context->set_Input(services_.input);
    desktop_ = std::make_unique<Platform::SdlDesktop>(Window());
    ScreenScale = Context().GameSettings().ScreenScale;

    // The back buffer need not keep its contents between uses, since Draw composes the whole
    // picture onto it at the end of each drawn frame.
    Graphics().PreparingDeviceSettings = [](Platform::PresentationParameters& p) {
        p.renderTargetUsage = Platform::RenderTargetUsage::DiscardContents;
    };
    Graphics().preferredDepthStencilFormat = Platform::DepthFormat::Depth24Stencil8;
    // Vertical sync is off here and the fixed time step is off below, so the pace of drawing is
    // left to LimitFrame.
    Graphics().synchronizeWithVerticalRetrace = false;

    // The platform's resize notice goes through the same path as a change of display scale, so the
    // back buffer and the world viewport follow the window in both cases.
    Window().ClientSizeChanged = [this] {
        const Platform::Rectangle bounds = Window().ClientBounds();
        WindowOnClientSizeChanged(bounds.width, bounds.height);
    };
    Window().SetAllowUserResizing(true);
    Window().SetTitle(std::string(ProductName) + " " + ProductVersion);

    SetIsMouseVisible(Context().GameSettings().RunMouseInASeparateThread);
    SetIsFixedTimeStep(false);
    SetTargetElapsedTicks(40'000);

    // Held as a replaceable function. LimitFrame tests it before use, so an empty one means no
    // waiting.
    Sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    framesLeft_ = FramesFromEnvironment();
}

void GameController::set_Desktop(std::unique_ptr<Platform::IDesktop> desktop) {
    // Passing null puts the SDL desktop back, so desktop_ is never empty and its users need no
    // check.
    desktop_ = desktop ? std::move(desktop) : std::make_unique<Platform::SdlDesktop>(Window());
}

namespace {

// The system clipboard of the live controllers, the last initialised installed.
LiveSlot<std::shared_ptr<IClipboard>>& ClipboardSlot() {
    static LiveSlot<std::shared_ptr<IClipboard>> slot(IClipboard::Install, nullptr);
    return slot;
}

} // namespace

GameController::~GameController() {
    // The filter holds this object's pointer, so it goes first: no event may arrive while the
    // members are being torn down.
    SetEventFilter(nullptr);
    // Another game's clipboard stays; when this one's was installed, the game before gets its own.
    ClipboardSlot().Remove(this);
    // What the scenes and the world reach while they go finds no controller, as outside the run.
    services_.context->Attach(nullptr);
}

void GameController::Initialize() {
    // What the first scene and its windows read of the input is this game's.
    services_.input->MakeCurrent();
    // The profile must be set before ApplyChanges, which puts it into effect. The batcher below
    // needs the resulting device.
    Graphics().graphicsProfile = Platform::GraphicsProfile::HiDef;
    Graphics().ApplyChanges();
    // Also writes the clamped rate back into the settings, so a value out of range in the file is
    // corrected here.
    SetRefreshRate(Context().GameSettings().FPS);
    services_.snapshot->LoadShaderOverride();
    batcher_ = std::make_unique<EldmoorBatcher2D>(Device());
    SetEventFilter([this](const Platform::Event& e) { return HandleSdlEvent(e); });
    ClipboardSlot().Set(this, std::make_shared<Platform::SdlClipboard>());
    Window().StartTextInput();
    // The starting point for OnDisplayChanged, which rescales the window by the ratio between this
    // value and the new scale.
    LastDpiScale = get_DpiScale();
    // Called last, so that whatever the base class starts from here finds the batcher, the event
    // filter and the clipboard in place.
    Platform::Game::Initialize();
}

void GameController::LoadContent() {
    Platform::GraphicsDevice& device = Device();
    services_.renderer->InitializeFonts(device);
    services_.renderer->SetSolidColorTextureDevice(device);
    services_.audio->Create();
    background_ = std::make_shared<Platform::Texture2D>(device, 50, 50);
    background_->SetData(BackgroundTilePixels());
    services_.renderer->InitializeBackground(renderTargets_, background_);
    // With a managed setup the first scene is the setup scene, and neither the container nor the
    // plugins are loaded at this point. Otherwise loading runs straight through to the login
    // scene.
    if (services_.scenes->get_SetupManaged()) {
        SetScene(services_.scenes->CreateSetupScene());
    } else {
        FinishLoading();
    }
    SetWindowPositionBySettings();
}

void GameController::FinishLoading() {
    // Comes first because the network needs the client version the container has found. It throws
    // on a bad folder or version, and then no plugin is loaded and no login scene is made.
    container_.Load(Device(), get_DpiScale());
    services_.audio->Initialize();
    Settings& settings = Context().GameSettings();
    // The network may answer with another encryption value than the one configured. The answer
    // replaces the setting and is written to disk by the save in UnloadContent.
    settings.Encryption = services_.network->Load(container_.Version, settings.Encryption);
    Log::Trace("Loading plugins...");
    if (pluginHost_) {
        services_.plugins->InitializeHost(*pluginHost_);
    }
    if (settings.Plugins) {
        for (const std::string& name : *settings.Plugins) {
            services_.plugins->Create(name);
        }
    }
    // Opens the event path to the plugins: until this is set, HandleSdlEvent does not offer them
    // any raw event.
    PluginsReady = true;
    Log::Trace("Done!");
    SetScene(services_.scenes->CreateLoginScene());
}

void GameController::OnExiting() {
    Game::OnExiting();
    // A game scene is disposed here, before UnloadContent takes the container apart. The pointer
    // stays set, so later code must ask SceneReady and not just test scene_.
    if (scene_ && scene_->IsGameScene())
        scene_->Dispose();
}

void GameController::UnloadContent() {
    const Platform::WindowBorders borders = desktop_->BordersSize().value_or(Platform::WindowBorders{});
    const Platform::Rectangle bounds = Window().ClientBounds();
    Settings& settings = Context().GameSettings();
    // Saves the corner of the window's frame, not of its client area. With a client area at (108,
    // 131) and borders of 8 and 31 this stores (100, 100), and SetWindowPositionBySettings adds
    // the borders back. Negative results are stored as 0.
    settings.WindowPosition =
        Point2{std::max(bounds.x - borders.left, 0), std::max(bounds.y - borders.top, 0)};
    if (services_.audio->get_Exists()) {
        services_.audio->StopMusic();
    }
    // Saved after the position is taken, and before the plugins close and the container unloads,
    // so a failure in either of those does not lose the settings.
    settings.Save();
    services_.plugins->OnClosing();
    container_.Unload();
}

// Replaces the scene; null leaves none. The old scene is disposed before the new one loads, so the
// two are never both active.
void GameController::SetScene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        scene_->Dispose();
        // The switch may come from the old scene's own code (its update, a window's callback, a
        // packet handler): it stays alive until the frame's update has returned.
        retiredScenes_.push_back(std::move(scene_));
    }
    // Stored before Load, so code that Load calls and that asks for the current scene gets the new
    // one.
    scene_ = std::move(scene);
    if (scene_) {
        scene_->Load();
    }
}

// A scene counts from the end of its loading until it is disposed. Update and Draw both use this
// test, as a scene may be installed and still not be usable.
bool GameController::SceneReady() const {
    return scene_ && scene_->IsLoaded() && !scene_->IsDestroyed();
}

// Null outside the game, so callers must test it. The selection belongs to the world and is not to
// be kept across frames.
SelectedObject* GameController::InGameSelection() {
    World* world = Context().CurrentWorld();
    return world && world->get_InGame() ? &SelectedObject::Of(*world) : nullptr;
}

void GameController::SetRefreshRate(int32_t rate) {
    rate = std::clamp(rate, 12, 250);
    // The lowest rate has its own interval of 80 ms, where the division would give about 83.3. A
    // rate of 60 gives 16.67 ms, with IntervalWords of 16 and 8; a rate of 300 is first clamped to
    // 250 and gives 4 ms.
    const float interval = rate == 12 ? 80.0f : 1000.0f / float(rate);
    FrameIntervals[0] = interval;
    FrameIntervals[1] = InactiveInterval;
    IntervalWords[0] = uint32_t(interval);
    IntervalWords[1] = IntervalWords[0] / 2;
    Context().GameSettings().FPS = rate;
}

void GameController::EnqueueAction(uint32_t delayMs, std::function<void()> action) {
    // RunDueAction wants the clock strictly past this time, so a delay of 0 still waits until the
    // clock has moved on.
    ActionQueue.emplace_back(std::move(action), uint32_t(FrameClock::Now + delayMs));
}

void GameController::SetWindowTitle(const std::string& title) {
    // The product name and version stay in every title. A given title goes in front of them, and
    // an empty one leaves them alone.
    std::string text = std::string(ProductName) + " " + ProductVersion;
    if (!title.empty()) {
        text = title + " - " + text;
    }
    if (Window().Title() != text) {
        Window().SetTitle(text);
    }
}

void GameController::Update(const Platform::GameTime& gameTime) {
    // What this frame loads goes into this game's context, and its controls read its own input.
    if (Platform::GraphicsDevice* device = Graphics().Device())
        device->MakeCurrent();
    services_.input->MakeCurrent();
    services_.snapshot->Update();
    // Draw leaves this context open when it ends. The next Update or Draw closes it, and the test
    // is needed because several updates may pass without a draw.
    if (Profiler::InContext(ProfilerContext::OUT_OF_CONTEXT)) {
        Profiler::ExitContext(ProfilerContext::OUT_OF_CONTEXT);
    }
    // Set ahead of the rest of the frame, because input times, delayed actions and double clicks
    // are all measured against FrameClock::Now.
    FrameClock::Set(gameTime.TotalMilliseconds(), gameTime.elapsedTicks);
    services_.input->UpdateMouse();

    // The bytes are a borrowed view, so they are parsed at once. Doing this before the scene's
    // update lets the scene work on the world as this frame's packets left it.
    const std::span<const uint8_t> received = services_.network->CollectAvailableData();
    services_.network->AddReceivedPackets(services_.packets->ParsePackets(received));
    services_.network->Flush();

    services_.plugins->Tick();
    // Asked after the packets and plugins have run, as either may have switched the scene.
    if (SceneReady()) {
        Profiler::EnterContext(ProfilerContext::UPDATE_WORLD);
        scene_->Update();
        Profiler::ExitContext(ProfilerContext::UPDATE_WORLD);
    }
    services_.windows->Update();

    const double elapsed = gameTime.ElapsedMilliseconds();
    // Two separate sums of elapsed time: the first decides when to draw, the second when to
    // publish the frame rate.
    FrameAccumulator += elapsed;
    SecondAccumulator += elapsed;
    // FrameCount counts draws, not updates, so the published rate is what was really drawn. The
    // sum restarts at 0 and drops the excess, so a period may run slightly over a second.
    if (SecondAccumulator >= 1000.0) {
        FramesPerSecond = FrameCount;
        CRVEnviroment::FramesPerSecond = FrameCount;
        FrameCount = 0;
        SecondAccumulator = 0;
    }

    LimitFrame(gameTime);

    if (services_.cursor->get_Exists()) {
        services_.cursor->Update();
    }
    if (services_.audio->get_Exists()) {
        services_.audio->Update();
    }
    // Runs at most one delayed action per update, which spreads a backlog over several frames.
    RunDueAction();
    Platform::Game::Update(gameTime);

    // Scenes replaced during this update are destroyed here, when none of their code is left on
    // the call stack.
    retiredScenes_.clear();

    // Counts updates, whether they draw or not. With a limit of 3 the program leaves in the third
    // update; the value -1 never passes the first test.
    if (framesLeft_ > 0 && --framesLeft_ == 0) {
        Exit();
    }
}

// Decides whether this update is followed by a draw. Time gathers in FrameAccumulator until it
// exceeds the interval; before that the draw is suppressed and the thread rests briefly.
void GameController::LimitFrame(const Platform::GameTime& gameTime) {
    const bool active = ActiveSource ? ActiveSource() : IsActive();
    // Without a loaded profile, as before login, an inactive window keeps the full rate.
    const bool reduce = !active && ProfileManager::Current && ProfileManager::Current->ReduceFPSWhenInactive;
    const double interval = reduce ? FrameIntervals[1] : FrameIntervals[0];
    SuppressedDraw = false;
    if (FrameAccumulator > interval || services_.snapshot->get_BenchmarkRunning() ||
        services_.snapshot->get_DrawsEveryFrame()) {
        // Keeps the remainder, so lateness does not add up. At 60 frames a second the interval is
        // 16.67 ms: a sum of 20 draws and leaves 3.33 for the next frame. After a stall of 90 ms
        // one frame is drawn and 6.67 is left, so missed frames are not made up in a burst.
        FrameAccumulator = std::fmod(FrameAccumulator, interval);
        return;
    }
    SuppressedDraw = true;
    SuppressDraw();
    // Waiting a millisecond keeps the loop from using a whole processor core between draws. It is
    // left out when the clock reports that the game is behind.
    if (!gameTime.isRunningSlowly && Sleep) {
        Sleep(1);
    }
}

void GameController::RunDueAction() {
    // Searches from the newest entry to the oldest. If several are due, the one added last runs
    // now and the others in later updates. Taking i down inside the condition lets the unsigned
    // index handle an empty queue.
    for (size_t i = ActionQueue.size(); i-- > 0;) {
        if (ActionQueue[i].second < FrameClock::Now) {
            std::function<void()> action = std::move(ActionQueue[i].first);
            ActionQueue.erase(ActionQueue.begin() + std::ptrdiff_t(i));
            // Removed first, so that an action may enqueue more without touching its own entry.
            if (action) {
                action();
            }
            return;
        }
    }
}

EldmoorBatcher2D& GameController::get_Batcher() {
    // A call before Initialize is a programming error, so it throws rather than return a null
    // reference.
    if (!batcher_) {
        throw std::logic_error("GameController: the batcher is made in Initialize");
    }
    return *batcher_;
}

void GameController::Draw(const Platform::GameTime& gameTime) {
    Platform::GraphicsDevice& device = Device();
    device.MakeCurrent();
    services_.input->MakeCurrent();
    EldmoorBatcher2D& batcher = get_Batcher();
    IRenderer& renderer = *services_.renderer;
    services_.snapshot->BeforeDraw(device);
    const Platform::PresentationParameters& pp = device.Presentation();
    // Done before anything is drawn, as the back buffer or the scale may have changed since the
    // last frame. Without a scene the camera area is an empty rectangle.
    renderer.EnsureRenderTargetSizes(renderTargets_, device, pp.backBufferWidth, pp.backBufferHeight,
                                     scene_ ? scene_->CameraBounds() : Platform::Rectangle{}, get_DpiScale());
    // Ending and starting together makes a profiler frame run from one draw to the next, including
    // the updates in between.
    Profiler::EndFrame();
    Profiler::BeginFrame();
    if (Profiler::InContext(ProfilerContext::OUT_OF_CONTEXT)) {
        Profiler::ExitContext(ProfilerContext::OUT_OF_CONTEXT);
    }
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME);
    ++FrameCount;
    device.Clear(Platform::Color::Black());
    // Before the world's pass, which starts its search for the object under the mouse afresh: the
    // text the last frame's texts found under it is still the selection here.
    if (SelectedObject* selection = InGameSelection()) {
        selection->BringTextToFront();
    }
    if (SceneReady()) {
        scene_->Draw(batcher, renderTargets_);
    }
    // The world is finished by now. The scene's interface, the windows and the cursor go to a
    // target of their own, which is joined with the world's picture near the end.
    renderer.BindInterfaceTarget(renderTargets_, device);
    renderer.BatchBegin(batcher);
    if (SceneReady()) {
        scene_->DrawUI(batcher);
    }
    renderer.BatchEnd(batcher);
    services_.windows->Draw(batcher);
    // Read by the world's and the windows' drawing alike (a mobile's tint, a container's picture).
    if (SelectedObject* selection = InGameSelection()) {
        selection->ClearWindowSelections();
    }
    // The cursor is drawn last, in its own batch, so that it lies over every window.
    renderer.BatchBegin(batcher);
    if (services_.cursor->get_Exists()) {
        services_.cursor->Draw(batcher);
    }
    renderer.BatchEnd(batcher);
    // Null selects the back buffer. It must be selected before the composition, which would
    // otherwise draw into the interface target it reads from.
    device.SetRenderTarget(nullptr);
    renderer.ComposeRenderTargets(renderTargets_, batcher);
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME);
    Profiler::EnterContext(ProfilerContext::OUT_OF_CONTEXT);
    // Runs after the composition, so what plugins draw is not covered by the game's own picture.
    services_.plugins->ProcessDrawCmdList(device);
    services_.snapshot->AfterDraw(device);
    Platform::Game::Draw(gameTime);
}

// ---- Window ----

void GameController::SetWindowSize(int32_t width, int32_t height) {
    // The preferred sizes are only a request until ApplyChanges. TakeScreenshot later reads them
    // as the size of the back buffer, so they must be kept in step with it.
    Graphics().preferredBackBufferWidth = width;
    Graphics().preferredBackBufferHeight = height;
    Graphics().ApplyChanges();
}

void GameController::SetWindowPosition(int32_t x, int32_t y) {
    Window().SetPosition(x, y);
}

void GameController::SetWindowPositionBySettings() {
    const Platform::WindowBorders borders = desktop_->BordersSize().value_or(Platform::WindowBorders{});
    const std::optional<Point2>& saved = Context().GameSettings().WindowPosition;
    if (!saved) {
        return;
    }
    // Turns the saved frame corner back into a client position by adding the borders, the reverse
    // of UnloadContent.
    int32_t x = std::max(borders.left + saved->X, 0);
    int32_t y = std::max(borders.top + saved->Y, 0);
    const std::optional<int32_t> display = desktop_->DisplayForPoint(x, y);
    // The saved point may lie on a display that is no longer connected. The window then goes to
    // the main corner, moved in by its borders so that the title bar stays visible.
    if (!display) {
        SetWindowPosition(borders.left, borders.top);
        return;
    }
    const std::optional<Platform::Rectangle> usable = desktop_->DisplayUsableBounds(*display);
    if (!usable) {
        return;
    }
    // Each axis is corrected by itself, and only the top left corner is tested. With a usable area
    // starting at y 40, a saved y of 0 and a top border of 31, the position 31 is too high and
    // becomes 71.
    if (x < usable->x || x >= usable->x + usable->width) {
        x = borders.left + usable->x;
    }
    if (y < usable->y || y >= usable->y + usable->height) {
        y = borders.top + usable->y;
    }
    SetWindowPosition(x, y);
}

void GameController::SetWindowBorderless(bool borderless) {
    // Without this, a repeated call would resize and move the window again and undo what the user
    // has changed since.
    if (desktop_->IsBorderless() == borderless) {
        return;
    }
    desktop_->SetBordered(!borderless);
    const std::optional<Platform::DisplayMode> mode = desktop_->CurrentDisplayMode();
    // The border has already changed at this point; without a display mode the size and position
    // stay as they are.
    if (!mode) {
        return;
    }
    if (borderless) {
        SetWindowSize(mode->width, mode->height);
        if (const auto usable = desktop_->DisplayUsableBounds(desktop_->WindowDisplay())) {
            SetWindowPosition(usable->x, usable->y);
        }
    } else {
        const Platform::WindowBorders borders = desktop_->BordersSize().value_or(Platform::WindowBorders{});
        SetWindowSize(mode->width, mode->height - borders.top + borders.bottom);
        SetWindowPositionBySettings();
    }
    if (services_.windows->HasWorldViewport() && ProfileManager::Current &&
        ProfileManager::Current->GameWindowFullSize) {
        services_.windows->ResizeWorldViewport(mode->width, mode->height);
    }
}

void GameController::MaximizeWindow() {
    desktop_->Maximize();
    // Read after maximizing, so that the back buffer takes the new client size.
    const Platform::Rectangle bounds = Window().ClientBounds();
    Graphics().preferredBackBufferWidth = bounds.width;
    Graphics().preferredBackBufferHeight = bounds.height;
    Graphics().ApplyChanges();
}

bool GameController::IsWindowMaximized() {
    return desktop_->IsMaximized();
}

void GameController::RestoreWindow() {
    desktop_->Restore();
}

namespace {
int32_t SaturateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Converting a float outside the range of int32_t is undefined, so the ends are caught first.
    // The limit is 2147483648 because INT32_MAX has no exact float; the largest float below it
    // still fits.
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int32_t(value);
}
} // namespace

Platform::Rectangle GameController::get_ClientBounds() {
    Platform::Rectangle bounds = Window().ClientBounds();
    // Divides the size by the scale to give interface units, while the position stays in window
    // units. A width of 1920 at scale 1.5 becomes 1280, and fractions are cut off.
    const float scale = get_DpiScale();
    bounds.width = SaturateToInt(float(bounds.width) / scale);
    bounds.height = SaturateToInt(float(bounds.height) / scale);
    return bounds;
}

float GameController::get_DpiScale() {
    // The display's own scale times the user's ScreenScale: 1.5 and 2 give 3. A source that has
    // been set replaces the window's answer.
    const float display = DisplayScaleSource ? DisplayScaleSource() : Window().DisplayScale();
    return display * ScreenScale;
}

void GameController::set_ScreenScale(float scale) {
    if (scale == ScreenScale) {
        return;
    }
    // Must be stored before the cursor is rebuilt, as get_DpiScale reads it.
    ScreenScale = scale;
    if (services_.cursor->get_Exists()) {
        services_.cursor->CreateGraphic(get_DpiScale());
    }
}

int32_t GameController::ScaleWithDpi(int32_t value) {
    return ScaleWithDpi(value, 1.0f);
}

int32_t GameController::ScaleWithDpi(int32_t value, float previousScale) {
    // Takes out the scale the value was made for, then applies the current one. With a current
    // scale of 1.5, the value 800 made at scale 1 becomes 1200. Halves round to the even number
    // under the default rounding mode.
    const float scaled = float(value) / previousScale * get_DpiScale();
    return SaturateToInt(std::nearbyint(scaled));
}

void GameController::WindowOnClientSizeChanged(int32_t width, int32_t height) {
    // A maximized size is not recorded, so the profile keeps the size the user gave the window by
    // hand.
    if (!IsWindowMaximized() && desktop_->AllowUserResizing() && ProfileManager::Current) {
        ProfileManager::Current->WindowClientBounds = Point2{width, height};
    }
    SetWindowSize(width, height);
    if (services_.windows->HasWorldViewport() && ProfileManager::Current &&
        ProfileManager::Current->GameWindowFullSize) {
        services_.windows->ResizeWorldViewport(width, height);
    }
}

// ---- Events ----

bool GameController::HandleSdlEvent(const Platform::Event& event) {
    namespace T = Platform::EventType;
    // The event is this game's: its controls read its pointer and keys while they handle it.
    services_.input->MakeCurrent();
    // A hotkey's press brings its text, if any, as the very next event: anything else first (its key
    // up, another key, a pointer move) ends the drop, so a later commit of an input method stands.
    if (event.type != T::TextInput) {
        dropHotkeyText_ = false;
    }
    // A plugin that takes the event ends its handling here. For a pointer move the system cursor
    // is released as well, since OnMouseMotion, which would take it, is not reached.
    if (PluginsReady && services_.plugins->ProcessWndProc(event)) {
        if (event.type == T::MouseMotion) {
            services_.cursor->ReleaseSystemCursor();
        }
        return true;
    }
    // Only these four kinds count as user input for the update watcher; releases and focus changes
    // leave the time alone.
    switch (event.type) {
    case T::KeyDown:
    case T::MouseMotion:
    case T::MouseButtonDown:
    case T::MouseWheel:
        services_.updates->set_LastInputTime(FrameClock::Now);
        break;
    default:
        break;
    }
    switch (event.type) {
    case T::WindowMouseEnter:
        services_.input->get_Mouse().InsideWindow = true;
        break;
    case T::WindowMouseLeave:
        services_.input->get_Mouse().InsideWindow = false;
        break;
    case T::WindowFocusGained:
        services_.plugins->OnFocusGained();
        break;
    case T::WindowFocusLost:
        // The key's release may go to another window once focus is lost, so the voice key is let
        // go here and does not stay held.
        services_.voice->ReleasePushToTalk();
        services_.plugins->OnFocusLost();
        break;
    case T::WindowDisplayChanged:
    case T::WindowDisplayScaleChanged:
        OnDisplayChanged();
        break;
    case T::KeyDown:
        OnKeyDown(event);
        break;
    case T::KeyUp:
        OnKeyUp(event);
        break;
    case T::TextInput:
        OnTextInput(event);
        break;
    case T::MouseMotion:
        OnMouseMotion();
        break;
    case T::MouseButtonDown:
        OnButtonDown(event.button);
        break;
    case T::MouseButtonUp:
        OnButtonUp(event.button);
        break;
    case T::MouseWheel:
        OnWheel(event.wheelY);
        break;
    case T::AudioDeviceAdded:
        Log::Info("AUDIO ADDED: " + std::to_string(event.which));
        break;
    case T::AudioDeviceRemoved:
        Log::Info("AUDIO REMOVED: " + std::to_string(event.which));
        break;
    default:
        break;
    }
    return true;
}

void GameController::OnDisplayChanged() {
    const float current = get_DpiScale();
    // Zero means that Initialize has not yet recorded a scale. An equal scale means the window
    // only moved between displays that match, so its size is kept.
    if (LastDpiScale == 0 || current == LastDpiScale) {
        return;
    }
    const Platform::Rectangle bounds = Window().ClientBounds();
    // Keeps the window's apparent size. Going from scale 1 to 1.5, an 800 by 600 client area
    // becomes 1200 by 900, and the minimum size grows by the same factor.
    WindowOnClientSizeChanged(ScaleWithDpi(bounds.width, LastDpiScale),
                              ScaleWithDpi(bounds.height, LastDpiScale));
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    Window().MinimumSize(minWidth, minHeight);
    Window().SetMinimumSize(ScaleWithDpi(minWidth, LastDpiScale), ScaleWithDpi(minHeight, LastDpiScale));
    // Stored last, because the four conversions above still need the old value.
    LastDpiScale = current;
}

void GameController::OnKeyDown(const Platform::Event& event) {
    // The key state is recorded before plugins are asked, so it stays true to the keyboard even
    // when a plugin takes the key.
    services_.input->KeyDown(event);
    if (!services_.plugins->ProcessHotkeys(event.key, event.mod, true)) {
        // False from the plugins means the key is taken. Its text arrives as a separate event, so
        // the flag makes OnTextInput drop it. The flag holds until a later key press passes the
        // plugins.
        IgnoreNextTextInput = true;
        return;
    }
    IgnoreNextTextInput = false;
    services_.windows->FocusKeyDown(event.key, event.mod);
    if (scene_) {
        // The platform sends the letter of Alt+J after the key: a macro's key types nothing.
        dropHotkeyText_ = scene_->OnKeyDown(event);
    }
}

void GameController::OnKeyUp(const Platform::Event& event) {
    constexpr int32_t KeyPrintScreen = 0x40000046;
    services_.input->KeyUp(event);
    // Windows and scene both get the release, whoever handled the press, so neither is left
    // believing that a key is down.
    services_.windows->FocusKeyUp(event.key, event.mod);
    if (scene_) {
        scene_->OnKeyUp(event);
    }
    services_.plugins->ProcessHotkeys(0, 0, false);
    // Acts on the release, so holding the key down does not take a series of pictures through key
    // repeat.
    if (event.key == KeyPrintScreen) {
        TakeScreenshot();
    }
}

void GameController::OnTextInput(const Platform::Event& event) {
    // This flag stays set after use and is cleared by the next accepted key press. The hotkey flag
    // below is used up by a single text event.
    if (IgnoreNextTextInput) {
        return;
    }
    if (dropHotkeyText_) {
        dropHotkeyText_ = false;
        return;
    }
    const std::u16string text = Utf::ToUtf16(event.Text());
    if (!text.empty()) {
        services_.windows->FocusTextInput(text);
    }
}

void GameController::OnMouseMotion() {
    // Takes the system cursor back after a plugin had it; when it is already held there is nothing
    // to do.
    if (services_.cursor->get_Exists() && !services_.cursor->get_SystemCursorOwned()) {
        services_.cursor->TakeSystemCursor();
    }
    services_.input->UpdateMouse();
    // Read after UpdateMouse, so the drag is judged on the current position. The scene is offered
    // the drag first, and the windows get it if the scene declines.
    if (services_.input->get_Mouse().AnyButtonHeld) {
        const bool handled = scene_ && scene_->OnMouseDragging();
        if (!handled) {
            services_.windows->OnMouseDragging();
        }
    }
}

void GameController::OnButtonDown(int button) {
    // A button bound to voice is taken here, before the mouse state changes. OnButtonUp makes the
    // same test, so press and release go the same way.
    if (services_.voice->OnMouseButton(button, true)) {
        return;
    }
    MouseState& mouse = services_.input->get_Mouse();
    // Stays 0 for buttons above 3, which have no stored press time.
    uint32_t previous = 0;
    if (button >= 1 && button <= 3) {
        previous = mouse.PressTime[size_t(button - 1)];
    } else if (button != 4 && button != 5) {
        Log::Warn("No mouse button handled: " + std::to_string(button));
    }
    services_.input->MouseButtonPress(button);
    services_.input->UpdateMouse();
    // The scene asks whether the pointer is over the world before any window sees the press: a
    // pointer that moved, or a window that closed, since the last update must not send the press
    // to the world.
    services_.windows->RefreshMouseOver();

    const bool gameScene = scene_ && scene_->IsGameScene();
    const auto plainPress = [&] {
        // The game scene has first claim on a press. Other scenes are not asked, and the press
        // goes straight to the windows.
        if (!(gameScene && scene_->OnMouseDown(button))) {
            services_.windows->OnMouseButtonDown(button);
        }
    };
    uint32_t pressTime = 0;
    // Too long since the last press means a single click. If DoubleClickMs were 300, a press at
    // 1000 followed by one at 1200 is tried as a double click, as 1300 is not below 1200; a second
    // press at 1400 is a plain one.
    if (uint32_t(previous + DoubleClickMs) < FrameClock::Now) {
        if (button != 1 && button != 3) {
            services_.plugins->ProcessMouse(button, 0);
        }
        plainPress();
        // Storing 0 keeps the next press from pairing with this one, which is how a control can
        // refuse a double click.
        pressTime = mouse.SuppressDoubleClick ? 0 : FrameClock::Now;
    } else if ((gameScene && scene_->OnMouseDoubleClick(button)) ||
               services_.windows->OnMouseDoubleClick(button)) {
        // Marks a double click that was handled, so OnButtonUp does not deliver its release as a
        // click. The mark does not disturb the next press: adding DoubleClickMs wraps round to a
        // small number, which reads as long ago.
        pressTime = UINT32_MAX;
    } else {
        plainPress();
        // A second press nobody wanted as a double click counts as a plain one. The 0 stops a
        // quick third press from pairing with it.
        pressTime = 0;
    }
    if (button >= 1 && button <= 3) {
        mouse.PressTime[size_t(button - 1)] = pressTime;
    }
}

void GameController::OnButtonUp(int button) {
    if (services_.voice->OnMouseButton(button, false)) {
        return;
    }
    MouseState& mouse = services_.input->get_Mouse();
    const bool low = button >= 1 && button <= 3;
    // The release that follows a handled double click is not passed to the scene or the windows,
    // but the button state below is still updated.
    if (!(low && mouse.PressTime[size_t(button - 1)] == UINT32_MAX)) {
        if (!low) {
            Log::Warn("No mouse button handled: " + std::to_string(button));
        }
        services_.windows->RefreshMouseOver();
        const bool handled = scene_ && scene_->OnMouseUp(button);
        // A window control that took the press must also see the release, even when the scene
        // handled it, or it would stay pressed.
        if (!handled || services_.windows->HasPressedControl(button)) {
            services_.windows->OnMouseButtonUp(button);
        }
    }
    // Comes after the delivery, so handlers of the release still see the button as held.
    services_.input->MouseButtonRelease(button);
    services_.input->UpdateMouse();
}

void GameController::OnWheel(float y) {
    services_.input->UpdateMouse();
    // Plugins receive whole steps, with fractions cut off: 1.5 is passed as 1. The scene and the
    // windows get just the direction.
    services_.plugins->ProcessMouse(0, SaturateToInt(y));
    const bool up = y > 0;
    const bool handled = scene_ && scene_->OnMouseWheel(up);
    if (!handled) {
        services_.windows->OnMouseWheel(up);
    }
}

// ---- Screenshots ----

std::filesystem::path GameController::ScreenshotPath(const std::filesystem::path& folder,
                                                     const std::tm& local) {
    char stamp[32];
    std::tm t = local;
    // The hour runs on a twelve-hour clock, so 03:05:09 and 15:05:09 give the same stamp. The loop
    // below keeps such names apart.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%I-%M-%S", &t);
    const std::string base = std::string("screenshot_") + stamp;
    std::filesystem::path path = folder / (base + ".png");
    std::error_code ec;
    // The first free name wins: the plain one, then _2, _3 and so on, so no earlier picture is
    // overwritten. With an error code given, a failed lookup counts as not existing and ends the
    // loop instead of throwing.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = folder / (base + "_" + std::to_string(n) + ".png");
    }
    return path;
}

std::optional<std::filesystem::path> GameController::TakeScreenshot() {
    std::unique_ptr<Platform::Texture2D> texture;
    // Covers the folder, the read from the device and the write to disk, so a failure in any of
    // them reaches the handler below and the caller gets no path.
    try {
        const std::filesystem::path folder = FileSystemHelper::CreateFolderIfNotExists(
            CRVEnviroment::ProgramFolder(), "Data", "Client", "Screenshots");
        std::tm local{};
        if (LocalTimeSource) {
            local = LocalTimeSource();
        } else {
            const std::time_t now = std::time(nullptr);
            localtime_r(&now, &local);
        }
        const std::filesystem::path path = ScreenshotPath(folder, local);
        const int32_t width = Graphics().preferredBackBufferWidth;
        const int32_t height = Graphics().preferredBackBufferHeight;
        // One 32-bit value for each pixel of the back buffer. The pixels go through a texture
        // because that is what writes the PNG file.
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        Device().GetBackBufferData(pixels);
        texture = std::make_unique<Platform::Texture2D>(Device(), width, height);
        texture->SetData(pixels);
        texture->SaveAsPng(path);

        const std::u16string message =
            Format::Composite(ResGeneral::get_ScreenshotStoredIn0(), path.u16string());
        // With no profile loaded, or with the message turned off, the path goes to the log instead
        // of the game's own messages.
        if (!ProfileManager::Current || ProfileManager::Current->HideScreenshotStoredInMessage) {
            Log::Info(Utf::ToUtf8(message));
        } else {
            services_.actions->Print(message);
        }
        return path;
    } catch (const std::exception& e) {
        // A failed screenshot never ends the program.
        Log::Error(std::string("Screenshot failed: ") + e.what());
        return std::nullopt;
    }
}
