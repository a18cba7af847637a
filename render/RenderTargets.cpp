// RenderTargets: sizing the targets, the fine world target and its reduction, and the composition of a frame.
#include "render/RenderTargets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "core/SaturatingConvert.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"

using Platform::Rectangle;
using Platform::RenderTarget2D;
using Platform::Vector3;

namespace {

// The size last refused as too large, logged once until another size is refused.
int64_t& RefusedSize() {
    // One static value serves every target, because EnsureSize is static. 0 can stand for "none
    // refused", since a refused size has both sides at least 1 and so never packs to 0.
    static int64_t refused = 0;
    return refused;
}

// As hue vectors, these hold hue index, hue mode and alpha: index 0 and mode 0 leave the colours
// as they are, and alpha 1 is opaque.
constexpr Vector3 Plain{0, 0, 1};
// The background shows through as a faint pattern.
constexpr Vector3 Faint{0, 0, 0.1f};
// Without a light hue the light target draws nothing: its alpha is 0.
constexpr Vector3 NoLight{0, 1, 0};

// Shared by the whole process and read again at each BeginFineWorld, so a change takes effect from
// the next call.
bool fineZoomOff = false;
float fineMaximum = 2.5f;

int32_t CeilToInt(double v) {
    return SaturatingConvert::ToInt32(std::ceil(v));
}

} // namespace

RenderTargets::RenderTargets() : compositionSampler_(Platform::SamplerState::PointClamp()) {}

RenderTargets::~RenderTargets() = default;

// Must run before BeginFineWorld, ResolveFineWorld and Draw, which use the rectangles and targets
// set here. At scale 2 a 1600 x 1200 window gets an 800 x 600 interface target, while an 800 x 600
// viewport keeps its world target at that size and is composed into a 1600 x 1200 rectangle.
void RenderTargets::EnsureSizes(Platform::GraphicsDevice& device, const Rectangle& window,
                                const Rectangle& viewport, float scale) {
    windowRectangle_ = window;
    interfaceRectangle_ = ScaleRectangle(window, scale);
    worldRectangle_ = ScaleRectangle(viewport, 1 / scale);
    viewportRectangle_ = viewport;
    EnsureSize(device, interface_, interfaceRectangle_.width, interfaceRectangle_.height);
    EnsureSize(device, light_, viewport.width, viewport.height);
    EnsureSize(device, world_, viewport.width, viewport.height);
    // A whole scale such as 2 turns each pixel into an even block, so point sampling stays sharp.
    // At 1.5 the blocks would come out uneven, hence the linear filter.
    compositionSampler_ = scale == std::floor(scale) ? Platform::SamplerState::PointClamp()
                                                     : Platform::SamplerState::LinearClamp();
}

void RenderTargets::EnsureSize(Platform::GraphicsDevice& device, std::unique_ptr<RenderTarget2D>& target,
                               int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        return;
    }
    // A disposed target is made anew even when its size still fits.
    if (target != nullptr && !target->IsDisposed() && target->Width() == width &&
        target->Height() == height) {
        return;
    }
    if (width > Platform::GraphicsDevice::MaxTextureSize ||
        height > Platform::GraphicsDevice::MaxTextureSize) {
        // A scale from the settings can ask for this; the old target stays rather than failing each frame.
        const int64_t size = int64_t(width) << 32 | uint32_t(height);
        // Width sits in the upper 32 bits and height in the lower, so 20000 x 100 and 100 x 20000
        // count as different sizes.
        if (size != RefusedSize()) {
            RefusedSize() = size;
            Log::Warn("RenderTargets: a " + std::to_string(width) + " x " + std::to_string(height) +
                      " target is larger than the device can make; keeping the old one");
        }
        return;
    }
    const Platform::PresentationParameters& pp = device.Presentation();
    // The old target goes before the new one is made, so the two never take up memory together.
    // Pointers got earlier from the accessors are dangling from here on.
    target.reset();
    target =
        std::make_unique<RenderTarget2D>(device, width, height, pp.depthStencilFormat, pp.renderTargetUsage);
}

void RenderTargets::ForgetRefusedSize() {
    RefusedSize() = 0;
}

Rectangle RenderTargets::ScaleRectangle(const Rectangle& rectangle, float scale) {
    auto scaled = [scale](int32_t v) { return SaturatingConvert::ToInt32(double(float(v) / scale)); };
    return {scaled(rectangle.x), scaled(rectangle.y), scaled(rectangle.width), scaled(rectangle.height)};
}

std::pair<RenderTarget2D*, float> RenderTargets::BeginFineWorld(Platform::GraphicsDevice& device,
                                                                float zoom) {
    fineFactor_ = 1;
    const int32_t w = viewportRectangle_.width, h = viewportRectangle_.height;
    // Written as a negation so that a NaN zoom also takes the plain path.
    if (fineZoomOff || !(zoom > 1.01f) || w <= 0 || h <= 0) {
        return {world_.get(), 1.0f};
    }
    const double pixels = double(w) * double(h);
    // The tightest limit wins. With a 1920 x 1080 viewport, zoom 2 stays 2 and zoom 3 is held to
    // 2.5. With 3840 x 2160, zoom 2 drops to about 1.42, because the pixel limit gives 4096 /
    // 2880.
    const float factor = float(std::min({double(zoom), double(fineMaximum), std::sqrt(MaxFinePixels / pixels),
                                         double(MaxFineSide) / w, double(MaxFineSide) / h}));
    if (!(factor > 1.01f)) {
        return {world_.get(), 1.0f};
    }
    // The float factor may round up: the sides stay within the limit all the same.
    const int32_t fw = std::min(CeilToInt(double(w) * factor), MaxFineSide);
    const int32_t fh = std::min(CeilToInt(double(h) * factor), MaxFineSide);
    EnsureSize(device, fineWorld_, fw, fh);
    if (fineWorld_ == nullptr || fineWorld_->IsDisposed()) {
        return {world_.get(), 1.0f};
    }
    // Set only once the fine target exists: ResolveFineWorld takes a factor above 1 as the sign
    // that the world was drawn there.
    fineFactor_ = factor;
    return {fineWorld_.get(), factor};
}

void RenderTargets::ResolveFineWorld(EldmoorBatcher2D& batcher) {
    if (fineFactor_ <= 1 || fineWorld_ == nullptr || world_ == nullptr) {
        return;
    }
    RenderTarget2D* source = fineWorld_.get();
    float remaining = fineFactor_;
    if (fineFactor_ > 2) {
        // A linear sample blends only two texels each way, so one step above 2 would skip source
        // pixels. Two equal steps avoid that: at 2.5, b is about 1.58, and a 2000 pixel wide
        // source goes to 1265 and then to 800.
        const float b = std::sqrt(fineFactor_);
        EnsureSize(batcher.GraphicsDevice(), intermediate_, CeilToInt(double(fineWorld_->Width()) / b),
                   CeilToInt(double(fineWorld_->Height()) / b));
        // Without an intermediate target, source and remaining still describe the whole reduction,
        // which then happens in one step.
        if (intermediate_ != nullptr) {
            Bring(batcher, *fineWorld_, *intermediate_, b);
            source = intermediate_.get();
            remaining = fineFactor_ / b;
        }
    }
    Bring(batcher, *source, *world_, remaining);
}

void RenderTargets::Bring(EldmoorBatcher2D& batcher, RenderTarget2D& source, RenderTarget2D& destination,
                          float factor) {
    // The destination stays bound afterwards, so the caller has to bind its next target itself.
    batcher.GraphicsDevice().SetRenderTarget(&destination);
    batcher.Begin();
    // Opaque blending overwrites what the destination held, which is not cleared first.
    batcher.SetBlendState(&Platform::BlendState::Opaque());
    batcher.SetSampler(&Platform::SamplerState::LinearClamp());
    batcher.Draw(source, 0, Platform::Vector2{0, 0}, Plain, 0, Platform::Vector2{}, 1 / factor, 0);
    batcher.Flush();
    batcher.SetSampler(nullptr);
    batcher.SetBlendState(nullptr);
    batcher.End();
}

void RenderTargets::InitializeBackground(std::shared_ptr<Platform::Texture2D> texture) {
    if (texture == nullptr) {
        throw std::runtime_error("RenderTargets: background must not be null");
    }
    background_ = std::move(texture);
}

void RenderTargets::Draw(EldmoorBatcher2D& batcher) {
    Platform::GraphicsDevice& device = batcher.GraphicsDevice();
    batcher.Begin();
    device.Clear(Platform::Color::Black());
    if (background_ != nullptr && !background_->IsDisposed()) {
        batcher.DrawTiled(*background_, Rectangle{0, 0, windowRectangle_.width, windowRectangle_.height},
                          background_->Bounds(), Faint, 0);
    }
    // Set after the background tiles, so that only the scaled targets are drawn with it.
    batcher.SetSampler(&compositionSampler_);

    SkyFogParameters sky;
    if (SkyFog) {
        SkyFog(sky);
    }
    // The sky pass combines world and light in a single draw, so it needs both targets; otherwise
    // they are laid over each other separately.
    if (sky.enabled && batcher.Effect().get_HasSky() && world_ != nullptr && light_ != nullptr) {
        batcher.DrawSky(*world_, *light_, worldRectangle_, sky);
    } else {
        if (world_ != nullptr) {
            batcher.Draw(*world_, worldRectangle_, Plain, 0);
        }
        batcher.SetBlendState(LightBlend ? LightBlend() : nullptr);
        if (light_ != nullptr) {
            batcher.Draw(*light_, worldRectangle_, LightHue ? LightHue() : NoLight, 0);
        }
        // Sends the light out under its own blend state before that is reset for the interface.
        batcher.Flush();
        batcher.SetBlendState(nullptr);
    }

    if (interface_ != nullptr) {
        batcher.Draw(*interface_, windowRectangle_, Plain, 0);
    }
    batcher.Flush();
    batcher.SetSampler(nullptr);
    batcher.End();
}

void RenderTargets::set_FineZoomOff(bool off) {
    fineZoomOff = off;
}

// A value of 1.01 or less keeps every world pass on the plain world target.
void RenderTargets::set_FineMaximum(float factor) {
    fineMaximum = factor;
}
