// ToastAccent: the coloured frame and left bar of a toast card.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class ToastAccent : public Game::UI::Controls::Control {
public:
    // `colour` is packed like the palette's colours.
    ToastAccent(std::int32_t width, std::int32_t height, std::uint32_t colour);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint32_t Colour;
};
