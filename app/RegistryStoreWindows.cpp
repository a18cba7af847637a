// RegistryStoreWindows: wiring the store window.
#include "app/RegistryStoreWindows.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "features/VesmarFeatures.h"
#include "features/store/VesmarStoreGump.h"

VesmarStoreGump::Services RegistryStoreWindows::Services(GameContext& context, VesmarFeatures& features,
                                                         std::weak_ptr<UIManager> windows) {
    VesmarStoreGump::Services services;
    services.Store = features.Store;
    services.Manager = std::move(windows);
    services.Device = [&context]() -> Platform::GraphicsDevice* {
        GameController* game = context.Game();
        return game ? &game->Device() : nullptr;
    };
    return services;
}

void RegistryStoreWindows::Install(GameContext& context, VesmarFeatures& features,
                                   std::weak_ptr<UIManager> windows) {
    features.ToggleStore = [services = Services(context, features, std::move(windows))](World& world) {
        VesmarStoreGump::Toggle(world, services);
    };
}
