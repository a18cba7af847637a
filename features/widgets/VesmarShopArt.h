// VesmarShopArt: an item's or a creature's picture, scaled into a framed square.
#pragma once

#include <cstdint>

#include "platform/Vector3.h"
#include "ui/Control.h"
#include "ui/InterfaceArt.h"

class VesmarShopArt : public Game::UI::Controls::Control {
public:
    // `maxScale` is the largest magnification of the picture.
    VesmarShopArt(std::int32_t size, float maxScale);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The picture to draw: the item art, or the first standing frame of a creature's body.
    InterfaceArt::Sprite Picture() const;
    // The hue vector of the picture (hue index, mode, alpha).
    Platform::Vector3 HueVector(float alpha) const;
    // The picture's drawn size in the square: scaled, each side rounded halves to even, at least 1.
    static Platform::Rectangle Place(std::int32_t size, float maxScale, std::int32_t width,
                                     std::int32_t height);
    // The standing group of a body's animation type: animals 2, people and equipment 4, else 1.
    static std::uint8_t StandingGroup(AnimationGroupsType type);

    float MaxScale;
    // 0: nothing but the frame.
    std::uint16_t Graphic = 0;
    // Bit 15 partial hue, bit 14 special.
    std::uint16_t Hue = 0;
    bool Animated = false;
};
