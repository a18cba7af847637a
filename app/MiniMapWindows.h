// MiniMapWindows: the production wiring of the mini map: its pictures and colours from the game
// folder, opening it and changing its size for the game actions, its place in the window registry
// (where the world's repaint requests find it) and its kind in the open-windows file (8).
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowRegistry;
class WorldMapLayers;
struct WiringKit;

class MiniMapWindows {
public:
    static void Install(const WiringKit& kit);
};
