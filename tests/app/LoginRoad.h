// The login road watched from inside the running game: the login steps with their times, the
// game scene, its first drawn frame, a few steps east and the ground under the player.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/GameController.h"
#include "app/VesmarSetupSeam.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "login/LoginScene.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "scenes/GameScene.h"
#include "support/WallClock.h"

namespace AppTest {

class LoginRoad {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        // By the wall clock: the road waits for the shard's thread.
        std::chrono::milliseconds limit = TestSupport::OutsideWait;
        // Asked after the game scene's first drawn frame; the first request turns the player
        // (who faces south) east, so one more request than steps.
        int stepsEast = 0;
        bool readGround = false;
        // When set, asked every frame instead of the road; true ends the loop.
        std::function<bool(GameController&)> frame;
    };

    explicit LoginRoad(Options options) : options_(options) {}

    // The production start-up's auto-login arguments over the test shard on loopback.
    static std::vector<std::string> Arguments(const std::string& gameFolder, std::uint16_t loginPort,
                                              const std::string& account, const std::string& password,
                                              const std::string& clientVersion) {
        return {"-eldmooronlinedirectory", gameFolder, "-clientversion", clientVersion, "-ip", "127.0.0.1",
                "-port", std::to_string(loginPort), "-encryption", "0", "-username", account, "-password",
                password, "-saveaccount", "false", "-autologin", "true", "-skiploginscreen"};
    }

    // Watches the next production controller that Client::Run makes.
    void Install() {
        Client::Hooks().Started = [this](GameController& game) {
            started = Clock::now();
            deadline_.Restart(options_.limit);
            Watch(game);
        };
    }

    // Asked every frame of the road while the login scene is current (to drive its windows).
    std::function<void(LoginScene&)> atLogin;
    // Asked every frame of the road once the steps are walked (and the ground read); true ends. It
    // names what it waits for in `step`.
    std::function<bool(GameController&, GameScene&)> afterWalk;
    // What the road waits for, and once the wall clock's limit has passed while it waited, that step
    // ("stuck at: ..."); empty when the road ended by itself.
    std::string step;
    std::string Stuck;

    Clock::time_point started;
    std::vector<std::pair<LoginStep, Clock::time_point>> loginSteps;
    std::optional<Clock::time_point> gameScene, firstDrawn;
    std::uint16_t startX = 0, startY = 0, endX = 0, endY = 0;
    int stepsAsked = 0;
    std::vector<std::uint32_t> ground;
    int frames = 0;

    double MillisecondsTo(Clock::time_point at) const {
        return std::chrono::duration<double, std::milli>(at - started).count();
    }

private:
    void Watch(GameController& game) {
        game.EnqueueAction(0, [this, &game] {
            ++frames;
            const bool done = options_.frame ? options_.frame(game) : Step(game);
            if (!done && deadline_.Passed())
                Stuck = "stuck at: " + (step.empty() ? std::string("the road's own frames") : step);
            if (done || deadline_.Passed())
                game.Exit();
            else
                Watch(game);
        });
    }

    // One frame's look; true when the road is done.
    bool Step(GameController& game) {
        Scene* scene = game.CurrentScene();
        if (auto* login = dynamic_cast<LoginScene*>(scene)) {
            step = "the login, past step " + std::to_string(int(login->CurrentLoginStep));
            if (loginSteps.empty() || loginSteps.back().first != login->CurrentLoginStep)
                loginSteps.emplace_back(login->CurrentLoginStep, Clock::now());
            if (atLogin)
                atLogin(*login);
            return false;
        }
        auto* world = dynamic_cast<GameScene*>(scene);
        if (world == nullptr || !world->IsLoaded() || world->get_World().Player == nullptr) {
            step = "the game scene with the player";
            return false;
        }
        PlayerMobile& player = *world->get_World().Player;
        if (!gameScene) {
            gameScene = Clock::now();
            framesAtScene_ = game.FrameCount;
            startX = player.X;
            startY = player.Y;
        }
        if (!firstDrawn) {
            step = "the game scene's first drawn frame";
            if (game.FrameCount == framesAtScene_)
                return false;
            firstDrawn = Clock::now();
        }
        step = "the steps east";
        if (stepsAsked < options_.stepsEast + 1 && player.Walk(2, false))
            ++stepsAsked;
        endX = player.X;
        endY = player.Y;
        const bool walked = stepsAsked == options_.stepsEast + 1 && player.X == startX + options_.stepsEast;
        if (!walked)
            return false;
        step = "the ground under the player";
        if (options_.readGround && ground.empty() && !ReadGround(game))
            return false;
        step = "the end of the road";
        return !afterWalk || afterWalk(game, *world);
    }

    // A ring of pixels around the world target's centre, where the camera keeps the player.
    bool ReadGround(GameController& game) {
        Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (target == nullptr)
            return false;
        const int cx = target->Width() / 2, cy = target->Height() / 2;
        for (const auto& [dx, dy] :
             {std::pair{-44, 0}, std::pair{44, 0}, std::pair{0, 40}, std::pair{-30, 30}, std::pair{30, 30}}) {
            std::uint32_t pixel = 0;
            target->GetData(Platform::Rectangle{cx + dx, cy + dy, 1, 1}, std::span(&pixel, 1));
            ground.push_back(pixel);
        }
        return true;
    }

    Options options_;
    std::int32_t framesAtScene_ = 0;
    TestSupport::Deadline deadline_;
};

} // namespace AppTest
