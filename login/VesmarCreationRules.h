// The shard's own rules for a new character's name and starting skills, and the texts about them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class VesmarCreationRules {
public:
    // 2 to 16 characters, only the letters A to Z and a to z and spaces, no
    // space at either end and never two in a row.
    static bool ValidName(std::u16string_view name);

    // Whether the creation steps offer the skill: not 49 nor 51 to 57.
    static bool OffersSkill(std::int32_t skill);

    // "Escolha " + n + " perícias diferentes." (the English rule is the
    // caller's cliloc text).
    static std::u16string SkillsRule(std::int32_t count);

    // The message shown when the server refused to create the named
    // character, in the interface language.
    static std::u16string Refused(std::u16string_view name);
};
