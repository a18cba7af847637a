// RegistryCommsWindows: the communication window in the running client: the macros' open-chat
// action and the shard's open-chat order open it over the run's window manager.
#pragma once

#include <memory>

#include "features/comms/VesmarCommsGump.h"
#include "game/IGameWindows.h"
#include "ui/GameWindowsLookup.h"

class ClientProductPacketServices;
class UIManager;
struct VesmarFeatures;
struct WiringKit;

class RegistryCommsWindows {
public:
    // What the communication window reaches in the running client.
    static VesmarCommsGump::Services Services(VesmarFeatures& features, std::weak_ptr<UIManager> windows);
    static void Install(const WiringKit& kit);
};
