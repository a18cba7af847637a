// Texture2D: GL texture storage, uploads, read-back and PNG output.
#include "platform/Texture2D.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

#include "platform/GraphicsDevice.h"
#include "platform/PngCodec.h"

namespace Platform {

// Holds one GL texture of fixed size, allocated here and deleted in ReleaseNative. The
// whole-texture SetData and GetData pass Bounds to the rectangle overloads, which fetch the live
// device and check the rectangle before any pixels move. FromPng and SaveAsPng are built on those
// same two paths, so the size and pixel-count checks apply to them too.
Texture2D::Texture2D(GraphicsDevice& device, int32_t width, int32_t height)
    : GraphicsResource(device), width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > GraphicsDevice::MaxTextureSize ||
        height > GraphicsDevice::MaxTextureSize) {
        throw std::invalid_argument("Platform: texture size out of range");
    }
    GLuint handle = 0;
    glGenTextures(1, &handle);
    handle_ = handle;
    device.BindScratchTexture(handle_);
    // There are no mipmaps, so the level range is pinned to 0; otherwise a mipmapped minification
    // filter would find the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A null pointer reserves storage without filling it, so the pixels are undefined until
    // something writes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    device.BindScratchTexture(0);
}

Texture2D::~Texture2D() {
    Dispose();
}

std::unique_ptr<Texture2D> Texture2D::FromPng(GraphicsDevice& device, std::span<const uint8_t> bytes) {
    PngImage image = PngCodec::Decode(bytes);
    auto texture = std::make_unique<Texture2D>(device, image.width, image.height);
    texture->SetData(image.pixels);
    return texture;
}

void Texture2D::CheckRect(const Rectangle& rect, size_t count) const {
    // Subtracting the width, rather than adding it to x, avoids integer overflow, and the earlier
    // size tests keep the difference from going negative. In a texture 64 wide, a rectangle 16
    // wide may start at x 48 but not at 49.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.width > width_ ||
        rect.height > height_ || rect.x > width_ - rect.width || rect.y > height_ - rect.height) {
        throw std::invalid_argument("Platform: texture rectangle outside the texture");
    }
    if (count < size_t(rect.width) * size_t(rect.height)) {
        throw std::invalid_argument("Platform: too few pixels for the texture rectangle");
    }
}

void Texture2D::SetData(std::span<const uint32_t> pixels) {
    SetData(Bounds(), pixels);
}

void Texture2D::SetData(const Rectangle& rect, std::span<const uint32_t> pixels) {
    GraphicsDevice& device = LiveDevice();
    CheckRect(rect, pixels.size());
    device.BindScratchTexture(handle_);
    // Rows are packed at 4 bytes a pixel, so an alignment of 4 adds no padding; with 8, GL would
    // expect a 3-pixel row of 12 bytes to take 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    device.BindScratchTexture(0);
}

void Texture2D::GetData(std::span<uint32_t> pixels) const {
    GetData(Bounds(), pixels);
}

void Texture2D::GetData(const Rectangle& rect, std::span<uint32_t> pixels) const {
    GraphicsDevice& device = LiveDevice();
    CheckRect(rect, pixels.size());
    device.ReadTexture(handle_, rect, pixels.data());
}

void Texture2D::SaveAsPng(const std::filesystem::path& path) const {
    std::vector<uint32_t> pixels(size_t(width_) * size_t(height_));
    GetData(pixels);
    PngCodec::WriteFile(path, width_, height_, pixels);
}

void Texture2D::ReleaseNative() {
    GLuint handle = handle_;
    glDeleteTextures(1, &handle);
    handle_ = 0;
}

} // namespace Platform
