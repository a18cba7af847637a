// VesmarCreation: the title, headings, texts and Back / Next buttons the creation screens share.
#include "gumps/VesmarCreation.h"

#include "base/text/Vesmar.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;

namespace {

// Shared by Heading and Text, which differ in hue alone. The width of 0 sets no fixed width,
// unlike Title.
std::shared_ptr<Label> Placed(const std::u16string& text, std::uint16_t hue, std::int32_t x, std::int32_t y) {
    auto label = std::make_shared<Label>(text, true, hue, 0, VesmarCreation::Font);
    label->X = x;
    label->Y = y;
    return label;
}

} // namespace

// The label is as wide as the screen and starts at x 0, so centring the text within it centres it
// on the screen.
std::shared_ptr<Label> VesmarCreation::Title(const std::u16string& text) {
    auto label = std::make_shared<Label>(text, true, HeadingHue, ScreenWidth, Font, FontStyle::None,
                                         TEXT_ALIGN_TYPE::Center);
    label->X = 0;
    label->Y = TitleY;
    return label;
}

std::shared_ptr<Label> VesmarCreation::Heading(const std::u16string& text, std::int32_t x, std::int32_t y) {
    return Placed(text, HeadingHue, x, y);
}

std::shared_ptr<Label> VesmarCreation::Text(const std::u16string& text, std::int32_t x, std::int32_t y) {
    return Placed(text, TextHue, x, y);
}

// Both ids are handed to the buttons unchanged, so the calling screen must give two that it can
// tell apart.
VesmarCreation::ButtonPair VesmarCreation::Buttons(std::int32_t backId, std::int32_t nextId,
                                                   std::int32_t backX, std::int32_t nextRight,
                                                   const std::u16string& nextCaption) {
    ButtonPair pair;
    pair.Back = std::make_shared<VesmarButton>(backId, Vesmar::Text(u"Back", u"Voltar"), false, false);
    pair.Back->X = backX;
    pair.Back->Y = ButtonsY;
    pair.Next = std::make_shared<VesmarButton>(
        nextId, nextCaption.empty() ? Vesmar::Text(u"Next", u"Avançar") : nextCaption, true, false);
    // The width depends on the caption, so x can be worked out once the button exists. With
    // nextRight 600 and a width of 80, the button starts at 520.
    pair.Next->X = nextRight - pair.Next->Width;
    pair.Next->Y = ButtonsY;
    return pair;
}
