// The container windows at their fullest: one frame of the window manager (update and draw-list
// build) with a backpack window of 125 items, and a rebuild of a corpse's loot grid over 125 items.
#include <benchmark/benchmark.h>

#include <memory>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/NullTextureCaches.h"
#include "game/PlayerMobile.h"
#include "gumps/ContainerGump.h"
#include "gumps/GridLootGump.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::GridLootGump;

constexpr std::uint32_t Backpack = 0x40000001;
constexpr std::uint32_t Corpse = 0x40000002;
// Items placed in each of the two holders, so 250 are created in all.
constexpr int Items = 125;

// Every art present, 20 x 20; the texture pointer only marks it: the frame builds the draw lists,
// it does not draw them.
class AllArt final : public NullTextureCaches {
public:
    Sprite GetGump(std::uint32_t) override { return Present(); }
    Sprite GetArt(std::uint32_t) override { return Present(); }
    // Every point counts as a hit, which fits art that has no pixels to test.
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return true; }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return true; }

private:
    // The address only has to be non-null; it points at one byte and not at a texture, so nothing
    // may read through it.
    Sprite Present() { return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 20, 20}}; }
    // Aligned for any ordinary type, so that the cast pointer is suitably aligned for a Texture2D.
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

// Installs the process-wide settings, profile, art and window manager before creating any window,
// then fills the backpack and the corpse and runs one update, so the first build of the windows
// falls outside the timing.
struct Screen {
    Screen() {
        Settings::Current = std::make_shared<Settings>();
        ProfileManager::Current = std::make_shared<Profile>();
        InterfaceArt::Set(&art);
        IUIManager::set_Current(ui);
        PlayerMobile& player = world.EnterWorld();
        Item& backpack = world->GetOrCreateItem(Backpack);
        backpack.Graphic = 0x0E75;
        world->PutIntoContainer(backpack, player);
        backpack.Layer = 21;
        Item& corpse = world->GetOrCreateItem(Corpse);
        corpse.Graphic = ContainerGump::CorpseItemGraphic;
        // Puts the corpse on the player's own tile, so there is no distance between them when its
        // loot window opens.
        corpse.X = player.X;
        corpse.Y = player.Y;
        for (int i = 0; i < Items; ++i) {
            for (const std::uint32_t holder : {Backpack, Corpse}) {
                // The comparison adds 0 or 1, so backpack items get even serials and corpse items
                // odd ones, and none collide: i = 124 gives 0x410000F8 and 0x410000F9.
                Item& item = world->GetOrCreateItem(0x41000000u + std::uint32_t(i) * 2 + (holder == Corpse));
                item.Graphic = std::uint16_t(0x0F00 + i);
                item.Amount = 1;
                // The steps of 7 and 11 spread the items while the remainders keep X within 44 to
                // 183 and Y within 65 to 154. For i = 10 that is 44 + 70 = 114 and 65 + 20 = 85.
                item.X = std::uint16_t(44 + (i * 7) % 140);
                item.Y = std::uint16_t(65 + (i * 11) % 90);
                world->PutIntoContainer(item, *world->Get(holder));
            }
        }
        window = ContainerGump::Create(world.Get(), Backpack, 60, false);
        // Marks the contents as out of date, so that the update below fills the window.
        window->ContentsStale = true;
        ui->Add(window);
        grid = GridLootGump::Create(world.Get(), Corpse, nullptr);
        ui->Update();
    }
    // The order matters: the window pointers are released and the manager is emptied while the art
    // and profile are still installed, and only then are the globals cleared. InterfaceArt holds a
    // plain pointer to the art member, so it has to be reset before that member is destroyed.
    ~Screen() {
        window.reset();
        grid.reset();
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
        InterfaceArt::Set(nullptr);
        ProfileManager::Current.reset();
    }

    TestSupport::TestFonts fonts{"bench-container-windows"};
    AllArt art;
    TestSupport::TestWorld world;
    // The hooks are built by a lambda called on the spot, so the manager already exists when the
    // constructor body runs and makes it current.
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host hooks;
        hooks.ClientBounds = [] { return Platform::Rectangle{0, 0, 1024, 768}; };
        return hooks;
    }());
    std::shared_ptr<ContainerGump> window;
    std::shared_ptr<GridLootGump> grid;
};

// The items do not change between iterations, so this is the cost of a frame in which nothing
// happens; the queue is built but not drawn.
void ContainerWindowFrameWith125Items(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->QueueWindows());
    }
}
BENCHMARK(ContainerWindowFrameWith125Items)->Unit(benchmark::kMicrosecond);

// Calls the grid directly and not through the manager, so the backpack window adds nothing to the
// time.
void GridLootRebuildOver125Items(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.grid->UpdateContents();
        // The cells of the last build leave with the next update.
        screen.grid->Update();
        // The cell count is read after Update has removed the old cells, so it reflects the new
        // build.
        benchmark::DoNotOptimize(screen.grid->get_Cells().size());
    }
}
BENCHMARK(GridLootRebuildOver125Items)->Unit(benchmark::kMicrosecond);

} // namespace
