// CustomHouseFloor: one line of floors.txt, the floor tiles of a style.
#pragma once

#include "game/CustomHouseGraphicsRow.h"

class CustomHouseFloor : public CustomHouseGraphicsRow<16, 1> {};
