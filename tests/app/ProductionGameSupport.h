// A game controller over the production services, as the program's start-up makes it, for the tests
// that go the real road: a program folder with the sample game folder, the frames run by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/ClientServices.h"
#include "app/GameContext.h"
#include "app/GameControllerSupport.h"
#include "support/WallClock.h"

namespace ProductionTest {

// A fresh program folder with the sample game folder and no plug-ins; the caller resets the globals.
inline void PrepareFolder(const std::filesystem::path& folder) {
    AppTest::ResetGlobals(folder);
    TestSupport::SampleGameFolder::Write(folder / "game");
    Settings::Current->EldmoorOnlineDirectory = (folder / "game").string();
    Settings::Current->Plugins.reset();
    FrameClock::Now = 0;
}

// One controller with the production wiring over a context of its own (its connection, handler table
// and packet log), loaded up to the login scene.
struct Game {
    std::shared_ptr<ControllerTest::FakeClock> clock = std::make_shared<ControllerTest::FakeClock>();
    std::unique_ptr<GameController> controller;
    double now = 0;

    explicit Game(std::shared_ptr<GameContext> context = std::make_shared<GameContext>(),
                  const ClientServices::SetupTools& tools = {},
                  std::function<void(GameController&)> beforeInitialize = nullptr) {
        controller = std::make_unique<GameController>(ClientServices::Create(std::move(context), tools), clock);
        controller->Graphics().preferredBackBufferWidth = 640;
        controller->Graphics().preferredBackBufferHeight = 480;
        controller->Graphics().ApplyChanges();
        controller->Sleep = [](int) {};
        if (beforeInitialize)
            beforeInitialize(*controller);
        controller->Initialize();
    }

    GameContext& Context() { return controller->Context(); }

    // One frame of the loop: its update (the connection, the packets, the scene), then its draw.
    void Frame(double elapsedMs = 20) {
        now += elapsedMs;
        const Platform::GameTime time = ControllerTest::Fixture::Time(now, elapsedMs);
        controller->Update(time);
        controller->Draw(time);
    }

    // Frames until the condition holds: at least 2500 frames (50 s of the game's clock) and the wall
    // clock's limit for the loopback.
    bool FramesUntil(const std::function<bool()>& done) {
        return TestSupport::FramesUntil(
            [&] {
                Frame();
                return done();
            },
            2500, std::chrono::milliseconds(2));
    }
};

} // namespace ProductionTest
