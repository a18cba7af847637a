// ClientGameSceneHost: the target cursor of the current world and the lift of a held world item.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "ui/Mouse.h"

void ClientGameSceneHost::ResetTarget() {
    World* world = context_.CurrentWorld();
    if (world && world->TargetManager)
        world->TargetManager->Reset();
}

std::optional<ISceneTargeting::MultiTarget> ClientGameSceneHost::GetMultiTarget() {
    World* world = context_.CurrentWorld();
    if (!world || !world->TargetManager || !world->TargetManager->MultiTargetInfo)
        return std::nullopt;
    const MultiTargetInfo& info = *world->TargetManager->MultiTargetInfo;
    MultiTarget target;
    target.Graphic = info.Model;
    target.Hue = info.Hue;
    target.OffsetX = info.XOff;
    target.OffsetY = info.YOff;
    target.OffsetZ = info.ZOff;
    return target;
}

bool ClientGameSceneHost::PickUp(std::uint32_t serial) {
    World* world = context_.CurrentWorld();
    const Platform::Point at = context_.MouseInput().Position;
    return world && GameActions::PickUp(*world, serial, at.x, at.y, -1);
}
