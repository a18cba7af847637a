// One line of Body.def or Corpse.def: the body to draw instead and its hue.
#pragma once

#include <cstdint>

struct BodyInfo {
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;

    friend bool operator==(const BodyInfo&, const BodyInfo&) = default;
};
