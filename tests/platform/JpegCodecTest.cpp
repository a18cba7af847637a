// JpegCodec: a written JPEG decodes to its size and about its colours; other bytes and too large
// a size are refused.
#include "platform/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using Platform::JpegCodec;

// Makes a JPEG of a single colour. The writer reads the pixels as bytes R, G, B, A, so on a
// little-endian machine 0xFF2080E0 means red 0xE0, green 0x80 and blue 0x20.
std::vector<std::uint8_t> Jpeg(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), rgba);
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            // The writer delivers its output in several pieces, so each one is appended. The
            // vector comes through the context pointer because a lambda with captures cannot
            // become a C callback.
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            const std::size_t at = bytes->size();
            bytes->resize(at + static_cast<std::size_t>(size));
            std::memcpy(bytes->data() + at, data, static_cast<std::size_t>(size));
        },
        &out, width, height, 4, pixels.data(), 95);
    return out;
}

TEST(JpegCodec, DecodesAWrittenPictureOpaqueWithItsColours) {
    const auto image = JpegCodec::Decode(Jpeg(5, 3, 0xFF2080E0));
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 3);
    ASSERT_EQ(image.pixels.size(), 15u);
    for (const std::uint32_t pixel : image.pixels) {
        // JPEG stores no alpha, so opaque is exact, while the lossy colours get a tolerance of 8.
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_NEAR(int(pixel & 0xFF), 0xE0, 8);
        EXPECT_NEAR(int((pixel >> 8) & 0xFF), 0x80, 8);
        EXPECT_NEAR(int((pixel >> 16) & 0xFF), 0x20, 8);
    }
}

TEST(JpegCodec, RefusesOtherBytesAndSidesAboveTheLimit) {
    EXPECT_THROW(JpegCodec::Decode({}), std::runtime_error);
    // Begins like a JPEG but holds no picture, so the start marker alone must not be enough.
    const std::vector<std::uint8_t> notJpeg{0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
    EXPECT_THROW(JpegCodec::Decode(notJpeg), std::runtime_error);
    // The limit is inclusive: with 8, a width of 9 is refused and 8 passes.
    EXPECT_THROW(JpegCodec::Decode(Jpeg(9, 2, 0xFFFFFFFF), 8), std::runtime_error);
    EXPECT_NO_THROW(JpegCodec::Decode(Jpeg(8, 2, 0xFFFFFFFF), 8));
}

} // namespace
