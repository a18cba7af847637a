// JpegCodec: stb_image limited to its JPEG reader.
#include "platform/JpegCodec.h"

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace Platform {

// Decodes a JPEG in two steps: the header alone gives the size to check, then a full decode yields
// pixels that are copied into a PngImage. A failure at either step becomes a std::runtime_error.
PngImage JpegCodec::Decode(std::span<const uint8_t> bytes, int32_t maxSide) {
    // stb_image takes the length as an int, so a longer input would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("Platform: JPEG data too large");
    const auto size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels))
        throw std::runtime_error("Platform: not a JPEG image");
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        throw std::runtime_error("Platform: JPEG image of an unsupported size");
    // The final 4 asks for four channels whatever the file holds, so each pixel fills one
    // uint32_t. The deleter frees stb_image's buffer even when the resize below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error(std::string("Platform: JPEG image not readable: ") + stbi_failure_reason());
    PngImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height));
    std::memcpy(image.pixels.data(), pixels.get(), image.pixels.size() * 4);
    return image;
}

} // namespace Platform
