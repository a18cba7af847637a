// BlendState: how drawn colours combine with the target, with the usual presets.
#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace Platform {

enum class Blend : uint8_t {
    One,
    Zero,
    SourceColor,
    InverseSourceColor,
    SourceAlpha,
    InverseSourceAlpha,
    DestinationColor,
    InverseDestinationColor,
    DestinationAlpha,
    InverseDestinationAlpha,
    BlendFactor,
    InverseBlendFactor,
    SourceAlphaSaturation,
};

enum class BlendFunction : uint8_t { Add, Subtract, ReverseSubtract, Max, Min };

// Bits of BlendState::colorWriteChannels.
enum ColorWriteChannels : uint8_t {
    ColorWriteNone = 0,
    ColorWriteRed = 1,
    ColorWriteGreen = 2,
    ColorWriteBlue = 4,
    ColorWriteAlpha = 8,
    ColorWriteAll = 15,
};

struct BlendState {
    Blend colorSourceBlend = Blend::One;
    Blend colorDestinationBlend = Blend::Zero;
    BlendFunction colorBlendFunction = BlendFunction::Add;
    Blend alphaSourceBlend = Blend::One;
    Blend alphaDestinationBlend = Blend::Zero;
    BlendFunction alphaBlendFunction = BlendFunction::Add;
    uint8_t colorWriteChannels = ColorWriteAll;
    Color blendFactor = Color::White();

    // Source and destination factors for colour and alpha alike.
    static constexpr BlendState Make(Blend source, Blend destination) {
        BlendState s;
        s.colorSourceBlend = s.alphaSourceBlend = source;
        s.colorDestinationBlend = s.alphaDestinationBlend = destination;
        return s;
    }

    // Premultiplied alpha: One, InverseSourceAlpha.
    static const BlendState& AlphaBlend();
    // SourceAlpha, One.
    static const BlendState& Additive();
    // SourceAlpha, InverseSourceAlpha.
    static const BlendState& NonPremultiplied();
    // One, Zero: the source replaces the target.
    static const BlendState& Opaque();

    bool operator==(const BlendState&) const = default;
};

} // namespace Platform
