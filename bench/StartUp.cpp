// Start-up on a game folder: the time from EldmoorOnline::Load to the login scene, and the memory it leaves.
//
// The product has no login scene yet, so the time runs to the point where
// FinishLoading asks the services for it, which ends its data part (the
// files, the lookup textures, the network tables, the plug-ins). Resident
// memory is read there too, with everything still loaded. "full" runs on the
// full-size folder (written once under the build tree, or the one that
// VESMAR_FULL_GAME_FOLDER names); "sample" on the small sample folder.
#include "config/CRVEnviroment.h"
#include "app/ClientServices.h"
#include "app/GameController.h"
#include "config/Settings.h"
#include "login/NullScenes.h"
#include "platform/GraphicsDeviceManager.h"
#include "support/BenchFolder.h"
#include "support/FullGameFolder.h"
#include "support/SampleGameFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The real services, with a clock on either side of the load.
class TimedStart final : public NullScenes {
public:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started, finished;
    double residentBefore = 0, residentAfter = 0;

    // Asked right before FinishLoading, which begins with EldmoorOnline::Load.
    bool get_SetupManaged() override {
        residentBefore = ResidentMegabytes();
        started = Clock::now();
        return false;
    }
    std::unique_ptr<Scene> CreateLoginScene() override {
        finished = Clock::now();
        residentAfter = ResidentMegabytes();
        return nullptr;
    }
};

void StartUp(benchmark::State& state, const std::filesystem::path& gameFolder) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TestSupport::BenchFolder program("startup-program", [](const std::filesystem::path& root) {
        std::filesystem::create_directories(root);
    });
    static std::map<std::string, std::pair<double, double>> firstLoads;
    for (auto _ : state) {
        CRVEnviroment::SetProgramFolderForTests(program.Path());
        Settings::Current = std::make_shared<Settings>();
        Settings::Current->EldmoorOnlineDirectory = gameFolder.string();
        Settings::Current->Plugins.reset();
        auto timed = std::make_shared<TimedStart>();
        GameServices services = ClientServices::Create();
        services.scenes = timed;
        {
            GameController game(std::move(services));
            game.Graphics().preferredBackBufferWidth = 640;
            game.Graphics().preferredBackBufferHeight = 480;
            game.Initialize();
            if (!game.Container().IsLoaded()) {
                state.SkipWithError("the game folder did not load");
                return;
            }
            state.SetIterationTime(
                std::chrono::duration<double>(timed->finished - timed->started).count());
            // Memory as the process's first load of the folder leaves it:
            // later loads find what earlier ones freed still held by the
            // allocator (the benchmark runs this function more than once).
            const auto [memory, fresh] = firstLoads.try_emplace(gameFolder.string());
            if (fresh)
                memory->second = {timed->residentAfter, timed->residentAfter - timed->residentBefore};
        }
    }
    const auto& [resident, growth] = firstLoads[gameFolder.string()];
    state.counters["resident_MB"] = resident;
    state.counters["load_grew_MB"] = growth;
}

void BM_StartUpSample(benchmark::State& state) {
    static const TestSupport::BenchFolder folder("startup-sample", [](const std::filesystem::path& root) {
        TestSupport::SampleGameFolder::Write(root);
    });
    StartUp(state, folder.Path());
}
BENCHMARK(BM_StartUpSample)->Name("StartUp/sample")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUpFull(benchmark::State& state) {
    static const std::filesystem::path folder = TestSupport::BenchFolder::Cached(
        "full-game", "VESMAR_FULL_GAME_FOLDER",
        [](const std::filesystem::path& root) { TestSupport::FullGameFolder::Write(root); });
    StartUp(state, folder);
}
BENCHMARK(BM_StartUpFull)->Name("StartUp/full")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
