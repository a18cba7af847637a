// RegistryShopWindows: the product vendor window in the running program: the vendor-window factory
// opens it, and its tab switch opens and closes vendor windows through the window registry.
#pragma once

class GameContext;
class WindowFactories;
struct VesmarFeatures;
struct WiringKit;

class RegistryShopWindows {
public:
    // The features outlive the factories and the handler table that reach them.
    static void Install(const WiringKit& kit);
};
