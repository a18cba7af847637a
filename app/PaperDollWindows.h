// PaperDollWindows: the paperdolls of the running client: built from the records the paperdoll packet
// opens, following what later packets change, rebuilt and folded for the game actions, and the own
// paperdoll restored from the open-windows file (kind 9) into the window registry.
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class WindowFactories;
class WindowRegistry;
struct WiringKit;

class PaperDollWindows {
public:
    static void AddFactory(WindowFactories& factories, GameContext& context);
    static void Install(const WiringKit& kit);
};
