#include <gtest/gtest.h>

#include "gumps/WorldMapGumpCurLoader.h"
#include "support/IconFileWriter.h"
#include "support/LogCapture.h"

namespace {

using Loader = WorldMapGump::CurLoader;
using TestSupport::IconFile;
using TestSupport::IconImage;

constexpr std::uint32_t Red = 0xFF0000FF; // packed, red lowest
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFFFF0000;

IconImage Paletted(std::uint16_t bits, std::int32_t width, std::int32_t height, std::uint8_t colourCount) {
    IconImage image;
    image.bits = bits;
    image.width = width;
    image.height = height;
    image.colourCount = colourCount;
    image.palette.assign(std::size_t(1) << bits, 0);
    image.palette[0] = 0x00FF0000; // red
    image.palette[1] = 0x0000FF00; // green
    if (bits > 1)
        image.palette[(std::size_t(1) << bits) - 1] = 0x000000FF; // blue
    image.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    return image;
}

TEST(WorldMapGumpCurLoader, PalettedRowsArePaddedAndReadBottomUp) {
    // 5 wide: 1-bit rows of 1 byte, 4-bit rows of 3 bytes, 8-bit rows of 5; all padded to 4.
    for (const std::uint16_t bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        IconImage image = Paletted(bits, 5, 3, 0);
        const std::uint32_t last = (1u << bits) - 1;
        image.pixels = {0, 1, 0, 1, 0, last, last, last, last, last, 1, 0, 0, 0, last};
        const auto decoded = Loader::Decode(IconFile({image}));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->Width, 5);
        ASSERT_EQ(decoded->Height, 3);
        const std::uint32_t lastColour = bits == 1 ? Green : Blue;
        const std::vector<std::uint32_t> expected{Red,        Green,      Red,        Green,      Red,
                                                  lastColour, lastColour, lastColour, lastColour, lastColour,
                                                  Green,      Red,        Red,        Red,        lastColour};
        EXPECT_EQ(decoded->Pixels, expected);
    }
}

TEST(WorldMapGumpCurLoader, ColoursUsedZeroReadsTheFullTableOfTheBitCount) {
    // A 1-bit image with colours used 0 reads 2 entries; one that says 3 reads 3 (and its pixels
    // follow the third entry).
    IconImage image = Paletted(1, 2, 1, 0);
    image.pixels = {0, 1};
    EXPECT_EQ(Loader::Decode(IconFile({image}))->Pixels, (std::vector<std::uint32_t>{Red, Green}));
    image.coloursUsed = 3;
    image.palette.push_back(0x00FFFFFF);
    EXPECT_EQ(Loader::Decode(IconFile({image}))->Pixels, (std::vector<std::uint32_t>{Red, Green}));
    image.palette.pop_back();
    // Told 3 but given 2: the pixel byte is read as the third entry, the mask as the pixels.
    EXPECT_NE(Loader::Decode(IconFile({image}))->Pixels, (std::vector<std::uint32_t>{Red, Green}));
}

TEST(WorldMapGumpCurLoader, MaskBitsDecideTransparencyAndTransparentPixelsAreBlack) {
    IconImage image;
    image.width = 2;
    image.height = 2;
    image.pixels = {0x00123456, 0x80FF0000, 0x0000FF00, 0xFF0000FF};
    // Mask all zero: everything opaque, whatever its alpha byte said.
    EXPECT_EQ(Loader::Decode(IconFile({image}))->Pixels,
              (std::vector<std::uint32_t>{0xFF563412, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
    // Mask bits 1 keep the file's alpha; alpha 0 becomes transparent black.
    image.mask = {true, true, true, false};
    EXPECT_EQ(Loader::Decode(IconFile({image}))->Pixels,
              (std::vector<std::uint32_t>{0, 0x800000FF, 0, 0xFFFF0000}));
    // A paletted pixel under a set mask bit keeps the table's reserved byte, 0.
    IconImage paletted = Paletted(4, 1, 1, 16);
    paletted.mask = {true};
    EXPECT_EQ(Loader::Decode(IconFile({paletted}))->Pixels, std::vector<std::uint32_t>{0});
}

TEST(WorldMapGumpCurLoader, TheImageWithMostColoursWinsAndTheFirstOnATie) {
    IconImage sixteen = Paletted(4, 1, 1, 16);
    IconImage twoFiftySix = Paletted(8, 1, 1, 0);
    twoFiftySix.pixels = {255};
    IconImage direct;
    direct.pixels = {0xFF00FF00};
    EXPECT_EQ(Loader::Decode(IconFile({sixteen, twoFiftySix}))->Pixels, std::vector<std::uint32_t>{Blue});
    // 256 colours and a 32-bit image (colour count 0) both count 256: the first wins.
    EXPECT_EQ(Loader::Decode(IconFile({twoFiftySix, direct}))->Pixels, std::vector<std::uint32_t>{Blue});
    EXPECT_EQ(Loader::Decode(IconFile({direct, twoFiftySix}))->Pixels, std::vector<std::uint32_t>{Green});
    // A cursor is read the same way.
    EXPECT_EQ(Loader::Decode(IconFile({direct}, 2))->Pixels, std::vector<std::uint32_t>{Green});
}

TEST(WorldMapGumpCurLoader, FilesThatAreNoUsableIconGiveNoImage) {
    struct Case {
        const char* name;
        void (*change)(IconImage&);
        bool logged;
    };
    const Case cases[] = {
        {"header size 12", [](IconImage& i) { i.headerSize = 12; }, false},
        {"compressed", [](IconImage& i) { i.compression = 1; }, false},
        {"24 bits", [](IconImage& i) { i.bits = 24; }, false},
        {"colour table of 257", [](IconImage& i) { i.bits = 8, i.coloursUsed = 257; }, false},
        {"width 0", [](IconImage& i) { i.width = 0; }, true},
        {"height 0", [](IconImage& i) { i.height = 0; }, true},
        {"negative width", [](IconImage& i) { i.width = -4; }, true},
        {"negative height", [](IconImage& i) { i.height = -4; }, true},
        {"width 1025", [](IconImage& i) { i.width = 1025; }, true},
        {"height 1025", [](IconImage& i) { i.height = 1025; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconImage image;
        c.change(image);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Loader::Decode(IconFile({image})));
        EXPECT_EQ(log.Contains("refused"), c.logged);
    }
    EXPECT_FALSE(Loader::Decode({}));
}

TEST(WorldMapGumpCurLoader, TheLargestSizeDecodesAndATruncatedFileReadsZeros) {
    IconImage big;
    big.width = 1024;
    big.height = 1024;
    big.pixels.assign(1024u * 1024u, 0xFF102030);
    const auto file = IconFile({big});
    const auto decoded = Loader::Decode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixels.size(), 1024u * 1024u);
    EXPECT_EQ(decoded->Pixels.front(), 0xFF302010u);

    // Cut inside the pixels: the bottom rows are read, the missing ones and the mask are zeros
    // (and a zero mask makes them opaque).
    IconImage small;
    small.width = 1;
    small.height = 2;
    small.pixels = {0xFF0000FF, 0xFF00FF00};
    std::vector<std::uint8_t> cut = IconFile({small});
    cut.resize(cut.size() - 8 - 4);
    const auto partial = Loader::Decode(cut);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Pixels, (std::vector<std::uint32_t>{0xFF000000, Green}));
}

} // namespace
