/*
 * Packs images into texture atlases and checks where they land, which pixels the pages hold and
 * when a new page is opened. AddSprite returns the page and writes the image's place on it to its
 * last argument, so both are needed to read an image back. The limit behind most of the numbers is
 * the page side less two: a one-pixel border on each side leaves 62 of 64 pixels, or 2046 of 2048.
 */
#include "render/TextureAtlas.h"

#include "platform/GraphicsFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Platform::Rectangle;

class TextureAtlasTest : public GraphicsFixture {
protected:
    // Consecutive values make each pixel of an image unique, so a shifted or transposed copy
    // cannot compare equal.
    static std::vector<std::uint32_t> Numbered(std::int32_t w, std::int32_t h, std::uint32_t base) {
        std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
        std::iota(pixels.begin(), pixels.end(), base);
        return pixels;
    }
};

TEST_F(TextureAtlasTest, ImagesLieOneInsideTheirCellsAndAtLeastTwoApart) {
    TestSupport::LogCapture log;
    TextureAtlas atlas(Device(), 64, 64);
    const std::int32_t sizes[][2] = {{10, 12}, {30, 5}, {7, 7}, {20, 20}, {1, 1}, {44, 44}, {60, 3}};
    std::vector<Rectangle> placed;
    std::vector<std::vector<std::uint32_t>> images;
    std::vector<Platform::Texture2D*> pages;
    for (const auto& s : sizes) {
        // Bases lie 0x10000 apart and the largest image has 44 * 44 = 1936 pixels, so no value
        // occurs in two images.
        images.push_back(Numbered(s[0], s[1], 0x10000u * std::uint32_t(images.size() + 1)));
        Rectangle rect;
        pages.push_back(atlas.AddSprite(images.back(), true, s[0], s[1], rect));
        ASSERT_NE(pages.back(), nullptr);
        EXPECT_EQ(rect.width, s[0]);
        EXPECT_EQ(rect.height, s[1]);
        EXPECT_GE(rect.x, 1);
        EXPECT_GE(rect.y, 1);
        EXPECT_LE(rect.Right(), 63);
        EXPECT_LE(rect.Bottom(), 63);
        placed.push_back(rect);
    }
    ASSERT_EQ(atlas.get_PagesCount(), 2u) << "the 44 x 44 image no longer fits the first page";
    EXPECT_EQ(log.Texts("Trace"),
              (std::vector<std::string>{"creating texture: 64x64 Color", "creating texture: 64x64 Color"}));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (pages[i] != pages[j])
                continue;
            // Both rectangles grow by their border before the overlap test. An image at x 1 with
            // width 10 grows to columns 0 to 11, so a neighbour on its right starts at 13 or
            // later, with columns 11 and 12 free.
            const Rectangle a = {placed[i].x - 1, placed[i].y - 1, placed[i].width + 2, placed[i].height + 2};
            const Rectangle b = {placed[j].x - 1, placed[j].y - 1, placed[j].width + 2, placed[j].height + 2};
            EXPECT_TRUE(Rectangle::Intersect(a, b).IsEmpty()) << i << " and " << j << " share a border";
        }
        // Reading back only after the last image is packed also catches a later upload that
        // overwrites an earlier one.
        std::vector<std::uint32_t> back(images[i].size());
        pages[i]->GetData(placed[i], back);
        EXPECT_EQ(back, images[i]) << "image " << i;
    }
    EXPECT_EQ(pages.front(), atlas.get_Pages()[0].get());
    EXPECT_EQ(pages.back(), atlas.get_Pages()[1].get()) << "later images go to the newest page";
}

TEST_F(TextureAtlasTest, AnImageOfThePageLessTwoFillsAPageAndTheNextOpensAnother) {
    TextureAtlas atlas(Device(), 2048, 2048);
    const std::vector<std::uint32_t> pixels(std::size_t(2046) * 2046, 0xFF336699u);
    Rectangle first, second;
    Platform::Texture2D* a = atlas.AddSprite(pixels, true, 2046, 2046, first);
    Platform::Texture2D* b = atlas.AddSprite(pixels, true, 2046, 2046, second);
    EXPECT_EQ(first, (Rectangle{1, 1, 2046, 2046}));
    EXPECT_EQ(second, (Rectangle{1, 1, 2046, 2046}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(atlas.get_PagesCount(), 2u);
    std::vector<std::uint32_t> corner(1);
    // The image spans 1 to 2046, so this is its last pixel, on the second page.
    b->GetData({2046, 2046, 1, 1}, corner);
    EXPECT_EQ(corner[0], 0xFF336699u);
}

TEST_F(TextureAtlasTest, AnImageLargerThanAPageAllowsIsRefusedWithOneError) {
    TestSupport::LogCapture log;
    TextureAtlas atlas(Device(), 64, 64);
    // 63 is one too many in either direction; zero and negative sides are refused as well.
    const struct { std::int32_t w, h; } cases[] = {{63, 10}, {10, 63}, {5000, 5000}, {0, 4}, {4, -1}};
    for (const auto& c : cases) {
        // The nines show that a refusal resets the rectangle instead of leaving it untouched.
        Rectangle rect{9, 9, 9, 9};
        // The size is checked before the pixels are looked at.
        EXPECT_EQ(atlas.AddSprite({}, true, c.w, c.h, rect), nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(rect, Rectangle{}) << c.w << "x" << c.h;
    }
    EXPECT_EQ(log.Texts("Error").size(), std::size(cases));
    EXPECT_EQ(log.Texts("Error")[0], "Texture atlas: an image of 63x10 does not fit a page of 64x64");
    EXPECT_EQ(atlas.get_PagesCount(), 0u) << "nothing was packed";
    Rectangle rect;
    EXPECT_NE(atlas.AddSprite(Numbered(62, 62, 1), true, 62, 62, rect), nullptr)
        << "62 is the largest that fits";
}

TEST_F(TextureAtlasTest, WithoutPixelsOnlyTheRoomIsTakenAndDisposeEmptiesThePages) {
    TextureAtlas atlas(Device(), 32, 32);
    Rectangle a, b;
    // With borders each image takes 22 pixels, and two need 44 of the 32 in either direction,
    // hence the second page.
    ASSERT_NE(atlas.AddSprite({}, false, 20, 20, a), nullptr);
    ASSERT_NE(atlas.AddSprite({}, false, 20, 20, b), nullptr);
    EXPECT_EQ(atlas.get_PagesCount(), 2u);
    atlas.Dispose();
    EXPECT_EQ(atlas.get_PagesCount(), 0u);
    EXPECT_NE(atlas.AddSprite({}, false, 4, 4, a), nullptr) << "a disposed atlas starts a new page";
}

} // namespace
