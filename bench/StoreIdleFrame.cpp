// The open store window's idle frame on its Pix step (goal: no allocation, no rebuild): the window
// only compares its version, busy and expiry, and the countdown's second.
#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "features/store/VesmarStore.h"
#include "features/store/VesmarStoreGump.h"
#include "support/StoreBodies.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using Bodies = TestSupport::StoreBodies;

// Opens the store window on prepared packets and checks that further updates neither allocate nor
// rebuild it. The constructor fills the store before showing the window, then runs two frames so
// that the first builds are over. StoreIdleFrame then updates only the window and fails the run if
// the allocation counter or Builds has moved.
struct OpenStore {
    OpenStore() {
        world.EnterWorld();
        VesmarStorePacket::OnPacket(*store, Bodies::StateBody(Bodies::SampleState()), {});
        VesmarStorePacket::OnPacket(*store, Bodies::PixBody(7, 2500, 0, {}, u"code"), {});
        VesmarStoreGump::Services services;
        services.Store = store;
        services.Manager = ui;
        window = VesmarStoreGump::ShowOffline(world.Get(), services, 0);
        // The first frames build and send the first poll.
        ui->Update();
        ui->Update();
    }
    // The window's handle goes first, then the manager is emptied and updated once while the world
    // and fonts still exist.
    ~OpenStore() {
        window.reset();
        ui->Clear();
        ui->Update();
    }

    TestSupport::TestFonts fonts{"bench-store"};
    TestSupport::TestWorld world;
    // The store's clock reads this value, and nothing advances it, so no expiry or countdown
    // second can pass during the measurement.
    std::int64_t now = 100000;
    std::shared_ptr<VesmarStore> store = std::make_shared<VesmarStore>([this] { return now; });
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::shared_ptr<VesmarStoreGump> window;
};

void StoreIdleFrame(benchmark::State& state) {
    OpenStore screen;
    const std::int32_t builds = screen.window->Builds;
    long allocations = 0;
    for (auto _ : state) {
        // Read right around Update, so allocations by the benchmark's own loop are not counted.
        const long before = CountingNew::allocations.load();
        screen.window->Update();
        allocations += CountingNew::allocations.load() - before;
    }
    if (allocations != 0 || screen.window->Builds != builds)
        state.SkipWithError("an idle frame of the store allocated or rebuilt");
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(StoreIdleFrame);

} // namespace
