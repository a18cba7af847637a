// HotbarAutoTarget: whom a slot's automatic target answers the cursor with.
#pragma once

#include <cstdint>

#include "features/hotbar/HotbarSlot.h"

class HotbarAutoTarget {
public:
    // Self: the player; Last: the last target while it is still in the world; else 0 (the cursor
    // stays with the player).
    static std::uint32_t Pick(HotbarTarget mode, std::uint32_t playerSerial, std::uint32_t lastSerial,
                              bool lastExists) {
        if (mode == HotbarTarget::Self)
            return playerSerial;
        if (mode == HotbarTarget::Last && lastExists && lastSerial != 0)
            return lastSerial;
        return 0;
    }
};
