// PngCodec: PNG encoding and decoding of 32-bit RGBA pixels (red in the lowest byte), over libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/GraphicsDevice.h"

namespace Platform {

struct PngImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // rows top first
};

class PngCodec {
public:
    // Throws std::runtime_error when the bytes are not a PNG image, when a
    // side is above maxSide, or when the bytes are too few for the size the
    // header claims; the last two before any pixel is allocated.
    static PngImage Decode(std::span<const uint8_t> bytes, int32_t maxSide = GraphicsDevice::MaxTextureSize);
    static std::vector<uint8_t> Encode(int32_t width, int32_t height, std::span<const uint32_t> pixels);
    // Creates or replaces the file; throws std::runtime_error when it cannot be written.
    static void WriteFile(const std::filesystem::path& path, int32_t width, int32_t height,
                          std::span<const uint32_t> pixels);
};

} // namespace Platform
