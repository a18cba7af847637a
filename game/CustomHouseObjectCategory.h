// CustomHouseObjectCategory: the records of one category of a grouped designer table, in file order.
#pragma once

#include <cstdint>
#include <vector>

#include "game/CustomHouseMisc.h"
#include "game/CustomHouseRoof.h"
#include "game/CustomHouseWall.h"

template <typename Record>
struct CustomHouseObjectCategory {
    std::vector<Record> Items;
    std::int32_t Index = 0;
};

using CustomHouseWallCategory = CustomHouseObjectCategory<CustomHouseWall>;
using CustomHouseRoofCategory = CustomHouseObjectCategory<CustomHouseRoof>;
using CustomHouseMiscCategory = CustomHouseObjectCategory<CustomHouseMisc>;
