// A weapon's special move by number; 32 (Disrobe) has no member, 0xFF is an empty slot.
#pragma once

#include <cstdint>

enum class Ability : std::uint16_t {
    ArmorIgnore = 1,
    BleedAttack = 2,
    ConcussionBlow = 3,
    CrushingBlow = 4,
    Disarm = 5,
    Dismount = 6,
    DoubleStrike = 7,
    InfectiousStrike = 8,
    MortalStrike = 9,
    MovingShot = 10,
    ParalyzingBlow = 11,
    ShadowStrike = 12,
    WhirlwindAttack = 13,
    RidingSwipe = 14,
    FrenziedWhirlwind = 15,
    Block = 16,
    DefenseMastery = 17,
    NerveStrike = 18,
    TalonStrike = 19,
    Feint = 20,
    DualWield = 21,
    DoubleShot = 22,
    ArmorPierce = 23,
    Bladeweave = 24,
    ForceArrow = 25,
    LightningArrow = 26,
    PsychicAttack = 27,
    SerpentArrow = 28,
    ForceOfNature = 29,
    InfusedThrow = 30,
    MysticArc = 31,
};
