// The type and flags of one body from mobtypes.txt.
#pragma once

#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"

struct MobTypeInfo {
    AnimationGroupsType Type = AnimationGroupsType::Unknown;
    AnimationFlags Flags = AnimationFlags::None;

    friend bool operator==(const MobTypeInfo&, const MobTypeInfo&) = default;
};
