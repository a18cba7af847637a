// VesmarShopBar: a filled bar of one colour in the product look.
#pragma once

#include <cstdint>

#include "gumps/VesmarSwatch.h"

class VesmarShopBar : public VesmarSwatch {
public:
    // `colour` is packed like the palette's colours; drawn opaque.
    VesmarShopBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t colour)
        : VesmarSwatch(x, y, width, height, colour) {
        Alpha = 1;
    }
};
