// The flags of a body from mobtypes.txt; the loader acts on the offset bits and UseEopAnimation.
#pragma once

#include "core/EnumFlags.h"

#include <cstdint>

enum class AnimationFlags : std::uint32_t {
    None = 0,
    Unknown1 = 0x1,
    Use2IfHittedWhileRunning = 0x2,
    IdleAt8Frame = 0x4,
    CanFlying = 0x8,
    Unknown10 = 0x10,
    CalculateOffsetLowGroupExtended = 0x20,
    CalculateOffsetByLowGroup = 0x40,
    Unknown80 = 0x80,
    Unknown100 = 0x100,
    Unknown200 = 0x200,
    CalculateOffsetByPeopleGroup = 0x400,
    Unknown800 = 0x800,
    Unknown1000 = 0x1000,
    Unknown2000 = 0x2000,
    Unknown4000 = 0x4000,
    Unknown8000 = 0x8000,
    UseEopAnimation = 0x10000,
    Unknown20000 = 0x20000,
    Unknown40000 = 0x40000,
    Unknown80000 = 0x80000,
    // Set on every body that mobtypes.txt names.
    Found = 0x80000000,
};

template <>
struct EnableFlags<AnimationFlags> : std::true_type {};
