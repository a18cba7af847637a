// ClientGameSceneHost: the game scene's calls that reach the program's parts.
#include "app/ClientGameSceneHost.h"

#include "packets/PacketHandlers.h"

void ClientGameSceneHost::SendPropertyRequests(World& world) {
    PacketHandlers::Handler().SendReraVedodaRequests(world);
}
