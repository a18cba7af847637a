// VesmarMeter: a value bar in the product look, with an optional text of the value and maximum.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

class RenderedText;

class VesmarMeter : public Game::UI::Controls::Control {
public:
    static constexpr std::uint32_t DefaultColour = 0xFF5AA04F; // #4FA05A
    static constexpr std::uint32_t Grey = 0xFF74706A;          // #6A7074
    static constexpr std::uint16_t TextHue = 1153;

    VesmarMeter(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool showText);

    // The fill is value / max in 0..1 (0 without a max); the text is remade only when it changes.
    void Set(std::int32_t value, std::int32_t max, std::uint32_t colour);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    const std::u16string& get_Text() const { return text_; }
    RenderedText* get_RenderedText() const { return rendered_; }

    float Fraction = 0;
    std::uint32_t Colour = DefaultColour;
    bool ShowText;
    // Grey fill, for example while the mobile is out of reach.
    bool Greyed = false;

private:
    std::u16string text_;
    RenderedText* rendered_ = nullptr;
};
