// Game: the window, the graphics device manager and the loop calling Update and Draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/GameTime.h"

namespace Platform {

class GameClock;
class GameWindow;
class GraphicsDevice;
class GraphicsDeviceManager;

// Run: Initialize (whose base creates the device if needed and calls LoadContent), then
// Tick until Exit, then UnloadContent. One Game exists at a time, on the main thread; PushEvent
// may be called from any thread.
class Game {
public:
    // Initialises SDL video and creates the hidden window; a null clock uses the system's.
    // Throws std::runtime_error when SDL cannot start.
    explicit Game(std::shared_ptr<GameClock> clock = nullptr);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Run();
    // One pass of the loop: events, sound, Update and (unless suppressed) Draw and present.
    void Tick();
    void Exit();
    bool IsExiting() const;
    // The next Draw of this tick is skipped.
    void SuppressDraw();
    void ResetElapsedTime();

    bool IsActive() const;
    void SetIsFixedTimeStep(bool fixed);
    void SetTargetElapsedTicks(int64_t ticks);
    bool IsMouseVisible() const;
    void SetIsMouseVisible(bool visible);

    GameWindow& Window();
    GraphicsDeviceManager& Graphics();
    // Throws std::logic_error before the device exists.
    GraphicsDevice& Device();

    // Sees every event that the loop takes from SDL's queue, on the loop's thread and in queue
    // order, before the loop handles it; false drops the event. Empty removes it.
    void SetEventFilter(std::function<bool(const Event&)> filter);
    // Queues an event as if SDL had produced it (it passes the filter); false when it has no SDL form.
    static bool PushEvent(const Event& event);

    std::function<void()> Activated;
    std::function<void()> Deactivated;
    std::function<void()> Exiting;

protected:
    virtual void Initialize();
    virtual void LoadContent() {}
    virtual void UnloadContent() {}
    virtual void Update(const GameTime& gameTime);
    virtual void Draw(const GameTime& gameTime);
    virtual bool BeginDraw();
    virtual void EndDraw();
    virtual void OnActivated();
    virtual void OnDeactivated();
    virtual void OnExiting();

private:
    void PumpEvents();
    bool FilterAccepts(const Event& event);
    void HandleEvent(const Event& event);
    void SetActive(bool active);
    void DoDraw(const GameTime& gameTime);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
