// VesmarShopBar: a filled bar of one colour in the product look.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarShopBar : public Game::UI::Controls::Control {
public:
    // `colour` is packed like the palette's colours.
    VesmarShopBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t colour);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint32_t Colour;
};
