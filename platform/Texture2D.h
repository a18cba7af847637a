// Texture2D: a 32-bit RGBA texture without mipmaps; rows top first in every upload and read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/GraphicsResource.h"
#include "platform/Rectangle.h"

namespace Platform {

class Texture2D : public GraphicsResource {
public:
    Texture2D(GraphicsDevice& device, int32_t width, int32_t height);
    ~Texture2D() override;

    // Throws std::runtime_error when the bytes are not a PNG image.
    static std::unique_ptr<Texture2D> FromPng(GraphicsDevice& device, std::span<const uint8_t> bytes);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rectangle Bounds() const { return {0, 0, width_, height_}; }

    // Pixels are packed colours (Color::PackedValue), width x height of them, rows top first.
    // A rectangle outside the texture or too few pixels throws std::invalid_argument.
    void SetData(std::span<const uint32_t> pixels);
    void SetData(const Rectangle& rect, std::span<const uint32_t> pixels);
    void GetData(std::span<uint32_t> pixels) const;
    void GetData(const Rectangle& rect, std::span<uint32_t> pixels) const;

    // Creates or replaces the file; throws std::runtime_error when it cannot be written.
    void SaveAsPng(const std::filesystem::path& path) const;

    unsigned Handle() const { return handle_; }

protected:
    void ReleaseNative() override;
    void CheckRect(const Rectangle& rect, size_t count) const;

private:
    int32_t width_;
    int32_t height_;
    unsigned handle_ = 0;
};

} // namespace Platform
