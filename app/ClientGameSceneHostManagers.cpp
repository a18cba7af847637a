// ClientGameSceneHost: the world's managers as the game scene loads and updates them.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "base/maps/TileDataLoader.h"
#include "game/AnimatedStaticsManager.h"
#include "game/World.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/HealthLinesManager.h"

void ClientGameSceneHost::InitializeAnimatedStatics(AnimatedStaticsManager& statics) {
    World* world = context_.CurrentWorld();
    statics.Initialize(world ? world->Services().AnimData() : nullptr, TileDataLoader::StaticData);
}

void ClientGameSceneHost::CreateHealthLines(World& world) {
    world.HealthLinesManager = std::make_unique<HealthLinesManager>(world);
}

void ClientGameSceneHost::UpdateBoats() {
    World* world = context_.CurrentWorld();
    if (world && world->BoatMovingManager)
        world->BoatMovingManager->Update();
}

void ClientGameSceneHost::UpdateDelayedClick() {
    World* world = context_.CurrentWorld();
    if (world && world->DelayedObjectClickManager)
        world->DelayedObjectClickManager->Update();
}

void ClientGameSceneHost::ClearDelayedClick() {
    World* world = context_.CurrentWorld();
    if (world && world->DelayedObjectClickManager)
        world->DelayedObjectClickManager->Clear();
}
