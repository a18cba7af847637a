/*
 * Checks how AnimationsLoader turns small game folders, written afresh by the tests, into lookup
 * tables and frame positions. A fixture test writes its definition and index files, builds an
 * EOFileManager over the folder, loads, and then inspects the tables or asks GetIndices where a
 * body's frames lie. Files must exist before the load, and body conversions need a separate
 * ProcessBodyConvDef call after it. A derived fixture adds what packed .eop animations need. The
 * last test goes without a fixture and reads real frames through a fully loaded manager.
 */
#include "base/animations/AnimationsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/files/VerdataLoader.h"
#include "base/maps/TileDataLoader.h"
#include "support/AnimationDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::AnimationDataWriter;
using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using T = AnimationGroupsType;
using F = AnimationFlags;

constexpr std::int32_t Modern = 0x07000000;
constexpr std::int32_t Old = 0x04000000;

class AnimationsLoaderTest : public ::testing::Test {
protected:
    // Each test writes just the files it needs and counts on the rest being absent. A leftover
    // mobtypes.txt, for example, would change the types and layouts that GetIndices reports.
    void SetUp() override { dir_ = TestSupport::ScratchDir("anims"); }
    void TearDown() override {
        // The manager is null when a test has already disposed of it and reset the pointer.
        if (manager_)
            manager_->Dispose();
        // The tile tables are static, so they outlive the manager and would carry over into the
        // next test.
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }

    void Text(const char* name, std::string_view text) { GameDataWriter::WriteText(dir_ / name, text); }

    // An index in which record k reads (k, 1, k): a result's first Position
    // is the body's first record number.
    void NumberedIndex(const std::string& stem, std::int64_t records = 60000) {
        GameDataWriter::ByteWriter idx;
        // A record is three 32-bit numbers, 12 bytes: position, size and extra. Writing k as the
        // position lets a test read the chosen record number straight from the result.
        for (std::int64_t k = 0; k < records; ++k)
            idx.U32(static_cast<std::uint32_t>(k)).U32(1).U32(static_cast<std::uint32_t>(k));
        GameDataWriter::WriteFile(dir_ / (stem + ".idx"), idx.Get());
        // The data file needs to exist but its content does not matter here, because the tests
        // using this index compare positions and never decode frames.
        GameDataWriter::WriteFile(dir_ / (stem + ".mul"), {0});
    }

    // Replaces the fixture's manager, so references taken from an earlier Load must not be used
    // afterwards. Only the animations loader is loaded, plus verdata on request, which keeps a
    // test independent of the other game files.
    AnimationsLoader& Load(std::int32_t version = Modern, bool withVerdata = false) {
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        auto& loader = Loader();
        loader.Load();
        if (withVerdata)
            manager_->get_Verdata()->Load();
        return loader;
    }
    AnimationsLoader& Loader() { return *manager_->get_Animations(); }

    // Gathers the return value and the four output arguments of GetIndices. The start values -1
    // and Unknown differ from what the tests expect, so an output left unset shows up as a
    // failure.
    struct Indices {
        std::vector<AnimationDirection> entries;
        std::uint16_t hue = 0;
        AnimationFlags flags = F::None;
        std::int32_t fileIndex = -1;
        AnimationGroupsType type = T::Unknown;
    };
    Indices Get(std::uint16_t body, std::int32_t version = Modern) {
        Indices r;
        r.entries = Loader().GetIndices(version, body, r.hue, r.flags, r.fileIndex, r.type);
        return r;
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

// Covers which lines are kept, skipped or overridden. Type names ignore case, flags are
// hexadecimal, and a found entry also carries the top bit: "10" gives 0x80000010. Lines with an
// unknown type, fewer than three fields once the comment is cut, or a first character that is no
// digit are skipped. For a repeated body such as 7 the last line wins.
TEST_F(AnimationsLoaderTest, MobTypesGrammar) {
    Text("mobtypes.txt", "# body type flags\n"
                         "400 HUMAN 0\n"
                         "401 giant 0\n"
                         "1 monster 10#x\n"
                         "  2\tanimal\t  20  \n"
                         "3 animal #5\n"
                         "4 sea_monster\n"
                         "x5 monster 0\n"
                         "6 Sea_Monster 10000 # comment\n"
                         "7 equipment 0\n"
                         "7 monster 40\n");
    const auto& types = Load().get_MobTypes();
    const std::map<std::uint16_t, MobTypeInfo> expected = {
        {400, {T::Human, F::Found}},
        {1, {T::Monster, static_cast<F>(0x80000010)}},
        {2, {T::Animal, static_cast<F>(0x80000020)}},
        {6, {T::SeaMonster, static_cast<F>(0x80010000)}},
        {7, {T::Monster, static_cast<F>(0x80000040)}},
    };
    // Copying into an ordered map makes the comparison independent of the order in which the
    // loader's container yields its entries.
    EXPECT_EQ((std::map<std::uint16_t, MobTypeInfo>(types.begin(), types.end())), expected);
}

TEST_F(AnimationsLoaderTest, MobTypesAreReadFromFiveZeroZeroAOnly) {
    // The two versions differ by one in the last byte, where 0x61 is the letter a, so this pins
    // the exact boundary.
    Text("mobtypes.txt", "400 human 0\n");
    EXPECT_TRUE(Load(0x05000060).get_MobTypes().empty());
    EXPECT_EQ(Load(0x05000061).get_MobTypes().size(), 1u);
}

// Unlike the skipped lines of the grammar test, these start with a digit and have three fields, so
// a bad number is an error: trailing letters, a body above 65535, flags that are not hexadecimal,
// and flags of nine hex digits, which overflow 32 bits.
TEST_F(AnimationsLoaderTest, MobTypesWithABadNumberFailTheLoad) {
    for (const char* line :
         {"12x monster 0\n", "70000 monster 0\n", "5 monster zz\n", "5 monster 100000000\n"}) {
        Text("mobtypes.txt", line);
        // Built by hand instead of through Load(), so that the expected exception can come only
        // from the loader's own Load and not from creating the manager.
        manager_ = std::make_unique<EOFileManager>(Modern, dir_, EOFilesOverrideMap(""));
        EXPECT_THROW(Loader().Load(), std::runtime_error) << line;
        manager_->Dispose();
        // The next round needs a new manager, and after the last round TearDown must find a null
        // pointer, not a manager disposed of already.
        manager_.reset();
    }
}

TEST_F(AnimationsLoaderTest, ObjectGroupListsKeepFileOrder) {
    Text("Anim1.def", "5 {7}\n65535 {1}\n6 {300, 2}\n# 8 {1}\n");
    Text("Anim2.def", "9 {255} extra\n");
    const auto& lists = Load().get_ObjectGroupLists();
    // The first number in the braces is taken and cut to one byte: 300 - 256 = 44. Body 65535 is
    // dropped, as is the commented line, and text after the braces is ignored.
    EXPECT_EQ(lists[0], (std::vector<ObjectGroupReplacement>{{5, 7}, {6, 44}}));
    EXPECT_EQ(lists[1], (std::vector<ObjectGroupReplacement>{{9, 255}}));
}

TEST_F(AnimationsLoaderTest, AnObjectGroupLineWithoutAGroupFailsTheLoad) {
    // Missing braces are an error in this file, whereas Body.def merely skips such a line, as "14
    // 15" shows in the body test.
    Text("Anim1.def", "7 8\n");
    manager_ = std::make_unique<EOFileManager>(Modern, dir_, EOFilesOverrideMap(""));
    try {
        Loader().Load();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "It's not a group");
    }
}

// The fourth column selects the gump: 0 means the original graphic (5 in the first row), while
// 65535 or -1 means the new graphic (601, 602). A value such as 70000, outside that range, drops
// the row. A repeated body and graphic pair takes the last row, and a row with four columns is
// ignored, so body 402 never appears.
TEST_F(AnimationsLoaderTest, EquipConvGumpRules) {
    Text("Equipconv.def", "400 5 600 0 3\n"
                          "400 6 601 65535 0\n"
                          "400 7 602 -1 0\n"
                          "400 8 603 70000 0\n"
                          "401 9 604 1234 7\n"
                          "401 9 605 1235 8\n"
                          "402 1 2 3\n");
    const auto& conv = Load().get_EquipConversions();
    ASSERT_EQ(conv.size(), 2u);
    const auto& b400 = conv.at(400);
    EXPECT_EQ(b400.at(5), (EquipConvData{600, 5, 3}));
    EXPECT_EQ(b400.at(6), (EquipConvData{601, 601, 0}));
    EXPECT_EQ(b400.at(7), (EquipConvData{602, 602, 0}));
    EXPECT_FALSE(b400.contains(8));
    EXPECT_EQ(conv.at(401).at(9), (EquipConvData{605, 1235, 8}));
    EXPECT_EQ(std::hash<EquipConvData>{}({1, 2, 3}), std::hash<EquipConvData>{}({1, 2, 3}));
    // This load replaces the manager that conv and b400 refer into, so it has to come after their
    // last use.
    EXPECT_TRUE(Load(0x02000000).get_EquipConversions().empty());
}

// For a repeated body the first line wins here, the opposite of mobtypes.txt. A group of three or
// more numbers yields its third, so {1, 2, 3, 4} gives 3, and a shorter one its first, so {21, 22}
// gives 21. A missing hue becomes 0. An empty group or a number without braces adds no entry.
TEST_F(AnimationsLoaderTest, BodyAndCorpseDefinitions) {
    const char* text = "10 {20} 5\n"
                       "10 {30} 6\n"
                       "11 {21, 22}\n"
                       "12 {1, 2, 3, 4} 9\n"
                       "13 {}\n"
                       "14 15\n"
                       "16 {16} 4\n";
    Text("Body.def", text);
    Text("Corpse.def", "10 {99} 1\n");
    AnimationsLoader& loader = Load();
    const std::map<std::uint16_t, BodyInfo> expected = {
        {10, {20, 5}}, {11, {21, 0}}, {12, {3, 9}}, {16, {16, 4}}};
    const auto& bodies = loader.get_BodyReplacements();
    EXPECT_EQ((std::map<std::uint16_t, BodyInfo>(bodies.begin(), bodies.end())), expected);

    std::uint16_t body = 10;
    std::uint16_t hue = 77;
    EXPECT_TRUE(loader.ReplaceBody(body, hue));
    EXPECT_EQ(body, 20);
    EXPECT_EQ(hue, 5);
    body = 16;
    EXPECT_FALSE(loader.ReplaceBody(body, hue)); // replaced by itself: the hue is still given
    EXPECT_EQ(body, 16);
    EXPECT_EQ(hue, 4);
    body = 13;
    hue = 77;
    // Body 13 has no entry, so the hue passed in must come back untouched.
    EXPECT_FALSE(loader.ReplaceBody(body, hue));
    EXPECT_EQ(hue, 77);
    body = 10;
    // Corpse.def has its own table: body 10 becomes 99 here but 20 through ReplaceBody.
    EXPECT_TRUE(loader.ReplaceCorpse(body, hue));
    EXPECT_EQ(body, 99);
    EXPECT_EQ(hue, 1);
}

// The index has three ranges: 110 records per body from 0, 65 per body from 22000 (body 200), and
// 175 per body from 35000 (body 400). Body 250 thus starts at 22000 + 50 * 65 = 25250 and body 450
// at 35000 + 50 * 175 = 43750. Flags can choose another range than the type would: 251 is a
// monster in the 65-record range, and 253 an animal at 253 * 110 = 27830.
TEST_F(AnimationsLoaderTest, MulLayouts) {
    NumberedIndex("anim");
    Text("mobtypes.txt", "251 monster 40\n"
                         "452 monster 440\n"
                         "253 animal 20\n"
                         "100 sea_monster 0\n"
                         "151 human 0\n");
    Load();
    struct Case {
        std::uint16_t body;
        AnimationGroupsType type;
        std::int64_t first; // -1: empty
        std::size_t groups;
    };
    // Body 100 shows that the start and the group count are separate choices: it starts at 100 *
    // 110 but has 13 groups. For the empty cases, body 151 as human gives 35000 - 249 * 175, below
    // zero, and body 900 gives 122500, beyond the 60000 records.
    const Case cases[] = {
        {150, T::Monster, 16500, 22},
        {250, T::Animal, 25250, 13},
        {450, T::Human, 43750, 35},
        {251, T::Monster, 25315, 13},
        {452, T::Monster, 44100, 35},
        {253, T::Animal, 27830, 22},
        {100, T::SeaMonster, 11000, 13},
        {210, T::Animal, 22650, 13},
        // Before the index (people layout below 400) and past its end.
        {151, T::Human, -1, 0},
        {900, T::Human, -1, 0},
    };
    for (const Case& c : cases) {
        const Indices r = Get(c.body);
        EXPECT_EQ(r.type, c.type) << c.body;
        EXPECT_EQ(r.fileIndex, 0);
        // Each group has five directions, so 22 groups make 110 entries.
        ASSERT_EQ(r.entries.size(), 5 * c.groups) << c.body;
        if (c.first >= 0) {
            EXPECT_EQ(r.entries.front(), (AnimationDirection{static_cast<std::uint32_t>(c.first), 1,
                                                             static_cast<std::uint32_t>(c.first), 0, false}));
            // The last position shows that the run is contiguous: for body 150 it is 16500 + 110 -
            // 1 = 16609.
            EXPECT_EQ(r.entries.back().Position, c.first + 5 * c.groups - 1);
        }
    }
    std::int32_t groups = 0;
    // The offset is in bytes, not records: (22000 + 10 * 65) * 12 = 271800.
    EXPECT_EQ(AnimationsLoader::CalculateOffset(210, T::Animal, F::None, groups), 271800);
    EXPECT_EQ(groups, 13);
}

TEST_F(AnimationsLoaderTest, IndicesEndingPastTheIndexAreEmpty) {
    // Body 150 needs records 16500 to 16609 but the last one here is 16608, so the whole body is
    // refused instead of being cut short. Body 149 ends at 16499 and stays complete.
    NumberedIndex("anim", 16500 + 109); // one record short of body 150's 110
    Load();
    EXPECT_TRUE(Get(150).entries.empty());
    EXPECT_EQ(Get(149).entries.size(), 110u);
}

TEST_F(AnimationsLoaderTest, BodyConversionsPickTheFileAndType) {
    NumberedIndex("anim");
    for (const char* stem : {"anim2", "anim3", "anim5", "anim6"})
        NumberedIndex(stem);
    // After the body, column n selects file slot n: column 1 is anim2 and column 4 is anim5. A -1
    // leaves that file out, and a target whose file is absent adds no conversion.
    Text("Bodyconv.def", "74 -1 -1 -1 300\n"
                         "75 150\n"
                         "76 250\n"
                         "77 -1 350\n"
                         "78 -1 -1 120\n" // anim4 is missing
                         "79 {1} -1 -1 5 6\n");
    Text("mobtypes.txt", "80 human 0\n");
    AnimationsLoader& loader = Load();

    // Without flags the first two columns are ignored, so 75 and 77 stay unconverted, while the
    // columns for anim5 and anim6 still apply.
    loader.ProcessBodyConvDef(BodyConvFlags::None);
    const auto& conv = loader.get_BodyConversions();
    EXPECT_EQ(conv.at(74), (BodyConvInfo{4, T::Animal, 300, 255}));
    EXPECT_FALSE(conv.contains(75));
    EXPECT_FALSE(conv.contains(77));
    EXPECT_FALSE(conv.contains(78));
    EXPECT_EQ(conv.at(79), (BodyConvInfo{5, T::Monster, 6, 255})); // the later column wins

    // The conv reference was taken before this second call, so the checks below also need the
    // loader to refill the same map and not swap in another.
    loader.ProcessBodyConvDef(BodyConvFlags::Anim1 | BodyConvFlags::Anim2);
    EXPECT_EQ(conv.at(75), (BodyConvInfo{1, T::Monster, 150, 255}));
    EXPECT_EQ(conv.at(76), (BodyConvInfo{1, T::Animal, 250, 255}));
    EXPECT_EQ(conv.at(77), (BodyConvInfo{2, T::Monster, 350, 255}));

    const Indices r = Get(74);
    EXPECT_EQ(r.fileIndex, 4);
    // Get starts with hue 0, so 255 comes from the conversion.
    EXPECT_EQ(r.hue, 255);
    EXPECT_EQ(r.type, T::Animal);
    ASSERT_EQ(r.entries.size(), 65u);
    // Body 300 is looked up as an animal in anim5, 100 bodies past 200, which gives record 28500.
    EXPECT_EQ(r.entries[0].Position, 22000u + 65 * 100);
}

TEST_F(AnimationsLoaderTest, ConversionTypeCountsOnlyBeforeFiveZeroZeroA) {
    NumberedIndex("anim");
    NumberedIndex("anim3"); // column 2 is slot 2
    Text("Bodyconv.def", "80 -1 450\n");
    Text("mobtypes.txt", "80 monster 0\n");
    AnimationsLoader& loader = Load();
    loader.ProcessBodyConvDef(BodyConvFlags::Anim2);
    ASSERT_EQ(loader.get_BodyConversions().at(80).AnimType, T::Human);
    EXPECT_EQ(Get(80, 0x05000060).type, T::Human);
    // Still the human layout: 35000 + (450 - 400) * 175.
    EXPECT_EQ(Get(80, 0x05000060).entries.at(0).Position, 43750u);
    // From 5.0.0a the mob type of the body decides: monster, high layout of body 450.
    const Indices modern = Get(80, 0x05000061);
    EXPECT_EQ(modern.type, T::Monster);
    ASSERT_EQ(modern.entries.size(), 110u);
    // The converted body number 450 is kept and only the type changes, so the start is 450 * 110.
    EXPECT_EQ(modern.entries[0].Position, 49500u);
}

TEST_F(AnimationsLoaderTest, VerdataAnimationRecordsPatchTheFirstFileOnly) {
    NumberedIndex("anim");
    NumberedIndex("anim3");
    Text("Bodyconv.def", "600 -1 150\n");
    // Body 150 starts at record 16500, so these blocks aim at its entries 3, 7 and 8. The last one
    // has another file id and must not count as an animation patch.
    GameDataWriter::WriteFile(
        dir_ / "verdata.mul",
        GameDataWriter::Verdata({{.fileId = 6, .blockId = 16503, .data = {1, 2, 3, 4}},
                                 {.fileId = 6, .blockId = 16507, .data = {9}, .length = 0},
                                 {.fileId = 4, .blockId = 16508, .data = {1}}}));
    AnimationsLoader& loader = Load(0x07000000, true);
    EXPECT_EQ(loader.get_VerdataAnimationBlocks().size(), 2u);
    const Indices r = Get(150);
    ASSERT_EQ(r.entries.size(), 110u);
    EXPECT_EQ(r.entries[2], (AnimationDirection{16502, 1, 16502, 0, false}));
    // The position is that of the data inside verdata.mul: a 4-byte count, then three 20-byte
    // records, so the first data begins at byte 64.
    EXPECT_EQ(r.entries[3], (AnimationDirection{4 + 3 * 20, 4, 0, 0, true}));
    // A patch of length zero still replaces the index record, leaving an empty entry marked as
    // coming from verdata.
    EXPECT_EQ(r.entries[7], (AnimationDirection{0, 0, 0, 0, true}));
    EXPECT_FALSE(r.entries[8].FromVerdata);

    // Verdata patches belong to slot 0, so a body converted to anim3 must show none.
    loader.ProcessBodyConvDef(BodyConvFlags::Anim2);
    const Indices converted = Get(600);
    EXPECT_EQ(converted.fileIndex, 2);
    ASSERT_EQ(converted.entries.size(), 65u); // below 300 in anim3 is an animal
    EXPECT_FALSE(converted.entries[3].FromVerdata);
}

// ---- Packed animations ----

class PackedAnimationsTest : public AnimationsLoaderTest {
protected:
    void SetUp() override {
        AnimationsLoaderTest::SetUp();
        GameDataWriter::WriteFile(dir_ / "MainMisc.eop", {0});
    }
    // Makes an entry recognisable without a real animation: the size shows up in the index entry,
    // and the repeated byte tells which file the data came from.
    static GameDataWriter::Bytes Marker(std::uint8_t value, std::size_t size = 40) {
        return GameDataWriter::Bytes(size, value);
    }
};

TEST_F(PackedAnimationsTest, GetIndicesFindsGroupsAcrossFilesAndSequences) {
    using A = AnimationDataWriter;
    GameDataWriter::EopBuilder first;
    // Group 0 is stored in both files with different bytes, so the lookup order can be checked.
    // Group 5 is compressed so that its stored and unpacked sizes differ.
    first.AddStored(A::EopFrameName(700, 0), Marker(1)).AddZlib(A::EopFrameName(700, 5), Marker(5, 300));
    first.Write(dir_ / "AnimationFrame1.eop");
    GameDataWriter::EopBuilder second;
    second.AddStored(A::EopFrameName(700, 9), Marker(9));
    second.AddStored(A::EopFrameName(700, 7), Marker(7, 20)).AddStored(A::EopFrameName(700, 0), Marker(2));
    second.Write(dir_ / "AnimationFrame2.eop");
    GameDataWriter::EopBuilder sequence;
    // In each record the first number is the requested group and the last the group stored in its
    // place, so 3 leads to 5 and 6 to 7.
    sequence.AddStored(A::SequenceName(700), A::SequenceEntry(700, {{3, 0, 5}, {4, 10, 9}, {6, 0, 7}}));
    sequence.AddZlib(A::SequenceName(701), A::SequenceEntry(701, {{90, 0, 1}, {1, 0, 2}}));
    // If these records were applied, group 0 would map to 3. The entry itself is still listed,
    // which is why three sequences are expected.
    std::vector<A::SequenceRecord> many(48, {0, 0, 3});
    sequence.AddStored(A::SequenceName(702), A::SequenceEntry(702, many));
    sequence.Write(dir_ / "AnimationSequence.eop");
    Text("mobtypes.txt", "700 monster 10000\n701 equipment 10000\n");

    // The capture has to exist before the load, since the warning is logged while the sequence
    // file is read.
    LogCapture log;
    AnimationsLoader& loader = Load();
    EXPECT_NE(loader.GetEopFile(0), nullptr);
    EXPECT_NE(loader.GetEopFile(1), nullptr);
    ASSERT_EQ(log.Texts("Warning").size(), 1u); // sequence 701's group 90
    EXPECT_TRUE(log.Texts("Warning")[0].starts_with("AnimationSequence.eop:"));

    const auto& sequences = loader.get_GroupReplacements();
    ASSERT_EQ(sequences.size(), 3u);
    EXPECT_EQ(sequences.at(701).ReplacedAnimations.Groups[1], 2);
    EXPECT_EQ(sequences.at(702).ReplacedAnimations.Groups[0], 0); // 48 records are ignored

    const Indices r = Get(700);
    EXPECT_EQ(r.type, T::Monster);
    EXPECT_EQ(r.flags, static_cast<F>(0x80010000));
    // Packed bodies have one entry per group, without the five directions of the .mul layout, so
    // the vector index is the group number. A group that is not stored keeps a default entry, as
    // index 1 shows.
    ASSERT_EQ(r.entries.size(), 80u);
    EXPECT_EQ(r.fileIndex, 1); // the last group found, group 6 from the second file
    EXPECT_EQ(r.entries[0].Size, 40u);
    EXPECT_EQ(r.entries[3].Compression, 1); // group 3 is stored as group 5
    // For a compressed entry, Extra holds the unpacked size, the 300 bytes given to Marker.
    EXPECT_EQ(r.entries[3].Extra, 300u);
    EXPECT_EQ(r.entries[6].Size, 20u); // group 6 is stored as group 7
    EXPECT_EQ(r.entries[9].Size, 40u);
    EXPECT_EQ(r.entries[1], AnimationDirection{});
    const auto& stored = loader.GetEopFile(0)->View();
    EXPECT_EQ(stored[r.entries[0].Position], 1); // the first file wins for group 0

    std::uint8_t group = 3;
    EXPECT_TRUE(loader.ReplaceEopGroup(700, group));
    EXPECT_EQ(group, 5);
    group = 3;
    EXPECT_FALSE(loader.ReplaceEopGroup(703, group));
    EXPECT_EQ(group, 3);
    // A group number beyond the table must be refused, not used as an index.
    group = 200;
    EXPECT_FALSE(loader.ReplaceEopGroup(700, group));

    EXPECT_TRUE(Get(704).entries.empty());
    const Indices equipment = Get(701);
    EXPECT_EQ(equipment.type, T::Equipment);
    // Body 701 has a sequence entry but no stored frames, so its type is known while its list is
    // empty.
    EXPECT_TRUE(equipment.entries.empty());
}

TEST_F(PackedAnimationsTest, AMissingSequenceFileOnlyWarns) {
    GameDataWriter::EopBuilder first;
    first.AddStored(AnimationDataWriter::EopFrameName(410, 0), Marker(1));
    // The number in the file name less one is the file index, even when files 1 and 2 are absent,
    // hence the 2 expected below.
    first.Write(dir_ / "AnimationFrame3.eop");
    Text("mobtypes.txt", "410 human 10000\n");
    LogCapture log;
    Load();
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{"AnimationSequence.eop not found"});
    const Indices r = Get(410);
    EXPECT_EQ(r.fileIndex, 2);
    EXPECT_EQ(r.type, T::Human);
    EXPECT_EQ(r.entries.size(), 80u);
}

TEST_F(PackedAnimationsTest, PackedFilesNeedAPackedInstallation) {
    GameDataWriter::EopBuilder first;
    first.AddStored(AnimationDataWriter::EopFrameName(410, 0), Marker(1));
    first.Write(dir_ / "AnimationFrame1.eop");
    // MainMisc.eop and the frame file are both present, yet with this older version neither is
    // enough to open the packed file.
    EXPECT_EQ(Load(0x06000E05).GetEopFile(0), nullptr);
}

TEST(AnimationsSampleTest, TheSampleFolderWalksAndWearsItsEquipment) {
    using TestSupport::SampleGameFolder;
    const auto dir = TestSupport::ScratchDir("sample-anims");
    SampleGameFolder::Write(dir);
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);
    auto& loader = *manager.get_Animations();

    for (const std::uint16_t body : {SampleGameFolder::WalkingBody, SampleGameFolder::EquipmentAnimation}) {
        std::uint16_t hue = 0;
        AnimationFlags flags{};
        std::int32_t fileIndex = -1;
        AnimationGroupsType type{};
        const auto entries =
            loader.GetIndices(SampleGameFolder::ClientVersion, body, hue, flags, fileIndex, type);
        // The human layout again: 35 groups of five directions.
        ASSERT_EQ(entries.size(), 175u) << body;
        // The first five entries are the five directions of group 0.
        for (std::int32_t d = 0; d < 5; ++d) {
            const auto frames =
                loader.ReadMULAnimationFrames(fileIndex, entries[static_cast<std::size_t>(d)], false);
            ASSERT_EQ(frames.size(), static_cast<std::size_t>(SampleGameFolder::WalkFrames)) << body;
            for (const FrameInfo& frame : frames)
                EXPECT_TRUE(frame.HasSize());
        }
    }
    EXPECT_EQ(loader.get_EquipConversions().at(SampleGameFolder::WalkingBody).at(0x3C).Graphic,
              SampleGameFolder::EquipmentAnimation);
    manager.Dispose();
    // There is no fixture here to clear the static tile tables, so the test does it itself.
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

} // namespace
