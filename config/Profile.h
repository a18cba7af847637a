// The per-character settings record (profile.json, default.json).
//
// Plain public fields, expanded from the table in ProfileKeys.h: reading one
// costs no more than a field access.
#pragma once

#include "config/ProfileKeys.h"

class Profile {
public:
    // 251 properties; the four LIVE ones never reach a file.
    static constexpr int PropertyCount = 251;
    static constexpr int WrittenKeyCount = 247;

#define VESMAR_PROFILE_KEYED_FIELD(kind, name, key, value) VESMAR_PROFILE_TYPE(kind) name = value;
#define VESMAR_PROFILE_LIVE_FIELD(kind, name, value) VESMAR_PROFILE_TYPE(kind) name = value;
    VESMAR_PROFILE_PROPERTIES(VESMAR_PROFILE_KEYED_FIELD, VESMAR_PROFILE_LIVE_FIELD)
#undef VESMAR_PROFILE_KEYED_FIELD
#undef VESMAR_PROFILE_LIVE_FIELD

    friend bool operator==(const Profile&, const Profile&) = default;
};
