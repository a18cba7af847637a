#include "base/data/EOFileManager.h"
#include "base/files/EOFileMul.h"
#include "base/maps/TileDataLoader.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;

// art.def over art entries from a generated art.mul and hand-set tile data.
class ArtDefTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestSupport::ScratchDir("game");
        // Art 0-399: only the even hundreds hold data; item art 0x4000 + n likewise.
        std::vector<GameDataWriter::MulItem> items(0x4000 + 400);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::size_t n = i % 0x4000;
            if (n % 100 != 0 || n / 100 % 2 != 0)
                items[i].missing = true;
            else
                items[i].data = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)};
        }
        items[100].missing = true;
        GameDataWriter::WriteMul(dir_ / "art.mul", dir_ / "artidx.mul", items);
        art_ = std::make_unique<EOFileMul>(dir_ / "art.mul", dir_ / "artidx.mul");
        art_->FillEntries();

        TileDataLoader::LandData.assign(0x4000, {});
        TileDataLoader::StaticData.assign(400, {});
        TileDataLoader::LandData[200] = {TileFlag::Wet, 4, u"water"};
        TileDataLoader::LandData[300] = {TileFlag::Surface, 5, u"dirt"};
        TileDataLoader::StaticData[200] = StaticTiles{.Height = 9, .Name = u"chest"};
    }
    void TearDown() override {
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }
    void Apply(const std::string& text) {
        GameDataWriter::WriteText(dir_ / "art.def", text);
        EOFileManager::ApplyArtDefinitions(dir_ / "art.def", &art_->get_Entries());
    }
    const EOFileIndex& Art(std::size_t n) const { return art_->get_Entries()[n]; }

    std::filesystem::path dir_;
    std::unique_ptr<EOFileMul> art_;
};

TEST_F(ArtDefTest, TheFirstValidAlternativeWins) {
    const EOFileIndex entry200 = Art(200);
    Apply("100 {200, 300}\n");
    EXPECT_EQ(Art(100).Offset, entry200.Offset);
    EXPECT_EQ(Art(100).Length, entry200.Length);
    // The land record of 100 also took 200's, and the line stopped there.
    EXPECT_EQ(TileDataLoader::LandData[100].Name, u"water");
}

TEST_F(ArtDefTest, ValidEntriesAndFilledRecordsAreKept) {
    const EOFileIndex entry0 = Art(0);
    TileDataLoader::LandData[0] = {TileFlag::Wall, 1, u"own"};
    Apply("0 {200}\n");
    EXPECT_EQ(Art(0).Offset, entry0.Offset);
    EXPECT_EQ(TileDataLoader::LandData[0].Name, u"own");
}

TEST_F(ArtDefTest, AnInvalidAlternativeIsPassedOverForTheNextOne) {
    // 500 has neither art nor tile data; 300 has no art but tile data, and
    // copying that ends the line before 200's art is looked at.
    Apply("150 {500, 300, 200}\n");
    EXPECT_EQ(TileDataLoader::LandData[150].Name, u"dirt");
    EXPECT_EQ(Art(150).Offset, 0xFFFFFFFFLL);
    // A line whose land record is kept goes on to later alternatives' art.
    TileDataLoader::LandData[160] = {TileFlag::Wall, 1, u"own"};
    Apply("160 {300, 200}\n");
    EXPECT_EQ(Art(160).Offset, Art(200).Offset);
}

TEST_F(ArtDefTest, ItemNumbersUseTheItemTableAndMixedPairsLeaveTileDataAlone) {
    Apply("16484 {16584}\n" // item 100 <- item 200
          "16684 {200}\n"   // item 300 <- land 200: art copies, tile data does not
          "250 {16584}\n"); // land 250 <- item 200: the same
    EXPECT_EQ(TileDataLoader::StaticData[100].Name, u"chest");
    EXPECT_EQ(Art(0x4000 + 100).Offset, Art(0x4000 + 200).Offset);
    EXPECT_TRUE(TileDataLoader::StaticData[300].IsEmpty());
    EXPECT_EQ(Art(0x4000 + 300).Offset, Art(200).Offset);
    EXPECT_TRUE(TileDataLoader::LandData[250].IsEmpty());
}

TEST_F(ArtDefTest, BadLinesAreSkipped) {
    const std::vector<EOFileIndex> before = art_->get_Entries();
    const auto land = TileDataLoader::LandData;
    Apply("-1 {200}\n"
          "17000 {200}\n" // beyond 0x4000 + 400 items
          "100 200\n"     // no group
          "100 {-5, 99999, 100}\n"
          "# 100 {200}\n"
          "100 {200\n" // an unclosed group
          "x 100 {200}\n");
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(art_->get_Entries()[i].Offset, before[i].Offset) << i;
    EXPECT_EQ(TileDataLoader::LandData, land);
}

TEST_F(ArtDefTest, AMissingFileOrArtTableIsNoError) {
    EOFileManager::ApplyArtDefinitions(dir_ / "none.def", &art_->get_Entries());
    GameDataWriter::WriteText(dir_ / "art.def", "100 {200}\n");
    EOFileManager::ApplyArtDefinitions(dir_ / "art.def", nullptr);
    EXPECT_EQ(TileDataLoader::LandData[100].Name, u"water");
}

} // namespace
