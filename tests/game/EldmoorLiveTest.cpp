// Tests of the live map-update protocol: identifiers, definitions, block writes, checksum answers, land
// blocks and hostile messages.
#include "game/EldmoorLive.h"

#include <algorithm>
#include <string>

#include "LiveFixture.h"
#include "base/maps/MapLoader.h"
#include "game/AsyncWriterTasked.h"
#include "game/Chunk.h"
#include "game/ELFileMul.h"
#include "game/ELMapLoader.h"
#include "game/Map.h"
#include "support/LogCapture.h"
#include "support/MapDataWriter.h"
#include "support/TestPaths.h"

namespace LiveTest {

namespace {

using TestSupport::MapDataWriter;
using Def = Messages::Definition;

// Builds count records with consecutive graphics, the second field cycling through 0 to 7. A
// record takes 7 bytes, so Records(5, g) is 35 bytes long; the size checks in the tests below rest
// on that.
Bytes Records(std::size_t count, std::uint16_t graphic) {
    std::vector<MapDataWriter::Static> records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(
            {static_cast<std::uint16_t>(graphic + i), static_cast<std::uint8_t>(i % 8), 1, 0, 0});
    return MapDataWriter::StaticRecords(records);
}

// Matches whole lines, so a trace with one extra character is not counted. CountContaining is the
// looser form for lines where just a part is fixed.
std::size_t CountOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

// Clamps to the end of the bytes and returns nothing when at lies past it. A file that came out
// too short therefore fails the comparison in the test instead of being read out of range.
Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t count) {
    if (at >= bytes.size())
        return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + count)));
}

// Reads one checksum, high byte first, after the 15 header bytes. Slots run column by column as
// (dx + 2) * 5 + dy + 2, so the asked block is slot 12, at bytes 39 and 40. The packet must hold
// at least 17 + 2 * slot bytes.
std::uint16_t Answer(const Bytes& packet, std::size_t slot) {
    return static_cast<std::uint16_t>(packet[15 + 2 * slot] << 8 | packet[16 + 2 * slot]);
}

class EldmoorLiveTest : public LiveFixture {
protected:
    // Null when the manager holds some other kind of map loader, which is how the tests tell an
    // installed live loader from the game's own.
    EldmoorLive::ELMapLoader* Installed() const {
        return dynamic_cast<EldmoorLive::ELMapLoader*>(manager->get_Maps());
    }
    // The expected checksum, for map 0 alone. BlockBytes gives the 192 land bytes first and the
    // statics after them, an order the slices in the checksum tests depend on.
    std::uint16_t Crc(std::uint32_t block) const { return EldmoorLive::Fletcher16(BlockBytes(0, block)); }
    // The one answer a query gives.
    Bytes Ask(std::uint32_t block, std::uint8_t map = 0) {
        Send(Messages::Query(block, map));
        std::vector<Bytes> sent = sink.Take();
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns Bytes. The empty result covers the failing case.
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Bytes() : sent.front();
    }
};

TEST_F(EldmoorLiveTest, EnableRegistersBothHandlers) {
    TestSupport::LogCapture log;
    // Emptied first, so the two entries checked below can only come from this Enable call.
    handlers.clear();
    EldmoorLive::Enable(
        data, [this](std::uint8_t id, EldmoorLive::PacketHandler handler) { handlers[id] = handler; });
    EXPECT_EQ(handlers[0x3F], &EldmoorLive::OnEldmoorLivePacket);
    EXPECT_EQ(handlers[0x40], &EldmoorLive::OnUpdateTerrainPacket);
    // Comparing the whole list also fails on a second or unexpected trace line.
    EXPECT_EQ(log.Texts("Trace"), std::vector<std::string>{"Setup packet for EldmoorLive"});
}

TEST_F(EldmoorLiveTest, OnlyAPlainNameBecomesTheShardFolder) {
    const std::filesystem::path outside = TestSupport::ScratchDir("outside");
    // A plain name that passes any check on its characters but leads out of the data folder. It
    // has to be refused for what it is on disk.
    std::filesystem::create_directory_symlink(outside, data / "linked");
    // An ordinary file under a plain name cannot serve as a folder, so this name is refused as
    // well.
    WriteFile(data / "plainfile", {1});
    struct Case {
        std::string identifier;
        bool accepted;
    };
    // The length limit counts UTF-8 bytes: 255 pass and 256 do not. Bytes above 0x7F are not
    // refused as such, since \xE9 passes, while the control characters tab, 0x7F and 0x81 are.
    const std::vector<Case> cases = {
        {"shard", true},
        {"Vesmar Shard \xE9", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {std::string(128, '\xE9'), false}, // 256 bytes once written as UTF-8
        {"a/b", false},
        {"a\\b", false},
        {"../up", false},
        {"/abs", false},
        {".", false},
        {"..", false},
        {"", false},
        {"   ", false},
        {"tab\tname", false},
        {"del\x7F", false},
        {"c1\x81", false},
        {"linked", false},
        {"plainfile", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // Puts a valid state in place before each case. A refused name must clear that state,
        // which a test starting from null could not show.
        Send(Messages::Identifier("before"));
        ASSERT_NE(EldmoorLive::get_Current(), nullptr);
        Send(Messages::Identifier(c.identifier));
        const EldmoorLive* live = EldmoorLive::get_Current();
        ASSERT_EQ(live != nullptr, c.accepted);
        if (live) {
            // The parent being exactly the data folder proves that the name added one path
            // component and no more.
            EXPECT_EQ(live->get_ShardPath().parent_path(), data);
        }
    }
    // Holds because the last case in the list is a refused one; an accepted name added at the end
    // would break this check.
    EXPECT_EQ(EldmoorLive::get_Current(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(outside));

    // Shorter than 43 bytes: no identifier at all.
    Send(Messages::Identifier("shard"));
    Bytes shortMessage = Messages::Head(0x02, 0, 0, 0);
    const std::string text = "../../x";
    shortMessage.insert(shortMessage.end(), text.begin(), text.end());
    Messages::SetLength(shortMessage);
    // A message that is too short is dropped, not treated as a bad name: a bad name would have
    // cleared the state, but here the shard set just before survives.
    Send(shortMessage);
    ASSERT_NE(EldmoorLive::get_Current(), nullptr);
    EXPECT_EQ(EldmoorLive::get_Current()->get_ShardPath(), data / "shard");
}

TEST_F(EldmoorLiveTest, TheSameIdentifierKeepsTheStateAndAnotherStartsAfresh) {
    DefineShard();
    ASSERT_EQ(EldmoorLive::get_Current()->get_MapIndices(), Bytes{0});
    // A repeated identifier must not cost the shard its definitions: map 0 stays listed and its
    // files stay open.
    Send(Messages::Identifier("shard"));
    EXPECT_EQ(EldmoorLive::get_Current()->get_MapIndices(), Bytes{0});
    EXPECT_TRUE(EldmoorLive::get_Current()->HasFiles(0));

    Send(Messages::Identifier("other"));
    const EldmoorLive* other = EldmoorLive::get_Current();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->get_ShardPath(), data / "other");
    EXPECT_TRUE(other->get_MapIndices().empty());
    EXPECT_FALSE(other->HasFiles(0));
    // The first live loader stays installed.
    EXPECT_NE(Installed(), nullptr);
}

TEST_F(EldmoorLiveTest, DefinitionsInAnEmptyFolderWriteBlankCopiesReadThroughTheInstalledLoader) {
    TestSupport::LogCapture log;
    DefineShard();
    const Bytes map = ReadFile(Shard() / "map0.mul");
    const Bytes index = ReadFile(Shard() / "staidx0.mul");
    ASSERT_EQ(map.size(), std::size_t(Blocks * Blocks * 196));
    ASSERT_EQ(index.size(), std::size_t(Blocks * Blocks * 12));
    EXPECT_TRUE(ReadFile(Shard() / "statics0.mul").empty());
    for (std::size_t b = 0; b < std::size_t(Blocks * Blocks); ++b) {
        // A blank block is 4 zero bytes followed by 64 cells of 3 bytes. The first cell starts at
        // 4 and the last at 193, ending at 196, so both ends of the block are checked.
        EXPECT_EQ(Slice(map, b * 196, 7), (Bytes{0, 0, 0, 0, 0x44, 0x02, 0x00})) << b;
        EXPECT_EQ(Slice(map, b * 196 + 193, 3), (Bytes{0x44, 0x02, 0x00})) << b;
        // Position 0xFFFFFFFF with length 0 is the entry of a block without statics; a write of
        // zero statics leaves the same position.
        EXPECT_EQ(Slice(index, b * 12, 12), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0})) << b;
    }
    // The copies are complete once the definitions have been handled, so no temporary file may
    // remain beside them.
    for (const auto& entry : std::filesystem::directory_iterator(Shard()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    const std::vector<std::string> traces = log.Texts("Trace");
    EXPECT_EQ(CountOf(traces, "EldmoorLive -> creating new blank map:\t" + (Shard() / "map0.mul").string()),
              1u);
    EXPECT_EQ(CountOf(traces, "Writing 8 blocks by 8 blocks"), 1u);
    EXPECT_EQ(CountOf(traces, "EldmoorLive -> creating new index file"), 1u);
    EXPECT_EQ(CountOf(traces, "EldmoorLive -> creating empty static file"), 1u);

    EldmoorLive::ELMapLoader* loader = Installed();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(EldmoorLive::get_Current()->get_LiveLoader(), loader);
    EXPECT_EQ(MapLoader::MapsCount, EldmoorLive::MapSlots);
    EXPECT_EQ(EldmoorLive::get_Current()->get_StaticsEnd(0), 0u);
    // Follows the path a reader takes: the block table must name the shard's copy, not the game's
    // file, and MapAddress + 4 skips the block's 4 header bytes to reach its first cell.
    const std::optional<IndexMap> block = loader->GetIndex(0, 21);
    ASSERT_TRUE(block && block->MapFile);
    EXPECT_EQ(block->MapFile->get_FilePath(), Shard() / "map0.mul");
    EXPECT_EQ(
        Slice(Bytes(block->MapFile->View().begin(), block->MapFile->View().end()), block->MapAddress + 4, 3),
        (Bytes{0x44, 0x02, 0x00}));
    EXPECT_EQ(block->StaticCount, 0u);
}

TEST_F(EldmoorLiveTest, DefinitionSizesAreBoundByMapZeroAndWrapsByTheirSize) {
    TestSupport::LogCapture log;
    // Each entry is map, width, height, wrap width and wrap height. Map 0 really is 64 by 64
    // tiles, so 5000 becomes 64 and 40 stays. A wrap is then cut to its own map's size: 9999
    // becomes 64 and 9 stays. Map 200 is past the last slot and is skipped with a trace, without
    // stopping map 1 after it.
    DefineShard({{0, 5000, 40, 9999, 9}, {200, 64, 64, 64, 64}, {1, 16, 64, 8, 65000}});
    const EldmoorLive& live = *EldmoorLive::get_Current();
    EXPECT_EQ(live.get_MapIndices(), (Bytes{0, 1}));
    EXPECT_EQ(live.get_MapSize(0), (EldmoorLive::MapSize{64, 40, 64, 9}));
    EXPECT_EQ(live.get_MapSize(1), (EldmoorLive::MapSize{16, 64, 8, 64}));
    // 16 by 64 tiles are 2 by 8 blocks, so the blank copy follows the defined size and not that of
    // map 0.
    EXPECT_EQ(ReadFile(Shard() / "map1.mul").size(), std::size_t(2 * 8 * 196));
    EXPECT_EQ(CountContaining(log.Texts("Trace"), "map definitions name a map past 126"), 1u);
}

TEST_F(EldmoorLiveTest, MissingCopiesComeFromTheGameFolderAndFilledOnesStay) {
    SeedShardMap(0);
    // 768 bytes is the full size for 64 blocks, and 0xEE throughout cannot be confused with the
    // game's index, so an overwritten file would show.
    const Bytes ownIndex(12 * 64, 0xEE);
    WriteFile(Shard() / "staidx0.mul", ownIndex);
    DefineShard();
    EXPECT_EQ(ReadFile(Shard() / "statics0.mul"), ReadFile(game / "statics0.mul"));
    EXPECT_EQ(ReadFile(Shard() / "staidx0.mul"), ownIndex);
    // The end is the size of the statics copy, 56 bytes. The index entries, all 0xEE here, have no
    // say in it.
    EXPECT_EQ(EldmoorLive::get_Current()->get_StaticsEnd(0), 56u);
}

TEST_F(EldmoorLiveTest, RepeatedDefinitionsKeepTheLoaderUntilTheListGrows) {
    DefineShard({Full(0), Full(1)});
    const EldmoorLive::ELMapLoader* first = Installed();
    ASSERT_NE(first, nullptr);
    // Neither the same list nor a shorter one replaces the loader. The list with map 1 alone also
    // leaves the files of map 0 open.
    for (const std::vector<Def>& again : {std::vector<Def>{Full(0), Full(1)}, std::vector<Def>{Full(1)}}) {
        Send(Messages::Definitions(again));
        EXPECT_EQ(EldmoorLive::get_Current()->get_LiveLoader(), first);
        EXPECT_TRUE(EldmoorLive::get_Current()->HasFiles(0));
    }

    // A grown list builds a loader that is not installed: its copies are made but not opened.
    Send(Messages::Definitions({Full(0), Full(1), Full(2)}));
    const EldmoorLive& live = *EldmoorLive::get_Current();
    EXPECT_NE(live.get_LiveLoader(), first);
    EXPECT_EQ(Installed(), first);
    EXPECT_TRUE(std::filesystem::exists(Shard() / "map2.mul"));
    EXPECT_FALSE(live.HasFiles(0));

    // The state now points at a loader without open files, so a statics write has to be dropped
    // with a trace and leave the index on disk as it was.
    const Bytes before = ReadFile(Shard() / "staidx0.mul");
    TestSupport::LogCapture log;
    Send(Messages::Statics(StoredBlock, 0, Records(2, 0x600)));
    EXPECT_EQ(log.Texts("Trace"),
              std::vector<std::string>{"EldmoorLive: map 0 has no live copies, statics of block 9 ignored"});
    EXPECT_EQ(ReadFile(Shard() / "staidx0.mul"), before);
}

TEST_F(EldmoorLiveTest, StaticsGoInPlaceWhenTheyFitAndToTheEndWhenTheyGrow) {
    SeedShardMap(0);
    DefineShard();
    EldmoorLive::ELMapLoader& loader = *Installed();
    struct Case {
        const char* name;
        std::uint32_t block;
        std::size_t records;
        std::uint32_t position;
        std::uint32_t end;
        std::string trace;
    };
    // The order matters, as each case starts from what the one before stored. Block 9 holds 40
    // bytes at 0, so 35 fit in place. The stored length is then 35, so 42 no longer fit and go to
    // the end at 56 (0x38), moving the end to 98. The last case writes no statics bytes, just the
    // index entry at 10 * 12 = 120 (0x78).
    const std::vector<Case> cases = {
        {"35 bytes where 40 are stored", StoredBlock, 5, 0, 56,
         "writing statics to existing file location at 0x00000000, length: 35"},
        {"42 bytes where 35 are stored", StoredBlock, 6, 56, 98,
         "writing statics to end of file at 0x00000038, length: 42"},
        {"no statics", SecondBlock, 0, 0xFFFFFFFFu, 98, "writing zero length statics to index at 0x00000078"},
    };
    int miniMap = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        // The graphic depends on the count, so bytes left over from an earlier case cannot pass
        // for this one's.
        const Bytes records = Records(c.records, static_cast<std::uint16_t>(0x700 + c.records));
        Send(Messages::Statics(c.block, 0, records));
        EXPECT_EQ(log.Texts("Trace"), std::vector<std::string>{c.trace});
        EXPECT_EQ(EldmoorLive::get_Current()->get_StaticsEnd(0), c.end);
        EXPECT_EQ(services.miniMapUpdates, ++miniMap);

        const Bytes index = ReadFile(Shard() / "staidx0.mul");
        // Position and length are stored low byte first. One length byte is enough here because
        // the largest write is 42 bytes.
        Bytes entry = {static_cast<std::uint8_t>(c.position),
                       static_cast<std::uint8_t>(c.position >> 8),
                       static_cast<std::uint8_t>(c.position >> 16),
                       static_cast<std::uint8_t>(c.position >> 24),
                       static_cast<std::uint8_t>(records.size()),
                       0,
                       0,
                       0};
        EXPECT_EQ(Slice(index, c.block * 12, 8), entry);
        // The last 4 bytes of an index entry are not part of the update and must keep the values
        // they had in the game's file.
        EXPECT_EQ(Slice(index, c.block * 12 + 8, 4),
                  Slice(ReadFile(game / "staidx0.mul"), c.block * 12 + 8, 4));

        // Read back through the installed loader's block table.
        const std::optional<IndexMap> block = loader.GetIndex(0, static_cast<std::int32_t>(c.block));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->StaticCount, c.records);
        if (c.records > 0) {
            ASSERT_NE(block->StaticFile, nullptr);
            EXPECT_EQ(block->StaticAddress, c.position);
            // The second case wrote at 56, past the old end of the copy, so the view must also
            // cover bytes appended after the file was opened.
            const auto view = block->StaticFile->View();
            EXPECT_EQ(Slice(Bytes(view.begin(), view.end()), block->StaticAddress, records.size()), records);
        }
    }
    // 56 + 42: the write that moved to the end does not reclaim the old place at 0. The game's own
    // file keeps its 56 bytes.
    EXPECT_EQ(ReadFile(Shard() / "statics0.mul").size(), 98u);
    EXPECT_EQ(ReadFile(game / "statics0.mul").size(), 56u);
}

TEST_F(EldmoorLiveTest, AStaticsWriteOnALoadedChunkKeepsItsItemsAndMobilesInTheirCells) {
    SeedShardMap(0);
    DefineShard();
    // Tile (9, 10) lies in block (1, 1), which is 1 * 8 + 1 = 9, at cell (1, 2). The mobile at
    // (12, 12) shares the block at cell (4, 4).
    Item& item = world->GetOrCreateItem(0x40000001);
    item.X = 9;
    item.Y = 10;
    item.AddToTile(9, 10);
    Mobile& mobile = world->GetOrCreateMobile(0x00000002);
    mobile.X = 12;
    mobile.Y = 12;
    mobile.AddToTile(12, 12);
    Chunk* chunk = world->Map->GetChunk(static_cast<std::int32_t>(StoredBlock));
    ASSERT_NE(chunk, nullptr);

    // First a write with statics, then one that removes them all. Both must refresh the chunk in
    // place: the same Chunk object, with the item and mobile neither destroyed nor moved.
    for (std::size_t count : {3u, 0u}) {
        Send(Messages::Statics(StoredBlock, 0, Records(count, 0x800)));
        EXPECT_EQ(world->Map->GetChunk(static_cast<std::int32_t>(StoredBlock)), chunk);
        EXPECT_EQ(chunk->GetHeadObject(1, 2), &item);
        EXPECT_EQ(chunk->GetHeadObject(4, 4), &mobile);
        EXPECT_FALSE(item.IsDestroyed);
        EXPECT_FALSE(mobile.IsDestroyed);
    }
}

TEST_F(EldmoorLiveTest, TheAnswerCarriesTheTwentyFiveChecksumsAroundTheBlockWrappingAtTheEdges) {
    SeedShardMap(0);
    DefineShard();
    const Bytes answer = Ask(0);
    // 15 header bytes and 25 checksums of 2 bytes. The header states the same length as 0x0041,
    // high byte first.
    ASSERT_EQ(answer.size(), 65u);
    EXPECT_EQ(Slice(answer, 0, 15), (Bytes{0x3F, 0x00, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x00}));
    // Block 0 with no wrap area: dx = -2 is column 6, dy = -1 is row 7.
    EXPECT_EQ(Answer(answer, 0 * 5 + 2), Crc(6 * 8 + 0));
    EXPECT_EQ(Answer(answer, 2 * 5 + 1), Crc(0 * 8 + 7));
    // Adding 8 before the remainder keeps it from going negative, since -2 % 8 is -2 in C++ while
    // (-2 + 8) % 8 is the wanted column 6.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            EXPECT_EQ(Answer(answer, std::size_t((dx + 2) * 5 + dy + 2)),
                      Crc(std::uint32_t(((dx + 8) % 8) * 8 + (dy + 8) % 8)))
                << dx << "," << dy;
    // The statics of block 9 take part: its checksum is not that of its land alone.
    const Bytes centre = Ask(StoredBlock);
    EXPECT_EQ(Answer(centre, 12), Crc(StoredBlock));
    EXPECT_NE(Answer(centre, 12), EldmoorLive::Fletcher16(Slice(BlockBytes(0, StoredBlock), 0, 192)));
}

TEST_F(EldmoorLiveTest, InsideTheWrapAreaNumbersUseTheWrapHeight) {
    SeedShardMap(0);
    // A wrap area of 32 by 16 tiles is 4 by 2 blocks, in the corner of a map that is 8 by 8
    // blocks.
    DefineShard({{0, 64, 64, 32, 16}});
    // Block (3, 1): columns wrap at 4, rows at 2, and numbers are x * 2 + y.
    const Bytes answer = Ask(3 * 8 + 1);
    EXPECT_EQ(Answer(answer, 3 * 5 + 2), Crc(0 * 2 + 1)); // dx = +1 wraps back to column 0
    // Column 3 - 2 is 1, and row 1 - 2 wraps to 1, so this slot holds the checksum of block 3.
    EXPECT_EQ(Answer(answer, 0 * 5 + 0), Crc(1 * 2 + 1)); // dx = -2, dy = -2
    // The query names 3 * 8 + 1 = 25, but the answer carries the checksum of block 7, as the
    // numbering inside the area steps by 2 rows per column.
    EXPECT_EQ(Answer(answer, 2 * 5 + 2), Crc(3 * 2 + 1)); // the block itself, renumbered
}

TEST_F(EldmoorLiveTest, ACachedChecksumIsAnsweredWithoutReadingTheCopiesUntilItsBlockChanges) {
    SeedShardMap(0);
    DefineShard();
    // Block 27 is (3, 3). Block 28 is the next one down its column, dy = +1, and so appears in
    // slot 13 of the same answer.
    const std::uint32_t centre = 27;
    const Bytes first = Ask(centre);
    // Changed behind the protocol's back: only a fresh computation would see it.
    Overwrite(Shard() / "map0.mul", centre * 196 + 4, Bytes(192, 0x11));
    Overwrite(Shard() / "map0.mul", 28 * 196 + 4, Bytes(192, 0x22));
    EXPECT_EQ(Ask(centre), first);

    // A write drops the checksum of its own block and no other. The new value for block 27 also
    // takes in the land changed above, while slot 13 still gives the old one.
    Send(Messages::Statics(centre, 0, Records(2, 0x900)));
    const Bytes second = Ask(centre);
    EXPECT_EQ(Answer(second, 12), Crc(centre));
    EXPECT_NE(Answer(second, 12), Answer(first, 12));
    EXPECT_EQ(Answer(second, 13), Answer(first, 13)); // block 28 is still cached

    // The same definitions again empty every cache but keep the loader.
    const EldmoorLive::ELMapLoader* loader = Installed();
    Send(Messages::Definitions({Full(0)}));
    EXPECT_EQ(Installed(), loader);
    EXPECT_EQ(Answer(Ask(centre), 13), Crc(28));
}

TEST_F(EldmoorLiveTest, GetBlockCrcCountsTheStaticsTheCopyDoesNotHoldAsZeros) {
    SeedShardMap(0);
    DefineShard();
    // Gives just the first 8 bytes of an index entry, so the overwrite leaves the last 4 as they
    // are.
    const auto entry = [](std::uint32_t position, std::uint32_t length) {
        return Bytes{static_cast<std::uint8_t>(position),
                     static_cast<std::uint8_t>(position >> 8),
                     static_cast<std::uint8_t>(position >> 16),
                     static_cast<std::uint8_t>(position >> 24),
                     static_cast<std::uint8_t>(length),
                     static_cast<std::uint8_t>(length >> 8),
                     0,
                     0};
    };
    // The copy ends at 56, so of the 300 bytes claimed from position 50 just 6 exist; the other
    // 294 count as zeros.
    Overwrite(Shard() / "staidx0.mul", SecondBlock * 12, entry(50, 300));
    Bytes expected = Slice(BlockBytes(0, SecondBlock), 0, 192);
    Bytes statics = Slice(ReadFile(Shard() / "statics0.mul"), 50, 6);
    statics.resize(300, 0);
    expected.insert(expected.end(), statics.begin(), statics.end());
    EXPECT_EQ(EldmoorLive::GetBlockCrc(*world, SecondBlock), EldmoorLive::Fletcher16(expected));

    // With position 0xFFFFFFFF nothing is read from the copy, yet the 20 bytes of the stated
    // length still count, as zeros.
    Overwrite(Shard() / "staidx0.mul", SecondBlock * 12, entry(0xFFFFFFFFu, 20));
    expected.resize(192 + 20);
    // Shrinking expected kept the 6 real statics bytes from the first half, so they have to be
    // cleared.
    std::fill(expected.begin() + 192, expected.end(), 0);
    EXPECT_EQ(EldmoorLive::GetBlockCrc(*world, SecondBlock), EldmoorLive::Fletcher16(expected));
}

TEST_F(EldmoorLiveTest, Fletcher16FollowsTheKnownValues) {
    const auto sum = [](const std::string& text) {
        return EldmoorLive::Fletcher16({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    };
    EXPECT_EQ(sum(""), 0x0000);
    // Both sums run modulo 255, the plain sum in the low byte. For "abcde" it is 495 - 255 = 240
    // (0xF0), and the sum of sums is 1475 - 5 * 255 = 200 (0xC8).
    EXPECT_EQ(sum("abcde"), 0xC8F0);
    EXPECT_EQ(sum("abcdef"), 0x2057);
    EXPECT_EQ(sum("abcdefgh"), 0x0627);
    // 0xFF is 0 modulo 255. A sum that is folded but never fully reduced would stay at 255 and
    // give 0xFFFF here.
    EXPECT_NE(sum(std::string(1000, '\xFF')), 0xFFFF);
}

TEST_F(EldmoorLiveTest, ALandBlockIsWrittenAndTheChunksAroundItAreShownAtOnce) {
    SeedShardMap(0);
    DefineShard();
    const std::uint32_t block = 27; // block (3, 3): tiles 24-31
    const auto placed = [&](std::uint32_t serial, std::uint16_t at) -> Item& {
        Item& item = world->GetOrCreateItem(serial);
        item.X = at;
        item.Y = at;
        item.AddToTile(at, at);
        item.AlphaHue = 0;
        return item;
    };
    // The three items stand in blocks (3, 3), (4, 4) and (5, 5): the written block, a diagonal
    // neighbour and one two blocks away. Each starts with AlphaHue 0, so a value of 255 later
    // comes from the land write.
    Item& inside = placed(0x40000001, 25);
    Item& neighbour = placed(0x40000002, 33);
    Item& beyond = placed(0x40000003, 41);
    // This query also puts the checksum in the cache, so the comparison at the end shows that a
    // land write drops it.
    const std::uint16_t before = Answer(Ask(block), 12);

    Bytes cells(192);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(i * 7);
    Send(Messages::Terrain(block, 0, cells));

    EXPECT_EQ(Slice(ReadFile(Shard() / "map0.mul"), block * 196 + 4, 192), cells);
    // A land message carries the 192 cell bytes alone; the 4 header bytes of the block must
    // survive the write.
    EXPECT_EQ(Slice(ReadFile(Shard() / "map0.mul"), block * 196, 4),
              Slice(ReadFile(game / "map0.mul"), block * 196, 4));
    const std::optional<IndexMap> record = Installed()->GetIndex(0, static_cast<std::int32_t>(block));
    ASSERT_TRUE(record && record->MapFile);
    const auto view = record->MapFile->View();
    EXPECT_EQ(Slice(Bytes(view.begin(), view.end()), record->MapAddress + 4, 192), cells);

    EXPECT_EQ(inside.AlphaHue, 255);
    EXPECT_EQ(neighbour.AlphaHue, 255);
    EXPECT_EQ(beyond.AlphaHue, 0);
    // Back in its cell, behind the block's land read again.
    bool found = false;
    // The list is walked because the item need not be the head of its cell. Tile 25 is cell 1 of
    // block 3.
    for (GameObject* o = world->Map->GetChunk(27)->GetHeadObject(1, 1); o; o = o->TileNext)
        found = found || o == &inside;
    EXPECT_TRUE(found);
    // One update for the whole message, although several chunks are shown again.
    EXPECT_EQ(services.miniMapUpdates, 1);
    const std::uint16_t after = Answer(Ask(block), 12);
    EXPECT_EQ(after, Crc(block));
    EXPECT_NE(after, before);
}

TEST_F(EldmoorLiveTest, HostileMessagesChangeNothingOutsideTheShardFolderAndCrashNothing) {
    const std::filesystem::path outside = TestSupport::ScratchDir("outside");
    std::filesystem::create_directory_symlink(outside, data / "linked");
    const auto gameBefore = Snapshot(game);
    TestSupport::LogCapture log;

    // No live state at all, then an identifier without definitions.
    const std::vector<Bytes> early = {Messages::Statics(StoredBlock, 0, Records(1, 1)), Messages::Query(0, 0),
                                      Messages::Terrain(0, 0, Bytes(192, 1))};
    for (const Bytes& message : early)
        Send(message);
    EXPECT_EQ(CountContaining(log.Texts("Trace"), "ignored"), 1u); // the land block's, with live updates off
    Send(Messages::Identifier("shard"));
    // Cleared so that the count below covers the second round alone.
    log.Clear();
    for (const Bytes& message : early)
        Send(message);
    EXPECT_EQ(CountContaining(log.Texts("Trace"), "has no live copies"), early.size());
    // An identifier by itself makes no folder; that waits for the definitions.
    EXPECT_FALSE(std::filesystem::exists(Shard()));

    SeedShardMap(0);
    Send(Messages::Definitions({Full(0)}));
    const auto shardBefore = Snapshot(Shard());
    const auto dataBefore = Snapshot(data);

    Bytes lying = Messages::Statics(StoredBlock, 0, Records(2, 1), 10);
    // In 32 bits the product is 3, exactly the number of bytes carried, so a length check on a
    // truncated product would accept this message.
    Bytes wraps = Messages::Statics(StoredBlock, 0, Bytes(3, 0xAB), 0x24924925); // x 7 = 2^32 + 3
    // The length field, 0x000E, agrees with the 14 bytes sent, so the message is refused for
    // lacking the byte after them and not for a false length.
    Bytes tiny = {0x3F, 0x00, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
    Bytes unknown = Messages::Head(0x77, 0, 0, 0);
    Bytes shortTerrain = Messages::Terrain(0, 0, Bytes(192, 1));
    shortTerrain.pop_back();
    // Block 64 is the first past an 8 by 8 map, map 1 has no definition here, and 127 is the first
    // number past the slots 0 to 126. The last two messages end before a full header.
    const std::vector<Bytes> hostile = {
        lying,
        wraps,
        Messages::Statics(StoredBlock, 0, {}, 0x80000000u),
        Messages::Statics(StoredBlock, 0, {}, 0xFFFFFFFFu),
        Messages::Statics(64, 0, Records(1, 1)),
        Messages::Statics(0xFFFFFFFFu, 0, Records(1, 1)),
        Messages::Statics(0x80000000u, 0, Records(1, 1)),
        Messages::Statics(0, 1, Records(1, 1)),
        Messages::Statics(0, 127, Records(1, 1)),
        Messages::Statics(0, 255, Records(1, 1)),
        Messages::Query(64, 0),
        Messages::Query(0xFFFFFFFFu, 0),
        Messages::Query(0, 1),
        Messages::Query(0, 200),
        Messages::Definitions({}, 0x24924925),
        Messages::Definitions({}, 0xFFFFFFFFu),
        Messages::Definitions({Full(0), Full(1)}, 10), // claims more records than it holds
        Messages::Terrain(64, 0, Bytes(192, 1)),
        Messages::Terrain(0xFFFFFFFFu, 0, Bytes(192, 1)),
        Messages::Terrain(0, 1, Bytes(192, 1)),
        Messages::Terrain(0, 200, Bytes(192, 1)),
        shortTerrain,
        tiny,
        unknown,
        {},
        {0x3F},
    };
    for (const Bytes& message : hostile)
        Send(message);
    EXPECT_EQ(Snapshot(data), dataBefore);
    EXPECT_EQ(Snapshot(Shard()), shardBefore);
    // A query that is refused gets no answer at all, not one filled with zeros.
    EXPECT_TRUE(sink.Take().empty());
    // Definitions with a false record count must not close the files that are already open.
    EXPECT_TRUE(EldmoorLive::get_Current()->HasFiles(0));

    // Identifiers that point elsewhere switch live updates off; nothing is made there.
    for (const char* identifier : {"../escape", "/tmp", "linked", "..\\..\\x"}) {
        // Definitions and statics follow each refused identifier, to show that nothing sent later
        // makes a folder or brings the state back.
        Send(Messages::Identifier(identifier));
        EXPECT_EQ(EldmoorLive::get_Current(), nullptr) << identifier;
        Send(Messages::Definitions({Full(0)}));
        Send(Messages::Statics(StoredBlock, 0, Records(1, 1)));
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_EQ(Snapshot(data), dataBefore);
    EXPECT_EQ(Snapshot(game), gameBefore);
}

TEST_F(EldmoorLiveTest, AMapIndexErrorIsTracedOncePerHundredSeconds) {
    DefineShard();
    TestSupport::LogCapture log;
    for (int second = 0; second < 250; ++second) {
        // The clock counts milliseconds and starts at 5000, less than 100 seconds after zero, so
        // the first error must be traced without waiting for the interval to pass.
        services.now = 5000 + static_cast<std::uint32_t>(second) * 1000;
        // Statics and queries alternate and share one limit. Traces fall at seconds 0, 100 and
        // 200, hence three.
        Send(second % 2 ? Messages::Query(0, 200) : Messages::Statics(0, 200, {}));
    }
    EXPECT_EQ(
        CountOf(log.Texts("Trace"), "The server is requesting access to MAP: 200 but we only have 127 maps!"),
        3u);
}

TEST_F(EldmoorLiveTest, AFailedDefinitionTurnsLiveUpdatesOffAndKeepsTheGameMaps) {
    // The statics of map 1 then have no source to be copied from, while map 0 has all it needs.
    // One map failing is enough to switch live updates off as a whole.
    std::filesystem::remove(game / "statics1.mul");
    SeedShardMap(0);
    SeedShardMap(1);
    TestSupport::LogCapture log;
    DefineShard({Full(0), Full(1)});
    EXPECT_EQ(EldmoorLive::get_Current(), nullptr);
    EXPECT_EQ(Installed(), nullptr);
    EXPECT_NE(manager->get_Maps(), nullptr);
    EXPECT_EQ(
        CountContaining(log.Texts("Error"), "EldmoorLive: the map definitions failed, live updates are off"),
        1u);
    // The failed copy leaves neither an empty file, which a later run could take for a finished
    // one, nor its temporary file.
    EXPECT_FALSE(std::filesystem::exists(Shard() / "statics1.mul"));
    EXPECT_FALSE(std::filesystem::exists(Shard() / "statics1.mul.tmp"));
}

TEST_F(EldmoorLiveTest, ReloadBlockTakesTheIndexEntryIntoTheBlockTable) {
    SeedShardMap(0);
    WriteFile(Shard() / "statics0.mul", Bytes(7200, 0x33));
    const auto entry = [](Bytes& index, std::uint32_t block, std::uint32_t position, std::uint32_t length) {
        for (int i = 0; i < 4; ++i) {
            index[block * 12 + i] = static_cast<std::uint8_t>(position >> (8 * i));
            index[block * 12 + 4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        }
    };
    Bytes index(64 * 12, 0);
    // 2000 records would need 14000 bytes of a copy of 7200. The count is cut to 1024 first, and
    // those 7168 bytes fit, so the block keeps its statics; block 4 ends at 7700 and gets none.
    entry(index, 1, 0, 7 * 2000);
    // 6 bytes are less than one record, so the count is 0 although the address stays 7.
    entry(index, 2, 7, 6);
    entry(index, 3, 0xFFFFFFFFu, 50);
    entry(index, 4, 7000, 700); // more than the copy holds
    entry(index, 5, 14, 21);
    WriteFile(Shard() / "staidx0.mul", index);
    DefineShard();
    EldmoorLive::ELMapLoader& loader = *Installed();
    struct Case {
        std::int32_t block;
        std::uint64_t address;
        std::uint32_t count;
    };
    for (const Case& c : {Case{1, 0, 1024}, Case{2, 7, 0}, Case{3, 0, 0}, Case{4, 0, 0}, Case{5, 14, 3}}) {
        SCOPED_TRACE(c.block);
        loader.ReloadBlock(0, c.block);
        const std::optional<IndexMap> record = loader.GetIndex(0, c.block);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->StaticAddress, c.address);
        EXPECT_EQ(record->StaticCount, c.count);
        EXPECT_EQ(record->LoadedStaticCount, c.count);
        EXPECT_EQ(record->MapAddress, std::uint64_t(c.block) * 196);
        // Blocks without statics also point at the statics copy, so a count of 0 and not a null
        // file marks them.
        EXPECT_EQ(record->StaticFile, loader.get_StaticsCopy(0));
    }
    // Both ends of the block range are refused, as are a map past the last slot and map 1, whose
    // slot exists but was never defined.
    EXPECT_THROW(loader.ReloadBlock(0, 64), std::out_of_range);
    EXPECT_THROW(loader.ReloadBlock(0, -1), std::out_of_range);
    EXPECT_THROW(loader.ReloadBlock(127, 0), std::out_of_range);
    EXPECT_THROW(loader.ReloadBlock(1, 0), std::out_of_range);
}

TEST_F(EldmoorLiveTest, DisposingTheLoaderLeavesEveryQueuedWriteOnDisk) {
    DefineShard();
    EldmoorLive::ELMapLoader& loader = *Installed();
    // Twenty writes of 7 bytes, each filled with its own number and placed at i * 7, so a lost or
    // misplaced one shows up by its index.
    for (std::uint8_t i = 0; i < 20; ++i)
        ASSERT_TRUE(loader.get_Writer().Enqueue(0, std::uint64_t(i) * 7, Bytes(7, i)));
    // Dispose has to finish the queued writes before it returns, because the file is read straight
    // after. The test also relies on the loader object outliving this call.
    manager->Dispose();
    // Once disposed, the writer refuses work and says so. Had this write gone through, the first 7
    // bytes would be 0xEE and not 0.
    EXPECT_FALSE(loader.get_Writer().Enqueue(0, 0, Bytes(7, 0xEE)));
    const Bytes statics = ReadFile(Shard() / "statics0.mul");
    ASSERT_EQ(statics.size(), 140u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(Slice(statics, i * 7, 7), Bytes(7, static_cast<std::uint8_t>(i))) << i;
}

} // namespace

} // namespace LiveTest
