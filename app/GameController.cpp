// GameController: construction, loading, the frame's update and draw, and the frame limiter.
#include "app/GameController.h"

#include "base/core/IClipboard.h"
#include "platform/SdlClipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "app/config/CRVEnviroment.h"
#include "app/config/FrameClock.h"
#include "app/config/ProfileManager.h"
#include "app/config/Settings.h"
#include "base/core/FileSystemHelper.h"
#include "base/text/Format.h"
#include "base/core/Log.h"
#include "base/core/Profiler.h"
#include "base/text/ResGeneral.h"
#include "base/core/Utf.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/Texture2D.h"
#include "scenes/Scene.h"

namespace {

constexpr float InactiveInterval = 217.0f;

// A tile of grey noise drawn behind the world: 27 levels from 103 to 155.
std::vector<uint32_t> BackgroundTilePixels() {
    std::vector<uint32_t> pixels(50 * 50);
    uint32_t state = 0x2545F491u;
    for (uint32_t& p : pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const uint32_t grey = 103 + (state % 27) * 2;
        p = grey | grey << 8 | grey << 16 | 0xFF000000u;
    }
    return pixels;
}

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

GameController::GameController(std::shared_ptr<GameServices> services,
                               std::shared_ptr<Platform::GameClock> clock)
    : Platform::Game(std::move(clock)),
      services_(services ? std::move(services) : std::make_shared<GameServices>()), container_(*services_) {
    ScreenScale = Settings::Current->ScreenScale;

    Graphics().PreparingDeviceSettings = [](Platform::PresentationParameters& p) {
        p.renderTargetUsage = Platform::RenderTargetUsage::DiscardContents;
    };
    Graphics().preferredDepthStencilFormat = Platform::DepthFormat::Depth24Stencil8;
    Graphics().synchronizeWithVerticalRetrace = false;

    Window().ClientSizeChanged = [this] {
        const Platform::Rectangle bounds = Window().ClientBounds();
        WindowOnClientSizeChanged(bounds.width, bounds.height);
    };
    Window().SetAllowUserResizing(true);
    Window().SetTitle(std::string(ProductName) + " " + ProductVersion);

    SetIsMouseVisible(Settings::Current->RunMouseInASeparateThread);
    SetIsFixedTimeStep(false);
    SetTargetElapsedTicks(40'000);

    Sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    framesLeft_ = FramesFromEnvironment();
}

GameController::~GameController() {
    SetEventFilter(nullptr);
    IClipboard::Install(nullptr);
}

void GameController::Initialize() {
    Graphics().graphicsProfile = Platform::GraphicsProfile::HiDef;
    Graphics().ApplyChanges();
    SetRefreshRate(Settings::Current->FPS);
    services_->SnapshotLoadShaderOverride();
    SetEventFilter([this](const Platform::Event& e) { return HandleSdlEvent(e); });
    IClipboard::Install(std::make_shared<Platform::SdlClipboard>());
    Window().StartTextInput();
    LastDpiScale = get_DpiScale();
    Platform::Game::Initialize();
}

void GameController::LoadContent() {
    Platform::GraphicsDevice& device = Device();
    services_->FontsInitialize(device);
    services_->SolidColorTextureDevice(device);
    services_->AudioCreate();
    background_ = std::make_shared<Platform::Texture2D>(device, 50, 50);
    background_->SetData(BackgroundTilePixels());
    services_->InitializeBackground(background_);
    if (services_->SetupManaged()) {
        SetScene(services_->CreateSetupScene());
    } else {
        FinishLoading();
    }
    SetWindowPositionBySettings();
}

void GameController::FinishLoading() {
    container_.Load(Device(), get_DpiScale());
    services_->AudioInitialize();
    Settings::Current->Encryption = services_->NetLoad(container_.Version, Settings::Current->Encryption);
    Log::Trace("Loading plugins...");
    if (services_->HasPluginHost()) {
        services_->PluginHostInitialize();
    }
    if (Settings::Current->Plugins) {
        for (const std::string& name : *Settings::Current->Plugins) {
            services_->PluginCreate(name);
        }
    }
    PluginsReady = true;
    Log::Trace("Done!");
    SetScene(services_->CreateLoginScene());
}

void GameController::UnloadContent() {
    const Platform::WindowBorders borders = Window().BordersSize().value_or(Platform::WindowBorders{});
    const Platform::Rectangle bounds = Window().ClientBounds();
    Settings::Current->WindowPosition =
        Point2{std::max(bounds.x - borders.left, 0), std::max(bounds.y - borders.top, 0)};
    if (services_->AudioExists()) {
        services_->AudioStopMusic();
    }
    Settings::Current->Save();
    services_->PluginOnClosing();
    container_.Unload();
}

void GameController::SetScene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        scene_->Dispose();
    }
    scene_ = std::move(scene);
    if (scene_) {
        scene_->Load();
    }
}

bool GameController::SceneReady() const {
    return scene_ && scene_->IsLoaded() && !scene_->IsDisposed();
}

void GameController::SetRefreshRate(int32_t rate) {
    rate = std::clamp(rate, 12, 250);
    const float interval = rate == 12 ? 80.0f : 1000.0f / float(rate);
    FrameIntervals[0] = interval;
    FrameIntervals[1] = InactiveInterval;
    IntervalWords[0] = uint32_t(interval);
    IntervalWords[1] = IntervalWords[0] / 2;
    Settings::Current->FPS = rate;
}

void GameController::EnqueueAction(uint32_t delayMs, std::function<void()> action) {
    ActionQueue.emplace_back(std::move(action), uint32_t(FrameClock::Now + delayMs));
}

void GameController::SetWindowTitle(const std::string& title) {
    std::string text = std::string(ProductName) + " " + ProductVersion;
    if (!title.empty()) {
        text = title + " - " + text;
    }
    if (Window().Title() != text) {
        Window().SetTitle(text);
    }
}

void GameController::Update(const Platform::GameTime& gameTime) {
    services_->SnapshotUpdate();
    if (Profiler::InContext(ProfilerContext::OUT_OF_CONTEXT)) {
        Profiler::ExitContext(ProfilerContext::OUT_OF_CONTEXT);
    }
    FrameClock::Set(gameTime.TotalMilliseconds(), gameTime.elapsedTicks);
    services_->MouseUpdate();

    const std::span<const uint8_t> received = services_->NetCollectAvailableData();
    services_->AddReceivedPackets(services_->ParsePackets(received));
    services_->NetFlush();

    services_->PluginTick();
    if (SceneReady()) {
        Profiler::EnterContext(ProfilerContext::UPDATE_WORLD);
        scene_->Update();
        Profiler::ExitContext(ProfilerContext::UPDATE_WORLD);
    }
    services_->UIUpdate();

    const double elapsed = gameTime.ElapsedMilliseconds();
    FrameAccumulator += elapsed;
    SecondAccumulator += elapsed;
    if (SecondAccumulator >= 1000.0) {
        FramesPerSecond = FrameCount;
        CRVEnviroment::FramesPerSecond = FrameCount;
        FrameCount = 0;
        SecondAccumulator = 0;
    }

    LimitFrame(gameTime);

    if (services_->CursorExists()) {
        services_->CursorUpdate();
    }
    if (services_->AudioExists()) {
        services_->AudioUpdate();
    }
    RunDueAction();
    Platform::Game::Update(gameTime);

    if (framesLeft_ > 0 && --framesLeft_ == 0) {
        Exit();
    }
}

void GameController::LimitFrame(const Platform::GameTime& gameTime) {
    const bool active = ActiveSource ? ActiveSource() : IsActive();
    const bool reduce = !active && ProfileManager::Current && ProfileManager::Current->ReduceFPSWhenInactive;
    const double interval = reduce ? FrameIntervals[1] : FrameIntervals[0];
    SuppressedDraw = false;
    if (FrameAccumulator > interval || services_->SnapshotBenchmarkRunning()) {
        FrameAccumulator = std::fmod(FrameAccumulator, interval);
        return;
    }
    SuppressedDraw = true;
    SuppressDraw();
    if (!gameTime.isRunningSlowly && Sleep) {
        Sleep(1);
    }
}

void GameController::RunDueAction() {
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

void GameController::Draw(const Platform::GameTime& gameTime) {
    Platform::GraphicsDevice& device = Device();
    services_->SnapshotBeforeDraw();
    const Platform::PresentationParameters& pp = device.Presentation();
    services_->EnsureRenderTargetSizes(device, pp.backBufferWidth, pp.backBufferHeight,
                                       scene_ ? scene_->CameraBounds() : Platform::Rectangle{},
                                       get_DpiScale());
    Profiler::EndFrame();
    Profiler::BeginFrame();
    if (Profiler::InContext(ProfilerContext::OUT_OF_CONTEXT)) {
        Profiler::ExitContext(ProfilerContext::OUT_OF_CONTEXT);
    }
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME);
    ++FrameCount;
    device.Clear(Platform::Color::Black());
    if (SceneReady()) {
        scene_->Draw();
    }
    services_->BindInterfaceTarget(device);
    services_->PrepareSelection();
    services_->BatchBegin();
    if (SceneReady()) {
        scene_->DrawUI();
    }
    services_->BatchEnd();
    services_->UIDraw();
    services_->BatchBegin();
    if (services_->CursorExists()) {
        services_->CursorDraw();
    }
    services_->BatchEnd();
    device.SetRenderTarget(nullptr);
    services_->ComposeRenderTargets(device);
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME);
    Profiler::EnterContext(ProfilerContext::OUT_OF_CONTEXT);
    services_->PluginProcessDrawCmdList(device);
    services_->SnapshotAfterDraw(device);
    Platform::Game::Draw(gameTime);
}

// ---- Window ----

void GameController::SetWindowSize(int32_t width, int32_t height) {
    Graphics().preferredBackBufferWidth = width;
    Graphics().preferredBackBufferHeight = height;
    Graphics().ApplyChanges();
}

void GameController::SetWindowPosition(int32_t x, int32_t y) {
    Window().SetPosition(x, y);
}

void GameController::SetWindowPositionBySettings() {
    const Platform::WindowBorders borders = Window().BordersSize().value_or(Platform::WindowBorders{});
    const std::optional<Point2>& saved = Settings::Current->WindowPosition;
    if (!saved) {
        return;
    }
    int32_t x = std::max(borders.left + saved->X, 0);
    int32_t y = std::max(borders.top + saved->Y, 0);
    const std::optional<int32_t> display = Platform::GameWindow::DisplayForPoint(x, y);
    if (!display) {
        SetWindowPosition(borders.left, borders.top);
        return;
    }
    const std::optional<Platform::Rectangle> usable = Platform::GameWindow::DisplayUsableBounds(*display);
    if (!usable) {
        return;
    }
    if (x < usable->x || x >= usable->x + usable->width) {
        x = borders.left + usable->x;
    }
    if (y < usable->y || y >= usable->y + usable->height) {
        y = borders.top + usable->y;
    }
    SetWindowPosition(x, y);
}

void GameController::SetWindowBorderless(bool borderless) {
    if (Window().IsBorderless() == borderless) {
        return;
    }
    Window().SetBordered(!borderless);
    const std::optional<Platform::DisplayMode> mode = Window().CurrentDisplayMode();
    if (!mode) {
        return;
    }
    if (borderless) {
        SetWindowSize(mode->width, mode->height);
        if (const auto usable = Platform::GameWindow::DisplayUsableBounds(Window().DisplayIndex())) {
            SetWindowPosition(usable->x, usable->y);
        }
    } else {
        const Platform::WindowBorders borders = Window().BordersSize().value_or(Platform::WindowBorders{});
        SetWindowSize(mode->width, mode->height - borders.top + borders.bottom);
        SetWindowPositionBySettings();
    }
    if (services_->WorldViewportExists() && ProfileManager::Current &&
        ProfileManager::Current->GameWindowFullSize) {
        services_->ResizeWorldViewport(mode->width, mode->height);
    }
}

void GameController::MaximizeWindow() {
    Window().Maximize();
    const Platform::Rectangle bounds = Window().ClientBounds();
    Graphics().preferredBackBufferWidth = bounds.width;
    Graphics().preferredBackBufferHeight = bounds.height;
    Graphics().ApplyChanges();
}

bool GameController::IsWindowMaximized() {
    return Window().IsMaximized();
}

void GameController::RestoreWindow() {
    Window().Restore();
}

namespace {
int32_t SaturateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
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
    const float scale = get_DpiScale();
    bounds.width = SaturateToInt(float(bounds.width) / scale);
    bounds.height = SaturateToInt(float(bounds.height) / scale);
    return bounds;
}

float GameController::get_DpiScale() {
    const float display = DisplayScaleSource ? DisplayScaleSource() : Window().DisplayScale();
    return display * ScreenScale;
}

void GameController::set_ScreenScale(float scale) {
    if (scale == ScreenScale) {
        return;
    }
    ScreenScale = scale;
    if (services_->CursorExists()) {
        services_->CursorCreateGraphic(get_DpiScale());
    }
}

int32_t GameController::ScaleWithDpi(int32_t value, float previousScale) {
    const float scaled = float(value) / previousScale * get_DpiScale();
    return SaturateToInt(std::nearbyint(scaled));
}

void GameController::WindowOnClientSizeChanged(int32_t width, int32_t height) {
    if (!IsWindowMaximized() && Window().AllowUserResizing() && ProfileManager::Current) {
        ProfileManager::Current->WindowClientBounds = Point2{width, height};
    }
    SetWindowSize(width, height);
    if (services_->WorldViewportExists() && ProfileManager::Current &&
        ProfileManager::Current->GameWindowFullSize) {
        services_->ResizeWorldViewport(width, height);
    }
}

// ---- Events ----

bool GameController::HandleSdlEvent(const Platform::Event& event) {
    namespace T = Platform::EventType;
    if (PluginsReady && services_->PluginProcessWndProc(event)) {
        if (event.type == T::MouseMotion) {
            services_->CursorReleaseSystemCursor();
        }
        return true;
    }
    switch (event.type) {
    case T::KeyDown:
    case T::MouseMotion:
    case T::MouseButtonDown:
    case T::MouseWheel:
        services_->SetLastInputTime(FrameClock::Now);
        break;
    default:
        break;
    }
    switch (event.type) {
    case T::WindowMouseEnter:
        services_->mouse.InsideWindow = true;
        break;
    case T::WindowMouseLeave:
        services_->mouse.InsideWindow = false;
        break;
    case T::WindowFocusGained:
        services_->PluginOnFocusGained();
        break;
    case T::WindowFocusLost:
        services_->VoiceReleasePushToTalk();
        services_->PluginOnFocusLost();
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
    if (LastDpiScale == 0 || current == LastDpiScale) {
        return;
    }
    const Platform::Rectangle bounds = Window().ClientBounds();
    WindowOnClientSizeChanged(ScaleWithDpi(bounds.width, LastDpiScale),
                              ScaleWithDpi(bounds.height, LastDpiScale));
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    Window().MinimumSize(minWidth, minHeight);
    Window().SetMinimumSize(ScaleWithDpi(minWidth, LastDpiScale), ScaleWithDpi(minHeight, LastDpiScale));
    LastDpiScale = current;
}

void GameController::OnKeyDown(const Platform::Event& event) {
    services_->KeyboardKeyDown(event);
    if (!services_->PluginProcessHotkeys(event.key, event.mod, true)) {
        IgnoreNextTextInput = true;
        return;
    }
    IgnoreNextTextInput = false;
    services_->FocusKeyDown(event.key, event.mod);
    if (scene_) {
        scene_->OnKeyDown(event);
    }
}

void GameController::OnKeyUp(const Platform::Event& event) {
    constexpr int32_t KeyPrintScreen = 0x40000046;
    services_->KeyboardKeyUp(event);
    services_->FocusKeyUp(event.key, event.mod);
    if (scene_) {
        scene_->OnKeyUp(event);
    }
    services_->PluginProcessHotkeys(0, 0, false);
    if (event.key == KeyPrintScreen) {
        TakeScreenshot();
    }
}

void GameController::OnTextInput(const Platform::Event& event) {
    if (IgnoreNextTextInput) {
        return;
    }
    const std::u16string text = Utf::ToUtf16(event.Text());
    if (!text.empty()) {
        services_->FocusTextInput(text);
    }
}

void GameController::OnMouseMotion() {
    if (services_->CursorExists() && !services_->CursorSystemOwned()) {
        services_->CursorTakeSystemCursor();
    }
    services_->MouseUpdate();
    if (services_->mouse.AnyButtonHeld) {
        const bool handled = scene_ && scene_->OnMouseDragging();
        if (!handled) {
            services_->UIMouseDragging();
        }
    }
}

void GameController::OnButtonDown(int button) {
    if (services_->VoiceMouseButton(button, true)) {
        return;
    }
    GameServices::MouseState& mouse = services_->mouse;
    uint32_t previous = 0;
    if (button >= 1 && button <= 3) {
        previous = mouse.PressTime[size_t(button - 1)];
    } else if (button != 4 && button != 5) {
        Log::Warn("No mouse button handled: " + std::to_string(button));
    }
    services_->MouseButtonPress(button);
    services_->MouseUpdate();

    const bool gameScene = scene_ && scene_->IsGameScene();
    const auto plainPress = [&] {
        if (!(gameScene && scene_->OnMouseDown(button))) {
            services_->UIMouseButtonDown(button);
        }
    };
    uint32_t pressTime = 0;
    if (uint32_t(previous + DoubleClickMs) < FrameClock::Now) {
        if (button != 1 && button != 3) {
            services_->PluginProcessMouse(button, 0);
        }
        plainPress();
        pressTime = mouse.SuppressDoubleClick ? 0 : FrameClock::Now;
    } else if ((gameScene && scene_->OnMouseDoubleClick(button)) || services_->UIMouseDoubleClick(button)) {
        pressTime = UINT32_MAX;
    } else {
        plainPress();
        pressTime = 0;
    }
    if (button >= 1 && button <= 3) {
        mouse.PressTime[size_t(button - 1)] = pressTime;
    }
}

void GameController::OnButtonUp(int button) {
    if (services_->VoiceMouseButton(button, false)) {
        return;
    }
    GameServices::MouseState& mouse = services_->mouse;
    const bool low = button >= 1 && button <= 3;
    if (!(low && mouse.PressTime[size_t(button - 1)] == UINT32_MAX)) {
        if (!low) {
            Log::Warn("No mouse button handled: " + std::to_string(button));
        }
        const bool handled = scene_ && scene_->OnMouseUp(button);
        if (!handled || services_->UIHasPressedControl(button)) {
            services_->UIMouseButtonUp(button);
        }
    }
    services_->MouseButtonRelease(button);
    services_->MouseUpdate();
}

void GameController::OnWheel(float y) {
    services_->MouseUpdate();
    services_->PluginProcessMouse(0, SaturateToInt(y));
    const bool up = y > 0;
    const bool handled = scene_ && scene_->OnMouseWheel(up);
    if (!handled) {
        services_->UIMouseWheel(up);
    }
}

// ---- Screenshots ----

std::filesystem::path GameController::ScreenshotPath(const std::filesystem::path& folder,
                                                     const std::tm& local) {
    char stamp[32];
    std::tm t = local;
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%I-%M-%S", &t);
    const std::string base = std::string("screenshot_") + stamp;
    std::filesystem::path path = folder / (base + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = folder / (base + "_" + std::to_string(n) + ".png");
    }
    return path;
}

std::optional<std::filesystem::path> GameController::TakeScreenshot() {
    std::unique_ptr<Platform::Texture2D> texture;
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
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        Device().GetBackBufferData(pixels);
        texture = std::make_unique<Platform::Texture2D>(Device(), width, height);
        texture->SetData(pixels);
        texture->SaveAsPng(path);

        const std::u16string message =
            Format::Composite(ResGeneral::get_ScreenshotStoredIn0(), path.u16string());
        if (!ProfileManager::Current || ProfileManager::Current->HideScreenshotStoredInMessage) {
            Log::Info(Utf::ToUtf8(message));
        } else {
            services_->Print(message);
        }
        return path;
    } catch (const std::exception& e) {
        // The filter runs inside SDL's event queue: a failed screenshot never ends the program.
        Log::Error(std::string("Screenshot failed: ") + e.what());
        return std::nullopt;
    }
}
