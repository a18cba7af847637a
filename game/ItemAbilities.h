// A weapon graphic's two abilities, primary and secondary.
#pragma once

#include "game/Ability.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct ItemAbilities {
    std::uint16_t Graphic = 0;
    Ability First{};
    Ability Second{};

    friend constexpr bool operator==(const ItemAbilities&, const ItemAbilities&) = default;

    // "ItemAbilities { Graphic = 0, First = ParalyzingBlow, Second = Disarm }";
    // an ability without a member name shows its number.
    std::string ToString() const;
};

template <>
struct std::hash<ItemAbilities> {
    std::size_t operator()(const ItemAbilities& a) const noexcept;
};
