// GraphicEffectBlendMode: how an effect's colours combine with what lies under it.
#pragma once

#include <cstdint>

enum class GraphicEffectBlendMode : std::uint32_t {
    Normal = 0,
    Multiply = 1,
    Screen = 2,
    ScreenMore = 3,
    ScreenLess = 4,
    NormalHalfTransparent = 5,
    ShadowBlue = 6,
};
