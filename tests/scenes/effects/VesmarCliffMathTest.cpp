// VesmarCliffMath: the edge stretch, the mirrored bands and the plainness of a texture.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "scenes/effects/VesmarCliffMath.h"

// Three functions that together decide how a steep tile is drawn: one turns a drop into a stretch
// factor, one cuts the stretched edge into bands, and one tells whether a texture is plain along
// an axis. Bands writes matching points along the edge and in the texture, both from 0 to 1, and
// returns the number of bands.
TEST(VesmarCliffMathTest, AnEdgeIsACliffFromADropOfTenHeightUnits) {
    EXPECT_FLOAT_EQ(VesmarCliffMath::Stretch(0), 1.0f);
    // The values fit an edge 22 pixels across and 22 + 4 * drop down, divided by its flat length:
    // 62.03 / 31.11 = 1.994.
    EXPECT_NEAR(VesmarCliffMath::Stretch(9), 1.994f, 0.001f);
    EXPECT_NEAR(VesmarCliffMath::Stretch(10), 2.114f, 0.001f);
    EXPECT_LT(VesmarCliffMath::Stretch(9), 2.0f);
}

TEST(VesmarCliffMathTest, BandsKeepTheCapsAndMirrorTheMiddle) {
    struct Case {
        float stretch;
        int32_t bands;
    };
    const Case cases[] = {{1, 1}, {1.99f, 1}, {2.25f, 3}, {3, 5}, {5, 9}, {6, 9}, {20, 9}};
    for (const Case& c : cases) {
        // Nine bands, the largest count here, need ten points. A point left unwritten stays at -1
        // and breaks the checks below.
        std::vector<float> p(10, -1), t(10, -1);
        const int32_t n = VesmarCliffMath::Bands(p, t, c.stretch);
        ASSERT_EQ(n, c.bands) << c.stretch;
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(t[0], 0);
        EXPECT_EQ(p[size_t(n)], 1) << c.stretch;
        EXPECT_EQ(t[size_t(n)], 1) << c.stretch;
        for (int32_t j = 0; j < n; ++j)
            EXPECT_LT(p[size_t(j)], p[size_t(j) + 1]) << c.stretch << " band " << j;
        if (n == 1)
            continue;
        EXPECT_FLOAT_EQ(p[1], 0.625f / c.stretch);
        // The count is odd, so the last inner point has an even index and the closing cap covers
        // 0.6875 to 1, as the first covers 0 to 0.3125.
        for (int32_t j = 1; j < n; ++j)
            EXPECT_EQ(t[size_t(j)], j % 2 != 0 ? 0.3125f : 0.6875f) << c.stretch << " point " << j;
        // The middle bands share the stretched length evenly.
        EXPECT_NEAR(p[2] - p[1], p[size_t(n) - 1] - p[size_t(n) - 2], 1e-6f);
    }
    std::vector<float> p(4), t(4);
    ASSERT_EQ(VesmarCliffMath::Bands(p, t, 2.25f), 3);
    EXPECT_NEAR(p[1], 0.278f, 0.001f);
    EXPECT_NEAR(p[2], 0.722f, 0.001f);
}

TEST(VesmarCliffMathTest, BandsBeyondTheArraysAreAnError) {
    std::vector<float> nine(9), ten(10), one(1), two(2);
    // Each array is checked by itself, and n bands need n + 1 points.
    EXPECT_THROW(VesmarCliffMath::Bands(nine, ten, 5), std::runtime_error);
    EXPECT_THROW(VesmarCliffMath::Bands(ten, nine, 5), std::runtime_error);
    EXPECT_THROW(VesmarCliffMath::Bands(one, two, 1), std::runtime_error);
    EXPECT_EQ(VesmarCliffMath::Bands(two, two, 1), 1);
}

TEST(VesmarCliffMathTest, ATextureIsPlainAlongAnAxisWhereItsColourSharesStay) {
    constexpr int32_t S = 64;
    const auto make = [](auto colour) {
        std::vector<uint32_t> pixels(S * S);
        for (int32_t row = 0; row < S; ++row)
            for (int32_t column = 0; column < S; ++column)
                pixels[size_t(row * S + column)] = colour(row, column);
        return pixels;
    };
    const auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; };
    struct Case {
        const char* name;
        std::vector<uint32_t> pixels;
        bool first, second;
    };
    // The second case keeps the shares 3 : 2 : 1, since 30 + 3r, 20 + 2r and 10 + r are all
    // multiples of 10 + r. Columns 20 to 43 run from 0.3125 * 64 up to 0.6875 * 64, the part that
    // Bands mirrors, so the red outside them does not matter. Black has no colour sum to take
    // shares of and counts as plain.
    const Case cases[] = {
        {"one colour", make([&](int32_t, int32_t) { return rgb(90, 60, 30); }), true, true},
        {"lighter and darker in one hue",
         make([&](int32_t r, int32_t) { return rgb(30 + r * 3, 20 + r * 2, 10 + r); }), true, true},
        {"the hue changes down the rows",
         make([&](int32_t r, int32_t) { return rgb(r * 4, 255 - r * 4, 40); }), true, false},
        {"the hue changes across the columns",
         make([&](int32_t, int32_t c) { return rgb(c * 4, 255 - c * 4, 40); }), false, true},
        {"only the outer cells differ",
         make([&](int32_t, int32_t c) { return c < 20 || c >= 44 ? rgb(255, 0, 0) : rgb(0, 255, 0); }), true,
         true},
        {"black", make([&](int32_t, int32_t) { return 0xFF000000u; }), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VesmarCliffMath::Plain(c.pixels, S, false), c.first) << c.name;
        EXPECT_EQ(VesmarCliffMath::Plain(c.pixels, S, true), c.second) << c.name;
    }
    // One grey throughout would be plain, so only the missing pixel can make the answer false.
    const std::vector<uint32_t> few(S * S - 1, 0xFF808080u);
    EXPECT_FALSE(VesmarCliffMath::Plain(few, S, false)) << "fewer pixels than the square";
}
