// RegistryDialogWindows: the production wiring of the small server and client dialogs: the context
// menu, the profile and the quest arrow that their packets' records open, and the yes/no question the
// actions and the game scene ask.
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class UIManager;
class WindowFactories;
struct WiringKit;

class RegistryDialogWindows {
public:
    static void AddFactories(WindowFactories& factories, GameContext& context);
    // The actions' question; the game scene host asks through OpenQuestion too.
    static void SetHooks(const WiringKit& kit);
    static void OpenQuestion(GameContext& context, UIManager& windows, const std::u16string& text,
                             std::function<void(bool)> answer);
};
