// Reagents: the reagent kinds a spell consumes; None stands for a school without reagents.
#pragma once

#include <cstdint>

enum class Reagents : std::int32_t {
    BlackPearl = 0,
    Bloodmoss = 1,
    Garlic = 2,
    Ginseng = 3,
    MandrakeRoot = 4,
    Nightshade = 5,
    SulfurousAsh = 6,
    SpidersSilk = 7,
    BatWing = 8,
    GraveDust = 9,
    DaemonBlood = 10,
    NoxCrystal = 11,
    PigIron = 12,
    Bone = 13,
    FertileDirt = 14,
    DragonsBlood = 15,
    DemonBone = 16,
    Blackmoor = 17,
    Bloodspawn = 18,
    DeadWood = 19,
    WyrmHeart = 20,
    None = 21,
};
