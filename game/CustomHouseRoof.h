// CustomHouseRoof: one line of roof.txt, the roof pieces of a style.
#pragma once

#include "game/CustomHouseGraphicsRow.h"

class CustomHouseRoof : public CustomHouseGraphicsRow<16, 3> {};
