// ClientStatusWindows: the production wiring of the buff, info bar, debug and statistics windows.
#include "app/ClientStatusWindows.h"

#include "app/GameContext.h"
#include "app/WiringKit.h"
#include "features/VesmarFeatures.h"
#include "features/tools/VesmarToolWindows.h"
#include "game/World.h"
#include "gumps/BuffGump.h"
#include "gumps/GumpType.h"
#include "gumps/InfoBarGump.h"
#include "packets/PacketWindow.h"
#include "scenes/GameScene.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"
#include "ui/WindowRegistry.h"

using Game::UI::Gumps::BuffGump;
using Game::UI::Gumps::InfoBarGump;
using Built = std::shared_ptr<Game::UI::Controls::Control>;

namespace {

// The record rebuilds its window whenever the buff packet marks it.
void FollowRecord(PacketWindow& record, const std::shared_ptr<BuffGump>& window) {
    // The record holds the window weakly, so this callback does not keep a closed window alive.
    // Setting it replaces any earlier Refreshed callback.
    record.Refreshed = [weak = std::weak_ptr<BuffGump>(window)] {
        // A window already gone makes the refresh do nothing; a live one is only flagged as stale
        // here, not rebuilt inside the callback.
        if (const std::shared_ptr<BuffGump> open = weak.lock())
            open->ContentsStale = true;
    };
}

// Files the creator in the shared table under the type's number; the other fields of the kind keep
// their defaults.
void Register(GumpType type, std::function<Built(World&)> create) {
    GumpKinds::Kind kind;
    kind.Create = std::move(create);
    GumpKinds::Shared().Register(static_cast<std::int32_t>(type), std::move(kind));
}

} // namespace

// The factory captures the context by reference, so the context must outlive the table. The world
// is looked up at each call and not at wiring time, since the current one can change.
void ClientStatusWindows::AddFactories(WindowFactories& factories, GameContext& context) {
    factories.Set(WindowKind::Buff, [&context](IWindowRegistry::Window& record) -> Built {
        // The position is read from PacketWindow, so a record of another type yields no window,
        // and neither does a call with no current world.
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!packet || !world)
            return nullptr;
        auto window = std::make_shared<BuffGump>(*world, packet->X, packet->Y);
        FollowRecord(*packet, window);
        return window;
    });
}

// Fills the hooks, then creates the tool windows, then registers the creators. The callbacks hold
// the registry, the window manager and the tool windows weakly, so they extend none of their
// lifetimes, while the context is held by reference and must outlive them.
void ClientStatusWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<UIManager> windows = kit.windows;
    VesmarFeatures& features = *kit.features;
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    hooks.OpenBuffs = [weakRegistry, windows](std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        if (!open)
            return;
        // Kind Buff with 0 is the one key used for the buff window here, also by the restored one
        // below. A second open therefore finds the first record, raises its window and ignores x
        // and y.
        if (const auto record = open->Find(WindowKind::Buff, 0)) {
            if (const std::shared_ptr<UIManager> manager = windows.lock())
                manager->MakeTopMostGump(open->WindowOf(*record).get());
            return;
        }
        // X and Y are set before the record is moved into the registry, because the Buff factory
        // takes the window's position from them.
        auto record = std::make_shared<PacketWindow>(WindowKind::Buff, 0);
        record->X = x;
        record->Y = y;
        open->Add(std::move(record));
    };
    // The buff window stays when every window closes.
    hooks.KeptOnCloseAll = [before =
                                std::move(hooks.KeptOnCloseAll)](const Game::UI::Controls::Control& window) {
        // The earlier hook was moved into before and is still asked about other windows, so what
        // it kept stays kept. With no earlier hook, only buff windows answer true.
        return dynamic_cast<const BuffGump*>(&window) != nullptr || (before && before(window));
    };

    // Both lookups run at each use, so the tool windows follow a scene change and get null once
    // the manager is gone.
    features.ToolWindows =
        std::make_shared<VesmarToolWindows>([windows] { return windows.lock().get(); },
                                            [&context]() -> Scene* { return context.CurrentGameScene(); });

    // Unlike the factory above, this creator has no record to start from, so it builds the window
    // without a position and makes the record itself. If the registry is gone, the window is still
    // returned, only untracked.
    Register(GumpType::Buff, [weakRegistry](World& world) -> Built {
        auto window = std::make_shared<BuffGump>(world);
        // Restored windows are found by the buff packet like opened ones.
        if (const std::shared_ptr<WindowRegistry> open = weakRegistry.lock()) {
            auto record = std::make_shared<PacketWindow>(WindowKind::Buff, 0);
            FollowRecord(*record, window);
            // Track pairs the record with the window that already exists, where OpenBuffs hands
            // Add a record alone. FollowRecord has to run first, as the record is moved away here.
            open->Track(std::move(record), window);
        }
        return window;
    });
    Register(GumpType::InfoBar, [](World& world) -> Built { return InfoBarGump::Create(world); });
    // Taken after ToolWindows is assigned above; a weak pointer copied earlier would not refer to
    // the new object, and the two creators below could not reach it.
    const std::weak_ptr<VesmarToolWindows> tools = features.ToolWindows;
    Register(GumpType::Debug, [tools](World& world) -> Built {
        const std::shared_ptr<VesmarToolWindows> open = tools.lock();
        return open ? open->NewDebug(world, VesmarToolWindows::DefaultPlace, VesmarToolWindows::DefaultPlace)
                    : nullptr;
    });
    // Like the debug creator, it returns null once the tool windows are gone, so a caller must
    // accept that no window comes back.
    Register(GumpType::NetworkStats, [tools](World& world) -> Built {
        const std::shared_ptr<VesmarToolWindows> open = tools.lock();
        return open ? open->NewNetStats(world, VesmarToolWindows::DefaultPlace,
                                        VesmarToolWindows::DefaultPlace)
                    : nullptr;
    });
}
