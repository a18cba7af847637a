/*
 * Tests that the hue and radar colours read from hues.mul and radarcol.mul are looked up
 * correctly, fall back for hues outside the table and never overrun the caller's buffer.
 * NumberedGroups makes colours that reveal the hue and ramp entry they came from. Load writes both
 * files to a scratch folder, puts a new manager over it and returns that manager's loader for the
 * test to query. Hue numbers start at 1 and 0 means no hue, so hue h sits at index h - 1.
 */
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/art/ExpandColor15.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TestSupport::GameDataWriter;

// Five bits per channel widen to eight, so 31 becomes 255. The top byte stays 0, so an opaque
// colour needs 0xFF000000 added.
static_assert(ExpandColor15(0x7FFF) == 0x00FFFFFF);
static_assert(ExpandColor15(0x7C00) == 0x000000FF); // red lands in the lowest byte
static_assert(ExpandColor15(0x001F) == 0x00FF0000);

class HuesLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TestSupport::ScratchDir("game"); }

    // Hue h's ramp entry i is (h << 5 | i), so every colour names its place.
    static std::vector<GameDataWriter::HueGroupRecord> NumberedGroups(std::size_t count) {
        std::vector<GameDataWriter::HueGroupRecord> groups(count);
        for (std::size_t g = 0; g < count; ++g) {
            for (std::size_t b = 0; b < 8; ++b) {
                // The + 1 starts the numbering at hue 1: group 1, slot 0 is hue 9, and its entry 2
                // is 9 << 5 | 2 = 290. The cast keeps 16 bits, so from hue 2048 on the colours
                // wrap and no longer name their place.
                for (std::size_t i = 0; i < 32; ++i)
                    groups[g].hues[b].colors[i] = static_cast<std::uint16_t>((g * 8 + b + 1) << 5 | i);
                groups[g].hues[b].name = "hue";
            }
        }
        return groups;
    }
    // Both files are written even when radar is empty, because loading throws if either is
    // missing. The returned reference belongs to manager_, which the next call replaces, so don't
    // keep it across two calls.
    HuesLoader& Load(const GameDataWriter::Bytes& hues, const GameDataWriter::Bytes& radar = {}) {
        GameDataWriter::WriteFile(dir_ / "hues.mul", hues);
        GameDataWriter::WriteFile(dir_ / "radarcol.mul", radar);
        manager_ = std::make_unique<EOFileManager>(0x07003200, dir_, EOFilesOverrideMap(""));
        manager_->get_Hues()->Load();
        return *manager_->get_Hues();
    }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

TEST_F(HuesLoaderTest, GroupCountIgnoresAPartialRecord) {
    auto bytes = GameDataWriter::Hues(NumberedGroups(1));
    bytes.push_back(0);
    // Five radar bytes make two little-endian values, 1 and 2; the odd fifth byte is dropped.
    HuesLoader& hues = Load(bytes, {1, 0, 2, 0, 3});
    EXPECT_EQ(hues.get_Groups().size(), 1u);
    EXPECT_EQ(hues.get_HueCount(), 8);
    EXPECT_EQ(hues.get_RadarColors(), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(hues.get_Groups()[0].Entries[7].Colors[31], (8 << 5 | 31));
    // Hue 7 is valid, hue 8 (the last block) is already out of range.
    EXPECT_EQ(hues.GetColor16(0x7C00, 7), (7 << 5 | 31));
    EXPECT_EQ(hues.GetColor16(0x7C00, 8), 0x7C00);
}

TEST_F(HuesLoaderTest, ColorLookupsAndTheirFallbacks) {
    HuesLoader& hues = Load(GameDataWriter::Hues(NumberedGroups(2)));
    const std::uint16_t count = static_cast<std::uint16_t>(hues.get_HueCount());
    const std::uint16_t red16 = 16 << 10;

    // GetColor16: only the red channel picks the ramp entry.
    EXPECT_EQ(hues.GetColor16(0x7FFF, 0), 0x7FFF);
    EXPECT_EQ(hues.GetColor16(0x1234, count), 0x1234);
    EXPECT_EQ(hues.GetColor16(red16 | 0x3E0, 3), (3 << 5 | 16));
    EXPECT_EQ(hues.GetColor16(red16 | 0x01F, 3), (3 << 5 | 16));

    // GetColor: a hue out of range is itself the colour.
    EXPECT_EQ(hues.GetColor(0x7FFF, 0), 0x00FFFFFFu);
    EXPECT_EQ(hues.GetColor(red16, 5), ExpandColor15(5 << 5 | 16));
    EXPECT_EQ(hues.GetColor(0x7FFF, count), ExpandColor15(count));
    EXPECT_EQ(hues.GetColor(0x7FFF, 0x7C00), ExpandColor15(0x7C00));

    // GetPartialHueColor: only grey pixels take the hue.
    EXPECT_EQ(hues.GetPartialHueColor(0x4210, 2), ExpandColor15(2 << 5 | 16));
    // 0x4210 has 16 in all three channels. 0x4211 raises blue to 17, which is enough to make it
    // not grey.
    EXPECT_EQ(hues.GetPartialHueColor(0x4211, 2), ExpandColor15(0x4211));
    EXPECT_EQ(hues.GetPartialHueColor(0x4210, 0), ExpandColor15(0x4210));
    EXPECT_EQ(hues.GetPartialHueColor(0x4210, count), ExpandColor15(0x4210));

    // GetPolygoneColor: opaque near-black without a hue.
    for (std::uint16_t i = 0; i < 32; ++i) {
        EXPECT_EQ(hues.GetPolygoneColor(i, 0), 0xFF010101u);
        EXPECT_EQ(hues.GetPolygoneColor(i, count), 0xFF010101u);
        EXPECT_EQ(hues.GetPolygoneColor(i, 9), ExpandColor15(static_cast<std::uint16_t>(9 << 5 | i)));
    }
    // The first argument indexes the 32-entry ramp directly, so 32 throws even for a valid hue,
    // while a bad hue number only falls back.
    EXPECT_THROW((void)hues.GetPolygoneColor(32, 9), std::out_of_range);
}

TEST_F(HuesLoaderTest, ShaderBufferHoldsHueHAtRowOfItsNumberMinusOne) {
    auto groups = NumberedGroups(2);
    groups[0].hues[0].colors[5] = 0x7FFF;
    HuesLoader& hues = Load(GameDataWriter::Hues(groups));
    std::vector<std::uint32_t> buffer(HuesLoader::ShaderTexelCount, 0);
    hues.CreateShaderColors(buffer);
    EXPECT_EQ(buffer[5], 0xFFFFFFFFu);
    for (std::uint16_t h = 1; h <= 16; ++h) {
        // The step of 31 visits just the first and last ramp entries, so the white put in entry 5
        // doesn't disturb the comparison.
        for (std::uint16_t i = 0; i < 32; i += 31)
            EXPECT_EQ(buffer[(h - 1u) * 32 + i],
                      ExpandColor15(static_cast<std::uint16_t>(h << 5 | i)) | 0xFF000000u);
    }
    EXPECT_EQ(buffer[16 * 32], 0u); // past the table: as the caller left it
}

TEST_F(HuesLoaderTest, ShaderBufferStopsWhenFull) {
    HuesLoader& hues = Load(GameDataWriter::Hues(NumberedGroups(2049)));
    // The one texel beyond the span is a guard: it must still be 0 after a table of 2049 × 8 =
    // 16392 hues was offered.
    std::vector<std::uint32_t> buffer(HuesLoader::ShaderTexelCount + 1, 0);
    hues.CreateShaderColors(std::span(buffer).first(HuesLoader::ShaderTexelCount));
    EXPECT_NE(buffer[HuesLoader::ShaderTexelCount - 1], 0u);
    EXPECT_EQ(buffer[HuesLoader::ShaderTexelCount], 0u);
}

TEST_F(HuesLoaderTest, MissingFilesFailWithTheirPath) {
    manager_ = std::make_unique<EOFileManager>(0x07003200, dir_, EOFilesOverrideMap(""));
    // The order matters: with both files missing the error names hues.mul, and creating it
    // afterwards lets the second pass reach radarcol.mul.
    for (const char* name : {"hues.mul", "radarcol.mul"}) {
        SCOPED_TRACE(name);
        try {
            manager_->get_Hues()->Load();
            FAIL();
        } catch (const EOFileLoader::FileNotFoundError& e) {
            EXPECT_EQ(std::string(e.what()), (dir_ / name).string());
        }
        GameDataWriter::WriteFile(dir_ / name, {});
    }
    EXPECT_NO_THROW(manager_->get_Hues()->Load());
    EXPECT_EQ(manager_->get_Hues()->get_HueCount(), 0);
    EXPECT_EQ(manager_->get_Hues()->GetColor(0x7FFF, 1), ExpandColor15(1));
}

TEST_F(HuesLoaderTest, RandomAndTruncatedFilesStayInBounds) {
    std::mt19937 random(5);
    for (int round = 0; round < 30; ++round) {
        GameDataWriter::Bytes hues(std::uniform_int_distribution<std::size_t>(0, 3000)(random));
        GameDataWriter::Bytes radar(random() % 9);
        for (auto& b : hues)
            b = static_cast<std::uint8_t>(random());
        HuesLoader& loaded = Load(hues, radar);
        // The division comes first so that a partial group counts for nothing: 1500 bytes give
        // 1500 / 708 = 2 groups and 16 hues.
        EXPECT_EQ(loaded.get_HueCount(), static_cast<std::int32_t>(hues.size() / 708 * 8));
        EXPECT_EQ(loaded.get_RadarColors().size(), radar.size() / 2);
        std::vector<std::uint32_t> buffer(64);
        loaded.CreateShaderColors(buffer);
        for (std::uint32_t h = 0; h < 40; ++h) {
            (void)loaded.GetColor(static_cast<std::uint16_t>(random()), static_cast<std::uint16_t>(h));
            (void)loaded.GetPartialHueColor(0x4210, static_cast<std::uint16_t>(h));
            (void)loaded.GetPolygoneColor(31, static_cast<std::uint16_t>(h));
        }
    }
}

} // namespace
