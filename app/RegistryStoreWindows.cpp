// RegistryStoreWindows: wiring the store window.
#include "app/RegistryStoreWindows.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "features/VesmarFeatures.h"
#include "features/store/VesmarStoreGump.h"

// Builds the set of services the store window needs and hangs the window's toggle on the features'
// ToggleStore hook. Install makes that set once, and the hook passes the same set on each call.
VesmarStoreGump::Services RegistryStoreWindows::Services(GameContext& context, VesmarFeatures& features,
                                                         std::weak_ptr<UIManager> windows) {
    VesmarStoreGump::Services services;
    services.Store = features.Store;
    services.Manager = std::move(windows);
    // The game is looked up on each call, so the window gets null while there is no game, not a
    // device pointer kept from earlier.
    services.Device = [&context]() -> Platform::GraphicsDevice* {
        GameController* game = context.Game();
        return game ? &game->Device() : nullptr;
    };
    return services;
}

void RegistryStoreWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    VesmarFeatures& features = *kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    features.ToggleStore = [services = Services(context, features, std::move(windows))](World& world) {
        VesmarStoreGump::Toggle(world, services);
    };
}
