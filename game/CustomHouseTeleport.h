// CustomHouseTeleport: one line of teleprts.txt, the teleporter tiles of a style.
#pragma once

#include "game/CustomHouseGraphicsRow.h"

class CustomHouseTeleport : public CustomHouseGraphicsRow<16, 1> {};
