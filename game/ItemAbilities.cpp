// A weapon graphic's two abilities, primary and secondary.
#include "game/ItemAbilities.h"

#include <array>
#include <string_view>

namespace {

// The member names of Ability by number; "" where there is none.
constexpr std::array<std::string_view, 32> MemberNames = {
    "",
    "ArmorIgnore",
    "BleedAttack",
    "ConcussionBlow",
    "CrushingBlow",
    "Disarm",
    "Dismount",
    "DoubleStrike",
    "InfectiousStrike",
    "MortalStrike",
    "MovingShot",
    "ParalyzingBlow",
    "ShadowStrike",
    "WhirlwindAttack",
    "RidingSwipe",
    "FrenziedWhirlwind",
    "Block",
    "DefenseMastery",
    "NerveStrike",
    "TalonStrike",
    "Feint",
    "DualWield",
    "DoubleShot",
    "ArmorPierce",
    "Bladeweave",
    "ForceArrow",
    "LightningArrow",
    "PsychicAttack",
    "SerpentArrow",
    "ForceOfNature",
    "InfusedThrow",
    "MysticArc",
};

// Turns the enum value into an index. Ability 5 gives "Disarm"; 0, whose entry is empty, gives
// "0", and 40 gives "40", so no value yields an empty string.
std::string Name(Ability ability) {
    const auto number = static_cast<std::size_t>(ability);
    // The size test has to come first: it keeps a number above 31 from indexing past the table.
    if (number < MemberNames.size() && !MemberNames[number].empty())
        return std::string(MemberNames[number]);
    return std::to_string(number);
}

} // namespace

std::string ItemAbilities::ToString() const {
    return "ItemAbilities { Graphic = " + std::to_string(Graphic) + ", First = " + Name(First) +
           ", Second = " + Name(Second) + " }";
}

// Mixes the same three fields that the defaulted operator== compares, so equal values hash alike.
// A new member would join the equality by itself; leaving it out here would only add collisions.
std::size_t std::hash<ItemAbilities>::operator()(const ItemAbilities& a) const noexcept {
    std::size_t h = std::hash<std::uint16_t>{}(a.Graphic);
    // Multiplying between the fields makes their order count, so swapping First and Second
    // normally changes the hash.
    h = h * 31 + std::hash<std::uint16_t>{}(static_cast<std::uint16_t>(a.First));
    return h * 31 + std::hash<std::uint16_t>{}(static_cast<std::uint16_t>(a.Second));
}
