/*
 * Builds tiledata.mul files, loads them and checks the land and static tile tables that result.
 * The client version passed to Load decides whether the file is read in the old or the new layout;
 * the data itself isn't consulted. Results land in static members of TileDataLoader, so tests read
 * them after the manager is gone, and a failed load must leave the earlier contents in place.
 * Other tests cover name decoding, the flag bits behind the StaticTiles getters, and files that
 * are cut short or filled with random bytes.
 */
#include "base/maps/TileDataLoader.h"
#include "base/ClientVersion.h"
#include "base/TileDataFixture.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TestSupport::GameDataWriter;
using Layout = GameDataWriter::TileLayout;

// Goes with the old layout in these tests, while V7050 goes with the new one. Don't judge the
// order of the two by the digits in their names.
constexpr std::int32_t V7080 = 0x07000800;

class TileDataLoaderTest : public TileDataFixture {
protected:
    // The manager lives just for this call. Exceptions from the loader pass through to the test,
    // which the failure tests rely on.
    void Load(std::int32_t version) {
        EOFileManager manager(version, dir_, EOFilesOverrideMap(""));
        manager.get_TileData()->Load();
    }
};

TEST_F(TileDataLoaderTest, FullSizeFilesLoadInTheirLayout) {
    // Nearly every field has a value of its own, so a swapped or shifted field shows up. The flags
    // set bits 9, 29 and 40, the last of which doesn't fit the old layout, and the negative count
    // checks that the sign is kept.
    const GameDataWriter::StaticRecord sample{.flags = 0x0000'0100'2000'0200ULL,
                                              .weight = 255,
                                              .layer = 21,
                                              .count = -7,
                                              .animId = 0x1234,
                                              .hue = 0x0481,
                                              .lightIndex = 29,
                                              .height = 20,
                                              .name = "door"};
    struct Case {
        Layout layout;
        std::int32_t version;
    };
    for (const Case c : {Case{Layout::Old, V7080}, Case{Layout::New, V7050}}) {
        SCOPED_TRACE(c.version);
        // Fills the first and last land entries and the last static entry, so an error in stepping
        // over groups would show at the ends of the tables.
        GameDataWriter::TileDataBuilder(c.layout)
            .Land(0, {0x40, 3, "water"})
            .Land(0x3FFF, {0x200, 0xFFFF, "last"})
            .Static(1000, sample)
            .Static(65535, {.height = 1, .name = "end"})
            .Write(dir_ / "tiledata.mul");
        Load(c.version);
        // Asserted, not just expected, because the checks below index up to 0x3FFF and 65535.
        ASSERT_EQ(TileDataLoader::LandData.size(), 16384u);
        ASSERT_EQ(TileDataLoader::StaticData.size(), 65536u);
        EXPECT_EQ(TileDataLoader::LandData[0], (LandTiles{TileFlag::Impassable, 3, u"water"}));
        EXPECT_EQ(TileDataLoader::LandData[0x3FFF], (LandTiles{TileFlag::Surface, 0xFFFF, u"last"}));
        const StaticTiles& item = TileDataLoader::StaticData[1000];
        // The old layout keeps only the low 32 bits of the written flags.
        const std::uint64_t flags = c.layout == Layout::Old ? (sample.flags & 0xFFFFFFFFu) : sample.flags;
        EXPECT_EQ(static_cast<std::uint64_t>(item.Flags), flags);
        EXPECT_EQ(item.Weight, 255);
        EXPECT_EQ(item.Layer, 21);
        EXPECT_EQ(item.Count, -7);
        EXPECT_EQ(item.AnimID, 0x1234);
        EXPECT_EQ(item.Hue, 0x0481);
        EXPECT_EQ(item.LightIndex, 29);
        EXPECT_EQ(item.Height, 20);
        EXPECT_EQ(item.Name, u"door");
        EXPECT_EQ(TileDataLoader::StaticData[65535].Name, u"end");
    }
}

TEST_F(TileDataLoaderTest, AFileInTheOtherLayoutIsMisreadFromTheFirstEntry) {
    GameDataWriter::TileDataBuilder(Layout::Old, 2048)
        .Land(0, {0x40, 3, "water"})
        .Write(dir_ / "tiledata.mul");
    Load(V7050);
    // The load itself raises no error: the file is long enough, and only the decoded values reveal
    // the wrong layout.
    EXPECT_NE(TileDataLoader::LandData[0], (LandTiles{TileFlag::Impassable, 3, u"water"}));
}

TEST_F(TileDataLoaderTest, NamesLoseNulsAtBothEndsOnly) {
    using namespace std::string_literals;
    struct Case {
        std::string field;
        std::u16string name;
    };
    // The s suffix keeps the embedded NULs, which a plain literal would end at. The 20-character
    // name fills its field without a terminator, and a byte that isn't valid UTF-8 turns into
    // U+FFFD.
    const Case cases[] = {
        {"Stone"s, u"Stone"},
        {"\0ab"s, u"ab"},
        {"ab\0cd"s, u"ab\0cd"s},
        {""s, u""},
        {"12345678901234567890"s, u"12345678901234567890"},
        {"caf\xC3\xA9"s, u"caf\u00E9"},
        {"\xFF"s, u"\uFFFD"},
    };
    // A single static group keeps the file short; the names under test are all in the land
    // section.
    GameDataWriter::TileDataBuilder builder(Layout::New, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        builder.Land(i, {1, 0, cases[i].field});
    builder.Write(dir_ / "tiledata.mul");
    Load(V7050);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TileDataLoader::LandData[i].Name, cases[i].name);
    }
}

TEST(StaticTilesTest, EveryGetterReadsItsOwnBit) {
    using Getter = bool (StaticTiles::*)() const;
    struct Case {
        int bit;
        Getter getter;
    };
    const Case cases[] = {
        {7, &StaticTiles::get_IsWet},           {9, &StaticTiles::get_IsSurface},
        {10, &StaticTiles::get_IsBridge},       {11, &StaticTiles::get_IsStackable},
        {12, &StaticTiles::get_IsWindow},       {13, &StaticTiles::get_IsNoShoot},
        {16, &StaticTiles::get_IsInternal},     {17, &StaticTiles::get_IsFoliage},
        {18, &StaticTiles::get_IsPartialHue},   {21, &StaticTiles::get_IsContainer},
        {22, &StaticTiles::get_IsWearable},     {23, &StaticTiles::get_IsLight},
        {24, &StaticTiles::get_IsAnimated},     {25, &StaticTiles::get_IsNoDiagonal},
        {28, &StaticTiles::get_IsRoof},         {29, &StaticTiles::get_IsDoor},
        {40, &StaticTiles::get_IsMultiMovable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        // Trying all 64 bits proves that a getter reacts to its own bit and to no other. The shift
        // needs 1ULL, as a plain int can't reach the upper half.
        for (int bit = 0; bit < 64; ++bit) {
            StaticTiles tile;
            tile.Flags = static_cast<TileFlag>(1ULL << bit);
            EXPECT_EQ((tile.*c.getter)(), bit == c.bit) << "bit " << bit;
        }
    }
    // Generic is the same bit that get_IsStackable reads in the table above.
    EXPECT_EQ(static_cast<std::uint64_t>(TileFlag::Generic), 1ULL << 11);
    EXPECT_EQ(static_cast<std::uint64_t>(TileFlag::NoShadow), 1ULL << 36);
    EXPECT_EQ(static_cast<std::uint64_t>(TileFlag::PlayAnimOnce), 1ULL << 38);
}

TEST_F(TileDataLoaderTest, OldLayoutFlagsFillOnlyTheLowHalf) {
    // 0x10000000 is bit 28, the roof bit.
    GameDataWriter::TileDataBuilder(Layout::Old, 1)
        .Static(0, {.flags = 0x10000000})
        .Write(dir_ / "tiledata.mul");
    Load(V7080);
    EXPECT_TRUE(TileDataLoader::StaticData[0].get_IsRoof());
    // Old records store 32 flag bits, so the upper half must be zero and not picked up from the
    // bytes that follow.
    EXPECT_EQ(static_cast<std::uint64_t>(TileDataLoader::StaticData[0].Flags) >> 32, 0u);
}

TEST_F(TileDataLoaderTest, ATrailingPartialGroupIsIgnored) {
    // A new-layout group takes 4 + 32 * 41 = 1316 bytes, so the 1000 trailing bytes make no
    // further group and 3 * 32 = 96 entries remain.
    GameDataWriter::TileDataBuilder(Layout::New, 3).Trailing(1000).Write(dir_ / "tiledata.mul");
    Load(V7050);
    EXPECT_EQ(TileDataLoader::StaticData.size(), 96u);
}

TEST_F(TileDataLoaderTest, MissingOrShortFilesFailAndKeepTheTables) {
    // A marker table of three entries, a size no successful load produces, shows whether a failed
    // load touched it.
    TileDataLoader::LandData.assign(3, LandTiles{TileFlag::Wet, 1, u"kept"});
    try {
        Load(V7050);
        // Reached when nothing was thrown; FAIL then leaves the test at once.
        FAIL() << "expected a file-not-found error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "tiledata.mul").string());
    }
    // With no static groups the file is exactly the land section, so removing one byte makes it
    // too short.
    auto bytes = GameDataWriter::TileDataBuilder(Layout::New, 0).Build();
    bytes.pop_back();
    GameDataWriter::WriteFile(dir_ / "tiledata.mul", bytes);
    EXPECT_THROW(Load(V7050), std::runtime_error);
    // Holds after both failures, so the length has to be checked before the table is resized or
    // filled.
    EXPECT_EQ(TileDataLoader::LandData.size(), 3u);
}

TEST_F(TileDataLoaderTest, TruncatedAndRandomFilesNeverReadOutOfBounds) {
    const auto full = GameDataWriter::TileDataBuilder(Layout::Old, 4).Land(1, {1, 2, "x"}).Build();
    // The fixed seed makes the rounds repeatable with a given standard library; how
    // uniform_int_distribution maps the numbers may differ between libraries.
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        GameDataWriter::Bytes bytes = full;
        // Both ends are included, so an empty file and the uncut one are possible.
        bytes.resize(std::uniform_int_distribution<std::size_t>(0, full.size())(random));
        for (auto& b : bytes) {
            // Changes about one byte in fifty. This must not affect whether the load succeeds,
            // which depends on the length alone.
            if (random() % 50 == 0)
                b = static_cast<std::uint8_t>(random());
        }
        GameDataWriter::WriteFile(dir_ / "tiledata.mul", bytes);
        const std::size_t landSection =
            static_cast<std::size_t>(TileDataLoader::LandSectionSize(TileDataLayout::Old));
        try {
            Load(V7080);
            EXPECT_GE(bytes.size(), landSection);
            // An old group is 4 + 32 * 37 = 1188 bytes and counts only when complete: 2500 bytes
            // after the land section give 2 groups, or 64 entries.
            EXPECT_EQ(TileDataLoader::StaticData.size(), (bytes.size() - landSection) / 1188 * 32);
        } catch (const std::runtime_error&) {
            // An exception is accepted only for a file that ends inside the land section.
            EXPECT_LT(bytes.size(), landSection);
        }
    }
}

} // namespace
