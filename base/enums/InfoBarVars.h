// The values that the info bar can show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class InfoBarVars : std::int32_t {
    HP = 0,
    Mana = 1,
    Stamina = 2,
    Weight = 3,
    Followers = 4,
    Gold = 5,
    Damage = 6,
    Armor = 7,
    Luck = 8,
    FireResist = 9,
    ColdResist = 10,
    PoisonResist = 11,
    EnergyResist = 12,
    LowerReagentCost = 13,
    SpellDamageInc = 14,
    FasterCasting = 15,
    FasterCastRecovery = 16,
    HitChanceInc = 17,
    DefenseChanceInc = 18,
    LowerManaCost = 19,
    DamageChanceInc = 20,
    SwingSpeedInc = 21,
    StatsCap = 22,
    NameNotoriety = 23,
    TithingPoints = 24,
};

// Member names by value; the English texts of the info bar.
inline constexpr std::array<std::u16string_view, 25> InfoBarVarsNames = {
    u"HP",
    u"Mana",
    u"Stamina",
    u"Weight",
    u"Followers",
    u"Gold",
    u"Damage",
    u"Armor",
    u"Luck",
    u"FireResist",
    u"ColdResist",
    u"PoisonResist",
    u"EnergyResist",
    u"LowerReagentCost",
    u"SpellDamageInc",
    u"FasterCasting",
    u"FasterCastRecovery",
    u"HitChanceInc",
    u"DefenseChanceInc",
    u"LowerManaCost",
    u"DamageChanceInc",
    u"SwingSpeedInc",
    u"StatsCap",
    u"NameNotoriety",
    u"TithingPoints",
};

// The member's name, or empty for a value that is no member.
constexpr std::u16string_view InfoBarVarsName(InfoBarVars value) {
    const auto index = static_cast<std::size_t>(value);
    return index < InfoBarVarsNames.size() ? InfoBarVarsNames[index] : std::u16string_view{};
}
