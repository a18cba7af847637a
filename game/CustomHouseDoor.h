// CustomHouseDoor: one line of doors.txt, the door pieces of a style.
#pragma once

#include "game/CustomHouseGraphicsRow.h"

class CustomHouseDoor : public CustomHouseGraphicsRow<8, 1> {};
