// One game frame of the window manager, its update and its draw-list build, with the world viewport,
// its chat line and 30 open resizable and text-holding windows; and the heap allocations of a frame
// in which nothing changed (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/ItemHold.h"
#include "game/NullTextureCaches.h"
#include "gumps/ResizableGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/TextContainerGump.h"
#include "gumps/WorldViewportGump.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

#include "CountingNew.h"

using CountingNew::allocations;

namespace {

// Every gump art present, 16 x 16; the texture pointer only marks it: the frame builds the draw
// lists, it does not draw them.
class AllArt final : public NullTextureCaches {
public:
    Sprite GetGump(std::uint32_t) override {
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 16, 16}};
    }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return true; }

private:
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

struct Screen {
    Screen() {
        Settings::Current = std::make_shared<Settings>();
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->ChatFont = 0;
        InterfaceArt::Set(&art);
        IUIManager::set_Current(ui);
        world.EnterWorld();
        scene = std::make_unique<GameScene>(world.Get(), host, hold);
        scene->Camera.Bounds = {5, 5, 1014, 758};
        ui->Add(WorldViewportGump::Create(world.Get(), *scene, history), false);
        for (int i = 0; i < 30; ++i) {
            std::shared_ptr<Game::UI::Gumps::Gump> window;
            if (i % 2 == 0)
                window = ResizableGump::Create(world.Get(), 200, 150, 100, 80, 0, 0, 0);
            else
                window = std::make_shared<TextContainerGump>(world.Get(), 0x40000000u + i, 0);
            window->X = 20 * i;
            window->Y = 10 * i;
            ui->Add(window);
        }
        chat = std::dynamic_pointer_cast<SystemChatControl>(ui->ChatLine.Get());
        for (int i = 0; i < 10; ++i)
            chat->AddLine(u"a line the shard sent a moment ago", 0, 0, true);
    }
    ~Screen() {
        ui->Clear();
        ui->Update();
        scene.reset();
        IUIManager::set_Current({});
        InterfaceArt::Set(nullptr);
        ProfileManager::Current.reset();
    }
    void Frame() {
        ui->Update();
        benchmark::DoNotOptimize(ui->QueueWindows());
    }

    TestSupport::TestFonts fonts{"bench-windows-frame"};
    AllArt art;
    TestSupport::TestWorld world;
    NullGameSceneHost host;
    ItemHold hold;
    MessageHistory history;
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::unique_ptr<GameScene> scene;
    std::shared_ptr<SystemChatControl> chat;
};

void WindowsFrameWithViewportChatLineAnd30Windows(benchmark::State& state) {
    Screen screen;
    // Warm-up: the lists and the pools reach their sizes.
    for (int i = 0; i < 3; ++i)
        screen.Frame();
    const long before = allocations.load();
    for (auto _ : state)
        screen.Frame();
    const long during = allocations.load() - before;
    state.counters["allocs/frame"] =
        static_cast<double>(during) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    if (during != 0) {
        fprintf(stderr, "allocs/frame %f\n", double(during) / double(state.iterations()));
        state.SkipWithError("an unchanged frame allocated");
    }
}
BENCHMARK(WindowsFrameWithViewportChatLineAnd30Windows)->Unit(benchmark::kMicrosecond);

} // namespace
