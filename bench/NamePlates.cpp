// The windows bound to one object at their busiest: one frame with 60 figures in view, each with its
// name plate (the render list's pose pass, each figure's click test and the placing of its texts, the
// plates' update and the draw-list build of the window manager; the poses computed per frame are
// counted), and one health-bar refresh with nothing changed since the last.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/widgets/VesmarHealthBarParts.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/TextContainer.h"
#include "gumps/HealthBarGump.h"
#include "gumps/NameOverheadGump.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::HealthBarGump;
using Game::UI::Gumps::NameOverheadGump;

constexpr int Plates = 60;

struct Crowd {
    Crowd() {
        Settings::Current = std::make_shared<Settings>();
        ProfileManager::Current = std::make_shared<Profile>();
        IUIManager::set_Current(ui);
        world.EnterWorld();
        world.Services().view.Width = 1024;
        world.Services().view.Height = 768;
        for (int i = 0; i < Plates; ++i) {
            Mobile& mobile = world->GetOrCreateMobile(0x00001000u + std::uint32_t(i));
            mobile.Name = u"Wanderer " + std::u16string(1, char16_t(u'A' + i % 26));
            mobile.Notoriety = std::uint8_t(1 + i % 7);
            mobile.ScreenPosition = {100 + (i % 10) * 90, 150 + (i / 10) * 90};
            mobile.ObjectHandlesStatus = 3;
            mobile.Hits = std::uint16_t(i);
            mobile.HitsMax = 60;
            mobile.TextContainer = std::make_unique<TextContainer>(5);
            ui->Add(NameOverheadGump::Create(world.Get(), mobile.Serial, {}), true);
        }
        bar = HealthBarGump::Create(world.Get(), 0x00001000u, std::make_shared<VesmarHealthBarParts>());
        ui->Update();
    }
    ~Crowd() {
        bar.reset();
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        ProfileManager::Current.reset();
    }

    TestSupport::TestFonts fonts{"bench-name-plates"};
    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::shared_ptr<HealthBarGump> bar;
};

void FrameWith60NamePlatesInView(benchmark::State& state) {
    Crowd crowd;
    const std::uint64_t before = Mobile::PosesComputed;
    for (auto _ : state) {
        crowd.world->UpdatePoses();
        for (const auto& [serial, mobile] : crowd.world->Mobiles) {
            benchmark::DoNotOptimize(mobile->CheckMouseSelection());
            mobile->UpdateTextCoordsV();
        }
        crowd.ui->Update();
        benchmark::DoNotOptimize(crowd.ui->QueueWindows());
    }
    state.counters["poses"] =
        benchmark::Counter(double(Mobile::PosesComputed - before) /
                           double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}
BENCHMARK(FrameWith60NamePlatesInView)->Unit(benchmark::kMicrosecond);

void HealthBarRefreshWithoutChange(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.bar->Refresh();
        benchmark::DoNotOptimize(crowd.bar->get_PlateColour());
    }
}
BENCHMARK(HealthBarRefreshWithoutChange)->Unit(benchmark::kNanosecond);

} // namespace
