// The hue and the HTML colour of a notoriety value.
#pragma once

#include "game/NotorietyFlag.h"
#include "game/NotorietyHues.h"

#include <cstdint>
#include <string>

class Profile;

class Notoriety {
public:
    static constexpr std::uint16_t InvulnerableHue = 52;

    // The profile's hue of the value, the fixed hue of invulnerable, else 0.
    static std::uint16_t GetHue(NotorietyFlag value, const NotorietyHues& hues);
    // The profile's six hues; all 0 without a profile.
    static NotorietyHues ProfileHues(const Profile* profile);
    // "<basefont color=\"name\">", or empty for a value without a colour.
    static std::u16string GetHTMLHue(NotorietyFlag value);
};
