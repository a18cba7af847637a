// VesmarStoreQr: the Pix payment's QR code: the shard's PNG decoded once, its colour premultiplied,
// drawn in a white square with an 8-pixel margin.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/Control.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class VesmarStoreQr : public Game::UI::Controls::Control {
public:
    // A QR code needs far less; a header claiming more is refused before any pixel is allocated.
    static constexpr std::int32_t MaxSide = 1024;
    static constexpr std::int32_t Inset = 8;

    // Decodes at once; the texture goes to `device` now, or to the drawing batcher's device at the
    // first draw when none is given. A failure is one warning and no image.
    VesmarStoreQr(std::span<const std::uint8_t> png, std::int32_t size, Platform::GraphicsDevice* device = nullptr);
    ~VesmarStoreQr() override;

    // Whether there is an image to draw.
    bool get_HasImage() const { return texture_ || !pixels_.empty(); }
    const Platform::Texture2D* get_Texture() const { return texture_.get(); }
    std::int32_t get_ImageWidth() const { return imageWidth_; }
    // Each of R, G and B times A / 255; A kept (packed RGBA, red lowest).
    static std::uint32_t Premultiply(std::uint32_t pixel);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

private:
    void Upload(Platform::GraphicsDevice& device);

    std::vector<std::uint32_t> pixels_;
    std::int32_t imageWidth_ = 0;
    std::int32_t imageHeight_ = 0;
    std::unique_ptr<Platform::Texture2D> texture_;
};
