/*
 * Feeds hand-built and generated byte entries to the land and static decoders and compares the
 * pixels with a reference conversion, then checks which source a loader picks for an art number.
 * The decoder tests work on bytes in memory. The folder tests write a small art.mul with its
 * index, load an ArtLoader on a manager and ask for images by number, static n being number 0x4000
 * + n. Own files and a packed container are laid over that game data before the loader is loaded.
 * The last test runs a whole EOFileManager over patches in verdata.mul.
 */
#include "base/art/ArtLoader.h"
#include "DecodedImageCheck.h"
#include "ScratchManager.h"
#include "base/art/GumpsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/RandomBytes.h"
#include "support/SampleGameFolder.h"
#include "support/SampleImages.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using Bytes = GameDataWriter::Bytes;
using Grid = ImageDataWriter::Grid;

// Reference conversion from a 15-bit colour to a 32-bit pixel: red lands in the lowest byte, green
// in the next, blue in the third, and alpha is 255. 0x7C00 gives 0xFF0000FF and 0x001F gives
// 0xFFFF0000. A zero colour becomes opaque black here, so static tests must handle zero before
// calling it.
std::uint32_t Expected(std::uint16_t c) {
    // Multiplying before dividing keeps both ends exact and truncates in between: 31 gives 255, 16
    // gives 4080 / 31 = 131.
    const auto ch = [](std::uint32_t v) { return v * 255 / 31; };
    return ch((c >> 10) & 31) | ch((c >> 5) & 31) << 8 | ch(c & 31) << 16 | 0xFF000000u;
}

// Zeros lie on the diagonals where (x + y) % 5 is 1. The diamond's first texel, (21, 0), is one of
// them because 21 % 5 = 1, and the land test relies on finding a stored zero there. The remainders
// by 32 keep each channel within five bits although x and y reach 43.
Grid LandGrid() {
    Grid grid(44 * 44);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x)
            grid[y * 44 + x] = (x + y) % 5 == 1 ? 0 : ImageDataWriter::Rgb15(x % 32, y % 32, (x * y) % 32);
    return grid;
}

// A texel is zero where x and y leave the same remainder by 4, since x * 3 + y is then a multiple
// of 4. Row 0 has gaps at 0, 4, 8 and row 1 at 1, 5, 9, so some rows open with a gap and others
// with a run.
Grid StaticGrid(int w, int h) {
    Grid grid(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grid[y * w + x] = (x * 3 + y) % 4 == 0 ? 0 : ImageDataWriter::Rgb15(x, y, 31 - x % 32);
    return grid;
}

TEST(ArtLoaderTest, LandStoredZeroIsOpaqueBlackAndOutsideTheDiamondIsTransparent) {
    const Grid grid = LandGrid();
    const Bytes entry = ImageDataWriter::LandTile(grid);
    // The diamond's rows hold 2, 4, up to 44 texels and then 44 down to 2, which is 2 * 506 = 1012
    // texels of two bytes each.
    ASSERT_EQ(entry.size(), 2024u);
    const ArtInfo art = ArtLoader::DecodeLand(entry, "land");
    ASSERT_EQ(art.Width, 44);
    ASSERT_EQ(art.Height, 44);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            // The position alone decides transparency in a land tile: a zero inside the diamond is
            // still converted and gives 0xFF000000, while a texel outside it must be 0 whatever
            // the grid holds there.
            const std::uint32_t want = ImageDataWriter::InDiamond(x, y) ? Expected(grid[y * 44 + x]) : 0u;
            ASSERT_EQ(art.Pixels[y * 44 + x], want) << x << "," << y;
        }
    EXPECT_EQ(art.Pixels[21], 0xFF000000u) << "row 0 starts at column 21 with a stored 0";
}

TEST(ArtLoaderTest, StaticDecodesPixelExactWithZeroTransparent) {
    const Grid grid = StaticGrid(37, 23);
    const ArtInfo art = ArtLoader::DecodeStatic(ImageDataWriter::StaticArt(37, 23, grid), "s");
    ASSERT_EQ(art.Width, 37);
    ASSERT_EQ(art.Height, 23);
    // Unlike land, a zero texel in static art is a gap between runs and stays fully transparent.
    for (std::size_t i = 0; i < grid.size(); ++i)
        ASSERT_EQ(art.Pixels[i], grid[i] ? Expected(grid[i]) : 0u) << i;
}

// Builds a static entry by hand: rows of raw words after the row table.
Bytes RawStatic(std::int16_t w, std::int16_t h, const std::vector<std::vector<std::uint16_t>>& rows) {
    GameDataWriter::ByteWriter out;
    // The entry starts with four bytes that are zero here, then the 16-bit width at byte 4 and
    // height at byte 6. The sizes are signed so that a case can claim a negative width.
    out.U32(0).I16(w).I16(h);
    std::uint16_t at = 0;
    for (const auto& row : rows) {
        out.U16(at);
        // Row offsets count 16-bit words from the end of the row table, not bytes. Rows of 2, 7
        // and 2 words get the offsets 0, 2 and 9.
        at = static_cast<std::uint16_t>(at + row.size());
    }
    for (const auto& row : rows)
        for (std::uint16_t v : row)
            out.U16(v);
    return out.Take();
}

// A row is a list of pairs, the texels to skip and the texels to draw, each followed by its
// colours; the pair 0, 0 ends the row.
TEST(ArtLoaderTest, RunRulesEmptyRowStopMarkAndRunsFlowingIntoTheNextRow) {
    const std::uint16_t red = ImageDataWriter::Rgb15(31, 0, 0);
    // Row 0 is empty; row 1 runs 3 texels from x = 3 of a 4-wide image, so two land in row 2.
    ArtInfo art =
        ArtLoader::DecodeStatic(RawStatic(4, 3, {{0, 0}, {3, 3, red, red, red, 0, 0}, {0, 0}}), "s");
    // Row 1 starts at index 4, so a skip of 3 puts the run at indexes 7, 8 and 9, the last two
    // being the first texels of row 2.
    ASSERT_EQ(art.Pixels.size(), 12u);
    const std::vector<std::uint32_t> want = {0, 0, 0, 0, 0, 0, 0, Expected(red), Expected(red), Expected(red),
                                             0, 0};
    EXPECT_EQ(art.Pixels, want);

    // (2000, 48) stops the whole image: row 1 stays empty although it has runs.
    art = ArtLoader::DecodeStatic(RawStatic(4, 2, {{0, 1, red, 2000, 48}, {0, 1, red, 0, 0}}), "s");
    // Without the stop mark, row 1 would have drawn its red texel at index 4.
    EXPECT_EQ(art.Pixels, (std::vector<std::uint32_t>{Expected(red), 0, 0, 0, 0, 0, 0, 0}));
}

// A refused static must leave nothing half decoded: no pixels, width 0, and exactly one warning
// that carries the name passed to the decoder.
TEST(ArtLoaderTest, MalformedStaticsGiveAnEmptyImageAndOneWarning) {
    const std::uint16_t c = 0x1234;
    struct Case {
        const char* what;
        Bytes entry;
        const char* warning;
    };
    Bytes truncated = ImageDataWriter::StaticArt(8, 8, StaticGrid(8, 8));
    // Takes three 16-bit words off the tail, so the header and row table stay intact and only the
    // run data falls short.
    truncated.resize(truncated.size() - 6);
    // The sizes sit just past the limits: 1025 is one over the accepted 1024, and nine rows need
    // 18 table bytes where 2 are left. In the 2x1 image a skip of 1 and a run of 2 would write
    // index 2 of two pixels. The empty second row gets offset 2, where the data ends, and the run
    // of 5 has one colour behind it.
    const Case cases[] = {
        {"short header", Bytes(7, 0), "s is too short to be static art"},
        {"too wide", RawStatic(1025, 1, {{0, 0}}), "s claims to be 1025x1"},
        {"no height", RawStatic(4, 0, {}), "s claims to be 4x0"},
        {"negative", RawStatic(-3, 2, {{0, 0}, {0, 0}}), "s claims to be -3x2"},
        {"no row table", Bytes{0, 0, 0, 0, 2, 0, 9, 0, 0, 0}, "s has no room for 9 rows"},
        {"pixel past the image", RawStatic(2, 1, {{1, 2, c, c, 0, 0}}),
         "s has runs outside its 2x1 image or its data"},
        {"row offset past data", RawStatic(2, 2, {{0, 0}, {}}),
         "s has runs outside its 2x2 image or its data"},
        {"run past data", RawStatic(2, 1, {{0, 5, c}}), "s has runs outside its 2x1 image or its data"},
        {"truncated entry", truncated, "s has runs outside its 8x8 image or its data"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // A new capture for each case keeps the warnings of earlier cases out of the comparison.
        TestSupport::LogCapture log;
        const ArtInfo art = ArtLoader::DecodeStatic(item.entry, "s");
        EXPECT_TRUE(art.Pixels.empty());
        EXPECT_EQ(art.Width, 0);
        EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{item.warning});
    }
}

TEST(ArtLoaderTest, LargestStaticIsAccepted) {
    // Each row is just its end pair, so the last offset is 1023 * 2 = 2046 and fits the 16-bit
    // table easily.
    const Bytes entry = RawStatic(1024, 1024, std::vector<std::vector<std::uint16_t>>(1024, {0, 0}));
    const ArtInfo art = ArtLoader::DecodeStatic(entry, "s");
    EXPECT_EQ(art.Width, 1024);
    EXPECT_EQ(art.Pixels.size(), 1024u * 1024u);
}

TEST(ArtLoaderTest, RandomAndTruncatedEntriesNeverReadOutside) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1234);
    const Bytes good = ImageDataWriter::StaticArt(20, 20, StaticGrid(20, 20));
    TestSupport::LogCapture log;
    int whole = 0, refused = 0;
    // Must follow each decode directly, because the shared helper judges the warnings logged since
    // its last call and then clears them; two decodes before one check would mix their warnings.
    // The traced number counts the images checked so far, three a round, so 7 means the land image
    // of round 2.
    const auto check = [&](const ArtInfo& art, std::int32_t maxSide) {
        SCOPED_TRACE(testing::Message() << "round " << whole + refused);
        TestSupport::ExpectWholeImageOrOneWarning(art, log, maxSide);
        ++(art.IsEmpty() ? refused : whole);
    };
    for (int round = 0; round < 400; ++round) {
        const Bytes bytes = TestSupport::Damaged(good, random, round % 8);
        check(ArtLoader::DecodeStatic(bytes, "fuzz"), ArtLoader::MaxStaticSize);
        // The same damaged static bytes go to the land decoder, which must also refuse or accept
        // them cleanly. An accepted tile has one possible size, so its width is compared exactly
        // and not just against the limit.
        const ArtInfo land = ArtLoader::DecodeLand(bytes, "fuzz");
        if (!land.IsEmpty()) {
            EXPECT_EQ(land.Width, ArtLoader::LandSize);
        }
        check(land, ArtLoader::LandSize);
        Bytes noise = TestSupport::RandomNoise(random, 300);
        // A small believable size so that the runs themselves get exercised.
        if (noise.size() >= 8) {
            // Bytes 4 to 7 are the little-endian width and height. Clearing the high bytes keeps
            // both sides between 1 and 16, which is the limit passed to the check below.
            noise[4] = static_cast<std::uint8_t>(1 + random() % 16), noise[5] = 0;
            noise[6] = static_cast<std::uint8_t>(1 + random() % 16), noise[7] = 0;
        }
        check(ArtLoader::DecodeStatic(noise, "fuzz"), 16);
    }
    // The damage must reach both outcomes for the test to mean anything.
    EXPECT_GT(whole, 50);
    EXPECT_GT(refused, 50);
}

// The whole text must be one decimal number: a leading zero does not mean octal, spaces around it
// and a sign are allowed, and trailing letters or a hex prefix refuse it. 99999999999 is refused
// although it would fit the 64-bit result.
TEST(ArtLoaderTest, OwnNamesParseAsWholeDecimalNumbers) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"100", 100},
        {"0100", 100},
        {" 7 ", 7},
        {"+5", 5},
        {"-5", -5},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(ArtLoader::ParseNumber(text), want) << text;
}

// A game folder with land tile 2 and static 1 as its filled art entries, plus empty folders for
// own files. Tests add or remove files first and then call Loaded.
class ArtGameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::ScratchDir("game");
        // Statics 0 to 3 are inside the table, so 0x4003 is an empty entry while 0x9999 lies past
        // the end.
        std::vector<GameDataWriter::MulItem> items(0x4000 + 4);
        items[2].data = ImageDataWriter::LandTile(LandGrid());
        items[0x4000 + 1].data = ImageDataWriter::StaticArt(5, 4, StaticGrid(5, 4));
        GameDataWriter::WriteMul(dir / "art.mul", dir / "artidx.mul", items);
        std::filesystem::create_directories(dir / "Art" / "Statics");
        std::filesystem::create_directories(dir / "Art" / "Land");
    }
    // The fixture keeps the manager, so it outlives the loader built on it. Holding it by pointer
    // leaves its address unchanged when a second call makes the vector grow.
    std::unique_ptr<ArtLoader> Loaded(bool packed = false) {
        managers.push_back(ManagerOf(dir, packed));
        auto loader = std::make_unique<ArtLoader>(*managers.back());
        loader->Load();
        return loader;
    }
    std::filesystem::path dir;
    std::vector<std::unique_ptr<EOFileManager>> managers;
};

TEST_F(ArtGameFolder, GameEntriesDecodeAndEmptyOnesGiveNothing) {
    auto loader = Loaded();
    // Diamond gets the raw tile bytes and serves as the reference, so this checks that the loader
    // reads the right entry; the pixels themselves are checked by the land test above.
    EXPECT_EQ(loader->GetArt(2).Pixels, ArtLoader::Diamond(ImageDataWriter::LandTile(LandGrid())));
    const ArtInfo art = loader->GetArt(0x4001);
    EXPECT_EQ(art.Width, 5);
    EXPECT_EQ(art.Height, 4);
    for (std::uint32_t number : {0u, 0x4000u, 0x4003u, 0x9999u}) {
        const ArtInfo none = loader->GetArt(number);
        EXPECT_TRUE(none.Pixels.empty());
        EXPECT_EQ(none.Width, 0);
        EXPECT_EQ(none.Height, 0);
    }
}

// The loader is constructed outside the expectation, so the exception must come from Load itself.
// One file of the pair is enough to fail it.
TEST_F(ArtGameFolder, MissingArtFilesFailTheLoad) {
    std::filesystem::remove(dir / "artidx.mul");
    auto manager = ManagerOf(dir);
    ArtLoader loader(*manager);
    EXPECT_THROW(loader.Load(), EOFileLoader::FileNotFoundError);
}

TEST_F(ArtGameFolder, OwnFilesArePreferredAndBrokenOnesFallBackToTheGame) {
    Grid blue(44 * 44, ImageDataWriter::Rgb15(0, 0, 31));
    Bytes land = ImageDataWriter::LandTile(blue);
    GameDataWriter::WriteFile(dir / "Art" / "Land" / "3.art", land);
    Bytes shortLand = land;
    shortLand.pop_back();
    GameDataWriter::WriteFile(dir / "Art" / "Land" / "2.art", shortLand);
    GameDataWriter::WriteFile(dir / "Art" / "Statics" / "1.art", RawStatic(1025, 1, {{0, 0}}));
    GameDataWriter::WriteFile(dir / "Art" / "Statics" / "2.art",
                              ImageDataWriter::StaticArt(3, 3, StaticGrid(3, 3)));
    for (const char* ignored : {"abc.art", "-5.art", "70000.art", "4.png"})
        GameDataWriter::WriteFile(dir / "Art" / "Statics" / ignored, ImageDataWriter::StaticArt(1, 1, {1}));
    // 16384 is 0x4000, the first static number, so it cannot name a land tile.
    for (const char* ignored : {"-5.art", "16384.art"})
        GameDataWriter::WriteFile(dir / "Art" / "Land" / ignored, land);
    // A static 3 in a subfolder would raise the count to three if the search went into it.
    std::filesystem::create_directories(dir / "Art" / "Statics" / "sub");
    GameDataWriter::WriteFile(dir / "Art" / "Statics" / "sub" / "3.art",
                              ImageDataWriter::StaticArt(1, 1, {1}));

    // Captures from before the load, because the summary line is logged during it.
    TestSupport::LogCapture log;
    auto loader = Loaded();
    EXPECT_EQ(log.Texts("Trace").back(), "2 static(s) and 2 land tile(s) of our own");
    EXPECT_EQ(loader->get_OwnStatics().size(), 2u);
    EXPECT_EQ(loader->get_OwnLand().size(), 2u);

    // The game's entry 3 is empty, so a blue texel at column 21 of row 0 can come from the own
    // file alone.
    EXPECT_EQ(loader->GetArt(3).Pixels[21], Expected(blue[0]));
    EXPECT_EQ(loader->GetArt(0x4002).Width, 3);

    log.Clear();
    // 2.art (land) is one byte short: the game's tile is shown.
    EXPECT_EQ(loader->GetArt(2).Pixels, ArtLoader::Diamond(ImageDataWriter::LandTile(LandGrid())));
    // 1.art (static) claims 1025 wide: the game's static is shown.
    EXPECT_EQ(loader->GetArt(0x4001).Width, 5);
    EXPECT_EQ(log.Texts("Warning"), (std::vector<std::string>{"2.art is 2023 bytes; a land tile is 2024",
                                                              "1.art claims to be 1025x1"}));

    // After a reload a deleted own file no longer overrides its entry.
    std::filesystem::remove(dir / "Art" / "Land" / "3.art");
    // The reload must replace the old list rather than add to it; with 3.art gone, number 3 leads
    // back to the game's empty entry.
    loader->LoadOurs();
    EXPECT_TRUE(loader->GetArt(3).Pixels.empty());
}

// Both names parse to 100. Directory order is unspecified, so the test finds the last name by
// enumerating the folder itself instead of assuming one.
TEST_F(ArtGameFolder, TwoNamesOfOneNumberLastEnumeratedWins) {
    GameDataWriter::WriteFile(dir / "Art" / "Statics" / "0100.art", ImageDataWriter::StaticArt(1, 1, {1}));
    GameDataWriter::WriteFile(dir / "Art" / "Statics" / "100.art",
                              ImageDataWriter::StaticArt(2, 2, {1, 1, 1, 1}));
    std::filesystem::path last;
    for (const auto& item : std::filesystem::directory_iterator(dir / "Art" / "Statics"))
        last = item.path();
    auto loader = Loaded();
    EXPECT_EQ(loader->get_OwnStatics().at(100).filename(), last.filename());
    // The two images differ in width, which shows whose bytes were decoded. Number 0x4064 is past
    // the game's table, so an own file can also supply art the game does not have.
    EXPECT_EQ(loader->GetArt(0x4000 + 100).Width, last.filename() == "100.art" ? 2 : 1);
}

TEST_F(ArtGameFolder, PackedArtIsUsedInThePackedEra) {
    GameDataWriter::EopBuilder eop;
    // The container names entries by the full art number in decimal: 16385 is 0x4001, static 1.
    eop.AddStored("build/artlegacymul/00016385.tga", ImageDataWriter::StaticArt(2, 1, {5, 6}));
    eop.Write(dir / "artLegacyMUL.eop");
    auto packed = Loaded(true);
    EXPECT_EQ(packed->GetArt(0x4001).Pixels, (std::vector<std::uint32_t>{Expected(5), Expected(6)}));
    // Outside the packed era the MUL pair is read although the container exists.
    std::filesystem::remove(dir / "MainMisc.eop");
    // The game's static 1 is 5 wide and the packed one 2, so the width tells which source was
    // read.
    EXPECT_EQ(Loaded()->GetArt(0x4001).Width, 5);
}

} // namespace

namespace {

// Patches one static and one gump of the sample folder and reads both back through the loaders the
// manager owns.
TEST(ArtThroughTheManager, VerdataPatchesAreReadFromVerdataItself) {
    const auto dir = TestSupport::ScratchDir("sample");
    TestSupport::SampleGameFolder::Write(dir);
    const std::uint16_t wall = TestSupport::SampleGameFolder::Wall;
    // Has to be written before Load. Art blocks use the combined numbering, hence 0x4000 + wall,
    // and the gump's extra value packs width and height as 1 << 16 | 1 = 0x10001.
    GameDataWriter::WriteFile(
        dir / "verdata.mul",
        GameDataWriter::Verdata({{.fileId = 4,
                                  .blockId = 0x4000 + wall,
                                  .data = ImageDataWriter::StaticArt(2, 1, {0x7C00, 0x001F})},
                                 {.fileId = 12,
                                  .blockId = TestSupport::SampleImages::ButtonNormal,
                                  .data = ImageDataWriter::GumpData(1, 1, {0x03E0}),
                                  .extra = 1 << 16 | 1}}));
    TestSupport::LogCapture log;
    EOFileManager manager(TestSupport::SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);
    auto& arts = *manager.get_Arts();
    EXPECT_EQ(arts.GetArt(0x4000 + wall).Pixels,
              (std::vector<std::uint32_t>{Expected(0x7C00), Expected(0x001F)}));
    auto& gumps = *manager.get_Gumps();
    EXPECT_EQ(gumps.GetGump(TestSupport::SampleImages::ButtonNormal).Pixels,
              std::vector<std::uint32_t>{Expected(0x03E0)});
    manager.Dispose();
    // These tables are static and outlive the manager, so the sample's tile data would otherwise
    // stay visible to later tests in the same process.
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

} // namespace
