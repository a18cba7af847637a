// NullPacketHandlers: no packet handling until the handlers land; nothing is handled.
#pragma once

#include "packets/IPacketHandlers.h"

class NullPacketHandlers : public IPacketHandlers {
public:
    int ParsePackets(std::span<const uint8_t> /*received*/) override { return 0; }
};
