// PngCodec: libpng's simplified API in both directions.
#include "platform/PngCodec.h"

#include <png.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/GraphicsDevice.h"

namespace Platform {

namespace {
// Larger images are refused before allocating: no texture could hold them.
constexpr uint32_t MaxSide = GraphicsDevice::MaxTextureSize;
} // namespace

PngImage PngCodec::Decode(std::span<const uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        png_image_free(&image);
        throw std::runtime_error("PNG: image size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.width = int32_t(image.width);
    result.height = int32_t(image.height);
    result.pixels.resize(size_t(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("PNG: " + message);
    }
    return result;
}

std::vector<uint8_t> PngCodec::Encode(int32_t width, int32_t height, std::span<const uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) {
        throw std::invalid_argument("PNG: pixel data does not match the size");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
    std::vector<uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
    out.resize(size);
    return out;
}

void PngCodec::WriteFile(const std::filesystem::path& path, int32_t width, int32_t height,
                         std::span<const uint32_t> pixels) {
    const std::vector<uint8_t> bytes = Encode(width, height, pixels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("PNG: could not write " + path.string());
    }
}

} // namespace Platform
