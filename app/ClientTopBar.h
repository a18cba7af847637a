// ClientTopBar: the top bar of the running client: created when the game scene loads (unless the
// profile turns it off) and when the options turn it back on, over the product's windows, the
// house and store state and the badges.
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class ClientTopBar {
public:
    // The bar over the run's window manager; nothing outside a game scene or when one is open.
    static void Open(GameContext& context, const std::shared_ptr<UIManager>& windows,
                     const std::shared_ptr<VesmarFeatures>& features);
    static void Close(const std::shared_ptr<UIManager>& windows);
    // The options' switch.
    static void Install(const WiringKit& kit);
};
