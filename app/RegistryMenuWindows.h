// RegistryMenuWindows: the real windows of the server's menus, bulletin boards and their messages,
// the dye picker and the house designer, joined to the window registry's factory table by kind.
#pragma once

class GameContext;
class WindowFactories;

class RegistryMenuWindows {
public:
    // One entry per kind; each builds its window from the packet handler's record over the
    // context's world, and a record later packets change changes the window.
    static void Add(WindowFactories& factories, GameContext& context);
};
