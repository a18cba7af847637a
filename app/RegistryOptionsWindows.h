// RegistryOptionsWindows: the settings window and the ignore list window in the running program:
// the actions open the settings window (found through the window registry from then on) and turn
// its page, and its Apply reaches the controller, the game scene, the audio manager, the chat line,
// the connection and the profile files.
#pragma once

#include <memory>

#include "gumps/OptionsGump.h"
#include "ui/GameWindowsLookup.h"

class AudioManager;
class GameContext;
class UIManager;
class VesmarToolWindows;
class WindowRegistry;
class World;
struct WiringKit;

class RegistryOptionsWindows {
public:
    static void Install(const WiringKit& kit);

    // What the settings window reaches in the running program.
    static Game::UI::Gumps::OptionsGump::Services Services(GameContext& context, World& world,
                                                          std::weak_ptr<UIManager> windows,
                                                          std::weak_ptr<AudioManager> audio,
                                                          std::weak_ptr<VesmarToolWindows> tools);
    // What the Counters, Containers, Experimental and Info bar pages reach.
    static void AddPageServices(Game::UI::Gumps::OptionsGump::Services& services, GameContext& context,
                                World& world, std::weak_ptr<UIManager> windows);
    // Closes an open ignore list window and opens a new one in front.
    static void OpenIgnoreList(GameContext& context, World& world, UIManager& windows);
};
