// TextWindows: the production wiring of the windows of the player's texts: the journal (opened for
// the game actions, in the window registry where the actions fold, raise and close it, and kind 6 of
// the open-windows file), the macro buttons of the open-windows file (kind 7) and the book the book
// packets open, which follows their pages and headers.
#pragma once

#include <functional>
#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class WindowFactories;
class UIManager;
class WindowRegistry;
struct WiringKit;

class TextWindows {
public:
    using SoundPlayer = std::function<void(std::int32_t sound)>;

    static void AddFactories(WindowFactories& factories, GameContext& context, SoundPlayer sounds);
    static void Install(const WiringKit& kit);
};
