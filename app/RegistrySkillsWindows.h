// RegistrySkillsWindows: the product skills window in the running client: the skill list's window
// record becomes the real window, gumps.xml's kind 10 brings it back, and its drags reach the
// hotbars and the game scene.
#pragma once

#include <functional>
#include <memory>

#include "ui/Control.h"

class GameContext;
class IWindowRegistry;
class UIManager;
class WindowFactories;
struct VesmarFeatures;
struct WiringKit;

class RegistrySkillsWindows {
public:
    static void Install(const WiringKit& kit);
    // A restored skills window joins the registry, so the skill list refreshes it instead of opening
    // another. False for any other window.
    static bool Adopt(const std::shared_ptr<Game::UI::Controls::Control>& window, IWindowRegistry& registry);
};
