// CraftWindows: crafting in the running client: the craft packet's book opens the crafting window
// over the run's window manager, its questions open the maker's mark window, the favourites live in
// the current profile and the texts resolve through the game's localized messages and item names.
#pragma once

#include <memory>

class ClientProductPacketServices;
class GameContext;
class UIManager;
struct VesmarFeatures;

class CraftWindows {
public:
    static void Install(GameContext& context, ClientProductPacketServices& product,
                        const std::shared_ptr<VesmarFeatures>& features, std::weak_ptr<UIManager> windows);
};
