// CustomHouseMisc: one line of misc.txt, the miscellaneous pieces of a style.
#pragma once

#include "game/CustomHouseGraphicsRow.h"

class CustomHouseMisc : public CustomHouseGraphicsRow<8, 3> {};
