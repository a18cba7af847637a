// One weapon ability's definition: its number, display name and icon gump.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct AbilityDefinition {
    std::int32_t Index = 0;
    std::u16string Name;
    std::uint16_t Icon = 0;

    friend bool operator==(const AbilityDefinition&, const AbilityDefinition&) = default;

    // "AbilityDefinition { Index = 1, Name = Armor Ignore, Icon = 20992 }".
    std::string ToString() const;
};

template <>
struct std::hash<AbilityDefinition> {
    std::size_t operator()(const AbilityDefinition& d) const noexcept;
};
