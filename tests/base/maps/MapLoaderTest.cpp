/*
 * Checks how map and statics files become block tables and how patches change them. The fixture
 * writes small files and Load builds a loader from them; LoadMap then fills a table whose records
 * point into those files. Block graphics mostly follow from the block number, so a graphic read
 * through a record tells which file and block it refers to. Server patches change a record's
 * current values, and a reset brings back the loaded ones. The product patch is laid on while a
 * table is built, so it survives that reset.
 */
#include "base/maps/MapLoader.h"
#include "base/ClientVersion.h"
#include "base/GameFolderFixture.h"
#include "base/files/EOFileEop.h"
#include "base/data/EOFileManager.h"
#include "base/io/StackDataReader.h"
#include "support/LogCapture.h"
#include "support/MapDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::MapDataWriter;
using MW = MapDataWriter;

// Six small maps of 64 x 64 tiles: 8 x 8 blocks each.
constexpr const char* SmallMaps = "64,64;64,64;64,64;64,64;64,64;64,64";
// Must match the layout above: 64 tiles are 8 blocks, and 8 * 8 is 64. A shorter map file leaves
// blocks without land and logs a warning.
constexpr std::size_t SmallBlocks = 64;

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class MapLoaderTest : public GameFolderFixture {
protected:
    // The layout text has to be set before Load uses it. The returned loader comes from manager_,
    // so use it only until the next call of this method. The new manager is built before the
    // assignment destroys the old one, which is why tests that write a new set of files dispose
    // and reset manager_ first.
    MapLoader& Load(std::string layouts = SmallMaps, std::int32_t version = V7050) {
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        auto* maps = manager_->get_Maps();
        maps->set_MapsLayouts(std::move(layouts));
        maps->Load();
        return *maps;
    }
    // map<N>.mul whose block b is filled with graphic `base + b`.
    void WriteMap(std::int32_t n, std::uint16_t base, std::string suffix = "",
                  std::size_t blocks = SmallBlocks) {
        MW::WriteMap(dir_ / ("map" + std::to_string(n) + suffix + ".mul"), blocks,
                     [base](std::size_t b) { return MW::LandBlock(static_cast<std::uint16_t>(base + b)); });
    }
    void WriteStatics(std::int32_t n, const std::vector<MW::StaticsOfBlock>& set, std::string suffix = "") {
        const std::string name = std::to_string(n) + suffix + ".mul";
        MW::WriteStatics(dir_ / ("staidx" + name), dir_ / ("statics" + name), SmallBlocks, set);
    }
    // The land graphic of the first cell of a block, read through its record.
    static std::uint16_t Graphic(const IndexMap& block) {
        // 0xFFFF marks a record without a map file; the test maps hold smaller graphics.
        if (block.MapFile == nullptr)
            return 0xFFFF;
        const auto bytes = block.MapFile->View();
        // Skips four bytes at the front of the block, then joins two bytes with the low one first:
        // 0x09 and 0x03 give 777.
        return static_cast<std::uint16_t>(bytes[block.MapAddress + 4] | bytes[block.MapAddress + 5] << 8);
    }
    static std::uint16_t FirstStatic(const IndexMap& block) {
        if (block.StaticFile == nullptr || block.StaticCount == 0)
            return 0;
        const auto bytes = block.StaticFile->View();
        return static_cast<std::uint16_t>(bytes[block.StaticAddress] | bytes[block.StaticAddress + 1] << 8);
    }
    static bool Patch(MapLoader& maps, const GameDataWriter::Bytes& message) {
        StackDataReader reader(message.data(), message.size());
        return maps.ApplyPatches(reader);
    }
};

TEST_F(MapLoaderTest, LayoutTextSetsTheMapCountAndSizes) {
    WriteMap(0, 1);
    {
        TestSupport::LogCapture log;
        MapLoader& maps = Load("7168,4096;7168,4096;2304,1600");
        // MapsCount belongs to the class, not to one loader, so each Load in this test replaces
        // the count left by the one before.
        EXPECT_EQ(MapLoader::MapsCount, 3);
        const std::vector<MapLoader::Size> expected = {{7168, 4096}, {7168, 4096}, {2304, 1600}};
        EXPECT_EQ(maps.get_MapsDefaultSize(), expected);
        const auto traces = log.Texts("Trace");
        EXPECT_TRUE(Has(traces, "default maps size overraided. [count: 3]"));
        EXPECT_TRUE(Has(traces, "overraided map size: 2304,1600  [index: 2]"));
        EXPECT_EQ(
            std::count_if(traces.begin(), traces.end(),
                          [](const std::string& t) { return t.find("overraided") != std::string::npos; }),
            4);
    }
    {
        TestSupport::LogCapture log;
        // The empty entry between the semicolons takes no slot, while abc takes one of size 0 x 0,
        // so the count is 2.
        MapLoader& maps = Load("7168,4096;;abc");
        EXPECT_EQ(MapLoader::MapsCount, 2);
        const std::vector<MapLoader::Size> expected = {{7168, 4096}, {0, 0}};
        EXPECT_EQ(maps.get_MapsDefaultSize(), expected);
        EXPECT_EQ(log.Texts("Error"), std::vector<std::string>{"Error parsing 'width,height' values: 'abc'"});
        // A map of 0 x 0 gets an empty table.
        maps.LoadMap(1, false);
        ASSERT_TRUE(maps.get_BlockData()[1]);
        EXPECT_TRUE(maps.get_BlockData()[1]->empty());
    }
    {
        // Signs and blanks parse; sizes beyond the limit give no blocks.
        TestSupport::LogCapture log;
        // The third number of the first entry is ignored. The negative and the oversized entry
        // both become 0 x 0, each with one warning.
        MapLoader& maps = Load(" +64 , 32 ,9;-8,8;99999,8");
        const std::vector<MapLoader::Size> expected = {{64, 32}, {0, 0}, {0, 0}};
        EXPECT_EQ(maps.get_MapsDefaultSize(), expected);
        EXPECT_EQ(log.Texts("Warning").size(), 2u);
    }
}

TEST_F(MapLoaderTest, AFolderWithoutMapsFailsTheLoad) {
    WriteStatics(0, {});
    try {
        Load();
        FAIL() << "expected a file-not-found error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_STREQ(e.what(), "No maps found.");
    }
}

TEST_F(MapLoaderTest, NarrowMapsByFileSizeOrOldClient) {
    struct Case {
        const char* name;
        std::uint64_t blocks;
        std::int32_t version;
        std::int32_t width;
    };
    // A file of 393216 blocks is 768 * 512, which is 6144 tiles wide at 8 tiles a block, and this
    // decides the width for a recent client. For a small file the version decides, and the change
    // lies between 0x04000B63 and 0x04000B64.
    const Case cases[] = {
        {"6144-wide file, recent client", 393216, V7050, 6144},
        {"small file, recent client", 64, V7050, 7168},
        {"small file, client 4.0.11c", 64, 0x04000B63, 6144},
        {"small file, client 4.0.11d", 64, 0x04000B64, 7168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        MW::WriteSparseMap(dir_ / "map0.mul", c.blocks, {{0, MW::LandBlock(7)}});
        MapLoader& maps = Load("", c.version);
        EXPECT_EQ(maps.get_MapsDefaultSize()[0][0], c.width);
        EXPECT_EQ(maps.get_MapsDefaultSize()[1][0], c.width);
        EXPECT_EQ(maps.get_MapsDefaultSize()[2][0], 2304);
        manager_->Dispose();
        manager_.reset();
    }
}

TEST_F(MapLoaderTest, FullSizeMapBlocksRunDownEachColumn) {
    // A sparse 7168 x 4096 map: block (bx, by) is bx * 512 + by.
    const std::uint32_t last = 896 * 512 - 1;
    // The three marked blocks are the first, one at column 3 and row 2, which is number 1538, and
    // the last, 458751. Mixing up rows and columns would miss the middle one.
    MW::WriteSparseMap(dir_ / "map0.mul", 896 * 512,
                       {{0, MW::LandBlock(10)}, {512 * 3 + 2, MW::LandBlock(11)}, {last, MW::LandBlock(12)}});
    MapLoader& maps = Load("");
    maps.LoadMap(0, false);
    EXPECT_EQ(maps.GetBlocksSize(0), (MapLoader::Size{896, 512}));
    ASSERT_EQ(maps.get_BlockData()[0]->size(), 896u * 512u);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 0)), 10);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 512 * 3 + 2)), 11);
    EXPECT_EQ(maps.GetIndex(0, static_cast<std::int32_t>(last))->MapAddress, std::uint64_t{last} * 196);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, static_cast<std::int32_t>(last))), 12);
    EXPECT_FALSE(maps.GetIndex(0, static_cast<std::int32_t>(last + 1)));
}

TEST_F(MapLoaderTest, StaticsIndexRecordsFollowTheRules) {
    WriteMap(0, 100);
    // Record by record: the statics file holds 0x100 + 7 * 2000 bytes.
    GameDataWriter::ByteWriter idx;
    idx.Raw(GameDataWriter::IndexRecord(0x100, 7 * 2000, 0));      // capped at 1024
    idx.Raw(GameDataWriter::IndexRecord(0xFFFFFFFFu, 70, 0));      // none
    idx.Raw(GameDataWriter::IndexRecord(0x10, 0, 0));              // none
    // Twenty bytes hold two whole records of 7; the 6 left over are dropped.
    idx.Raw(GameDataWriter::IndexRecord(0x10, 20, 0));             // 2 records
    // The start is the last whole record in the file, but 14 bytes need one more, so the entry is
    // refused as a whole instead of being cut to one.
    idx.Raw(GameDataWriter::IndexRecord(0x100 + 7 * 1999, 14, 0)); // runs past the end
    idx.Raw(GameDataWriter::IndexRecord(0xFFFFFF00u, 7, 0));       // far outside
    GameDataWriter::WriteFile(dir_ / "staidx0.mul", idx.Get());    // blocks 6.. have no record
    GameDataWriter::ByteWriter statics;
    statics.Fill(0x100 + 7 * 2000);
    GameDataWriter::WriteFile(dir_ / "statics0.mul", statics.Get());

    TestSupport::LogCapture log;
    MapLoader& maps = Load();
    maps.LoadMap(0, false);
    struct Expect {
        std::uint64_t address;
        std::uint32_t count;
    };
    const Expect expected[] = {{0x100, 1024}, {0, 0}, {0, 0}, {0x10, 2}, {0, 0}, {0, 0}, {0, 0}};
    for (std::int32_t b = 0; b < 7; ++b) {
        SCOPED_TRACE(b);
        const IndexMap block = *maps.GetIndex(0, b);
        EXPECT_EQ(block.StaticAddress, expected[b].address);
        EXPECT_EQ(block.StaticCount, expected[b].count);
        EXPECT_EQ(block.LoadedStaticCount, expected[b].count);
        EXPECT_EQ(block.MapAddress, static_cast<std::uint64_t>(b) * 196);
        EXPECT_EQ(Graphic(block), 100 + b);
    }
    // The two records outside the file are reported once.
    const auto warnings = log.Texts("Warning");
    // Records 4 and 5 make up the 2 in the message. The record that starts with 0xFFFFFFFF means
    // no statics and is not counted.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 statics index records point outside"), std::string::npos);
}

TEST_F(MapLoaderTest, AShortMapFileLeavesTheMissingBlocksWithoutLand) {
    WriteMap(0, 1, "", 10);
    TestSupport::LogCapture log;
    MapLoader& maps = Load();
    maps.LoadMap(0, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 9)), 10);
    EXPECT_EQ(maps.GetIndex(0, 10)->MapFile, nullptr);
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
}

TEST_F(MapLoaderTest, MapOneFallsBackToMapZerosFiles) {
    WriteMap(0, 1);
    WriteStatics(0, {{0, {{.graphic = 0x0CCA}}}});
    WriteMap(0, 300, "x");
    MapLoader& maps = Load();
    // The pointers are equal: map 1 uses the same readers as map 0, not second ones on the same
    // files. So a patch aimed at map 0's file can show up in map 1 too.
    EXPECT_EQ(maps.get_MapFiles()[1], maps.get_MapFiles()[0]);
    EXPECT_EQ(maps.get_StaticFiles()[1], maps.get_StaticFiles()[0]);
    EXPECT_EQ(maps.get_StaIdxFiles()[1], maps.get_StaIdxFiles()[0]);
    EXPECT_EQ(maps.get_MapXFiles()[1], maps.get_MapXFiles()[0]);
    std::int32_t index = 1;
    maps.SanitizeMapIndex(index);
    EXPECT_EQ(index, 1);
    index = 3;
    maps.SanitizeMapIndex(index);
    EXPECT_EQ(index, 3);

    // Map 1's borrowed statics are empty files: map 1 then means map 0.
    std::filesystem::remove_all(dir_);
    manager_->Dispose();
    manager_.reset();
    WriteMap(0, 1);
    GameDataWriter::WriteFile(dir_ / "staidx0.mul", {});
    GameDataWriter::WriteFile(dir_ / "statics0.mul", {});
    MapLoader& second = Load();
    index = 1;
    second.SanitizeMapIndex(index);
    EXPECT_EQ(index, 0);
}

TEST_F(MapLoaderTest, LoadMapBuildsOnceAndRebuildsForOtherFiles) {
    WriteMap(0, 1);
    WriteMap(2, 200);
    WriteMap(2, 400, "x");
    WriteMap(3, 600);
    MW::WriteMapDif(dir_, 2, {{5, MW::LandBlock(999)}});
    MW::WriteMapDif(dir_, 3, {{5, MW::LandBlock(998)}});
    MW::WriteStaDif(dir_, 2, {});
    MW::WriteStaDif(dir_, 3, {});
    MapLoader& maps = Load();
    // In each pair the statics count comes first and the land count second, so this lays one land
    // patch on map 2 and one on map 3.
    const auto patch = MW::MapPatchMessage({{0, 0}, {0, 0}, {0, 1}, {0, 1}});

    maps.LoadMap(2, false);
    maps.LoadMap(3, false);
    EXPECT_TRUE(Patch(maps, patch));
    EXPECT_EQ(Graphic(*maps.GetIndex(2, 5)), 999);
    maps.LoadMap(2, false); // kept, with its patch
    EXPECT_EQ(Graphic(*maps.GetIndex(2, 5)), 999);
    maps.LoadMap(2, true); // map 2 has an x file: rebuilt from it
    // Rebuilding from the x file drops the patch: block 5 shows 400 + 5 instead of 999.
    EXPECT_EQ(Graphic(*maps.GetIndex(2, 5)), 405);
    EXPECT_EQ(maps.GetMapFile(2), maps.get_MapXFiles()[2]);
    maps.LoadMap(3, true); // no x file: kept with its patch
    EXPECT_EQ(Graphic(*maps.GetIndex(3, 5)), 998);

    // Out of range or without files: map 0.
    for (std::int32_t index : {-1, 6, 4}) {
        SCOPED_TRACE(index);
        maps.LoadMap(index, false);
    }
    EXPECT_TRUE(maps.get_BlockData()[0]);
    // The fallback builds the table under index 0, not under the index that was asked for.
    EXPECT_FALSE(maps.get_BlockData()[4]);
    EXPECT_EQ(maps.GetMapFile(6), nullptr);
}

TEST_F(MapLoaderTest, MissingDifCompanionFailsTheLoad) {
    WriteMap(0, 1);
    // A land patch without its statics patch files is an error, and the message is the path of the
    // missing list file.
    MW::WriteMapDif(dir_, 0, {{1, MW::LandBlock(5)}});
    try {
        Load();
        FAIL() << "expected a file-not-found error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "stadifl0.mul").string());
    }
}

TEST_F(MapLoaderTest, ServerPatchesApplyAndResetToTheLoadedBlocks) {
    WriteMap(0, 1);
    WriteStatics(0, {{7, {{.graphic = 0x0006}}}});
    // Three land patches listed, only two fit the 8-byte list; block 200 is outside.
    MW::WriteMapDif(dir_, 0, {{3, MW::LandBlock(900)}, {200, MW::LandBlock(901)}});
    // Replaces the land data only, so it has three blocks while the list keeps two entries of 4
    // bytes. The third announced patch has no target and is left out.
    GameDataWriter::WriteFile(dir_ / "mapdif0.mul", [] {
        GameDataWriter::ByteWriter w;
        w.Raw(MW::LandBlock(900)).Raw(MW::LandBlock(901)).Raw(MW::LandBlock(902));
        return w.Take();
    }());
    // Patch 7 replaces one static by two, patch 9 leaves its block empty, and patch 500 lies
    // outside the table of 64 blocks.
    MW::WriteStaDif(dir_, 0,
                    {{7, {{.graphic = 0x0675}, {.graphic = 0x0675}}}, {9, {}}, {500, {{.graphic = 1}}}});
    MapLoader& maps = Load();
    maps.LoadMap(0, false);

    // Ten maps announced, six read: the counts of map 0 and nothing else.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> counts(10, {0, 0});
    counts[0] = {3, 3};
    EXPECT_TRUE(Patch(maps, MW::MapPatchMessage(counts)));
    EXPECT_EQ(maps.get_PatchedMapCount(), 6);
    EXPECT_EQ(maps.get_MapPatches()[0], 3);
    EXPECT_EQ(maps.get_StaticPatches()[0], 3);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 3)), 900);
    // Only the current address moves to the dif file. The loaded one stays at 3 * 196 = 588, which
    // the reset below goes back to.
    EXPECT_EQ(maps.GetIndex(0, 3)->LoadedMapAddress, 3u * 196);
    const IndexMap seven = *maps.GetIndex(0, 7);
    EXPECT_EQ(seven.StaticFile, maps.get_StaDifFiles()[0]);
    EXPECT_EQ(seven.StaticCount, 2u);
    EXPECT_EQ(FirstStatic(seven), 0x0675);
    EXPECT_EQ(maps.GetIndex(0, 9)->StaticCount, 0u);

    // A message without patches resets everything, files included.
    EXPECT_FALSE(Patch(maps, MW::MapPatchMessage({{0, 0}})));
    // The reset has to restore the file along with the address, because an address into the dif
    // file means nothing in the map file.
    const IndexMap three = *maps.GetIndex(0, 3);
    EXPECT_EQ(three.MapFile, maps.get_MapFiles()[0]);
    EXPECT_EQ(Graphic(three), 4);
    const IndexMap reset = *maps.GetIndex(0, 7);
    EXPECT_EQ(reset.StaticFile, maps.get_StaticFiles()[0]);
    EXPECT_EQ(FirstStatic(reset), 0x0006);

    // A message cut short reads zeros: nothing changes.
    EXPECT_FALSE(Patch(maps, {0, 0, 0, 1, 0, 0}));
}

TEST_F(MapLoaderTest, VerdataBlocksPatchMapZeroOnceItHasBlocks) {
    WriteMap(0, 1);
    WriteStatics(0, {});
    MapLoader& maps = Load();
    EOFile* file = maps.get_MapFiles()[0];
    maps.PatchMapBlock(file, 2, 196 * 9); // no blocks yet: nothing
    maps.LoadMap(0, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 2)), 3);
    // The patch points block 2 at the bytes of block 9, so its graphic becomes 1 + 9 = 10.
    maps.PatchMapBlock(file, 2, 196 * 9);
    maps.PatchMapBlock(file, 5000, 0);              // outside the table
    maps.PatchMapBlock(file, 3, 196 * SmallBlocks); // outside the file
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 2)), 10);
    // Unlike a server patch, this one changes the loaded address as well, so the new place counts
    // as the block's own.
    EXPECT_EQ(maps.GetIndex(0, 2)->LoadedMapAddress, 196u * 9);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 3)), 4);
    maps.PatchStaticBlock(file, 4, 0, 7 * 3);
    EXPECT_EQ(maps.GetIndex(0, 4)->StaticCount, 3u);
}

TEST_F(MapLoaderTest, PackedMapsAddressBlocksThroughTheirEntries) {
    GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    // 1024 x 512 tiles: 8192 blocks in two entries; block b holds graphic b.
    MW::WritePackedMap(dir_ / "map0LegacyMUL.eop", 0, 8192,
                       [](std::size_t b) { return MW::LandBlock(static_cast<std::uint16_t>(b)); });
    // Map 2's container has one entry for its 8192 blocks.
    MW::WritePackedMap(dir_ / "map2LegacyMUL.eop", 2, 4096,
                       [](std::size_t b) { return MW::LandBlock(static_cast<std::uint16_t>(b + 1)); });
    TestSupport::LogCapture log;
    MapLoader& maps = Load("1024,512;1024,512;1024,512");
    // Makes sure the packed file is in use; with a plain map file the checks below would say
    // nothing about entries.
    ASSERT_NE(dynamic_cast<EOFileEop*>(maps.get_MapFiles()[0]), nullptr);
    maps.LoadMap(0, false);
    // An entry holds 4096 blocks, so 4095 and 4096 lie on either side of the border between the
    // two entries.
    for (std::int32_t b : {0, 4095, 4096, 4097, 8191}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(Graphic(*maps.GetIndex(0, b)), b);
    }
    maps.LoadMap(2, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(2, 4095)), 4096);
    // The container has no second entry, so blocks from 4096 on get no land, with one warning for
    // all of them.
    EXPECT_EQ(maps.GetIndex(2, 4096)->MapFile, nullptr);
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
}

// Adds the patch file to the map fixture. The loader picks it up by this name from the game
// folder, so write it before Load.
class VesmarPatchTest : public MapLoaderTest {
protected:
    void WritePatch(const GameDataWriter::Bytes& bytes) {
        GameDataWriter::WriteFile(dir_ / "vesmar-map-patch.bin", bytes);
    }
};

TEST_F(VesmarPatchTest, OnlyWholePatchesParse) {
    using Bytes = GameDataWriter::Bytes;
    const Bytes land = MW::LandBlock(5);
    // The header takes 16 bytes, a ground entry 8 + 196 = 204, and a statics entry 12 bytes plus 7
    // for each static.
    const Bytes good = MW::VesmarPatch({{5, 1, land}}, {{6, 1, {{.graphic = 9}}}});
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes truncated = good;
    truncated.pop_back();
    Bytes magic = good;
    magic[0] = 'X';
    Bytes negativeCount = MW::VesmarPatch({}, {});
    negativeCount[8] = 0xFF, negativeCount[9] = 0xFF, negativeCount[10] = 0xFF, negativeCount[11] = 0xFF;
    struct Case {
        const char* name;
        Bytes bytes;
        bool whole;
    };
    const Case cases[] = {
        {"empty patch", MW::VesmarPatch({}, {}), true},
        {"land and statics", good, true},
        {"1024 statics", MW::VesmarPatch({}, {{0, 1, std::vector<MW::Static>(1024)}}), true},
        {"1025 statics", MW::VesmarPatch({}, {{0, 1, std::vector<MW::Static>(1025)}}), false},
        {"trailing byte", trailing, false},
        {"truncated", truncated, false},
        {"wrong magic", magic, false},
        {"version 2", MW::VesmarPatch({}, {}, 2), false},
        {"negative block", MW::VesmarPatch({{-1, 1, land}}, {}), false},
        {"negative count", negativeCount, false},
        {"count beyond the data", MW::VesmarPatch({}, {{0, 1, {}, 3}}), false},
        {"shorter than a header", Bytes{'Q', 'X', 'M', 'P'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists start with an entry, so that a failed read has to clear them and not just
        // leave them alone.
        std::vector<VesmarPatchBlock> landBlocks{{1, 1, 1, 1}};
        std::vector<VesmarPatchBlock> staticBlocks{{1, 1, 1, 1}};
        EXPECT_EQ(VesmarMapPatch::TryRead(c.bytes, landBlocks, staticBlocks), c.whole);
        if (!c.whole) {
            EXPECT_TRUE(landBlocks.empty());
            EXPECT_TRUE(staticBlocks.empty());
        }
    }
    std::vector<VesmarPatchBlock> landBlocks, staticBlocks;
    ASSERT_TRUE(VesmarMapPatch::TryRead(good, landBlocks, staticBlocks));
    ASSERT_EQ(landBlocks.size(), 1u);
    EXPECT_EQ(landBlocks[0].Block, 5);
    // The offset points at the land data itself, behind the 16-byte header and the 8 bytes that
    // precede the land in its entry.
    EXPECT_EQ(landBlocks[0].Offset, 24);
    ASSERT_EQ(staticBlocks.size(), 1u);
    EXPECT_EQ(staticBlocks[0].Offset, 16 + 204 + 12);
    EXPECT_EQ(staticBlocks[0].Count, 1);
}

TEST_F(VesmarPatchTest, KeyIsFnv1aOfTheWholeFile) {
    EXPECT_EQ(VesmarMapPatch::Key({}), "cbf29ce484222325");
    const std::uint8_t a[] = {'a'};
    EXPECT_EQ(VesmarMapPatch::Key(a), "af63dc4c8601ec8c");
    GameDataWriter::Bytes bytes = MW::VesmarPatch({{5, 1, MW::LandBlock(5)}}, {});
    const std::string key = VesmarMapPatch::Key(bytes);
    EXPECT_EQ(VesmarMapPatch::Key(bytes), key);
    // One bit flipped inside the land data must be enough to change the key.
    bytes[100] ^= 1;
    EXPECT_NE(VesmarMapPatch::Key(bytes), key);
}

TEST_F(VesmarPatchTest, LandBlocksFollowTheTargetMask) {
    WriteMap(0, 1);
    WriteMap(0, 300, "x");
    WriteStatics(0, {{5, {{.graphic = 0x0006}}}});
    // In the mask, bit 0 aims at map 0's regular file and bit 1 at its x file. Block 5000 aims at
    // bit 0 but lies outside the 64 blocks, so it is skipped.
    const auto bytes = MW::VesmarPatch(
        {{5, 0x1, MW::LandBlock(777)}, {6, 0x2, MW::LandBlock(778)}, {5000, 0x1, MW::LandBlock(779)}},
        {{5, 0x1, {}}});
    WritePatch(bytes);
    TestSupport::LogCapture log;
    MapLoader& maps = Load();
    // This line counts what the file holds, 3 and 1. The one after LoadMap counts what was really
    // laid, which is 2: the ground and the statics of block 5.
    EXPECT_TRUE(Has(log.Texts("Trace"), "Vesmar map patch: 3 blocks of ground, 1 of statics"));
    EXPECT_EQ(maps.VesmarPatchKey(0), "");

    maps.LoadMap(0, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 5)), 777);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 6)), 7);
    EXPECT_EQ(maps.GetIndex(0, 5)->StaticCount, 0u); // n = 0 empties the block
    EXPECT_EQ(maps.get_VesmarPatchedMask(0), 0x1u);
    EXPECT_EQ(maps.VesmarPatchKey(0), VesmarMapPatch::Key(bytes));
    EXPECT_TRUE(Has(log.Texts("Trace"), "Vesmar map patch: 2 blocks laid over map 0"));

    // Map 1 shows map 0's files: bit 0 aims at it too.
    maps.LoadMap(1, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(1, 5)), 777);
    EXPECT_EQ(maps.VesmarPatchKey(1), VesmarMapPatch::Key(bytes));

    // The x file takes mask 0x2 only; its statics are map 0's regular ones (bit 0).
    maps.LoadMap(0, true);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 5)), 305);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 6)), 778);
    // Bit 1 comes from the x ground and bit 0 from the regular statics, together 0x3.
    EXPECT_EQ(maps.get_VesmarPatchedMask(0), 0x3u);
    EXPECT_EQ(maps.VesmarPatchKey(40), "");
}

TEST_F(VesmarPatchTest, ServerPatchesLieOverTheProductPatch) {
    WriteMap(0, 1);
    WriteStatics(0, {});
    MW::WriteMapDif(dir_, 0, {{5, MW::LandBlock(900)}});
    MW::WriteStaDif(dir_, 0, {});
    WritePatch(MW::VesmarPatch({{5, 0x1, MW::LandBlock(777)}}, {}));
    MapLoader& maps = Load();
    maps.LoadMap(0, false);
    EXPECT_TRUE(Patch(maps, MW::MapPatchMessage({{0, 1}})));
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 5)), 900);
    // Goes back to the loaded records, which already include the product patch, so block 5 shows
    // 777 and not the plain 6.
    maps.ResetPatchesInBlockTable();
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 5)), 777);
    EXPECT_EQ(maps.GetIndex(0, 5)->MapFile, maps.get_VesmarPatchReader());
}

TEST_F(VesmarPatchTest, ABrokenPatchLeavesTheMapsAlone) {
    WriteMap(0, 1);
    auto bytes = MW::VesmarPatch({{5, 0x1, MW::LandBlock(777)}}, {});
    bytes.push_back(0);
    WritePatch(bytes);
    TestSupport::LogCapture log;
    MapLoader& maps = Load();
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Vesmar map patch: " + (dir_ / "vesmar-map-patch.bin").string() +
                                       " is not a whole patch, the maps stay as their files are"});
    maps.LoadMap(0, false);
    EXPECT_EQ(Graphic(*maps.GetIndex(0, 5)), 6);
    EXPECT_EQ(maps.VesmarPatchKey(0), "");
    EXPECT_EQ(maps.get_VesmarPatchReader(), nullptr);
}

TEST_F(VesmarPatchTest, TargetsNameTheLowestSlotOfAFile) {
    WriteMap(0, 1);
    WriteMap(0, 2, "x");
    WriteMap(3, 3);
    MapLoader& maps = Load();
    const auto& regular = maps.get_MapFiles();
    const auto& x = maps.get_MapXFiles();
    // Map 1 borrows this same file, but only the lowest slot that holds it counts, so the mask is
    // 0x1 and not 0x5.
    EXPECT_EQ(MapLoader::VesmarTarget(regular[0], regular, x), 0x1u);
    EXPECT_EQ(MapLoader::VesmarTarget(x[0], regular, x), 0x2u);
    // Each map has two bits, regular then x, so the regular file of map 3 is bit 2 * 3 = 6.
    EXPECT_EQ(MapLoader::VesmarTarget(regular[3], regular, x), 1u << 6);
    EXPECT_EQ(MapLoader::VesmarTarget(nullptr, regular, x), 0u);
    EXPECT_EQ(MapLoader::VesmarTarget(maps.get_VesmarPatchReader(), regular, x), 0u);
}

// One thread walks the table while the main thread rebuilds and patches it. Faults are counted in
// an atomic and checked after the join, so the assertion runs on the main thread.
TEST_F(MapLoaderTest, AReaderThreadSeesConsistentTablesWhileMapsReload) {
    WriteMap(0, 1);
    WriteMap(0, 300, "x");
    WriteStatics(0, {{3, {{.graphic = 0x0006}}}});
    MW::WriteMapDif(dir_, 0, {{3, MW::LandBlock(900)}});
    MW::WriteStaDif(dir_, 0, {{3, {{.graphic = 0x0675}}}});
    MapLoader& maps = Load();
    maps.LoadMap(0, false);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop.load()) {
            // Held for the whole pass, because the table and its records may be replaced once it
            // is released. It is taken anew on each turn, and the continue below releases it too.
            auto lock = maps.LockForReading();
            const auto& table = maps.get_BlockData()[0];
            EOFile* current = maps.get_CurrentMapFiles()[0];
            if (!table || table->size() != SmallBlocks || current == nullptr) {
                ++bad;
                continue;
            }
            for (const IndexMap& block : *table) {
                const std::uint16_t g = Graphic(block);
                // Ground can be 1 to 64 from the regular file, 300 to 363 from the x file or 900
                // from the patch; values in the gaps tested here point to a record that pairs an
                // address with the wrong file.
                if (block.MapFile == nullptr || g == 0xFFFF || (g > 64 && g < 300) || g > 900)
                    ++bad;
                if (block.StaticCount > 0 && FirstStatic(block) == 0)
                    ++bad;
            }
            ++reads;
        }
    });
    const auto message = MW::MapPatchMessage({{1, 1}});
    for (int i = 0; i < 200; ++i) {
        // Switching between the regular and the x file on each turn forces a rebuild, which a
        // repeated call with the same file would skip.
        maps.LoadMap(0, i % 2 == 1);
        Patch(maps, message);
        if (i % 3 == 0)
            maps.ResetPatchesInBlockTable();
    }
    // The main loop may finish before the reader gets going, so wait for five full passes before
    // stopping it.
    while (reads.load() < 5)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
