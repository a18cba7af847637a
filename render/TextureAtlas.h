// TextureAtlas: large texture pages that many images share, packed with a 1-pixel border round each.
//
// Each image takes a cell of (width + 2) x (height + 2) in the newest page and
// lies at the cell's corner + (1, 1), so neighbours are at least 2 pixels
// apart. When the newest page has no room a new one is made; older pages are
// never packed again.
#pragma once

#include "platform/Rectangle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class TextureAtlas {
public:
    TextureAtlas(Platform::GraphicsDevice& device, std::int32_t width, std::int32_t height);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Packs a width x height image and uploads `pixels` (packed colours, row by row) into its
    // rectangle, or nothing when hasPixels is false; returns its page. An image wider or taller
    // than the page less 2 pixels, or without size, is refused with one error: null and an
    // empty rectangle.
    Platform::Texture2D* AddSprite(std::span<const std::uint32_t> pixels, bool hasPixels, std::int32_t width,
                                   std::int32_t height, Platform::Rectangle& rect);
    // Disposes every page, releases the packer and empties the page list.
    void Dispose();

    std::int32_t get_Width() const { return width_; }
    std::int32_t get_Height() const { return height_; }
    std::size_t get_PagesCount() const { return pages_.size(); }
    const std::vector<std::unique_ptr<Platform::Texture2D>>& get_Pages() const { return pages_; }

private:
    struct Packer;

    void CreateNewTexture2D();

    Platform::GraphicsDevice& device_;
    std::vector<std::unique_ptr<Platform::Texture2D>> pages_;
    std::unique_ptr<Packer> packer_;
    std::int32_t width_;
    std::int32_t height_;
};
