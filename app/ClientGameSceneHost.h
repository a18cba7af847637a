// ClientGameSceneHost: the running program behind the game scene, as far as it has landed: the
// frame's property-list requests go to the packet handlers of the run.
#pragma once

#include "scenes/IGameSceneHost.h"

class ClientGameSceneHost : public IGameSceneHost {
public:
    void SendPropertyRequests(World& world) override;
};
