// What the assistant window's files share: the interface language's pick of a text pair, button
// widths as the product button measures them, quoted names and trimmed fields.
#pragma once

#include <string>
#include <string_view>

#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "base/text/Vesmar.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"

namespace VesmarAssistantWords {

constexpr std::uint16_t Plain = Game::UI::Controls::VesmarPalette::Text;
constexpr std::uint16_t TitleHue = Game::UI::Controls::VesmarPalette::Heading;
constexpr std::uint16_t Bright = 51;
constexpr std::uint16_t ErrorHue = 33;
constexpr std::uint16_t NoticeHue = 946;
constexpr std::int32_t Margin = 18;

// The pair's text in the language given.
constexpr auto Say = &VesmarAssistantWindowContext::Say;

inline std::u16string T(std::u16string_view english, std::u16string_view portuguese) {
    return Vesmar::Text(english, portuguese);
}

// The width a product button of that caption takes.
inline std::int32_t ButtonWidth(const std::u16string& caption) {
    Game::UI::Controls::VesmarButton button(0, caption, false, false);
    const std::int32_t width = button.Width;
    button.Dispose();
    return width;
}

inline std::u16string Quoted(const std::u16string& name) {
    return u"\"" + name + u"\"";
}

inline std::u16string Trimmed(const std::u16string& text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

} // namespace VesmarAssistantWords
