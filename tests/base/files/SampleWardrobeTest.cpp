// What the sample folder gives a created character: wearable clothes and hair, and land to walk.
#include "support/SampleWardrobe.h"
#include "support/SampleGameFolder.h"

#include "base/art/GumpsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/maps/TileDataLoader.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::SampleWardrobe;

TEST(SampleWardrobeTest, EveryCreationItemIsWearableOnItsLayerWithAnimationAndPaperdollPicture) {
    const auto dir = TestSupport::ScratchDir("wardrobe");
    SampleGameFolder::Write(dir);
    TestSupport::LogCapture log;
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);

    // The graphics the creation screens dress (shoes, pants, skirt, shirt, human hair and beards).
    const std::set<std::uint16_t> dressed = {5904, 5423, 5425, 5400, 8251, 8252, 8253, 8260, 8261, 8262, 8263,
                                             8264, 8265, 8266, 8254, 8255, 8256, 8257, 8267, 8268, 8269};
    std::set<std::uint16_t> listed;
    auto& gumps = *manager.get_Gumps();
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All()) {
        SCOPED_TRACE(item.graphic);
        // Gathers each graphic the wardrobe lists, for the comparison with the expected set after
        // the loop.
        listed.insert(item.graphic);
        // at() throws for a graphic beyond the table, where plain indexing would read out of
        // bounds.
        const auto& tile = TileDataLoader::StaticData.at(item.graphic);
        EXPECT_TRUE(tile.get_IsWearable());
        EXPECT_EQ(tile.Layer, item.layer);
        EXPECT_EQ(tile.AnimID, item.animation);
        // The paperdoll picture is found by adding the item's animation number to a fixed offset,
        // so a width above 0 shows that a gump exists for that animation.
        EXPECT_GT(gumps.GetGump(SampleWardrobe::PaperdollGumpOffset + item.animation).Width, 0);
    }
    // Comparing sets works both ways: a creation item without a wardrobe entry fails, and so does
    // an entry that the screens do not dress.
    EXPECT_EQ(listed, dressed);
    manager.Dispose();
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

TEST(SampleWardrobeTest, ThirtyTwoBlocksAroundTheStartAreDryLand) {
    const auto dir = TestSupport::ScratchDir("walkable");
    SampleGameFolder::Write(dir);
    TestSupport::LogCapture log;
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);
    auto& maps = *manager.get_Maps();
    maps.LoadMap(0, false);
    // A map block is eight cells on a side, so dividing the cell position by 8 gives the block.
    const std::int32_t startBlockX = SampleGameFolder::StartX / 8;
    const std::int32_t startBlockY = SampleGameFolder::StartY / 8;
    std::size_t wet = 0;
    // From 16 before the start block up to but not including 16 after it: 32 blocks each way, 1024
    // in all, or 65536 cells.
    for (std::int32_t bx = startBlockX - 16; bx < startBlockX + 16; ++bx) {
        for (std::int32_t by = startBlockY - 16; by < startBlockY + 16; ++by) {
            // Blocks are numbered down each column of 512, so block x 3, y 5 is 3 * 512 + 5 =
            // 1541.
            const IndexMap block = *maps.GetIndex(0, bx * 512 + by);
            ASSERT_NE(block.MapFile, nullptr);
            const auto ground = block.MapFile->View();
            for (std::size_t cell = 0; cell < 64; ++cell) {
                // Cells follow the 4-byte header at three bytes each. The last one, cell 63, has
                // its graphic in bytes 193 and 194 of the block.
                const std::uint16_t graphic =
                    ground[block.MapAddress + 4 + cell * 3] | ground[block.MapAddress + 5 + cell * 3] << 8;
                const TileFlag flags = TileDataLoader::LandData.at(graphic).Flags;
                // The two flags are joined before the sum, so a cell that is both impassable and
                // wet adds 1, not 2.
                wet += HasFlag(flags, TileFlag::Impassable) || HasFlag(flags, TileFlag::Wet);
            }
        }
    }
    EXPECT_EQ(wet, 0u);
    manager.Dispose();
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

} // namespace
