// The info bar at its fullest: one refresh of a bar with every variable shown (each entry's value
// text and hue, the layout of the row and its draw lists), 125 ms of frame clock apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/enums/InfoBarVars.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/PlayerMobile.h"
#include "game/managers/InfoBarManager.h"
#include "gumps/InfoBarGump.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::InfoBarGump;

struct Bar {
    Bar() {
        Settings::Current = std::make_shared<Settings>();
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->InfoBarHighlightType = 1;
        IUIManager::set_Current(ui);
        PlayerMobile& player = world.EnterWorld();
        player.Name = u"Ardan";
        player.Hits = 20, player.HitsMax = 100;
        player.Mana = 60, player.ManaMax = 100;
        player.Weight = 150, player.WeightMax = 200;
        player.Gold = 123456;
        world->InfoBarManager->Items.clear();
        for (std::size_t i = 0; i < InfoBarVarsNames.size(); ++i)
            world->InfoBarManager->Items.emplace_back(std::u16string(InfoBarVarsNames[i]) + u":",
                                                      InfoBarVars(i), 0x35);
        bar = InfoBarGump::Create(world.Get());
        ui->Add(bar);
        ui->Update();
    }
    ~Bar() {
        bar.reset();
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        ProfileManager::Current.reset();
    }

    TestSupport::TestFonts fonts{"bench-info-bar"};
    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::shared_ptr<InfoBarGump> bar;
};

void InfoBarRefreshWithEveryVariable(benchmark::State& state) {
    Bar screen;
    for (auto _ : state) {
        // Every frame of the loop is a refresh: the values change and the clock moves on.
        screen.world.Services().now += InfoBarGump::LayoutInterval;
        ++screen.world->Player->Gold;
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->QueueWindows());
    }
    state.counters["entries"] = double(screen.bar->get_Items().size());
}
BENCHMARK(InfoBarRefreshWithEveryVariable)->Unit(benchmark::kMicrosecond);

} // namespace
