// PngCodec: libpng's simplified API in both directions.
#include "platform/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/GraphicsDevice.h"

namespace Platform {

namespace {
// Deflate never unpacks more than 1032 bytes from one.
constexpr uint64_t MaxInflateRatio = 1032;
// Added to the bound so that tiny files are not refused by the estimate: 100 bytes are allowed
// 168736 raw bytes.
constexpr uint64_t InflateSlack = 65536;

// The fewest bytes that a PNG of this size can unpack to: one filter byte a
// row and at least one bit a pixel.
uint64_t LeastRawBytes(uint32_t width, uint32_t height) {
    // Adding 7 rounds the bits up to whole bytes: a width of 9 needs 2 bytes and the filter byte,
    // so 3 a row. The 64-bit casts come first so that neither the sum nor the product wraps.
    return uint64_t(height) * (1 + (uint64_t(width) + 7) / 8);
}
} // namespace

PngImage PngCodec::Decode(std::span<const uint8_t> bytes, int32_t maxSide) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        throw std::runtime_error(std::string("PNG: ") + image.message);
    }
    // Both checks come before the pixels are allocated: a header of a few
    // bytes may claim 16384 x 16384.
    const auto limit = uint32_t(std::max(maxSide, 0));
    // A negative maxSide has become a limit of 0, which refuses every image. From here on libpng
    // holds read state, so each refusal frees it before throwing.
    if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit) {
        png_image_free(&image);
        throw std::runtime_error("PNG: image size out of range");
    }
    // A 16384 x 16384 claim needs at least 33570816 raw bytes, so a file shorter than 32467 bytes
    // is refused here.
    if (uint64_t(bytes.size()) * MaxInflateRatio + InflateSlack < LeastRawBytes(image.width, image.height)) {
        png_image_free(&image);
        throw std::runtime_error("PNG: " + std::to_string(bytes.size()) + " bytes cannot hold a " +
                                 std::to_string(image.width) + " x " + std::to_string(image.height) +
                                 " image");
    }
    // Set between the two read calls, this makes libpng convert any colour type to 8-bit RGBA,
    // four bytes for each uint32_t.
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
    // The signs are tested first, as a negative side would turn into a huge size_t. A longer span
    // is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) {
        throw std::invalid_argument("PNG: pixel data does not match the size");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Encodes once just to learn the size; the second call writes into a buffer of that size.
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
    // Encoding comes before the file is opened, so bad pixel data leaves an existing file
    // untouched.
    const std::vector<uint8_t> bytes = Encode(width, height, pixels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a late write error, as
    // well as a failed open.
    file.close();
    if (!file) {
        throw std::runtime_error("PNG: could not write " + path.string());
    }
}

} // namespace Platform
