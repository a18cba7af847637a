// What the controller's source files share: the message hues and small helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/World.h"

namespace VesmarAssistantParts {

constexpr std::uint16_t NormalHue = 946;
constexpr std::uint16_t WarningHue = 33;

inline std::u16string Pick(bool pt, std::u16string_view english, std::u16string_view portuguese) {
    return std::u16string(pt ? portuguese : english);
}

inline bool InGame(const World* world) {
    return world && world->get_InGame();
}

} // namespace VesmarAssistantParts
