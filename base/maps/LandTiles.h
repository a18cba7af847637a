// The tile-data record of one land graphic.
#pragma once

#include "base/maps/TileFlag.h"

#include <cstdint>
#include <string>

struct LandTiles {
    TileFlag Flags = TileFlag::None;
    // The texture map drawn when the cell is stretched.
    std::uint16_t TexID = 0;
    std::u16string Name;

    // No flags, no texture and no name: a graphic the file leaves undefined.
    bool IsEmpty() const { return Flags == TileFlag::None && TexID == 0 && Name.empty(); }

    friend bool operator==(const LandTiles&, const LandTiles&) = default;
};
