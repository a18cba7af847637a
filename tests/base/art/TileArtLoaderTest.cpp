/*
 * Tests tile records that map ids to appearances, both parsed straight from bytes and read by name
 * from tileart.eop. The record tests cover the key arithmetic, the supported version and damaged
 * bytes. The loader tests build a container with zlib entries and check that a record is inflated
 * and parsed when first asked for and then answered from the cache, while a failed read leaves
 * nothing there.
 */
#include "base/art/TileArtLoader.h"
#include "ScratchManager.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using Group = ImageDataWriter::AppearanceGroup;

// The number is padded to eight digits, so 10 gives build/tileart/00000010.bin. The container
// entries must carry exactly the name the loader asks for.
std::string Name(int graphic) {
    char name[64];
    std::snprintf(name, sizeof name, "build/tileart/%08d.bin", graphic);
    return name;
}

TEST(TileArtInfoTest, TypeZeroTableAnswersOnlyWhenTwoTypesExist) {
    // 2400 also leads to key 400, with value 1 + 2 = 3, but comes too late; 401 is below 1000 and
    // keeps its 3.
    const TileArtInfo info(ImageDataWriter::TileArtRecord(
        4, 0x1234, {{0, {{1400, 7}, {2400, 1}, {401, 3}}}, {1, {}}, {2, {{5, 5}}}}));
    EXPECT_EQ(info.TileId, 0x1234u);
    std::uint32_t appearance = 99;
    ASSERT_TRUE(info.TryGetAppearance(400, appearance));
    EXPECT_EQ(appearance, 8u) << "7 + 1400 div 1000; the later pair of key 400 does not replace it";
    EXPECT_TRUE(info.TryGetAppearance(401, appearance));
    EXPECT_EQ(appearance, 3u);
    EXPECT_FALSE(info.TryGetAppearance(1400, appearance));
    // A failed lookup clears the output, which held 3 from the call before.
    EXPECT_EQ(appearance, 0u);

    // Two groups of type 0 still count as one type, so the lookup fails although the data leads to
    // key 400.
    const TileArtInfo single(ImageDataWriter::TileArtRecord(4, 1, {{0, {{1400, 7}}}, {0, {{2, 2}}}}));
    EXPECT_FALSE(single.TryGetAppearance(400, appearance)) << "one type only";
}

TEST(TileArtInfoTest, OtherVersionsAreNotSupported) {
    for (std::uint16_t version : {3, 5}) {
        // The capture starts anew for each version, so exactly one message is expected each time.
        TestSupport::LogCapture log;
        const TileArtInfo info(ImageDataWriter::TileArtRecord(version, 1, {{0, {{1, 1}}}, {2, {{1, 1}}}}));
        EXPECT_TRUE(info.Appearances.empty());
        EXPECT_EQ(log.Texts("Info"),
                  std::vector<std::string>{"tileart.eop v" + std::to_string(version) + " is not supported."});
    }
}

TEST(TileArtInfoTest, ShortAndRandomRecordsParseWithoutError) {
    const auto full = ImageDataWriter::TileArtRecord(4, 7, {{0, {{1, 1}, {2, 2}}}, {2, {{3, 3}}}});
    // A hostile count never makes more entries than the bytes could hold: a
    // pair takes 8 bytes, and a cut adds at most one empty group and one 0 pair.
    const auto expectBounded = [](const TileArtInfo& info, std::size_t size) {
        std::size_t pairs = 0;
        for (const auto& [type, table] : info.Appearances)
            pairs += table.size();
        // For 40 bytes the limits are 6 pairs and 10 groups, whatever counts the record claims.
        EXPECT_LE(pairs, size / 8 + 1);
        EXPECT_LE(info.Appearances.size(), size / 5 + 2);
    };
    TestSupport::LogCapture log;
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const TileArtInfo info(std::span(full.data(), cut));
        // The id is complete once ten bytes are there; a shorter record leaves it 0.
        EXPECT_EQ(info.TileId, cut >= 10 ? 7u : 0u);
        expectBounded(info, cut);
        // The ids here are below 1000, so nothing is added to the values and a whole pair keeps
        // its value equal to its key.
        for (const auto& [type, table] : info.Appearances)
            for (const auto& [key, value] : table)
                EXPECT_TRUE(value == key || value == 0) << "only what the record holds, or 0 past the cut";
    }
    const TileArtInfo whole(full);
    const std::map<std::uint8_t, std::unordered_map<std::uint32_t, std::uint32_t>> expected = {
        {0, {{1, 1}, {2, 2}}}, {2, {{3, 3}}}};
    EXPECT_EQ(whole.Appearances, expected);

    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        auto bytes = full;
        // The damage starts at index 2 to leave the version alone, since another version is
        // rejected and the parsing behind it would go untested.
        for (int i = 0; i < 6; ++i)
            bytes[2 + random() % (bytes.size() - 2)] = static_cast<std::uint8_t>(random());
        expectBounded(TileArtInfo(bytes), bytes.size());
    }
}

TEST(TileArtLoaderTest, NoFileFindsNothing) {
    const auto dir = TestSupport::ScratchDir("game");
    auto manager = ManagerOf(dir);
    TileArtLoader loader(*manager);
    loader.Load();
    EXPECT_EQ(loader.get_File(), nullptr);
    const TileArtInfo* info = nullptr;
    EXPECT_FALSE(loader.TryGetInfo(5, info));
    EXPECT_EQ(loader.CachedCount(), 0u);
}

TEST(TileArtLoaderTest, RecordsAreInflatedParsedAndCached) {
    const auto dir = TestSupport::ScratchDir("game");
    GameDataWriter::EopBuilder eop;
    eop.AddZlib(Name(10), ImageDataWriter::TileArtRecord(4, 10, {{0, {{1400, 7}}}, {2, {{1, 1}}}}));
    eop.AddZlib(Name(11), ImageDataWriter::TileArtRecord(3, 11, {}));
    GameDataWriter::EopItem broken;
    broken.name = Name(12);
    // This starts like a zlib stream but doesn't inflate to the 40 bytes it claims, so the entry
    // is found and reading it fails.
    broken.stored = {0x78, 0x9C, 1, 2, 3};
    broken.decompressedLength = 40;
    broken.compression = CompressionType::Zlib;
    eop.Add(broken);
    eop.Write(dir / "tileart.eop");

    auto manager = ManagerOf(dir);
    TileArtLoader loader(*manager);
    loader.Load();
    const TileArtInfo* info = nullptr;
    ASSERT_TRUE(loader.TryGetInfo(10, info));
    std::uint32_t appearance = 0;
    EXPECT_TRUE(info->TryGetAppearance(400, appearance));
    EXPECT_EQ(appearance, 8u);
    const TileArtInfo* again = nullptr;
    ASSERT_TRUE(loader.TryGetInfo(10, again));
    // The same pointer shows that the second call was answered from the cache.
    EXPECT_EQ(again, info);

    TestSupport::LogCapture log;
    ASSERT_TRUE(loader.TryGetInfo(11, info)) << "an unsupported version is an empty record, cached";
    EXPECT_FALSE(info->TryGetAppearance(400, appearance));
    EXPECT_EQ(loader.CachedCount(), 2u);

    EXPECT_FALSE(loader.TryGetInfo(12, info));
    // 12 is broken and 13 isn't in the file; the cache still holds just 10 and 11.
    EXPECT_FALSE(loader.TryGetInfo(13, info));
    EXPECT_EQ(loader.CachedCount(), 2u) << "failed reads are tried again next time";
}

} // namespace
