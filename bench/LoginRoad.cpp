// Headless start-up to the first drawn frame of the game scene, over the local test shard on
// loopback and the sample folder: the whole road through Bootstrap::Boot, with the time at which
// each login step first showed.
#include "app/AppTestSupport.h"
#include "app/Bootstrap.h"
#include "app/Client.h"
#include "app/LoginRoad.h"
#include "app/VesmarSetupSeam.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "login/LoginStep.h"
#include "support/BenchFolder.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using TestSupport::TestLoginShard;

// The order matters: the search in the benchmark compares steps with >=, so it relies on the
// enum's values rising along the road.
constexpr LoginStep RoadSteps[] = {LoginStep::Connecting,         LoginStep::VerifyingAccount,
                                   LoginStep::ServerSelection,    LoginStep::LoggingIntoShard,
                                   LoginStep::CharacterSelection, LoginStep::EnteringWorld};

// The leading digit keeps the names in road order, because the sums sit in a map sorted by name;
// 7_game_scene_ms then comes last.
const char* StepName(LoginStep step) {
    switch (step) {
    case LoginStep::Connecting: return "1_connecting_ms";
    case LoginStep::VerifyingAccount: return "2_account_ms";
    case LoginStep::ServerSelection: return "3_shard_list_ms";
    case LoginStep::LoggingIntoShard: return "4_relay_ms";
    case LoginStep::CharacterSelection: return "5_characters_ms";
    case LoginStep::EnteringWorld: return "6_entering_ms";
    default: return "other_ms";
    }
}

// The two drivers are set without overwriting, so values already in the environment win. The
// library may call this function several times while it settles the number of rounds, hence the
// static sample folder, which is written once; the program folder is made anew for each call.
void BM_LoginRoad(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    static const TestSupport::BenchFolder game("login-road-game", [](const std::filesystem::path& root) {
        TestSupport::SampleGameFolder::Write(root);
    });
    const TestSupport::BenchFolder program("login-road-program", [](const std::filesystem::path& root) {
        std::filesystem::create_directories(root);
    });
    TestLoginShard::Options options;
    // The name and password here must equal those handed to Boot below, or the login cannot reach
    // the character list.
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    TestLoginShard shard(options);
    AppTest::UnmanagedSetup setup;

    std::map<std::string, double> stepSums;
    for (auto _ : state) {
        CRVEnviroment::SetProgramFolderForTests(program.Path());
        // New settings each round keep what one boot stored in them from reaching the next.
        Settings::Current = std::make_shared<Settings>();
        AppTest::QuietBootServices(setup);

        AppTest::LoginRoad road({.stepsEast = 0, .readGround = false, .frame = {}});
        road.Install();
        Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments(game.Path().string(), shard.LoginPort(), "tester",
                                                               "s3cret",
                                                               TestSupport::SampleGameFolder::ClientVersionText));
        // The hooks are global, so they are emptied before this round's road goes out of scope.
        Client::Hooks() = {};
        // Without a drawn frame there is no time to report. Leaving by break rather than return
        // still runs the clean-up after the loop.
        if (!road.firstDrawn) {
            state.SkipWithError("the game scene was never drawn");
            break;
        }
        // SetIterationTime takes seconds, so 250 ms is passed as 0.25.
        state.SetIterationTime(road.MillisecondsTo(*road.firstDrawn) / 1000.0);
        // Steps that passed within one frame share the time of the next step seen.
        for (const LoginStep step : RoadSteps) {
            // The game scene's time is the fallback when no later step was seen. With Connecting
            // seen at 5 ms and ServerSelection next at 21 ms, VerifyingAccount also gets 21. The
            // upper bound keeps values past EnteringWorld from counting as a later step.
            double at = road.MillisecondsTo(*road.gameScene);
            for (const auto& [seen, when] : road.loginSteps)
                if (seen >= step && seen <= LoginStep::EnteringWorld) {
                    at = road.MillisecondsTo(when);
                    break;
                }
            // These are times to reach a step, not its length; subtract the previous counter to
            // get the length.
            stepSums[StepName(step)] += at;
        }
        stepSums["7_game_scene_ms"] += road.MillisecondsTo(*road.gameScene);
    }
    Bootstrap::BootServices() = {};
    for (const auto& [name, sum] : stepSums)
        state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoginRoad)->Name("LoginRoad/sample")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
