// GameActions: the status close.
#include "game/GameActions.h"

#include "game/Entity.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "network/NetClientExtExtended.h"

void GameActions::SendCloseStatus(World& world, std::uint32_t serial, bool force) {
    if (world.Services().ClientVersion() < 0x02000000 || !world.get_InGame())
        return;
    Entity* entity = world.Get(serial);
    if (entity && entity->HitsRequest > 0)
        entity->HitsRequest = 0;
    else if (!force)
        return;
    if (SerialHelper::IsValid(serial))
        NetClientExt::Send_CloseStatusBarGump(world.Net(), serial);
}
