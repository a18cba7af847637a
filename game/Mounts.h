// The built-in mount table, keyed by the graphic of the item a rider wears in the mount layer.
#pragma once

#include "game/MountInfo.h"

#include <cstdint>
#include <optional>

class Mounts {
public:
    // Nothing when the graphic is not a known mount.
    static std::optional<MountInfo> TryGet(std::uint16_t itemGraphic);
};
