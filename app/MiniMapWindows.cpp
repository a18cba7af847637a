// MiniMapWindows: the mini map of the running client.
#include "app/MiniMapWindows.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/TrackedWindows.h"
#include "app/WiringKit.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "gumps/MiniMapGump.h"
#include "gumps/WorldMapLayers.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"

namespace {

// Builds the mini map's picture and colour sources once and shares them between the window the
// game action opens and the one the open-windows file restores. The sources are callbacks that ask
// the context for the game files and the graphics device at each call, so they can be made before
// either exists. Both ways of opening track the window in the registry, where the size hooks find
// it again. The context is captured by reference and must outlive these callbacks.
std::shared_ptr<MiniMapGump::Sources> SourcesOf(GameContext& context, std::shared_ptr<WorldMapLayers> layers) {
    auto sources = std::make_shared<MiniMapGump::Sources>();
    const auto hues = [&context]() -> const HuesLoader* {
        EOFileManager* files = context.Files();
        return files ? files->get_Hues() : nullptr;
    };
    sources->Art = [&context](std::uint16_t graphic) {
        EOFileManager* files = context.Files();
        GumpsLoader* gumps = files ? files->get_Gumps() : nullptr;
        return gumps ? gumps->GetGump(graphic) : GumpInfo{};
    };
    // A key past the end of the table gives no colour instead of an out-of-range read: with 100
    // entries, key 99 is the last one answered and key 100 gives nullopt.
    sources->Radar = [hues](std::uint32_t key) -> std::optional<std::uint16_t> {
        const HuesLoader* loaded = hues();
        if (!loaded || key >= loaded->get_RadarColors().size())
            return std::nullopt;
        return loaded->get_RadarColors()[key];
    };
    sources->HueColour = [hues](std::uint16_t hue) -> std::uint16_t {
        const HuesLoader* loaded = hues();
        return loaded ? loaded->GetColor16(0x4000, hue) : 0;
    };
    sources->Device = [&context]() -> Platform::GraphicsDevice* {
        GameController* game = context.Game();
        return game ? &game->Device() : nullptr;
    };
    sources->Layers = std::move(layers);
    return sources;
}

std::shared_ptr<MiniMapGump> Tracked(WindowRegistry& registry, World& world,
                                     const std::shared_ptr<MiniMapGump::Sources>& sources) {
    return TrackedWindows::Track(registry, WindowKind::MiniMap, MiniMapGump::Create(world, sources));
}

std::shared_ptr<MiniMapGump> Open(const std::weak_ptr<WindowRegistry>& registry) {
    return TrackedWindows::Find<MiniMapGump>(registry, WindowKind::MiniMap);
}

} // namespace

void MiniMapWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<UIManager> windows = kit.windows;
    std::shared_ptr<WorldMapLayers> layers = kit.mapLayers;
    const std::shared_ptr<MiniMapGump::Sources> sources = SourcesOf(context, std::move(layers));
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    // A new mini map opens in the top right corner of the client area, in front.
    hooks.OpenMiniMap = [&context, weakRegistry, windows, sources] {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        const std::shared_ptr<UIManager> manager = windows.lock();
        World* world = context.CurrentWorld();
        // A mini map that is already open is left as it is, neither moved nor raised.
        if (!open || !manager || !world || Open(weakRegistry))
            return;
        const std::shared_ptr<MiniMapGump> window = Tracked(*open, *world, sources);
        // Runs before the placement below, which reads the window's width.
        window->CreateMap();
        // Window coordinates start at the client area's corner, wherever the window is on the desktop.
        const Platform::Rectangle client = manager->get_ClientBounds();
        // Leaves 20 pixels to the right edge and to the top: a client 1000 wide and a map 250 wide
        // give x = 730. A client 200 wide would give -70, which is held at 0 so that the map
        // starts inside the area.
        window->set_OwnPlace({std::max(0, client.width - window->Width - 20), 20});
        manager->Add(window, true);
    };
    hooks.ToggleMiniMapSize = [weakRegistry] {
        if (const std::shared_ptr<MiniMapGump> window = Open(weakRegistry))
            window->ToggleSize();
    };
    hooks.SetMiniMapSize = [weakRegistry](bool large) {
        // With no mini map open the requested size is dropped, not kept for the next opening.
        if (const std::shared_ptr<MiniMapGump> window = Open(weakRegistry))
            window->ToggleSize(large);
    };
    GumpKinds::Kind kind;
    // Unlike the hook, this neither checks for an open mini map nor places the new one; without a
    // registry it creates nothing.
    kind.Create = [weakRegistry, sources](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        return open ? Tracked(*open, world, sources) : nullptr;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::MiniMap), std::move(kind));
}
