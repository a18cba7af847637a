// VesmarShopStyle: the product's text style: the language switch, text widths in unicode font 1,
// labels and fitting a text to a width with "...".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Game::UI::Controls {
class Label;
}

class VesmarShopStyle {
public:
    static constexpr std::uint8_t Font = 1;
    // The colour cell of a dimmed label; a plain one uses 30.
    static constexpr std::uint8_t DimCell = 20;

    // The interface culture is exactly "pt-BR".
    static bool get_Portuguese();
    // Pixels in unicode font 1; 0 for an empty text or without that font.
    static std::int32_t Width(std::u16string_view text);
    // Unicode font 1, black border, left aligned, no width limit.
    static std::shared_ptr<Game::UI::Controls::Label> Text(std::u16string_view text, std::uint16_t hue,
                                                           bool dim = false);
    // The whole text when it fits, else the longest cut (trailing white space dropped) that fits
    // with "..."; empty when not even one character does.
    static std::u16string Fit(std::u16string_view text, std::int32_t maxWidth);

    // The first `count` units, trailing white space dropped, then "...".
    static std::u16string Cut(std::u16string_view text, std::size_t count);
    // The largest count in 0..length whose cut fits, by bisection (fits(cut) is monotonic).
    static std::size_t LongestCut(std::u16string_view text,
                                  const std::function<bool(const std::u16string& cut)>& fits);
};
