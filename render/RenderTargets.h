// RenderTargets: the frame's off-screen targets, sized from the window and composed onto the back buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/BlendState.h"
#include "platform/Rectangle.h"
#include "platform/RenderTarget2D.h"
#include "platform/SamplerState.h"
#include "platform/Vector3.h"
#include "render/SkyFogParameters.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class EldmoorBatcher2D;

// Lives for the run inside the game controller. Main thread only.
class RenderTargets {
public:
    // Fine zoom never makes a target wider or taller than this, nor larger than MaxFinePixels.
    static constexpr int32_t MaxFineSide = 8192;
    static constexpr double MaxFinePixels = 16777216.0;

    RenderTargets();
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Installed by the game scene each frame: the hue vector and the blend state that lay the light
    // target over the world, and the sky pass's record.
    std::function<Platform::Vector3()> LightHue;
    std::function<const Platform::BlendState*()> LightBlend;
    std::function<void(SkyFogParameters&)> SkyFog;

    // Sizes the interface target from the window and the scale, the light and world targets from
    // the camera viewport, and picks the composition sampler.
    void EnsureSizes(Platform::GraphicsDevice& device, const Platform::Rectangle& window,
                     const Platform::Rectangle& viewport, float scale);
    // Keeps a live target of that size; otherwise makes a new one in the back buffer's formats.
    // Sizes below 1 or beyond the device's largest texture leave the target as it is.
    static void EnsureSize(Platform::GraphicsDevice& device,
                           std::unique_ptr<Platform::RenderTarget2D>& target, int32_t width, int32_t height);
    // Forgets the last refused size, so that the next refusal is logged again.
    static void ForgetRefusedSize();
    // Each field divided by the scale and truncated, saturating.
    static Platform::Rectangle ScaleRectangle(const Platform::Rectangle& rectangle, float scale);

    // The target the world pass draws into and its enlargement: the fine target when zoomed out
    // far enough, else the world target with factor 1.
    std::pair<Platform::RenderTarget2D*, float> BeginFineWorld(Platform::GraphicsDevice& device, float zoom);
    // Reduces the fine target into the world target, in two steps above a factor of 2.
    void ResolveFineWorld(EldmoorBatcher2D& batcher);
    // Draws the source into the destination reduced by the factor, linearly filtered.
    static void Bring(EldmoorBatcher2D& batcher, Platform::RenderTarget2D& source,
                      Platform::RenderTarget2D& destination, float factor);

    // The tile behind everything; a null texture throws std::runtime_error.
    void InitializeBackground(std::shared_ptr<Platform::Texture2D> texture);
    // Composes background, world with lights (or the sky pass) and interface onto the bound target.
    void Draw(EldmoorBatcher2D& batcher);

    // Only the snapshot harness switches fine zoom off or sets another maximum factor (2.5).
    static void set_FineZoomOff(bool off);
    static void set_FineMaximum(float factor);

    // Null until sized.
    Platform::RenderTarget2D* InterfaceTarget() const { return interface_.get(); }
    Platform::RenderTarget2D* LightTarget() const { return light_.get(); }
    Platform::RenderTarget2D* WorldTarget() const { return world_.get(); }
    Platform::RenderTarget2D* FineWorldTarget() const { return fineWorld_.get(); }
    Platform::RenderTarget2D* IntermediateTarget() const { return intermediate_.get(); }
    const Platform::Texture2D* Background() const { return background_.get(); }
    const Platform::SamplerState& CompositionSampler() const { return compositionSampler_; }
    float FineFactor() const { return fineFactor_; }
    const Platform::Rectangle& WindowRectangle() const { return windowRectangle_; }
    const Platform::Rectangle& InterfaceRectangle() const { return interfaceRectangle_; }
    const Platform::Rectangle& WorldRectangle() const { return worldRectangle_; }
    const Platform::Rectangle& ViewportRectangle() const { return viewportRectangle_; }

private:
    std::unique_ptr<Platform::RenderTarget2D> interface_;
    std::unique_ptr<Platform::RenderTarget2D> light_;
    std::unique_ptr<Platform::RenderTarget2D> world_;
    std::shared_ptr<Platform::Texture2D> background_;
    Platform::SamplerState compositionSampler_;
    std::unique_ptr<Platform::RenderTarget2D> fineWorld_;
    std::unique_ptr<Platform::RenderTarget2D> intermediate_;
    float fineFactor_ = 1;
    Platform::Rectangle windowRectangle_;
    Platform::Rectangle interfaceRectangle_;
    Platform::Rectangle worldRectangle_;
    Platform::Rectangle viewportRectangle_;
};
