/*
 * Builds verdata.mul files in memory, loads them and applies their records to the tables of other
 * game files. VerdataLoader turns the record table into a list of patches, each with a file id,
 * block id, position, length and extra value; VerdataPatcher then applies one record at a time to
 * whichever tables the caller put into its Targets. Damaged input runs through many of the tests:
 * bad counts, positions beyond the file and blocks beyond a table must be skipped, with the
 * expected log messages. Tile data lives in static tables, so the fixture clears them around each
 * test.
 */
#include "base/data/EOFileManager.h"
#include "base/art/HuesLoader.h"
#include "base/maps/TileDataLoader.h"
#include "base/files/VerdataLoader.h"
#include "base/data/VerdataPatcher.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using Patch = GameDataWriter::VerdataPatch;

// Gives each test its own folder and manager, with the static tile tables emptied on both sides so
// that no test sees another's tiles.
class VerdataTest : public ::testing::Test {
protected:
    void SetUp() override {
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
        dir_ = TestSupport::ScratchDir("game");
        // This version lies below 0x07000900, where the tile data layout changes, so tests that
        // pass on the same number get the old layout.
        manager_ = std::make_unique<EOFileManager>(0x04000B00, dir_, EOFilesOverrideMap(""));
    }
    void TearDown() override {
        manager_->Dispose();
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }
    // Writes the bytes as verdata.mul and loads them into the manager's own loader. Calling it
    // again in one test replaces both the file and the records that an earlier reference showed.
    VerdataLoader& LoadVerdata(const GameDataWriter::Bytes& bytes) {
        GameDataWriter::WriteFile(dir_ / "verdata.mul", bytes);
        manager_->get_Verdata()->Load();
        return *manager_->get_Verdata();
    }
    // Ten art entries from a generated art.mul, each 4 bytes long.
    std::vector<EOFileIndex> ArtEntries() {
        std::vector<GameDataWriter::MulItem> items(10, GameDataWriter::MulItem{{1, 2, 3, 4}});
        // One entry without data, so that a test can show a patch filling a gap and not only
        // replacing something.
        items[2].missing = true;
        GameDataWriter::WriteMul(dir_ / "art.mul", dir_ / "artidx.mul", items);
        // Kept in a member because the returned entries refer to their file, which has to live as
        // long as the test uses them.
        art_ = std::make_unique<EOFileMul>(dir_ / "art.mul", dir_ / "artidx.mul");
        art_->FillEntries();
        // Returned by value, so a test may patch its entries without changing those held by the
        // file.
        return art_->get_Entries();
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
    std::unique_ptr<EOFileMul> art_;
};

TEST_F(VerdataTest, ReadsTheRecordTable) {
    VerdataLoader& verdata =
        LoadVerdata(GameDataWriter::Verdata({{.fileId = 4, .blockId = 7, .data = {1, 2, 3}, .extra = -1},
                                             {.fileId = 12, .blockId = 1, .data = {9}}}));
    ASSERT_NE(verdata.get_File(), nullptr);
    ASSERT_EQ(verdata.get_Patches().size(), 2u);
    // The data begins after the 4-byte count and two 20-byte records, at 44. It is three bytes
    // long, so the second record's data starts at 47.
    EXPECT_EQ(verdata.get_Patches()[0], (EOFileIndex5D{4, 7, 44, 3, -1}));
    EXPECT_EQ(verdata.get_Patches()[1], (EOFileIndex5D{12, 1, 47, 1, 0}));
}

TEST_F(VerdataTest, NoFileLeavesNothingOpen) {
    // No verdata.mul was written to the folder, and loading must accept that quietly, since the
    // file is optional.
    manager_->get_Verdata()->Load();
    EXPECT_EQ(manager_->get_Verdata()->get_File(), nullptr);
    EXPECT_TRUE(manager_->get_Verdata()->get_Patches().empty());
}

TEST_F(VerdataTest, ACountBeyondTheFileKeepsTheWholeRecordsWithOneWarning) {
    // The header claims a million records while the file holds two, so the count cannot be used
    // for reading without checking it against the file's size.
    auto bytes = GameDataWriter::Verdata({{.fileId = 4}, {.fileId = 5}}, 1'000'000);
    // Two records without data make 4 + 2 * 20 = 44 bytes. Cut to 41, the file holds one whole
    // record, ending at 24, and 17 bytes of the next.
    bytes.resize(bytes.size() - 3); // the second record is cut
    LogCapture log;
    VerdataLoader& verdata = LoadVerdata(bytes);
    ASSERT_EQ(verdata.get_Patches().size(), 1u);
    EXPECT_EQ(verdata.get_Patches()[0].FileID, 4);
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
    EXPECT_TRUE(log.Texts("Error").empty());
}

TEST_F(VerdataTest, AnUnreadableTableIsLoggedAsAnError) {
    // Two bytes are too few for the 4-byte count, and -3 is a count that no table can have. Both
    // must give an error and no patches, with the file still open.
    for (const GameDataWriter::Bytes& bytes :
         {GameDataWriter::Bytes{1, 0}, GameDataWriter::Verdata({}, -3)}) {
        // A new capture for each round, so the check for exactly one error does not count the
        // earlier round's.
        LogCapture log;
        VerdataLoader& verdata = LoadVerdata(bytes);
        EXPECT_NE(verdata.get_File(), nullptr);
        EXPECT_TRUE(verdata.get_Patches().empty());
        const auto errors = log.Texts("Error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "error while reading verdata.mul");
    }
}

TEST_F(VerdataTest, ArtGumpAndMultiEntriesPointIntoVerdata) {
    VerdataLoader& verdata = LoadVerdata(GameDataWriter::Verdata({
        {.fileId = 4, .blockId = 2, .data = {5, 5, 5}},
        {.fileId = 12, .blockId = 1, .data = {6}, .extra = 0x0040FFFF},
        {.fileId = 14, .blockId = 0, .data = {7, 7}},
    }));
    std::vector<EOFileIndex> art = ArtEntries();
    std::vector<EOFileIndex> gumps = art;
    std::vector<EOFileIndex> multis(1);
    // A width planted beforehand, so that the 0 expected below shows the patch resetting it.
    art[2].Width = 44;
    VerdataPatcher::Targets targets{.art = &art, .gumps = &gumps, .multis = &multis};
    LogCapture log;
    for (const EOFileIndex5D& record : verdata.get_Patches())
        VerdataPatcher::Apply(*verdata.get_File(), record, targets);

    // The entry's file changes along with its offset. An offset into verdata.mul would be
    // meaningless against art.mul.
    EXPECT_EQ(art[2].File, verdata.get_File());
    EXPECT_EQ(art[2].Offset, 64);
    EXPECT_EQ(art[2].Length, 3);
    EXPECT_EQ(art[2].Width, 0);
    EXPECT_EQ(gumps[1].Offset, 67);
    // The extra value 0x0040FFFF holds the width in its upper 16 bits, 0x0040 = 64, and the height
    // in its lower 16 as a signed number, 0xFFFF = -1.
    EXPECT_EQ(gumps[1].Width, 64);
    EXPECT_EQ(gumps[1].Height, -1);
    EXPECT_EQ(multis[0].Offset, 68);
    EXPECT_EQ(multis[0].Length, 2);
    EXPECT_EQ(log.Texts("Info"), (std::vector<std::string>{">>> patching  FileID: 4  -  BlockID: 2",
                                                           ">>> patching  FileID: 12  -  BlockID: 1",
                                                           ">>> patching  FileID: 14  -  BlockID: 0"}));
    EXPECT_TRUE(log.Texts("Warning").empty());
}

TEST_F(VerdataTest, RecordsOutsideTheirTablesWarnOnlyWhereTheyShould) {
    // A record handed straight to the patcher, with the one warning it must cause.
    struct Case {
        EOFileIndex5D record;
        const char* warning; // nullptr: none
    };
    // The art table has ten entries and the multi table one, so blocks 10 and 1 are the first
    // beyond each. Art and gump records out of range stay silent, whereas a multi record out of
    // range is reported as unused, and so are file ids 16 and 7.
    const Case cases[] = {
        {{4, 10, 0, 1, 0}, nullptr},
        {{4, -1, 0, 1, 0}, nullptr},
        {{12, 99, 0, 1, 0}, nullptr},
        {{32, 5, 0, 708, 0}, nullptr},
        {{14, 1, 0, 1, 0}, "Unused verdata block\tFileID: 14\tBlockID: 1"},
        {{16, 0, 0, 1, 0}, "Unused verdata block\tFileID: 16\tBlockID: 0"},
        {{7, 3, 0, 1, 0}, "Unused verdata block\tFileID: 7\tBlockID: 3"},
        {{30, 100, 0, 1188, 0}, nullptr},
        {{30, 0, 0, 999, 0}, nullptr},
        {{0, 0, 0, 1, 0}, nullptr},
        {{6, 0, 0, 1, 0}, nullptr},
    };
    // A file without records is enough here: Apply needs an open file, while the records come from
    // the list above.
    VerdataLoader& verdata = LoadVerdata(GameDataWriter::Verdata({}));
    std::vector<EOFileIndex> art = ArtEntries();
    const std::vector<EOFileIndex> before = art;
    std::vector<EOFileIndex> multis(1);
    TileDataLoader::LandData.resize(16384);
    TileDataLoader::StaticData.resize(64);
    // Art and gumps share one table, so the checks at the end cover both. No hues are given, which
    // leaves the hue record with nothing to patch.
    VerdataPatcher::Targets targets{.art = &art, .gumps = &art, .multis = &multis, .tileData = true};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record.FileID) + "/" + std::to_string(c.record.BlockID));
        LogCapture log;
        VerdataPatcher::Apply(*verdata.get_File(), c.record, targets);
        EXPECT_EQ(log.Texts("Info").size(), 1u);
        const auto warnings = log.Texts("Warning");
        if (c.warning != nullptr)
            EXPECT_EQ(warnings, (std::vector<std::string>{c.warning}));
        else
            EXPECT_TRUE(warnings.empty());
    }
    // A block beyond the end must be dropped, not make room for itself by growing the table.
    EXPECT_EQ(art.size(), before.size());
    EXPECT_EQ(art[3].Offset, before[3].Offset);
}

TEST_F(VerdataTest, RecordsPointingOutsideTheFileAreSkippedWithOneWarning) {
    // Each record misses in its own way. The first starts at the last byte, 787, and wants two.
    // The second's position is near the top of the unsigned range, or -16 if read as signed. The
    // third wants 836 bytes from 85, ending at 921. The fourth lies wholly inside the file, from
    // 88 to 788, but its 700 bytes are fewer than the 708 of a hue block.
    VerdataLoader& verdata = LoadVerdata(GameDataWriter::Verdata({
        // The file ends at 788: 84 bytes of table, then 704 bytes of data.
        {.fileId = 4, .blockId = 1, .data = {1}, .position = 787u, .length = 2},
        {.fileId = 4, .blockId = 3, .data = {}, .position = 0xFFFFFFF0u, .length = 1},
        {.fileId = 30, .blockId = 0, .data = {1, 2, 3}, .length = 836},
        {.fileId = 32, .blockId = 0, .data = GameDataWriter::Bytes(700)},
    }));
    std::vector<EOFileIndex> art = ArtEntries();
    const std::vector<EOFileIndex> before = art;
    // Recognisable contents, so that a partly applied block would show in the name checked at the
    // end.
    TileDataLoader::LandData.assign(16384, LandTiles{TileFlag::Wet, 1, u"land"});
    HuesLoader hues(*manager_);
    hues.get_Groups().resize(1);
    VerdataPatcher::Targets targets{.version = 0x04000B00, .art = &art, .hues = &hues, .tileData = true};
    // Confirms the arithmetic on which the positions above rest; with another file length the
    // first record might no longer cross the end.
    ASSERT_EQ(verdata.get_File()->get_Length(), 788);
    LogCapture log;
    for (const EOFileIndex5D& record : verdata.get_Patches())
        VerdataPatcher::Apply(*verdata.get_File(), record, targets);
    EXPECT_EQ(log.Texts("Warning").size(), 4u);
    EXPECT_EQ(art[1].Offset, before[1].Offset);
    EXPECT_EQ(art[3].Offset, before[3].Offset);
    EXPECT_EQ(TileDataLoader::LandData[0].Name, u"land");
}

TEST_F(VerdataTest, TileDataBlocksReplaceThirtyTwoRecordsInTheVersionsLayout) {
    // One version on each side of 0x07000900, where the records become wider.
    for (const std::int32_t version : {0x04000B00, 0x07003200}) {
        SCOPED_TRACE(version);
        const auto layout =
            version < 0x07000900 ? GameDataWriter::TileLayout::Old : GameDataWriter::TileLayout::New;
        // Only the last land of the block is filled in. The other 31 are blank, and the patch must
        // write those as well.
        std::vector<GameDataWriter::LandRecord> land(32);
        land[31] = {0x200, 5, "sand"};
        std::vector<GameDataWriter::StaticRecord> items(32);
        items[0] = {.flags = 0x20000000, .height = 3, .name = "gate"};
        // Both tile records state 836 and 1188 as their lengths in either round, so the version
        // and not the length has to choose the layout. The wider layout then reads more bytes than
        // stated, and this filler keeps those reads inside the file.
        GameDataWriter::Bytes padding(1316 * 2); // room for the wider records
        VerdataLoader& verdata = LoadVerdata(GameDataWriter::Verdata({
            {.fileId = 30, .blockId = 2, .data = GameDataWriter::LandGroup(layout, land), .length = 836},
            {.fileId = 30,
             .blockId = 513,
             .data = GameDataWriter::StaticGroup(layout, items),
             .length = 1188},
            {.fileId = 99, .data = padding},
        }));
        // Filled anew in each round, since the tables are static and would still hold the patch of
        // the round before.
        TileDataLoader::LandData.assign(16384, LandTiles{TileFlag::Wet, 1, u"land"});
        TileDataLoader::StaticData.assign(64, StaticTiles{.Name = u"item"});
        VerdataPatcher::Targets targets{.version = version, .tileData = true};
        for (const EOFileIndex5D& record : verdata.get_Patches())
            VerdataPatcher::Apply(*verdata.get_File(), record, targets);
        // Block 2 holds lands 64 to 95.
        EXPECT_EQ(TileDataLoader::LandData[95], (LandTiles{TileFlag::Surface, 5, u"sand"}));
        // Land 64 was blank in the patch and must end up empty: the block replaces its whole
        // range, not just the records with content.
        EXPECT_TRUE(TileDataLoader::LandData[64].IsEmpty());
        // The neighbours on both sides, 63 and 96, must stay as they were, which catches a range
        // that is off by one.
        EXPECT_EQ(TileDataLoader::LandData[63].Name, u"land");
        EXPECT_EQ(TileDataLoader::LandData[96].Name, u"land");
        // 16384 lands in blocks of 32 take up blocks 0 to 511. Block 513 is thus the second static
        // block, covering statics 32 to 63.
        EXPECT_TRUE(TileDataLoader::StaticData[32].get_IsDoor());
        EXPECT_EQ(TileDataLoader::StaticData[32].Height, 3);
        EXPECT_EQ(TileDataLoader::StaticData[31].Name, u"item");
    }
}

TEST_F(VerdataTest, HueBlocksChangeHeaderAndColoursOnly) {
    GameDataWriter::HueGroupRecord patch;
    patch.header = 0x12345678;
    patch.hues[3].colors = GameDataWriter::Ramp(0x7C00);
    // The patch carries a name and a start value that the checks below expect not to be taken
    // over.
    patch.hues[3].name = "patchname";
    patch.hues[3].start = 9;
    VerdataLoader& verdata = LoadVerdata(
        GameDataWriter::Verdata({{.fileId = 32, .blockId = 1, .data = GameDataWriter::HueGroup(patch)}}));
    HuesLoader hues(*manager_);
    hues.get_Groups().resize(2);
    // An existing name in the same entry, so that keeping it can be told from leaving it blank.
    hues.get_Groups()[1].Entries[3].Name = {'o', 'l', 'd'};
    VerdataPatcher::Apply(*verdata.get_File(), verdata.get_Patches()[0], {.hues = &hues});
    const HuesGroup& group = hues.get_Groups()[1];
    EXPECT_EQ(group.Header, 0x12345678u);
    EXPECT_EQ(group.Entries[3].Colors, GameDataWriter::Ramp(0x7C00));
    EXPECT_EQ(group.Entries[3].Start, 0);
    EXPECT_EQ(std::string(group.Entries[3].Name.data()), "old");
}

TEST_F(VerdataTest, RandomFilesNeverPatchOutOfBounds) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(23);
    const std::vector<EOFileIndex> pristine = ArtEntries();
    HuesLoader hues(*manager_);
    hues.get_Groups().resize(3);
    const std::int32_t ids[] = {0, 2, 4, 6, 12, 14, 16, 30, 32, 99};
    for (int round = 0; round < 60; ++round) {
        std::vector<Patch> patches;
        for (int n = random() % 6; n > 0; --n) {
            Patch patch;
            patch.fileId = ids[random() % std::size(ids)];
            // Gives blocks from -50 to 1049: negative ones, lands below 512, and statics on both
            // sides of the table's end.
            patch.blockId = static_cast<std::int32_t>(random() % 1100) - 50;
            patch.data.resize(random() % 1400);
            for (auto& b : patch.data)
                b = static_cast<std::uint8_t>(random());
            // About a third of the records claim a tile block's length whatever their data holds,
            // so random records get past a plain length check and reach the tile code.
            if (random() % 3 == 0)
                patch.length = (random() % 2) ? 836 : 1188;
            // About one in five points to a random place, mostly far outside the file.
            if (random() % 5 == 0)
                patch.position = static_cast<std::uint32_t>(random());
            patch.extra = static_cast<std::int32_t>(random());
            patches.push_back(std::move(patch));
        }
        // A quarter of the files state a random record count, which may be negative or huge; the
        // others state the true one.
        auto bytes = GameDataWriter::Verdata(
            patches, random() % 4 == 0 ? std::optional<std::int32_t>(static_cast<std::int32_t>(random()))
                                       : std::nullopt);
        // Cuts up to 63 bytes from the end, which may reach into the last data or the table
        // itself. The minimum stops the size from wrapping below zero for a short file.
        bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), random() % 64));
        // Entries of an earlier round point into a verdata.mul that is gone.
        std::vector<EOFileIndex> art = pristine;
        std::vector<EOFileIndex> multis(2);
        TileDataLoader::LandData.assign(16384, {});
        // A whole number of blocks from 0 to 19, so the static table is sometimes empty and often
        // ends before the block a record names.
        TileDataLoader::StaticData.assign(32 * (random() % 20), {});
        LogCapture log;
        VerdataLoader& verdata = LoadVerdata(bytes);
        const VerdataPatcher::Targets targets{
            .version = static_cast<std::int32_t>(random() % 2 ? 0x04000B00 : 0x07003200),
            .art = &art,
            .gumps = &art,
            .multis = &multis,
            .hues = &hues,
            .tileData = true};
        for (const EOFileIndex5D& record : verdata.get_Patches())
            VerdataPatcher::Apply(*verdata.get_File(), record, targets);
        for (const EOFileIndex& entry : art) {
            // Entries that no record touched still belong to art.mul and cannot be measured
            // against this file's length.
            if (entry.File == verdata.get_File()) {
                // The entry must end inside the file. Beyond this check, the test passes by
                // getting through each round without a bad access.
                EXPECT_LE(entry.Offset + entry.Length, verdata.get_File()->get_Length());
            }
        }
    }
}

} // namespace
