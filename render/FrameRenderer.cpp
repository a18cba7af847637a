// FrameRenderer: each step goes to the render targets or the batcher.
#include "render/FrameRenderer.h"

#include "render/SolidColorTextureCache.h"

#include <utility>

#include "platform/GraphicsDevice.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "render/RenderTargets.h"

// Gives the frame's steps one entry point each and forwards them to the fonts, the solid colour
// cache, the render targets or the batcher. It keeps no state of its own here: targets, device and
// batcher come in with each call, while fonts and solid colours live in static stores that the
// setup steps fill.
void FrameRenderer::InitializeFonts(Platform::GraphicsDevice& device) {
    Fonts::Initialize(device);
}

// The stores released here are shared, so destroying one renderer takes the fonts and solid
// colours from every other user.
FrameRenderer::~FrameRenderer() {
    SolidColorTextureCache::Reset();
    Fonts::Dispose();
}

void FrameRenderer::SetSolidColorTextureDevice(Platform::GraphicsDevice& device) {
    SolidColorTextureCache::Initialize(device);
}

void FrameRenderer::InitializeBackground(RenderTargets& targets, std::shared_ptr<Platform::Texture2D> tile) {
    targets.InitializeBackground(std::move(tile));
}

void FrameRenderer::EnsureRenderTargetSizes(RenderTargets& targets, Platform::GraphicsDevice& device,
                                            int32_t backBufferWidth, int32_t backBufferHeight,
                                            Platform::Rectangle cameraBounds, float dpiScale) {
    targets.EnsureSizes(device, Platform::Rectangle{0, 0, backBufferWidth, backBufferHeight}, cameraBounds,
                        dpiScale);
}

void FrameRenderer::BindInterfaceTarget(RenderTargets& targets, Platform::GraphicsDevice& device) {
    device.SetRenderTarget(targets.InterfaceTarget());
    // With a null target the clear is skipped, as it would otherwise wipe whatever the device
    // draws to instead.
    if (targets.InterfaceTarget() != nullptr) {
        device.Clear(Platform::Color::Transparent());
    }
}

void FrameRenderer::ComposeRenderTargets(RenderTargets& targets, EldmoorBatcher2D& batcher) {
    targets.Draw(batcher);
}

void FrameRenderer::BatchBegin(EldmoorBatcher2D& batcher) {
    batcher.Begin();
}

void FrameRenderer::BatchEnd(EldmoorBatcher2D& batcher) {
    batcher.End();
}
