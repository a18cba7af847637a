// ClientGameSceneHost: the game scene's load and unload as the plug-ins hear of them.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "app/GameController.h"

void ClientGameSceneHost::PluginsConnected() {
    if (GameController* game = context_.Game())
        game->Services().plugins->OnConnected();
}

void ClientGameSceneHost::PluginsDisconnected() {
    if (GameController* game = context_.Game())
        game->Services().plugins->OnDisconnected();
}
