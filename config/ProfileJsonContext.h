// The JSON descriptions of the profile records, built once from the key table.
#pragma once

#include "config/GlobalProfile.h"
#include "config/JsonTypeInfo.h"
#include "config/Profile.h"

class ProfileJsonContext {
public:
    // profile.json and default.json: the 247 written keys in table order.
    static const JsonTypeInfo<Profile>& get_Profile();
    // globalprofile.json.
    static const JsonTypeInfo<GlobalProfile>& get_GlobalProfile();

    // The description of a record type this context knows, or nullptr.
    template <typename T>
    static const JsonTypeInfo<T>* GetTypeInfo() {
        if constexpr (std::is_same_v<T, Profile>)
            return &get_Profile();
        else if constexpr (std::is_same_v<T, GlobalProfile>)
            return &get_GlobalProfile();
        else
            return nullptr;
    }
};
