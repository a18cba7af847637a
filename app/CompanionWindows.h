// CompanionWindows: the production wiring of the pet bar, the party windows and the boss overlay:
// the pet bar of the run (its profile, window manager and clock), the actions' pet-bar and party
// hooks, the invitation the world's party opens through the window registry, and the overlay the
// boss packets open over the game view.
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowFactories;
class WindowRegistry;
struct VesmarFeatures;
struct WiringKit;

class CompanionWindows {
public:
    // The invitation of a registry record (kind PartyInvite, serial 0) to the world's pending inviter.
    static void AddFactories(WindowFactories& factories, GameContext& context);
    // The pet bar into the features, the boss overlay's opener, and the actions' hooks.
    static void Install(const WiringKit& kit);
};
