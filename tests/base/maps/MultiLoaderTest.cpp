/*
 * Writes small game data files into a folder, loads them through a new EOFileManager and compares
 * the decoded multis, overview map and facet pictures with values worked out by hand. Files must
 * be written before the load, because each load builds a manager of its own and drops the previous
 * one. The multi tests use MultiFolderTest directly, while the picture tests add a known hue ramp
 * and an independent colour conversion. Damaged input is covered too: it has to end in empty or
 * zeroed results and, where the log is captured, an exact number of warnings.
 */
#include "base/maps/MultiLoader.h"
#include "base/ClientVersion.h"
#include "base/GameFolderFixture.h"
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiMapLoader.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/MapDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::MapDataWriter;
using MW = MapDataWriter;

constexpr std::int32_t V7090 = 0x07000900;

class MultiFolderTest : public GameFolderFixture {
protected:
    // Picks the loader through a pointer to a manager getter, so one helper serves every loader
    // type. The old manager is disposed before the new one is constructed and destroyed when
    // manager_ is reassigned, so don't use a reference from an earlier call after calling this
    // again.
    template <typename T>
    T& Load(T* (EOFileManager::*loaderOf)() const, std::int32_t version = V7050) {
        if (manager_)
            manager_->Dispose();
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        T& loader = *((*manager_).*loaderOf)();
        loader.Load();
        return loader;
    }
};

TEST_F(MultiFolderTest, MulRecordSizeFollowsTheClientVersion) {
    // 36 bytes: three old records or two new ones and 4 bytes left over.
    const std::vector<MW::Component> parts = {{1, -1, 2, 3, 1}, {2, 0, 0, 0, 0}, {3, 5, 5, 5, 7}};
    GameDataWriter::WriteMul(dir_ / "multi.mul", dir_ / "multi.idx",
                             {{.data = {}, .missing = true}, {.data = MW::MultiRecords(parts, false)}});
    // The result is copied into a local, so it outlives the manager that the next Load replaces.
    const auto old = Load(&EOFileManager::get_Multis, 0x07000800).GetMultis(1);
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[0], (MultiInfo{1, -1, 2, 3, true}));
    EXPECT_FALSE(old[1].IsVisible); // flags 0 hide a multi.mul component
    EXPECT_EQ(old[2], (MultiInfo{3, 5, 5, 5, true}));
    // At 16 bytes a record, 36 / 16 gives 2 and the rest is dropped. Just the count is compared,
    // since the bytes were written as 12-byte records.
    EXPECT_EQ(Load(&EOFileManager::get_Multis, V7090).GetMultis(1).size(), 2u);
    // Entry 0 is marked missing in the index, and 70000 lies far beyond its two entries; both give
    // an empty list, not an error.
    EXPECT_TRUE(Load(&EOFileManager::get_Multis).GetMultis(0).empty());
    EXPECT_TRUE(Load(&EOFileManager::get_Multis).GetMultis(70000).empty());
}

TEST_F(MultiFolderTest, PackedEntriesInflateAndSkipTheirExtraValues) {
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    // The records carry two, none and one extra values, so a reader that failed to skip them would
    // misplace the next record. Flags work the other way round from multi.mul here: 0 and 0x100
    // are visible, 0x1 is hidden.
    const std::vector<MW::Component> parts = {
        {0x10, 1, 2, 3, 0x100, {9, 9}}, {0x11, -4, 0, 0, 0x1}, {0x12, 0, 7, 0, 0, {1}}};
    auto cut = MW::PackedMulti({{0x20, 1, 1, 1, 0, {5}}, {0x21, 2, 2, 2, 0}});
    cut.resize(cut.size() - 4); // the second record loses its last bytes
    GameDataWriter::EopBuilder()
        .AddZlib(MW::PackedMultiName(3), MW::PackedMulti(parts))
        .AddStored(MW::PackedMultiName(4), cut)
        .AddStored(MW::PackedMultiName(5), MW::PackedMulti(parts, 100000))
        .AddStored(MW::PackedMultiName(6), MW::PackedMulti({}, -1))
        .Write(dir_ / "MultiCollection.eop");
    // Capturing starts before the load, so warnings from loading count as well.
    TestSupport::LogCapture log;
    auto& multis = Load(&EOFileManager::get_Multis);
    ASSERT_TRUE(multis.get_IsPacked());
    const std::vector<MultiInfo> expected = {
        {0x10, 1, 2, 3, true}, {0x11, -4, 0, 0, false}, {0x12, 0, 7, 0, true}};
    EXPECT_EQ(multis.GetMultis(3), expected);
    // The declared count of two is kept. The cut record is dropped as a whole, so not even its
    // intact 0x21 survives, and its place holds zeros that read as visible.
    const std::vector<MultiInfo> truncated = {{0x20, 1, 1, 1, true}, {0, 0, 0, 0, true}};
    EXPECT_EQ(multis.GetMultis(4), truncated);
    EXPECT_TRUE(log.Texts("Warning").empty());
    // Counts that the data cannot hold give nothing and one warning each.
    EXPECT_TRUE(multis.GetMultis(5).empty());
    EXPECT_TRUE(multis.GetMultis(6).empty());
    EXPECT_EQ(log.Texts("Warning").size(), 2u);
}

TEST_F(MultiFolderTest, AFolderWithoutMultisLoadsWithEmptyMultis) {
    TestSupport::LogCapture log;
    auto& multis = Load(&EOFileManager::get_Multis);
    EXPECT_EQ(multis.get_MultiFile(), nullptr);
    EXPECT_TRUE(multis.GetMultis(1).empty());
    // One warning covers both the load and the lookup.
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
}

class MultiMapTest : public MultiFolderTest {
protected:
    // hues.mul with hue 349 as a ramp of its own: colour i is (i, 0, 31 - i).
    void WriteHues() {
        // Hue numbers start at 1 and a group holds eight hues, so hue 349 has index 348 = 43 * 8 +
        // 4. That takes 44 groups, with the ramp in the last one.
        std::vector<GameDataWriter::HueGroupRecord> groups(44);
        for (std::uint16_t i = 0; i < 32; ++i)
            groups[43].hues[4].colors[i] =
                GameDataWriter::Color15(static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(31 - i));
        GameDataWriter::WriteFile(dir_ / "hues.mul", GameDataWriter::Hues(groups));
        GameDataWriter::WriteFile(dir_ / "radarcol.mul", GameDataWriter::RadarColors({0}));
    }
    static std::uint32_t Ramp(std::uint8_t i) {
        return ExpandColor15Colour(GameDataWriter::Color15(i, 0, static_cast<std::uint8_t>(31 - i)));
    }
    // Widens each 5-bit channel with a truncating v * 255 / 31, so 15 becomes 123. Bits 10 to 14
    // land in the lowest byte and bits 0 to 4 in the third, with full alpha: 0x7C00 gives
    // 0xFF0000FF.
    static std::uint32_t ExpandColor15Colour(std::uint16_t c) {
        const auto x = [](std::uint32_t v) { return v * 255 / 31; };
        return x((c >> 10) & 31) | x((c >> 5) & 31) << 8 | x(c & 31) << 16 | 0xFF000000u;
    }
    // Loads the hues on the same manager as the pictures, as LoadMap takes its colours from them.
    // WriteHues has to run first.
    MultiMapLoader& LoadPictures() {
        auto& maps = Load(&EOFileManager::get_MapImages);
        manager_->get_Hues()->Load();
        return maps;
    }
};

TEST_F(MultiMapTest, RunsCountLandPixelsIntoTheRampOfHue349) {
    WriteHues();
    // In a run byte the top bit means land and the low seven bits are the length, so 0x84 is four
    // land pixels. The area of 8 by 2 below spans this 4 by 1 map: area coordinates advance by two
    // per map pixel.
    GameDataWriter::WriteFile(dir_ / "Multimap.rle", MW::MultimapRle(4, 1, {0x84}));
    auto& pictures = LoadPictures();
    const MultiMapInfo four = pictures.LoadMap(4, 1, 0, 0, 8, 2);
    ASSERT_EQ(four.Width, 4);
    ASSERT_EQ(four.Height, 1);
    EXPECT_EQ(four.Pixels, std::vector<std::uint32_t>(4, Ramp(0)));

    // Three land pixels on two output pixels: counts 2 and 1 with m = 2.
    GameDataWriter::WriteFile(dir_ / "Multimap.rle", MW::MultimapRle(5, 2, {0x83, 0x02, 0x05}));
    auto& second = LoadPictures();
    const MultiMapInfo two = second.LoadMap(2, 1, 0, 0, 6, 2);
    // Area width 6 covers map columns 0 to 2, of which two fall on the first output pixel and one
    // on the second. With m as the highest count, the ramp index fits 31 * (m - count) / m: 0 for
    // count 2, and 31 / 2 = 15 for count 1.
    EXPECT_EQ(two.Pixels, (std::vector<std::uint32_t>{Ramp(0), Ramp(15)}));
    // Water runs and pixels outside the area leave pixels empty.
    const MultiMapInfo empty = second.LoadMap(2, 2, 0, 2, 4, 4);
    // Area rows 2 to 4 are the second map row, which the water run 0x05 fills. Untouched pixels
    // are 0 including alpha, unlike drawn ones.
    EXPECT_EQ(empty.Pixels, std::vector<std::uint32_t>(4, 0));
}

TEST_F(MultiMapTest, MissingOrBrokenRleGivesAnEmptyPicture) {
    struct Case {
        const char* name;
        std::optional<GameDataWriter::Bytes> file;
        const char* warning;
    };
    // A file without content counts as not loaded, whereas one whose header yields no usable size
    // gets the bounds warning.
    const Case cases[] = {
        {"no file", std::nullopt, "MultiMap.rle is not loaded!"},
        {"empty file", GameDataWriter::Bytes{}, "MultiMap.rle is not loaded!"},
        {"zero width", MW::MultimapRle(0, 4, {0x84}), "Failed to load bounds from MultiMap.rle"},
        {"short header", GameDataWriter::Bytes{4, 0, 0}, "Failed to load bounds from MultiMap.rle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file left by the previous case, so that "no file" holds whatever the order of
        // the cases.
        std::filesystem::remove(dir_ / "Multimap.rle");
        if (c.file)
            GameDataWriter::WriteFile(dir_ / "Multimap.rle", *c.file);
        TestSupport::LogCapture log;
        const MultiMapInfo picture = Load(&EOFileManager::get_MapImages).LoadMap(4, 4, 0, 0, 8, 8);
        EXPECT_EQ(picture.Width, 0);
        EXPECT_TRUE(picture.Pixels.empty());
        // Comparing the whole list also rules out a second warning from the load.
        EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{c.warning});
    }
}

TEST_F(MultiMapTest, FacetsAreNumberedByTheirSortedNames) {
    GameDataWriter::WriteFile(dir_ / "Multimap.rle", MW::MultimapRle(1, 1, {}));
    // Row 0 is two pixels of the given colour and one white, row 1 is three of the colour. A
    // different colour per file shows which one was decoded.
    const auto facet = [](std::uint16_t color) {
        return MW::Facet(3, 2, {{{2, color}, {1, 0x7FFF}}, {{3, color}}});
    };
    // The files are created out of order, and one in upper case, so the numbering can't lean on
    // creation order or letter case. The .txt file and map0.mul must not be picked up.
    GameDataWriter::WriteFile(dir_ / "facet03.mul", facet(0x001F));
    GameDataWriter::WriteFile(dir_ / "facet00.mul", facet(0x7C00));
    GameDataWriter::WriteFile(dir_ / "FACET01.MUL", facet(0x03E0));
    GameDataWriter::WriteFile(dir_ / "facet02.txt", facet(0));
    GameDataWriter::WriteFile(dir_ / "map0.mul", {});
    auto& pictures = Load(&EOFileManager::get_MapImages);
    ASSERT_EQ(pictures.get_FacetFiles().size(), 3u);
    // The index is the position in the sorted list, not the number in the name: with no
    // facet02.mul, facet03.mul becomes facet 2.
    EXPECT_EQ(pictures.get_FacetFiles()[2]->get_FilePath().filename(), "facet03.mul");
    EXPECT_TRUE(pictures.HasFacet(2));
    EXPECT_FALSE(pictures.HasFacet(3));

    const std::uint32_t blue = ExpandColor15Colour(0x001F);
    const std::uint32_t white = ExpandColor15Colour(0x7FFF);
    // An end of 0, 0 selects the whole facet.
    const MultiMapInfo whole = pictures.LoadFacet(2, 3, 2, 0, 0, 0, 0);
    EXPECT_EQ(whole.Width, 3);
    EXPECT_EQ(whole.Height, 2);
    EXPECT_EQ(whole.Pixels, (std::vector<std::uint32_t>{blue, blue, white, blue, blue, blue}));
    // The end is exclusive: columns 1 and 2 of row 0 give two pixels, and the area sets the size,
    // not the 3 by 2 passed in.
    const MultiMapInfo corner = pictures.LoadFacet(2, 3, 2, 1, 0, 3, 1);
    EXPECT_EQ(corner.Pixels, (std::vector<std::uint32_t>{blue, white}));
    EXPECT_TRUE(pictures.LoadFacet(3, 3, 2, 0, 0, 0, 0).Pixels.empty());
    EXPECT_TRUE(pictures.LoadFacet(-1, 3, 2, 0, 0, 0, 0).Pixels.empty());
}

TEST_F(MultiMapTest, DamagedFacetRowsStopTheDecodeInsideTheFile) {
    GameDataWriter::WriteFile(dir_ / "Multimap.rle", MW::MultimapRle(1, 1, {}));
    GameDataWriter::ByteWriter file;
    // A 4 by 3 facet whose first row is sound: 3 bytes holding one run of four pixels. The second
    // row claims 1 << 30 bytes, but a single byte follows.
    file.U16(4).U16(3).I32(3).U8(4).U16(0x7C00).I32(1 << 30).U8(1);
    GameDataWriter::WriteFile(dir_ / "facet00.mul", file.Get());
    GameDataWriter::WriteFile(dir_ / "facet01.mul", MW::Facet(0, 5, {}));
    TestSupport::LogCapture log;
    auto& pictures = Load(&EOFileManager::get_MapImages);
    const MultiMapInfo picture = pictures.LoadFacet(0, 4, 3, 0, 0, 0, 0);
    // The picture keeps its full 4 * 3 pixels; the row decoded before the damage stays and the
    // rest remains 0.
    ASSERT_EQ(picture.Pixels.size(), 12u);
    EXPECT_EQ(picture.Pixels[3], ExpandColor15Colour(0x7C00));
    EXPECT_EQ(picture.Pixels[4], 0u);
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
    EXPECT_TRUE(pictures.LoadFacet(1, 4, 3, 0, 0, 0, 0).Pixels.empty());
}

} // namespace
