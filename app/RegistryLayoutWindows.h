// RegistryLayoutWindows: the windows of gumps.xml in the running program: the container (kind 2)
// and counter bar (kind 3) kinds of the open-windows file, the layout read at world entry and
// written when the world is left, the counter bar's registry kind (so the actions and macros find
// it) and its slot hook.
#pragma once

#include <memory>

#include "ui/GameWindowsLookup.h"

class GameContext;
class GumpKinds;
class IWindowRegistry;
class UIManager;
class WindowFactories;
class World;
struct WiringKit;

class RegistryLayoutWindows {
public:
    // Kinds 2 and 3: a bare container that asks the server to open it again, and a counter bar.
    static void RegisterKinds(GumpKinds& kinds);
    // The counter bar's record opens the bar it carries, or a new one built as the settings
    // window builds it.
    static void SetFactories(WindowFactories& factories, GameContext& context);
    // The actions' slot use reaches the open counter bar.
    static void SetHooks(const WiringKit& kit);

    // The saved windows of the character, each added in front; a counter bar joins the registry.
    static void Restore(World& world, UIManager& manager, IWindowRegistry& registry);
    // gumps.xml of the character folder, while the windows are still open.
    static void Save(World& world, UIManager& manager);
};
