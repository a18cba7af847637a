// NullRenderer: nothing drawn by the renderer until it lands.
#pragma once

#include "render/IRenderer.h"

class NullRenderer : public IRenderer {
public:
    void InitializeFonts(Platform::GraphicsDevice& /*device*/) override {}
    void SetSolidColorTextureDevice(Platform::GraphicsDevice& /*device*/) override {}
    void InitializeBackground(RenderTargets& /*targets*/,
                              std::shared_ptr<Platform::Texture2D> /*tile*/) override {}
    void EnsureRenderTargetSizes(RenderTargets& /*targets*/, Platform::GraphicsDevice& /*device*/,
                                 int32_t /*backBufferWidth*/, int32_t /*backBufferHeight*/,
                                 Platform::Rectangle /*cameraBounds*/, float /*dpiScale*/) override {}
    void BindInterfaceTarget(RenderTargets& /*targets*/, Platform::GraphicsDevice& /*device*/) override {}
    void ComposeRenderTargets(RenderTargets& /*targets*/, EldmoorBatcher2D& /*batcher*/) override {}
    void BatchBegin(EldmoorBatcher2D& /*batcher*/) override {}
    void BatchEnd(EldmoorBatcher2D& /*batcher*/) override {}
};
