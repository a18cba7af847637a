// RegistryStatusWindows: the production wiring of the status window, the amount window, the text entry
// dialog and the tip window: their registry entries, the actions' openers, the player's health bar
// finding the status window, and gumps.xml's status window (kind 12).
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowFactories;
class WindowRegistry;
struct WiringKit;

class RegistryStatusWindows {
public:
    // The status window of a registry record (kind Status, serial 0) at the record's place, whose
    // refreshes reach its lock pictures; the amount window; the dialog and the tip of the window packets.
    static void AddFactories(WindowFactories& factories, GameContext& context);

    // The actions' status and amount windows, gumps.xml's kind 12 and the health bars' status calls;
    // after the health bars are installed.
    static void Install(const WiringKit& kit);
};
