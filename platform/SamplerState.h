// SamplerState: filtering and addressing of a texture slot, with the usual presets.
#pragma once

#include <cstdint>

namespace Platform {

enum class TextureFilter : uint8_t { Point, Linear };
enum class TextureAddressMode : uint8_t { Clamp, Wrap, Mirror };

struct SamplerState {
    TextureFilter filter = TextureFilter::Linear;
    TextureAddressMode addressU = TextureAddressMode::Clamp;
    TextureAddressMode addressV = TextureAddressMode::Clamp;
    TextureAddressMode addressW = TextureAddressMode::Clamp;

    static const SamplerState& PointClamp();
    static const SamplerState& LinearClamp();
    static const SamplerState& LinearWrap();

    bool operator==(const SamplerState&) const = default;
};

} // namespace Platform
