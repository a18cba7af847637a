// What AnimationSequence.eop holds for one body: its group substitution table.
#pragma once

#include "base/animations/ReplacedAnimArray.h"

struct EopInfo {
    ReplacedAnimArray ReplacedAnimations;
};
