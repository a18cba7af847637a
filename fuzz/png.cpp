// Fuzz target: PNG decoding of the product's own pictures.
#include "platform/PngCodec.h"
#include "support/FuzzCheck.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Platform::PngImage image = Platform::PngCodec::Decode(std::span(data, size));
        Fuzz::Require(image.width >= 1 && image.height >= 1 &&
                          image.width <= Platform::GraphicsDevice::MaxTextureSize &&
                          image.height <= Platform::GraphicsDevice::MaxTextureSize,
                      "a decoded image has a size a texture can hold");
        Fuzz::Require(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height,
                      "a decoded image holds width x height pixels");
    } catch (const std::runtime_error&) {
        // Not a PNG, or one of a size that cannot be: documented.
    }
    return 0;
}
