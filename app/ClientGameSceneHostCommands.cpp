// ClientGameSceneHost: the game scene's client commands.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "game/World.h"
#include "game/managers/CommandManager.h"

void ClientGameSceneHost::RegisterCommands(World& world) {
    if (world.CommandManager) {
        // A scene loaded again registers anew, without the previous scene's commands.
        world.CommandManager->Clear();
        world.CommandManager->Initialize();
    }
}

void ClientGameSceneHost::ClearCommands() {
    if (World* world = context_.CurrentWorld(); world && world->CommandManager)
        world->CommandManager->Clear();
}
