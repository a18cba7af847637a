// PngCodec: sizes a PNG header claims are checked before any pixel is allocated.
#include "platform/PngCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::PngCodec;

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    const auto be32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(v >> shift));
    };
    be32(uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// A header of a width x height RGBA image followed by a few bytes of image data.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (const uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(uint8_t(v >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    Chunk(png, "IEND", {});
    return png;
}

// 69 bytes that claimed 16384 x 16384 made the decoder allocate 1 GiB first.
TEST(PngCodecTest, AHeaderClaimingMoreThanItsBytesCanHoldIsRefused) {
    const std::vector<uint8_t> huge = HeaderOnly(16384, 16384);
    EXPECT_LT(huge.size(), 80u);
    EXPECT_THROW(PngCodec::Decode(huge), std::runtime_error);
    EXPECT_THROW(PngCodec::Decode(HeaderOnly(16385, 1)), std::runtime_error);
}

TEST(PngCodecTest, SidesAboveTheGivenLimitAreRefusedAndOthersDecode) {
    const std::vector<uint32_t> pixels(64 * 2, 0xFF0000FFu);
    const std::vector<uint8_t> bytes = PngCodec::Encode(64, 2, pixels);
    EXPECT_THROW(PngCodec::Decode(bytes, 32), std::runtime_error);
    const Platform::PngImage image = PngCodec::Decode(bytes, 64);
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, pixels);
}

} // namespace
