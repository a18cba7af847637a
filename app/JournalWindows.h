// JournalWindows: the production wiring of the journal window: opening it for the game actions,
// its place in the window registry (where the actions fold, raise and close it) and its kind in the
// open-windows file (6).
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowRegistry;

class JournalWindows {
public:
    static void Install(GameContext& context, GameWindowsLookup::Hooks& hooks,
                        const std::shared_ptr<WindowRegistry>& registry, const std::weak_ptr<UIManager>& windows);
};
