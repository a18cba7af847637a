// JpegCodec: JPEG decoding into 32-bit RGBA pixels (red in the lowest byte), over stb_image.
#pragma once

#include <cstdint>
#include <span>

#include "platform/GraphicsDevice.h"
#include "platform/PngCodec.h"

namespace Platform {

class JpegCodec {
public:
    // Throws std::runtime_error when the bytes are not a JPEG image or a side is above maxSide;
    // the size is checked before any pixel is allocated.
    static PngImage Decode(std::span<const uint8_t> bytes, int32_t maxSide = GraphicsDevice::MaxTextureSize);
};

} // namespace Platform
