/*
 * Tests the reading of square textures, 64 or 128 texels wide, from texmaps.mul through
 * texidx.mul. The fixture writes ten records, of which 1, 2, 7 and 9 hold pictures. Each test
 * makes its changes to that folder first and then opens its own manager and loader, since Load
 * reads the files. An optional TexTerr.def makes entries take the picture of others.
 */
#include "base/art/TexmapsLoader.h"
#include "ScratchManager.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;

// The first texel can differ from the rest so that a test can check where the picture starts; side
// must be at least 1 for grid[0] to exist.
ImageDataWriter::Grid Filled(int side, std::uint16_t first, std::uint16_t rest) {
    ImageDataWriter::Grid grid(static_cast<std::size_t>(side * side), rest);
    grid[0] = first;
    return grid;
}

class TexmapFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::ScratchDir("game");
        std::vector<GameDataWriter::MulItem> items(10);
        items[1].data = ImageDataWriter::Texmap(64, Filled(64, 0x7FFF, 0));
        items[2].data = ImageDataWriter::Texmap(128, Filled(128, 0x0000, ImageDataWriter::Rgb15(31, 0, 1)));
        items[7].data = ImageDataWriter::Texmap(64, Filled(64, 7, 7));
        items[9].data = ImageDataWriter::Texmap(64, Filled(64, 9, 9));
        GameDataWriter::WriteMul(dir / "texmaps.mul", dir / "texidx.mul", items);
    }
    std::filesystem::path dir;
};

TEST_F(TexmapFolder, SizeComesFromTheLengthAndEveryTexelIsOpaque) {
    auto manager = ManagerOf(dir);
    TexmapsLoader loader(*manager);
    loader.Load();
    const TexmapInfo small = loader.GetTexmap(1);
    EXPECT_EQ(small.Width, 64);
    EXPECT_EQ(small.Height, 64);
    EXPECT_EQ(small.Pixels[0], 0xFFFFFFFFu);
    // Colour 0 comes out as opaque black here, not as a transparent texel.
    EXPECT_EQ(small.Pixels[1], 0xFF000000u);
    const TexmapInfo large = loader.GetTexmap(2);
    EXPECT_EQ(large.Width, 128);
    EXPECT_EQ(large.Pixels.size(), 128u * 128u);
    EXPECT_EQ(large.Pixels[0], 0xFF000000u);
    EXPECT_EQ(large.Pixels[5], 0xFF0800FFu); // red 255, green 0, blue 1 × 255 ÷ 31 = 8
    // Record 3 was left without data and 500 lies beyond the index; both give an empty picture and
    // no error.
    const TexmapInfo none = loader.GetTexmap(3);
    EXPECT_TRUE(none.Pixels.empty());
    EXPECT_EQ(none.Width, 0);
    EXPECT_TRUE(loader.GetTexmap(500).Pixels.empty());
}

TEST_F(TexmapFolder, TexTerrDefCopiesTheLastUsableEntryOfTheGroup) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. Entry 5 must take 9, the last number of its group. 99 and -1 name no record,
    // and the line without a group and the target 400 must not make Load fail.
    std::ofstream(dir / "TexTerr.def") << "5 {7, 9}\n1 {99, -1}\n3\n400 {7}\n";
    auto manager = ManagerOf(dir);
    TexmapsLoader loader(*manager);
    loader.Load();
    EXPECT_EQ(loader.GetTexmap(5).Pixels, loader.GetTexmap(9).Pixels);
    EXPECT_EQ(loader.GetTexmap(1).Pixels[0], 0xFFFFFFFFu) << "no usable number: unchanged";
}

TEST_F(TexmapFolder, MissingFilesFailNamingThePath) {
    // By the second pass both files are gone, and texmaps.mul is the one reported, so the index
    // has to be removed first.
    for (const char* name : {"texidx.mul", "texmaps.mul"}) {
        std::filesystem::remove(dir / name);
        auto manager = ManagerOf(dir);
        TexmapsLoader loader(*manager);
        try {
            loader.Load();
            FAIL() << "no error for " << name;
        } catch (const EOFileLoader::FileNotFoundError& e) {
            EXPECT_EQ(e.what(), (dir / name).string());
        }
    }
}

TEST_F(TexmapFolder, AnEntryThatThFileCannotHoldIsEmpty) {
    // A 128 × 128 claim at the end of the file: the bytes are not there.
    std::vector<GameDataWriter::MulItem> items(1);
    // 100 bytes are far too few for even the 4096 texels of the small size, so the result is empty
    // and not a partial picture.
    items[0].data = GameDataWriter::Bytes(100, 1);
    GameDataWriter::WriteMul(dir / "texmaps.mul", dir / "texidx.mul", items);
    auto manager = ManagerOf(dir);
    TexmapsLoader loader(*manager);
    loader.Load();
    EXPECT_TRUE(loader.GetTexmap(0).Pixels.empty());
}

} // namespace
