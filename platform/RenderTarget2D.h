// RenderTarget2D: a texture that can be drawn into, with an optional depth-stencil buffer.
#pragma once

#include "platform/PresentationParameters.h"
#include "platform/Texture2D.h"

namespace Platform {

// Adds a framebuffer and an optional depth renderbuffer to what Texture2D owns, and overrides
// ReleaseNative so that both go together with the texture. Depth format and usage are set at
// construction and have no setters.
class RenderTarget2D : public Texture2D {
public:
    RenderTarget2D(GraphicsDevice& device, int32_t width, int32_t height,
                   DepthFormat depthFormat = DepthFormat::None,
                   RenderTargetUsage usage = RenderTargetUsage::DiscardContents);
    ~RenderTarget2D() override;

    DepthFormat DepthStencilFormat() const { return depthFormat_; }
    RenderTargetUsage Usage() const { return usage_; }
    unsigned FramebufferHandle() const { return framebuffer_; }

protected:
    void ReleaseNative() override;

private:
    DepthFormat depthFormat_;
    RenderTargetUsage usage_;
    unsigned framebuffer_ = 0;
    // Stays 0 when the depth format is None; ReleaseNative tests for that.
    unsigned depthBuffer_ = 0;
};

} // namespace Platform
