// VesmarCreation: the title, headings, texts and Back / Next buttons the creation screens share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/VesmarPalette.h"

namespace Game::UI::Controls {
class Label;
class VesmarButton;
} // namespace Game::UI::Controls

class VesmarCreation {
public:
    static constexpr std::uint16_t HeadingHue = Game::UI::Controls::VesmarPalette::Heading;
    static constexpr std::uint16_t TextHue = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::uint8_t Font = 1;
    static constexpr std::int32_t ScreenWidth = 640;
    static constexpr std::int32_t TitleY = 30;
    static constexpr std::int32_t ButtonsY = 416;

    struct ButtonPair {
        std::shared_ptr<Game::UI::Controls::VesmarButton> Back;
        std::shared_ptr<Game::UI::Controls::VesmarButton> Next;
    };

    // Centred on the 640-wide screen at y 30.
    static std::shared_ptr<Game::UI::Controls::Label> Title(const std::u16string& text);
    static std::shared_ptr<Game::UI::Controls::Label> Heading(const std::u16string& text, std::int32_t x,
                                                              std::int32_t y);
    static std::shared_ptr<Game::UI::Controls::Label> Text(const std::u16string& text, std::int32_t x,
                                                           std::int32_t y);
    // Back at (backX, 416); the next button (primary) at y 416 ending at nextRight. An empty
    // caption is "Next" in the interface language.
    static ButtonPair Buttons(std::int32_t backId, std::int32_t nextId, std::int32_t backX,
                              std::int32_t nextRight, const std::u16string& nextCaption = {});
};
