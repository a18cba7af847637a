// RegistryStoreWindows: the store window in the running client: the top bar's store button opens
// and closes it over the run's window manager, its QR code on the game's graphics device.
#pragma once

#include <memory>

#include "features/store/VesmarStoreGump.h"

class GameContext;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class RegistryStoreWindows {
public:
    // What the store window reaches in the running client.
    static VesmarStoreGump::Services Services(GameContext& context, VesmarFeatures& features,
                                              std::weak_ptr<UIManager> windows);
    static void Install(const WiringKit& kit);
};
