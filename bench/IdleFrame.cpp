// One idle frame of the game loop (update and draw of an empty scene), uncapped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "config/CRVEnviroment.h"
#include "app/GameController.h"
#include "config/Settings.h"
#include "login/NullScenes.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "snapshot/NullSnapshot.h"
#include "support/BenchFolder.h"
#include "support/SampleGameFolder.h"

namespace {

// The harness's benchmark state: the limiter lets every frame through.
class Uncapped final : public NullSnapshot {
public:
    bool get_BenchmarkRunning() override { return true; }
};

class EmptyLogin final : public NullScenes {
public:
    std::unique_ptr<Scene> CreateLoginScene() override { return std::make_unique<Scene>(); }
};

void IdleFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Start-up needs a valid game folder: the sample one, beside the program folder.
    static const TestSupport::BenchFolder folder("idle", [](const std::filesystem::path& root) {
        TestSupport::SampleGameFolder::Write(root / "game");
    });
    CRVEnviroment::SetProgramFolderForTests(folder.Path());
    Settings::Current->EldmoorOnlineDirectory = (folder.Path() / "game").string();
    Settings::Current->Plugins.reset();

    GameServices services;
    services.snapshot = std::make_shared<Uncapped>();
    services.scenes = std::make_shared<EmptyLogin>();
    GameController game(std::move(services));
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
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
