// FrameRenderer: the renderer's frame steps on the controller's render targets and batcher.
#pragma once

#include "render/IRenderer.h"

// Main thread only. Sizes the targets, binds and clears the interface target, composes the targets
// onto the back buffer and opens and closes the interface batches.
class FrameRenderer final : public IRenderer {
public:
    // The solid-colour textures and the sprite fonts belong to the device the renderer served.
    ~FrameRenderer() override;

    void InitializeFonts(Platform::GraphicsDevice& device) override;
    void SetSolidColorTextureDevice(Platform::GraphicsDevice& device) override;
    void InitializeBackground(RenderTargets& targets, std::shared_ptr<Platform::Texture2D> tile) override;
    void EnsureRenderTargetSizes(RenderTargets& targets, Platform::GraphicsDevice& device,
                                 int32_t backBufferWidth, int32_t backBufferHeight,
                                 Platform::Rectangle cameraBounds, float dpiScale) override;
    void BindInterfaceTarget(RenderTargets& targets, Platform::GraphicsDevice& device) override;
    void ComposeRenderTargets(RenderTargets& targets, EldmoorBatcher2D& batcher) override;
    void BatchBegin(EldmoorBatcher2D& batcher) override;
    void BatchEnd(EldmoorBatcher2D& batcher) override;
};
