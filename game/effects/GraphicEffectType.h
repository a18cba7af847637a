// GraphicEffectType: the kinds of graphic effect the server asks for.
#pragma once

#include <cstdint>

enum class GraphicEffectType : std::uint8_t {
    Moving = 0,
    Lightning = 1,
    FixedXYZ = 2,
    FixedFrom = 3,
    ScreenFade = 4,
    DragEffect = 5,
};
