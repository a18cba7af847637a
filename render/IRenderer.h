// IRenderer: the renderer's part of loading and of each frame: fonts, the solid-colour textures,
// the render targets and the batches.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Rectangle.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class EldmoorBatcher2D;
class RenderTargets;

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The built-in sprite fonts.
    virtual void InitializeFonts(Platform::GraphicsDevice& device) = 0;
    virtual void SetSolidColorTextureDevice(Platform::GraphicsDevice& device) = 0;
    // The tile drawn behind the world.
    virtual void InitializeBackground(RenderTargets& targets, std::shared_ptr<Platform::Texture2D> tile) = 0;
    virtual void EnsureRenderTargetSizes(RenderTargets& targets, Platform::GraphicsDevice& device,
                                         int32_t backBufferWidth, int32_t backBufferHeight,
                                         Platform::Rectangle cameraBounds, float dpiScale) = 0;
    // Binds the interface target and clears it to transparent.
    virtual void BindInterfaceTarget(RenderTargets& targets, Platform::GraphicsDevice& device) = 0;
    // Composes the targets onto the back buffer.
    virtual void ComposeRenderTargets(RenderTargets& targets, EldmoorBatcher2D& batcher) = 0;
    // A batch with the identity transform.
    virtual void BatchBegin(EldmoorBatcher2D& batcher) = 0;
    virtual void BatchEnd(EldmoorBatcher2D& batcher) = 0;
};
