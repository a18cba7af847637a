// One weapon ability's definition: its number, display name and icon gump.
#include "game/AbilityDefinition.h"

#include "core/Utf.h"

std::string AbilityDefinition::ToString() const {
    return "AbilityDefinition { Index = " + std::to_string(Index) + ", Name = " + Utf::ToUtf8(Name) +
           ", Icon = " + std::to_string(Icon) + " }";
}

std::size_t std::hash<AbilityDefinition>::operator()(const AbilityDefinition& d) const noexcept {
    std::size_t h = std::hash<std::int32_t>{}(d.Index);
    h = h * 31 + std::hash<std::u16string>{}(d.Name);
    return h * 31 + std::hash<std::uint16_t>{}(d.Icon);
}
