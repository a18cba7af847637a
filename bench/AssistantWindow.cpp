// The assistant window's My scripts tab at its heaviest: a rebuild of every control with a store of
// 300 scripts listed (each read once for its macro tag) and the editor holding a script of the
// store's largest size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "config/Profile.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

// The declaration order carries the lifetimes: the window gets the assistant as a raw pointer, so
// assistant stands before windows and gump and is destroyed after them. The profile callback
// captures this, so a Store has to stay where it was built.
struct Store {
    Store() : folder(TestSupport::ScratchDir("bench-assistant-window")) {
        world.EnterWorld();
        const std::filesystem::path scripts = folder / "scripts";
        std::filesystem::create_directories(scripts);
        for (int i = 0; i < 300; ++i)
            std::ofstream(scripts / ("script " + std::to_string(i) + ".txt"), std::ios::binary)
                << "say \"script " << i << "\"\npause 1000\n";
        std::string largest;
        // Each line adds 11 bytes, and the loop stops once fewer than 12 are left, so the text
        // ends between MaxText - 11 and MaxText - 1 bytes. With a limit of 100 it would stop at
        // 99.
        while (largest.size() + 12 <= AssistantStore::MaxText)
            largest += "pause 1000\n";
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the assistant is created.
        std::ofstream(scripts / "largest.txt", std::ios::binary) << largest;
        profile->VesmarAssistantTab = 1;
        profile->VesmarAssistantScript = "largest";

        VesmarAssistant::Services services;
        services.frameClock = [] { return 1000u; };
        services.profile = [this] { return profile; };
        services.portuguese = [] { return false; };
        // Captured by value, because scripts is a local of the constructor and the callback
        // outlives it.
        services.scriptsFolder = [scripts] { return scripts; };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        windows = std::make_shared<UIManager>(std::move(host));
        VesmarAssistantGump::Services window;
        window.Assistant = assistant.get();
        window.Manager = windows;
        window.Now = [] { return std::int64_t(1000); };
        gump = VesmarAssistantGump::Open(world.Get(), window);
    }
    // Closes the windows while the assistant, profile and world they use are still alive, since
    // members are destroyed only after this body.
    ~Store() {
        windows->Clear();
        windows->Update();
    }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::unique_ptr<VesmarAssistant> assistant;
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<VesmarAssistantGump> gump;
};

void AssistantScriptsTabBuild(benchmark::State& state) {
    Store store;
    // Guards the measurement: an editor with a short or empty text would make Build look cheaper
    // than the case being timed.
    if (!store.gump || store.gump->get_ScriptText().size() < AssistantStore::MaxText - 12) {
        state.SkipWithError("the largest script is not in the editor");
        return;
    }
    for (auto _ : state) {
        store.gump->Build();
        // The disposed controls leave the window as a frame's update would take them.
        store.windows->Update();
    }
    // Counts the 300 short scripts and the largest one, so 301 when the store lists every file.
    state.counters["scripts"] = double(store.assistant->get_Store().Names().size());
}
BENCHMARK(AssistantScriptsTabBuild)->Unit(benchmark::kMillisecond);

} // namespace
