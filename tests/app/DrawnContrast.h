// How well a drawn text stands out: the contrast ratio, as the web's accessibility guidelines reckon
// it, between the commonest colour of the area (its background) and the commonest colour that differs
// from it noticeably (the text's).
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace AppTest {

// The relative luminance of an RGBA pixel read from a render target (red in the lowest byte).
inline double Luminance(std::uint32_t pixel) {
    const auto linear = [](std::uint32_t channel) {
        const double c = double(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel) + 0.7152 * linear(pixel >> 8) + 0.0722 * linear(pixel >> 16);
}

inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's contrast over the area's pixels; none when nothing in it differs from the background
// (shades of a panel closer than 1.1:1 count as background).
inline std::optional<double> TextContrast(std::span<const std::uint32_t> pixels) {
    std::map<std::uint32_t, std::size_t> counts;
    for (const std::uint32_t p : pixels)
        ++counts[p | 0xFF000000u];
    std::uint32_t background = 0;
    std::size_t most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
            most = count, background = colour;
    std::optional<std::uint32_t> text;
    std::size_t textCount = 0;
    for (const auto& [colour, count] : counts)
        if (ContrastRatio(colour, background) >= 1.1 && count > textCount)
            textCount = count, text = colour;
    if (!text)
        return std::nullopt;
    return ContrastRatio(*text, background);
}

} // namespace AppTest
