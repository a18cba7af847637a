/*
 * Checks the gump run decoder on bytes in memory, then the choice a loader makes between the
 * game's entries, gump.def substitutes, own files and a packed container. The folder tests write a
 * small gumpart.mul with its index, add the files under test, and only then load a GumpsLoader on
 * a manager whose hues are already loaded. Images are compared with pixels computed from the same
 * grids that were encoded. Refusals must give an empty image and one warning.
 */
#include "base/art/GumpsLoader.h"
#include "DecodedImageCheck.h"
#include "ScratchManager.h"
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/RandomBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using Bytes = GameDataWriter::Bytes;
using Grid = ImageDataWriter::Grid;

// Reference conversion for gumps: zero is fully transparent, and other colours are scaled to eight
// bits with red in the lowest byte and alpha 255. 0x7C00 gives 0xFF0000FF.
std::uint32_t ExpectedOrClear(std::uint16_t c) {
    if (c == 0)
        return 0;
    const auto ch = [](std::uint32_t v) { return v * 255 / 31; };
    return ch((c >> 10) & 31) | ch((c >> 5) & 31) << 8 | ch(c & 31) << 16 | 0xFF000000u;
}

// Each group of seven columns has two clear ones and then five of one colour, so a row of 7
// encodes as a gap and a run. The constant blue of 5 keeps the coloured texels non-zero even where
// x / 7 and y are both 0.
Grid Stripes(int w, int h) {
    Grid grid(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grid[y * w + x] = x % 7 < 2 ? 0 : ImageDataWriter::Rgb15(x / 7, y, 5);
    return grid;
}

std::vector<std::uint32_t> ExpectedPixels(const Grid& grid) {
    std::vector<std::uint32_t> out;
    for (std::uint16_t c : grid)
        out.push_back(ExpectedOrClear(c));
    return out;
}

// A hue table stand-in: every hued colour becomes pure green.
std::uint16_t GreenHue(std::uint16_t, std::uint16_t) {
    return ImageDataWriter::Rgb15(0, 31, 0);
}

TEST(GumpsLoaderTest, DecodeIsPixelExact) {
    // 30 columns are four groups of seven and two clear columns, so the rows end in a gap as well
    // as starting with one.
    const Grid grid = Stripes(30, 9);
    const GumpInfo gump = GumpsLoader::Decode(ImageDataWriter::GumpData(30, 9, grid), 30, 9, 0);
    EXPECT_EQ(gump.Width, 30);
    EXPECT_EQ(gump.Height, 9);
    EXPECT_EQ(gump.Pixels, ExpectedPixels(grid));
}

TEST(GumpsLoaderTest, RunsFlowIntoTheNextRowAndAreCutAtTheEndOfTheImage) {
    const std::uint16_t c = ImageDataWriter::Rgb15(31, 31, 31);
    GameDataWriter::ByteWriter data;
    // Row 0: one run of 5 over a 3-wide image (2 texels flow into row 1); row 1: a run of 100.
    data.U32(2).U32(3).U16(c).U16(5).U16(0x7C00).U16(100);
    const GumpInfo gump = GumpsLoader::Decode(data.Get(), 3, 2, 0);
    // Row 0 fills indexes 0 to 4, then row 1 starts at index 3 and overwrites the two texels that
    // flowed in. Its run of 100 stops after index 5, the end of the image.
    EXPECT_EQ(gump.Pixels, (std::vector<std::uint32_t>{ExpectedOrClear(c), ExpectedOrClear(c),
                                                       ExpectedOrClear(c), ExpectedOrClear(0x7C00),
                                                       ExpectedOrClear(0x7C00), ExpectedOrClear(0x7C00)}));
}

// Clear texels must stay clear under a hue, or the gaps of a gump would turn solid.
TEST(GumpsLoaderTest, HueChangesEveryNonZeroColourOnly) {
    const Grid grid = Stripes(14, 2);
    const Bytes data = ImageDataWriter::GumpData(14, 2, grid);
    const GumpInfo hued = GumpsLoader::Decode(data, 14, 2, 33, GreenHue);
    for (std::size_t i = 0; i < grid.size(); ++i)
        ASSERT_EQ(hued.Pixels[i], grid[i] ? ExpectedOrClear(ImageDataWriter::Rgb15(0, 31, 0)) : 0u) << i;
    // Hue 0 means unhued: the colours stay as stored even though a hue function is passed.
    EXPECT_EQ(GumpsLoader::Decode(data, 14, 2, 0, GreenHue).Pixels, ExpectedPixels(grid));
}

// Own gumps carry their size in an 8-byte header, so it has to be checked before an image of that
// size is made. Each refusal gives one warning with the file's name.
TEST(GumpsLoaderTest, BrokenOwnGumpsAreRefusedWithOneWarning) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* warning;
    };
    // Writes the two signed 32-bit sizes and then the given number of filler bytes, which stand
    // where the row table belongs.
    const auto header = [](std::int32_t w, std::int32_t h, std::size_t rest) {
        GameDataWriter::ByteWriter out;
        out.I32(w).I32(h).Fill(rest);
        return out.Take();
    };
    // 4097 is one past the largest accepted side. Ten rows need 10 * 4 = 40 table bytes, so 39 is
    // the nearest size that fails.
    const Case cases[] = {
        {"short", Bytes(7), "g.gump is too short to be a gump"},
        {"too wide", header(4097, 10, 40), "g.gump claims to be 4097x10"},
        {"zero wide", header(0, 10, 40), "g.gump claims to be 0x10"},
        {"negative", header(5, -1, 40), "g.gump claims to be 5x-1"},
        {"no row table", header(5, 10, 39), "g.gump has no room for 10 rows"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        TestSupport::LogCapture log;
        const GumpInfo gump = GumpsLoader::DecodeOwn(item.bytes, "g.gump");
        EXPECT_TRUE(gump.Pixels.empty());
        EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{item.warning});
    }
    // The largest side in both directions, with exactly a row table and nothing after it, is still
    // accepted.
    const GumpInfo largest = GumpsLoader::DecodeOwn(header(4096, 4096, 4 * 4096), "g.gump");
    EXPECT_EQ(largest.Pixels.size(), 4096u * 4096u);
}

// Two decoders with different contracts: an own gump may be refused with one warning, while raw
// runs of a size given by the caller must yield that size without a warning, however bad the bytes
// are.
TEST(GumpsLoaderTest, RandomAndTruncatedDataNeverReadsOutside) {
    std::mt19937 random(99);
    const Bytes good = ImageDataWriter::OwnGump(16, 16, Stripes(16, 16));
    TestSupport::LogCapture log;
    int whole = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Flips spare the 8-byte size header, so that the rows get damaged.
        const GumpInfo own = GumpsLoader::DecodeOwn(TestSupport::Damaged(good, random, round % 8, 8), "fuzz");
        // Also clears the log, so the raw decode below is judged on its own warnings.
        TestSupport::ExpectWholeImageOrOneWarning(own, log, GumpsLoader::MaxSize);
        ++(own.IsEmpty() ? refused : whole);
        // Raw runs of a known size always fill exactly that image, quietly.
        const Bytes noise = TestSupport::RandomNoise(random, 200);
        // Both sides fall between 1 and 20, matching the limit passed to the check. The hue of 5
        // sends the noise through the hueing step too.
        const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 20);
        const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 20);
        const GumpInfo raw = GumpsLoader::Decode(noise, width, height, 5, GreenHue);
        EXPECT_EQ(raw.Width, width);
        EXPECT_EQ(raw.Height, height);
        TestSupport::ExpectWholeImageOrOneWarning(raw, log, 20);
    }
    // Only own gumps are counted, 400 in all. Raw decodes are expected to be whole every time and
    // would hide a run without enough accepted own gumps.
    EXPECT_GT(whole, 50);
    EXPECT_GT(refused, 50);
}

// A game folder whose table has 50 gumps: 3 and 41 hold usable data, 42 claims an oversized width,
// and the others are empty. Tests place own files, gump.def or a container in it before calling
// Loaded.
class GumpGameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::ScratchDir("game");
        std::vector<GameDataWriter::MulItem> items(50);
        // The index record's extra value holds the width in the upper 16 bits and the height in
        // the lower: 6 << 16 | 2 is 0x60002.
        items[3] = {ImageDataWriter::GumpData(6, 2, Stripes(6, 2)), 6 << 16 | 2};
        items[41] = {ImageDataWriter::GumpData(7, 3, Stripes(7, 3)), 7 << 16 | 3};
        // Claims 30,000 × 1 in its index record.
        items[42] = {ImageDataWriter::GumpData(2, 1, Stripes(2, 1)), 30000 << 16 | 1};
        GameDataWriter::WriteMul(dir / "gumpart.mul", dir / "gumpidx.mul", items);
        std::filesystem::create_directories(dir / "Gumps");
    }
    // Every hue ramp is pure green, so a hued pixel shows as green.
    std::unique_ptr<GumpsLoader> Loaded(bool packed = false) {
        std::vector<GameDataWriter::HueGroupRecord> groups(8);
        for (auto& group : groups)
            for (auto& hue : group.hues)
                hue.colors.fill(ImageDataWriter::Rgb15(0, 31, 0));
        GameDataWriter::WriteFile(dir / "hues.mul", GameDataWriter::Hues(groups));
        GameDataWriter::WriteFile(dir / "radarcol.mul", {});
        managers.push_back(ManagerOf(dir, packed));
        // The hues are loaded on the same manager the gump loader is built on, before a test asks
        // for a hued gump.
        managers.back()->get_Hues()->Load();
        auto loader = std::make_unique<GumpsLoader>(*managers.back());
        loader->Load();
        return loader;
    }
    std::filesystem::path dir;
    std::vector<std::unique_ptr<EOFileManager>> managers;
};

// An empty entry and a number past the table both give an empty image.
TEST_F(GumpGameFolder, GameGumpsDecodeAndOversizedOnesAreRefused) {
    auto loader = Loaded();
    EXPECT_FALSE(loader->get_PackedGumps());
    EXPECT_EQ(loader->GetGump(3).Pixels, ExpectedPixels(Stripes(6, 2)));
    EXPECT_TRUE(loader->GetGump(4).Pixels.empty());
    EXPECT_TRUE(loader->GetGump(70000).Pixels.empty());
    // Starts after the first lookups, so the comparison below covers gump 42 alone.
    TestSupport::LogCapture log;
    EXPECT_TRUE(loader->GetGump(42).Pixels.empty());
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"gump 42 claims to be 30000x1"});
}

TEST_F(GumpGameFolder, UpperCaseMulNamesAreTheFallback) {
    std::filesystem::rename(dir / "gumpart.mul", dir / "Gumpart.mul");
    std::filesystem::rename(dir / "gumpidx.mul", dir / "Gumpidx.mul");
    EXPECT_EQ(Loaded()->GetGump(3).Width, 6);
    // Now neither spelling of the index exists, and Load must fail even though the data file is
    // still there.
    std::filesystem::remove(dir / "Gumpidx.mul");
    auto manager = ManagerOf(dir);
    GumpsLoader loader(*manager);
    EXPECT_THROW(loader.Load(), std::filesystem::filesystem_error);
}

// A definition line names a gump, its candidates and a hue. The loader applies it to the entry
// table at load, so the results show in the entries before a gump is decoded.
TEST_F(GumpGameFolder, GumpDefFillsOnlyEmptyEntriesWithTheFirstUsableCandidateAndItsHue) {
    GameDataWriter::WriteFile(dir / "gump.def", Bytes{});
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it. For gump 10, 70000 is past the table and 40 is empty, which leaves 41. Gump
    // 11 has two empty candidates.
    std::ofstream(dir / "gump.def") << "# substitutions\n"
                                       "10 {70000, 40, 41} 33\n"
                                       "3 {41} 5\n"
                                       "11 {40 45} 2\n"
                                       "12 {41} 0\n";
    std::filesystem::create_directories(dir / "Gumps");
    GameDataWriter::WriteFile(dir / "Gumps" / "12.gump", ImageDataWriter::OwnGump(2, 1, {0x7C00, 0x7C00}));
    auto loader = Loaded();
    const auto& entries = loader->get_File()->get_Entries();
    // The substitute shares the data of gump 41 by pointing at the same offset; the line's hue
    // belongs to entry 10.
    EXPECT_EQ(entries[10].Offset, entries[41].Offset);
    EXPECT_EQ(entries[10].Hue, 33);
    EXPECT_EQ(entries[3].Hue, 0) << "an entry with data keeps it";
    EXPECT_EQ(entries[11].Length, 0) << "no usable candidate";

    const GumpInfo hued = loader->GetGump(10);
    // Gump 10 shows the pixels of 41, a 7x3 striped image, with its coloured texels turned green.
    const Grid source = Stripes(7, 3);
    for (std::size_t i = 0; i < source.size(); ++i)
        ASSERT_EQ(hued.Pixels[i], source[i] ? ExpectedOrClear(ImageDataWriter::Rgb15(0, 31, 0)) : 0u);
    // An own gump is never hued.
    EXPECT_EQ(loader->GetGump(12).Pixels,
              (std::vector<std::uint32_t>{ExpectedOrClear(0x7C00), ExpectedOrClear(0x7C00)}));
}

// 65535 is the highest number accepted and 65536 is passed over. The three files counted include
// the broken 3.gump, since contents are not checked until GetGump reads them.
TEST_F(GumpGameFolder, OwnGumpsArePreferredAndBrokenOnesFallBack) {
    GameDataWriter::WriteFile(dir / "Gumps" / "65535.gump", ImageDataWriter::OwnGump(1, 1, {1}));
    GameDataWriter::WriteFile(dir / "Gumps" / "65536.gump", ImageDataWriter::OwnGump(1, 1, {1}));
    GameDataWriter::WriteFile(dir / "Gumps" / "3.gump", Bytes{1, 2, 3});
    GameDataWriter::WriteFile(dir / "Gumps" / "4.gump", ImageDataWriter::OwnGump(2, 2, {1, 2, 3, 4}));
    TestSupport::LogCapture log;
    auto loader = Loaded();
    EXPECT_EQ(log.Texts("Trace").back(),
              "3 gump(s) of our own in " + std::filesystem::absolute(dir / "Gumps").string());
    EXPECT_EQ(loader->get_OwnGumps().count(65535), 1u);
    EXPECT_EQ(loader->get_OwnGumps().count(65536), 0u);
    // The game's gump 4 is empty, so a width of 2 can only come from the own file.
    EXPECT_EQ(loader->GetGump(4).Width, 2);
    // Drops the messages logged so far, leaving the fallback's warning as the one to compare.
    log.Clear();
    EXPECT_EQ(loader->GetGump(3).Pixels, ExpectedPixels(Stripes(6, 2)));
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"3.gump is too short to be a gump"});
}

// GetGump changes state here: it writes the width found in the decompressed data back to the
// entry. The order of the checks matters, as the entry's width must be read once before the decode
// and once after.
TEST_F(GumpGameFolder, PackedCompressedEntryReportsItsRealWidthAfterDecoding) {
    const Grid grid = Stripes(9, 5);
    GameDataWriter::EopBuilder eop;
    GameDataWriter::EopItem item;
    item.name = "build/gumpartlegacymul/00000007.tga";
    const Bytes raw = ImageDataWriter::PackedGump(9, 5, grid);
    item.stored = GameDataWriter::ZlibCompress(raw);
    // The entry declares the length of the raw bytes, not of the compressed stream.
    item.decompressedLength = static_cast<std::int32_t>(raw.size());
    item.compression = CompressionType::Zlib;
    // Declares width 0 and height 5, so the real width of 9 can only be learned by decompressing.
    item.size = std::make_pair(0, 5);
    eop.Add(item);
    // Keeps the declared length but half of the stream, so decompression cannot complete and gump
    // 8 must come back empty.
    GameDataWriter::EopItem broken = item;
    broken.name = "build/gumpartlegacymul/00000008.tga";
    broken.stored.resize(broken.stored.size() / 2);
    eop.Add(broken);
    eop.Write(dir / "gumpartLegacyMUL.eop");

    auto loader = Loaded(true);
    EXPECT_TRUE(loader->get_PackedGumps());
    EXPECT_EQ(loader->get_File()->get_Entries()[7].Width, 0);
    const GumpInfo gump = loader->GetGump(7);
    EXPECT_EQ(gump.Width, 9);
    EXPECT_EQ(gump.Pixels, ExpectedPixels(grid));
    EXPECT_EQ(loader->get_File()->get_Entries()[7].Width, 9);
    EXPECT_TRUE(loader->GetGump(8).Pixels.empty()) << "a stream that does not inflate";
}

} // namespace
