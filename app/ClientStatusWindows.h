// ClientStatusWindows: the production wiring of the buff window, the info bar, the debug overlay
// and the network statistics window: the buff window's registry entry and opening hook, the tool
// windows of the options window, and the kinds the open-windows file restores (1, 5, 19, 20).
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowFactories;
class WindowRegistry;
struct VesmarFeatures;
struct WiringKit;

class ClientStatusWindows {
public:
    // The buff window of a registry record (kind Buff, serial 0) at the record's place; the buff
    // packet's stale mark reaches it through the record.
    static void AddFactories(WindowFactories& factories, GameContext& context);

    // Opening the buff window (or raising the open one), keeping it open when every window closes,
    // the tool windows of the run (set into the features) and the restored kinds.
    static void Install(const WiringKit& kit);
};
