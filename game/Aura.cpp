// Aura: the disc texture and its two-slice draw.
#include "game/Aura.h"

#include <cmath>

#include "game/HueVector.h"
#include "platform/BlendState.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"

// Draws a soft disc, tinted by a hue, around a given point. The constructor only keeps the radius,
// so it needs no graphics device; Draw makes the texture from GenerateBlendedCircleColors on first
// use and again after Dispose.
Aura::Aura(std::int32_t radius) : radius_(radius) {}

Aura::~Aura() = default;

std::vector<std::uint32_t> Aura::GenerateBlendedCircleColors(std::int32_t radius) {
    const std::int32_t size = radius * 2;
    // A zero or negative radius gives an empty result, and the loops below do not run.
    std::vector<std::uint32_t> pixels(std::size_t(size > 0 ? size : 0) * std::size_t(size > 0 ? size : 0), 0);
    for (std::int32_t i = 0; i < size; ++i) {
        for (std::int32_t j = 0; j < size; ++j) {
            const double dx = j - radius;
            const double dy = i - radius;
            const auto d = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
            if (d > radius)
                continue;
            // The share falls from 1 at the centre to 0 at the rim. With radius 30, a pixel at
            // distance 15 gets 0.5, channel 127 and the value 0x7F7F7F7F.
            const float share = 1.0f - static_cast<float>(d) / static_cast<float>(radius);
            const auto channel = static_cast<std::uint32_t>(255.0f * share);
            pixels[std::size_t(i) * std::size_t(size) + std::size_t(j)] =
                channel | channel << 8 | channel << 16 | channel << 24;
        }
    }
    return pixels;
}

void Aura::Dispose() {
    // The disposed object stays in texture_, which is why Draw tests IsDisposed as well as null.
    if (texture_ && !texture_->IsDisposed())
        texture_->Dispose();
}

void Aura::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::uint16_t hue, float depth) {
    if (!texture_ || texture_->IsDisposed()) {
        texture_ = std::make_unique<Platform::Texture2D>(batcher.GraphicsDevice(), radius_ * 2, radius_ * 2);
        texture_->SetData(GenerateBlendedCircleColors(radius_));
    }
    const Platform::Vector3 hueVector = HueVector::Get(hue, false, 1.0f);
    batcher.SetBlendState(&Platform::BlendState::NonPremultiplied());
    const float left = static_cast<float>(x - texture_->Width() / 2);
    const float top = static_cast<float>(y - texture_->Height() / 2);
    // The upper half a little higher, so that the disc sits under the feet.
    batcher.Draw(*texture_, Platform::Vector2{left, top - 5}, hueVector, depth + 1.0f,
                 Platform::Rectangle{0, 0, texture_->Width(), radius_ + 5});
    // Starts where the upper slice stops: with radius 30, rows 0 to 34 cover top - 5 to top + 29,
    // and rows 35 to 59 follow from top + 30 without a gap.
    batcher.Draw(*texture_, Platform::Vector2{left, top + static_cast<float>(radius_)}, hueVector,
                 depth + 1.49f, Platform::Rectangle{0, radius_ + 5, texture_->Width(), radius_ - 5});
    // Ends the blend state set above, which would otherwise carry over to later draws through this
    // batcher.
    batcher.SetBlendState(nullptr);
}
