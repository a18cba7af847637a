/*
 * Builds small map files, asks a MultiMap for textures and compares them with the pixels its
 * loader returns for the same arguments. The choice is between a facet's own picture and the
 * general map, which also serves when no facet is given or the facet has no file. Each request
 * makes a new texture, held by the result.
 */
#include "render/MultiMap.h"

#include "CacheFixture.h"
#include "base/art/HuesLoader.h"
#include "base/maps/MultiMapLoader.h"
#include "support/GameDataWriter.h"
#include "support/MapDataWriter.h"

namespace {

using TestSupport::GameDataWriter;
using MW = TestSupport::MapDataWriter;
using Slot = EOFileManager::Slot;
using MultiMapTest = CacheFixture;

TEST_F(MultiMapTest, OverviewMapsBecomeTexturesOfTheFacetOrOfTheGeneralMap) {
    std::vector<GameDataWriter::HueGroupRecord> groups(44);
    for (std::uint16_t i = 0; i < 32; ++i)
        groups[43].hues[4].colors[i] = GameDataWriter::Color15(std::uint8_t(i), 9, 3);
    GameDataWriter::WriteFile(dir_ / "hues.mul", GameDataWriter::Hues(groups));
    GameDataWriter::WriteFile(dir_ / "radarcol.mul", GameDataWriter::RadarColors({0}));
    GameDataWriter::WriteFile(dir_ / "Multimap.rle", MW::MultimapRle(4, 2, {0x83, 0x02, 0x83}));
    // Rows are lists of runs that add up to the width: 2 + 1 pixels in the first row and 3 in the
    // second.
    GameDataWriter::WriteFile(dir_ / "facet00.mul",
                              MW::Facet(3, 2, {{{2, 0x7C00}, {1, 0x001F}}, {{3, 0x03E0}}}));
    Load<HuesLoader>(Slot::Hues);
    MultiMapLoader& loader = Load<MultiMapLoader>(Slot::MapImages);
    MultiMap maps(loader, Device());

    const MultiMapInfo facet = loader.LoadFacet(0, 3, 2, 0, 0, 0, 0);
    MultiMap::Result a = maps.GetMap(0, 3, 2, 0, 0, 0, 0);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 2);
    EXPECT_EQ(Read(*a.texture), facet.Pixels);

    const MultiMapInfo general = loader.LoadMap(4, 2, 0, 0, 8, 4);
    // An empty picture must be ruled out first, or the loop below would prove nothing.
    ASSERT_FALSE(general.Pixels.empty());
    // Facet 3 has no file here, since the test wrote one for facet 0 alone.
    for (const std::optional<std::int32_t> which :
         {std::optional<std::int32_t>{}, std::optional<std::int32_t>{3}}) {
        MultiMap::Result b = maps.GetMap(which, 4, 2, 0, 0, 8, 4);
        ASSERT_NE(b.texture, nullptr);
        EXPECT_EQ(Read(*b.texture), general.Pixels) << "a facet without its file uses the general map";
    }
    // The first result still holds its texture, so the new one cannot reuse its address by chance.
    EXPECT_NE(maps.GetMap(0, 3, 2, 0, 0, 0, 0).texture.get(), a.texture.get()) << "nothing is cached";
}

TEST_F(MultiMapTest, WithoutAPictureTheMapHasNoTexture) {
    MultiMap maps(Load<MultiMapLoader>(Slot::MapImages), Device());
    // This test writes no map files, and the request must end in a null texture rather than an
    // exception.
    const MultiMap::Result none = maps.GetMap(std::nullopt, 4, 4, 0, 0, 8, 8);
    EXPECT_EQ(none.texture, nullptr);
}

} // namespace
