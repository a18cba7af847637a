// RegistryStoreWindows: the store window in the running client: the top bar's store button opens
// and closes it over the run's window manager, its QR code on the game's graphics device.
#pragma once

#include <memory>

class GameContext;
class UIManager;
struct VesmarFeatures;

class RegistryStoreWindows {
public:
    static void Install(GameContext& context, VesmarFeatures& features, std::weak_ptr<UIManager> windows);
};
