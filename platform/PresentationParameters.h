// PresentationParameters: the back buffer's size and formats and how the frame is presented.
#pragma once

#include <cstdint>

namespace Platform {

enum class SurfaceFormat : uint8_t { Color };
enum class DepthFormat : uint8_t { None, Depth16, Depth24, Depth24Stencil8 };
enum class RenderTargetUsage : uint8_t { DiscardContents, PreserveContents, PlatformContents };

struct PresentationParameters {
    int32_t backBufferWidth = 800;
    int32_t backBufferHeight = 480;
    SurfaceFormat backBufferFormat = SurfaceFormat::Color;
    DepthFormat depthStencilFormat = DepthFormat::Depth24Stencil8;
    int32_t multiSampleCount = 0;
    RenderTargetUsage renderTargetUsage = RenderTargetUsage::DiscardContents;
    bool synchronizeWithVerticalRetrace = true;
};

} // namespace Platform
