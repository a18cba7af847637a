// RasterizerState: face culling, fill mode, scissor test and depth bias, with the usual presets.
#pragma once

#include <cstdint>

namespace Platform {

// Winding as seen in the picture (y down): sprites drawn top-left, top-right, bottom-left are clockwise.
enum class CullMode : uint8_t { None, CullClockwiseFace, CullCounterClockwiseFace };
enum class FillMode : uint8_t { Solid, WireFrame };

struct RasterizerState {
    CullMode cullMode = CullMode::CullCounterClockwiseFace;
    FillMode fillMode = FillMode::Solid;
    bool scissorTestEnable = false;
    bool multiSampleAntiAlias = true;
    float depthBias = 0;
    float slopeScaleDepthBias = 0;

    static const RasterizerState& CullNone();
    static const RasterizerState& CullClockwise();
    static const RasterizerState& CullCounterClockwise();

    bool operator==(const RasterizerState&) const = default;
};

} // namespace Platform
