// ClientUpdates: the in-game update watcher of the running client: the managed set-up's root and
// bundle, the login's remembered session, the toasts and the update window of the run's window
// manager, and the restart that relaunches and ends the game loop.
#pragma once

#include <memory>

class VesmarUpdates;
struct WiringKit;

class ClientUpdates {
public:
    // The watcher, set into the context with the update channel's receiver that feeds it.
    static std::shared_ptr<VesmarUpdates> Install(const WiringKit& kit);
};
