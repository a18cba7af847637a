/*
 * Stores opaque and clear pixels of images as run lengths in one byte stream and answers whether a
 * given pixel, or a square around it, is opaque. Set appends an image's width, height and
 * alternating runs under a key, and Get walks them; nonzero pixels count as opaque. The tests fix
 * the byte layout with small images, then compare random images with their plain pixels.
 */
#include "render/PixelPicker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the whole byte stream, which holds the masks of all keys, so exact comparisons use a
// picker with a single image.
Bytes Mask(const PixelPicker& picker) {
    return {picker.get_Data().begin(), picker.get_Data().end()};
}

TEST(PixelPickerTest, ThreeByTwoImageStoresItsRunsAndAnswersPerPixel) {
    PixelPicker picker;
    const std::vector<std::uint32_t> pixels = {0, 5, 5, 5, 0, 0};
    picker.Set(1, 3, 2, pixels);
    // Width 3 and height 2, then runs that start with clear pixels: 1 clear, 3 opaque, 2 clear.
    // Runs do not stop at the end of a row: the opaque one covers (1, 0), (2, 0) and (0, 1).
    EXPECT_EQ(Mask(picker), (Bytes{3, 2, 1, 3, 2}));
    EXPECT_TRUE(picker.Get(1, 1, 0));
    EXPECT_TRUE(picker.Get(1, 0, 1));
    EXPECT_FALSE(picker.Get(1, 0, 0));
    EXPECT_FALSE(picker.Get(1, 2, 1));
    EXPECT_FALSE(picker.Get(1, 3, 0)) << "outside the width";
    EXPECT_FALSE(picker.Get(1, 0, 2)) << "outside the height";
    EXPECT_FALSE(picker.Get(1, -1, 0));
    EXPECT_FALSE(picker.Get(2, 1, 0)) << "unknown key";
}

TEST(PixelPickerTest, NumbersAreSevenBitGroupsLowestFirst) {
    const struct {
        std::uint64_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    // For 300 the low seven bits are 44, written as 0x2C with the continuation bit 0x80, giving
    // 0xAC; the rest is 2. A full 32-bit value needs five bytes, the last with four bits.
    for (const auto& c : cases) {
        Bytes out;
        PixelPicker::WriteVarInt(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
    // A row of 300 transparent pixels and one opaque one.
    PixelPicker picker;
    std::vector<std::uint32_t> row(301, 0);
    row[300] = 0xFF000000u;
    picker.Set(9, 301, 1, row);
    // The width 301 is 2 x 128 + 45, hence 0xAD, 0x02; height 1 follows, then the run of 300 and
    // the run of 1.
    EXPECT_EQ(Mask(picker), (Bytes{0xAD, 0x02, 0x01, 0xAC, 0x02, 0x01}));
    EXPECT_FALSE(picker.Get(9, 299, 0));
    EXPECT_TRUE(picker.Get(9, 300, 0));
}

TEST(PixelPickerTest, AnImageStartingOpaqueBeginsWithAnEmptyRun) {
    PixelPicker picker;
    picker.Set(4, 2, 1, std::vector<std::uint32_t>{7, 0});
    // The first run is always the clear one, so its length is 0 here; without it the opaque and
    // clear runs would swap.
    EXPECT_EQ(Mask(picker), (Bytes{2, 1, 0, 1, 1}));
    EXPECT_TRUE(picker.Get(4, 0, 0));
    EXPECT_FALSE(picker.Get(4, 1, 0));
}

TEST(PixelPickerTest, EveryPixelOfRandomImagesReadsBackAsWritten) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(54);
    PixelPicker picker;
    struct Image {
        std::int32_t w, h;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Image> images;
    for (std::uint64_t key = 0; key < 60; ++key) {
        Image image{1 + std::int32_t(random() % 70), 1 + std::int32_t(random() % 40), {}};
        // Long runs, short runs, all clear and all opaque.
        const std::uint32_t density = key % 4 == 0 ? 0 : key % 4 == 1 ? 100 : std::uint32_t(random() % 100);
        // Keys divisible by four give a clear image and those with remainder 1 an opaque one. The
        // others switch between runs with a chance of 5 in 100 for odd keys (long runs) and 60 in
        // 100 for even ones (short runs).
        bool on = random() % 2 == 0;
        for (std::int32_t i = 0; i < image.w * image.h; ++i) {
            if (random() % 100 < (key % 2 ? 5u : 60u))
                on = !on;
            // Setting the lowest bit keeps an opaque pixel from coming out as zero, which would
            // count as clear.
            image.pixels.push_back(density == 0 ? 0 : density == 100 || on ? std::uint32_t(random() | 1) : 0);
        }
        // The key fills bits above the lower 32 as well, so a key cut to 32 bits would no longer
        // match its full form.
        picker.Set(key << 40 | key, image.w, image.h, image.pixels);
        images.push_back(std::move(image));
    }
    for (std::uint64_t key = 0; key < images.size(); ++key) {
        const Image& image = images[key];
        for (std::int32_t y = 0; y < image.h; ++y)
            for (std::int32_t x = 0; x < image.w; ++x)
                ASSERT_EQ(picker.Get(key << 40 | key, x, y), image.pixels[std::size_t(y * image.w + x)] != 0)
                    << "key " << key << " at " << x << "," << y;
    }
}

TEST(PixelPickerTest, ARadiusHitsAnyOpaquePixelOfTheSquareAroundThePoint) {
    std::mt19937 random(7);
    PixelPicker picker;
    constexpr std::int32_t w = 23, h = 17;
    std::vector<std::uint32_t> pixels(w * h, 0);
    for (int i = 0; i < 12; ++i)
        pixels[random() % pixels.size()] = 0xFF00FF00u;
    picker.Set(3, w, h, pixels);
    for (std::int32_t r = 0; r <= 3; ++r)
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                // The expected answer is found the slow way, by looking at each pixel of the
                // square in the plain image.
                bool near = false;
                for (std::int32_t dy = -r; dy <= r; ++dy)
                    for (std::int32_t dx = -r; dx <= r; ++dx) {
                        // Neighbours beyond the edge are skipped, so the square is clipped and
                        // does not wrap into the next row.
                        const std::int32_t px = x + dx, py = y + dy;
                        near |=
                            px >= 0 && px < w && py >= 0 && py < h && pixels[std::size_t(py * w + px)] != 0;
                    }
                ASSERT_EQ(picker.Get(3, x, y, r), near) << "radius " << r << " at " << x << "," << y;
            }
    EXPECT_FALSE(picker.Get(3, -1, 0, 3)) << "the point itself must lie inside";
}

TEST(PixelPickerTest, TheFirstMaskOfAKeyStaysAndClearForgetsAll) {
    PixelPicker picker;
    picker.Set(5, 1, 1, std::vector<std::uint32_t>{1});
    // The second mask is clear, so the pixel staying opaque proves it was ignored and not merged
    // or swapped in.
    picker.Set(5, 1, 1, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(picker.Get(5, 0, 0));
    EXPECT_EQ(picker.get_Count(), 1u);
    picker.Clear();
    EXPECT_FALSE(picker.Get(5, 0, 0));
    EXPECT_TRUE(picker.get_Data().empty());
    // A 2 x 2 image needs four pixels; with three the call throws and the key stays unknown.
    EXPECT_THROW(picker.Set(6, 2, 2, std::vector<std::uint32_t>{1, 1, 1}), std::invalid_argument);
    EXPECT_FALSE(picker.Has(6));
}

} // namespace
