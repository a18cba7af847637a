// One idle frame of the game loop (update and draw of an empty scene), uncapped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/config/CRVEnviroment.h"
#include "app/GameController.h"
#include "app/config/Settings.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"

namespace {

// The harness's benchmark state: the limiter lets every frame through.
class Uncapped : public GameServices {
public:
    bool SnapshotBenchmarkRunning() override { return true; }
    std::unique_ptr<Scene> CreateLoginScene() override { return std::make_unique<Scene>(); }
};

void IdleFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vesmar-bench-idle";
    std::filesystem::create_directories(folder / "game");
    CRVEnviroment::SetProgramFolderForTests(folder);
    Settings::Current->EldmoorOnlineDirectory = (folder / "game").string();
    Settings::Current->Plugins.reset();

    GameController game(std::make_shared<Uncapped>());
    game.Graphics().preferredBackBufferWidth = 1024;
    game.Graphics().preferredBackBufferHeight = 768;
    game.Initialize();
    Platform::GameTime time;
    time.elapsedTicks = 10'000;
    for (auto _ : state) {
        time.totalTicks += time.elapsedTicks;
        game.Update(time);
        game.Draw(time);
        game.Device().Present();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
