// DepthStencilState: depth test and write, stencil test and operations, with the usual presets.
#pragma once

#include <cstdint>

namespace Platform {

// Describes how a fragment is tested against the depth and stencil buffers and what is written
// back. The state is a plain value whose defaults test and write depth with LessEqual and leave
// the stencil off.
enum class CompareFunction : uint8_t {
    Always,
    Never,
    Less,
    LessEqual,
    Equal,
    GreaterEqual,
    Greater,
    NotEqual
};
enum class StencilOperation : uint8_t {
    Keep,
    Zero,
    Replace,
    Increment,
    Decrement,
    IncrementSaturation,
    DecrementSaturation,
    Invert,
};

struct DepthStencilState {
    bool depthBufferEnable = true;
    bool depthBufferWriteEnable = true;
    CompareFunction depthBufferFunction = CompareFunction::LessEqual;
    bool stencilEnable = false;
    CompareFunction stencilFunction = CompareFunction::Always;
    StencilOperation stencilPass = StencilOperation::Keep;
    StencilOperation stencilFail = StencilOperation::Keep;
    StencilOperation stencilDepthBufferFail = StencilOperation::Keep;
    int32_t referenceStencil = 0;
    // Minus one sets all 32 bits, so by default neither the stencil comparison nor stencil writes
    // are masked.
    int32_t stencilMask = -1;
    int32_t stencilWriteMask = -1;

    // Depth test and write.
    static const DepthStencilState& Default();
    // Neither.
    static const DepthStencilState& None();

    bool operator==(const DepthStencilState&) const = default;
};

} // namespace Platform
