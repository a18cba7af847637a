// Game: SDL start-up, event pumping and the fixed or variable step loop.
#include "platform/Game.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "platform/GameClock.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/SoundEffect.h"
#include "platform/internal/SdlEvents.h"

namespace Platform {

namespace {

// Runs the main loop on SDL: each Tick drains the event queue, measures time through a GameClock,
// runs the updates that are due and then draws. All state sits in Impl, where accumulated holds
// time not yet spent on updates and exitRequested is the flag that ends the loop. Events pass the
// filter before HandleEvent turns them into exit, focus or resize actions. Run has to finish
// Initialize before the first Tick, since that creates the device and loads content.
class SystemClock final : public GameClock {
public:
    int64_t NowTicks() override {
        const uint64_t counter = SDL_GetPerformanceCounter();
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        // Whole seconds and the remainder are converted apart, because counter * 10,000,000 would
        // overflow 64 bits after about half an hour at 1 GHz. At that frequency a counter of
        // 2,500,000,000 gives 20,000,000 + 5,000,000 = 25,000,000 ticks.
        return int64_t(counter / frequency * GameTime::TicksPerSecond +
                       counter % frequency * GameTime::TicksPerSecond / frequency);
    }
    // A negative wait becomes 0; cast to unsigned it would sleep for weeks.
    void Sleep(int milliseconds) override { SDL_Delay(uint32_t(std::max(milliseconds, 0))); }
};

// SDL's video and event subsystems for the game's lifetime.
class SdlVideo {
public:
    SdlVideo() {
        // Must come before SDL starts. It keeps SDL from catching SIGINT and SIGTERM and turning
        // them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("Platform: SDL video does not start: ") + SDL_GetError());
        }
        // SDL reads these attributes when a window or context is created, so they are set before
        // Impl builds its window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    }
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// Caps the backlog after a stall at 5,000,000 ticks. With the default step of 166,667 a two-second
// pause then yields 29 catch-up updates instead of about 120.
constexpr int64_t MaxElapsedTicks = 500 * GameTime::TicksPerMillisecond;

} // namespace

struct Game::Impl {
    // Members are built in this order and destroyed in reverse: SDL has to run before the window
    // exists and outlive it, and graphics holds on to the window.
    SdlVideo sdl;
    std::shared_ptr<GameClock> clock;
    GameWindow window{"", 800, 480};
    GraphicsDeviceManager graphics{window};
    std::function<bool(const Event&)> filter;

    bool exitRequested = false;
    bool suppressDraw = false;
    bool isActive = true;
    bool fixedTimeStep = true;
    bool mouseVisible = false;
    int64_t targetElapsed = 166'667; // 60 updates a second
    int64_t previousTicks = 0;
    int64_t accumulated = 0;
    GameTime gameTime;
    int updateFrameLag = 0;

    explicit Impl(std::shared_ptr<GameClock> c) : clock(std::move(c)) {}
};

Game::Game(std::shared_ptr<GameClock> clock) {
    if (clock == nullptr) {
        clock = std::make_shared<SystemClock>();
    }
    impl_ = std::make_unique<Impl>(std::move(clock));
    impl_->previousTicks = impl_->clock->NowTicks();
}

Game::~Game() = default;

void Game::Run() {
    Initialize();
    impl_->window.Show();
    // Leaves the time spent loading out of the first tick.
    ResetElapsedTime();
    while (!impl_->exitRequested) {
        Tick();
    }
    OnExiting();
    UnloadContent();
}

void Game::Initialize() {
    if (impl_->graphics.Device() == nullptr) {
        impl_->graphics.ApplyChanges();
    }
    LoadContent();
}

void Game::Tick() {
    Impl& d = *impl_;
    PumpEvents();
    if (d.exitRequested) {
        return;
    }
    SoundEffect::Update();

    for (;;) {
        const int64_t now = d.clock->NowTicks();
        // A clock that steps back counts as no time passed.
        d.accumulated += std::max<int64_t>(now - d.previousTicks, 0);
        d.previousTicks = now;
        if (!d.fixedTimeStep || d.accumulated >= d.targetElapsed) {
            break;
        }
        // Division drops the part below a millisecond so the wait does not overshoot: with 100,000
        // of 166,667 ticks gathered it sleeps 6 ms. Under 1 ms left, it sleeps 0 and polls the
        // clock again.
        d.clock->Sleep(int((d.targetElapsed - d.accumulated) / GameTime::TicksPerMillisecond));
    }
    // A step longer than the cap still gets its update.
    d.accumulated = std::min(d.accumulated, std::max(MaxElapsedTicks, d.targetElapsed));

    if (d.fixedTimeStep) {
        int steps = 0;
        // Each Update sees exactly one step, however many run in this tick.
        d.gameTime.elapsedTicks = d.targetElapsed;
        while (d.accumulated >= d.targetElapsed && !d.exitRequested) {
            d.gameTime.totalTicks += d.targetElapsed;
            d.accumulated -= d.targetElapsed;
            ++steps;
            Update(d.gameTime);
        }
        // Several updates in one tick mean the loop is behind; it counts as slow until it catches up.
        d.updateFrameLag = std::max(0, d.updateFrameLag + steps - 1);
        // The flag turns on at a lag of 5 and off only at 0, so it does not flicker. A tick of six
        // updates raises the lag from 0 to 5; five single-update ticks bring it back to 0, and the
        // next one clears the flag.
        if (d.gameTime.isRunningSlowly) {
            if (d.updateFrameLag == 0) {
                d.gameTime.isRunningSlowly = false;
            }
        } else if (d.updateFrameLag >= 5) {
            d.gameTime.isRunningSlowly = true;
        }
        if (steps == 1 && d.updateFrameLag > 0) {
            --d.updateFrameLag;
        }
        // Draw gets the time of all updates since the last tick, for example 3 * 166,667 = 500,001
        // ticks.
        d.gameTime.elapsedTicks = d.targetElapsed * steps;
    } else {
        d.gameTime.elapsedTicks = d.accumulated;
        d.gameTime.totalTicks += d.accumulated;
        d.accumulated = 0;
        d.gameTime.isRunningSlowly = false;
        Update(d.gameTime);
    }

    // One request skips one draw and is then used up; the updates have already run.
    if (d.suppressDraw) {
        d.suppressDraw = false;
    } else if (!d.exitRequested) {
        DoDraw(d.gameTime);
    }
}

void Game::DoDraw(const GameTime& gameTime) {
    // When BeginDraw refuses, EndDraw is skipped as well, so nothing is presented.
    if (BeginDraw()) {
        Draw(gameTime);
        EndDraw();
    }
}

void Game::Update(const GameTime&) {}

void Game::Draw(const GameTime&) {}

bool Game::BeginDraw() {
    return impl_->graphics.Device() != nullptr;
}

void Game::EndDraw() {
    if (GraphicsDevice* device = impl_->graphics.Device()) {
        device->Present();
    }
}

// SDL may queue events from other threads (audio devices) and would call an SDL event filter
// there; the game's filter runs here instead, on the main thread, in queue order.
void Game::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        const Event event = Internal::FromSdl(e);
        if (FilterAccepts(event)) {
            HandleEvent(event);
        }
    }
}

bool Game::FilterAccepts(const Event& event) {
    if (!impl_->filter) {
        return true;
    }
    // A failing filter is logged; the event still reaches the loop, which goes on.
    try {
        return impl_->filter(event);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Platform: the event filter failed: ") + ex.what());
        return true;
    }
}

void Game::HandleEvent(const Event& event) {
    Impl& d = *impl_;
    switch (event.type) {
    case EventType::Quit:
        Exit();
        break;
    case EventType::WindowFocusGained:
    case EventType::WindowFocusLost:
    case EventType::WindowPixelSizeChanged:
    case EventType::WindowCloseRequested:
        // Focus, size and close events of other windows are ignored; Quit above applies whatever
        // the window.
        if (event.windowId != d.window.Id()) {
            break;
        }
        if (event.type == EventType::WindowFocusGained) {
            SetActive(true);
        } else if (event.type == EventType::WindowFocusLost) {
            SetActive(false);
        } else if (event.type == EventType::WindowCloseRequested) {
            Exit();
        } else if (d.window.ClientSizeChanged) {
            d.window.ClientSizeChanged();
        }
        break;
    default:
        break;
    }
}

void Game::SetActive(bool active) {
    // Only real changes reach the callbacks. As isActive starts true, a first focus gain raises no
    // Activated.
    if (impl_->isActive == active) {
        return;
    }
    impl_->isActive = active;
    if (active) {
        OnActivated();
    } else {
        OnDeactivated();
    }
}

void Game::OnActivated() {
    if (Activated) {
        Activated();
    }
}

void Game::OnDeactivated() {
    if (Deactivated) {
        Deactivated();
    }
}

void Game::OnExiting() {
    if (Exiting) {
        Exiting();
    }
}

void Game::Exit() {
    // Only sets the flag: an update under way finishes, while further catch-up updates and the
    // draw of that tick are skipped.
    impl_->exitRequested = true;
}

bool Game::IsExiting() const {
    return impl_->exitRequested;
}

void Game::SuppressDraw() {
    impl_->suppressDraw = true;
}

void Game::ResetElapsedTime() {
    // Drops the backlog and the slow state but keeps totalTicks, so game time goes on from where
    // it was.
    impl_->previousTicks = impl_->clock->NowTicks();
    impl_->accumulated = 0;
    impl_->gameTime.elapsedTicks = 0;
    impl_->updateFrameLag = 0;
    impl_->gameTime.isRunningSlowly = false;
}

bool Game::IsActive() const {
    return impl_->isActive;
}

void Game::SetIsFixedTimeStep(bool fixed) {
    impl_->fixedTimeStep = fixed;
}

void Game::SetTargetElapsedTicks(int64_t ticks) {
    // A step of zero would never reduce the backlog, and the update loop in Tick would not end.
    if (ticks <= 0) {
        throw std::invalid_argument("Platform: target elapsed time must be positive");
    }
    impl_->targetElapsed = ticks;
}

bool Game::IsMouseVisible() const {
    return impl_->mouseVisible;
}

void Game::SetIsMouseVisible(bool visible) {
    impl_->mouseVisible = visible;
    impl_->window.SetMouseVisible(visible);
}

GameWindow& Game::Window() {
    return impl_->window;
}

GraphicsDeviceManager& Game::Graphics() {
    return impl_->graphics;
}

GraphicsDevice& Game::Device() {
    GraphicsDevice* device = impl_->graphics.Device();
    if (device == nullptr) {
        throw std::logic_error("Platform: the graphics device does not exist yet");
    }
    return *device;
}

void Game::SetEventFilter(std::function<bool(const Event&)> filter) {
    impl_->filter = std::move(filter);
}

bool Game::PushEvent(const Event& event) {
    SDL_Event e;
    if (!Internal::ToSdl(event, e)) {
        return false;
    }
    // Also false when SDL reports a negative result. Zero means SDL's own filter dropped the
    // event, and that counts as success here.
    return SDL_PushEvent(&e) >= 0;
}

} // namespace Platform
