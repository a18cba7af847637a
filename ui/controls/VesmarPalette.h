// VesmarPalette: the product look's colours (packed alpha, blue, green, red), alphas and gradients.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Game::UI::Controls {

struct VesmarPalette {
    static constexpr std::uint32_t Dark = 0xFF1A1107;
    static constexpr std::uint32_t Gold = 0xFF5CA4C9;
    static constexpr std::uint32_t DimGold = 0xFF2A5F7D;
    static constexpr std::uint32_t LightGold = 0xFF8ED0EC;
    static constexpr std::uint32_t Hover = 0xFF493314;
    static constexpr std::uint32_t GradientEnd = 0xFF1F1509;
    static constexpr std::uint32_t ButtonFill = 0xFF24180A;
    static constexpr std::uint32_t ButtonHover = 0xFF2C2C25;
    static constexpr std::uint32_t DangerFill = 0xFF10104A;
    static constexpr std::uint32_t DangerHover = 0xFF181A70;
    static constexpr std::uint32_t DangerOutline = 0xFF3845D0;
    static constexpr std::uint32_t PrimaryTop = 0xFF9FDCF2;
    static constexpr std::uint32_t PrimaryBottom = 0xFF36789C;
    static constexpr std::uint32_t PrimaryOutline = 0xFF18435C;
    static constexpr std::uint32_t White = 0xFFFFFFFF;

    // Caption hues of the game font.
    static constexpr std::uint16_t CaptionGold = 51;
    static constexpr std::uint16_t Text = 2955;
    // The headings and titles of the product windows.
    static constexpr std::uint16_t Heading = 2307;
    static constexpr std::uint16_t CaptionHover = 1153;

    // An opaque colour written #RRGGBB, packed like the others.
    static constexpr std::uint32_t FromRgb(std::uint32_t rgb) {
        return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }

    // The alpha of a control that honours its enabled flag.
    static constexpr float EnabledAlpha(bool enabled) { return enabled ? 1.0f : 0.4f; }

    // Per channel from a to b, the weight kept in [0, 1], each channel cut to its integer part.
    static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, float weight) {
        weight = std::clamp(weight, 0.0f, 1.0f);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float from = float((a >> shift) & 0xFF);
            const float to = float((b >> shift) & 0xFF);
            out |= std::uint32_t(from + (to - from) * weight) << shift;
        }
        return out;
    }
    // The dark gradient of strips and full panels.
    static std::uint32_t Gradient(float weight) { return Lerp(Hover, GradientEnd, weight); }
};

} // namespace Game::UI::Controls
