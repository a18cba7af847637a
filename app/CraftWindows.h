// CraftWindows: crafting in the running client: the craft packet's book opens the crafting window
// over the run's window manager, its questions open the maker's mark window, the favourites live in
// the current profile and the texts resolve through the game's localized messages and item names.
#pragma once

#include <memory>

class ClientProductPacketServices;
class GameContext;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class CraftWindows {
public:
    static void Install(const WiringKit& kit);
};
