// The sample game's map under every named world view: land with art at and around each view's tile,
// and the coast, the sea and the field with its pond where the fixed tiles' views expect them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "base/art/ArtLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/maps/TileDataLoader.h"
#include "snapshot/VesmarSnapshotViews.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

namespace {

using S = TestSupport::SampleGameFolder;

class SnapshotSampleMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new std::filesystem::path(TestSupport::ScratchDir("sample-map"));
        S::Write(*folder_);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        manager_ = std::make_unique<EOFileManager>(S::ClientVersion, *folder_, EOFilesOverrideMap(""));
        manager_->Load(false, "ENU", std::nullopt);
        manager_->get_Maps()->LoadMap(0, false);
    }
    void TearDown() override {
        manager_->Dispose();
        TileDataLoader::LandData.clear();
        TileDataLoader::StaticData.clear();
    }

    // The land graphic at a tile of map 0; -1 where the map holds no block.
    int Land(std::int32_t x, std::int32_t y) const {
        const auto block = manager_->get_Maps()->GetIndex(0, x / 8 * 512 + y / 8);
        if (!block || block->MapFile == nullptr)
            return -1;
        const auto bytes = block->MapFile->View();
        const std::size_t at = block->MapAddress + 4 + std::size_t((y % 8) * 8 + x % 8) * 3;
        return bytes[at] | bytes[at + 1] << 8;
    }
    bool HasArt(int graphic) const {
        return graphic > 0 && manager_->get_Arts()->GetArt(std::uint32_t(graphic)).Width > 0;
    }
    // The land graphics within `radius` tiles of (x, y).
    std::set<int> Around(std::int32_t x, std::int32_t y, std::int32_t radius) const {
        std::set<int> found;
        for (std::int32_t dy = -radius; dy <= radius; ++dy)
            for (std::int32_t dx = -radius; dx <= radius; ++dx)
                found.insert(Land(x + dx, y + dy));
        return found;
    }

    static std::filesystem::path* folder_;
    TestSupport::LogCapture log_;
    std::unique_ptr<EOFileManager> manager_;
};

std::filesystem::path* SnapshotSampleMapTest::folder_ = nullptr;

TEST_F(SnapshotSampleMapTest, EveryNamedViewLooksAtLandWithArt) {
    SnapshotTable<VesmarSnapshotWorldView> views;
    VesmarSnapshotViews::AddNamed(views, {S::ShoreX, S::ShoreY}, {S::TownX, S::TownY},
                                  {S::IndoorX, S::IndoorY}, {S::WoodX, S::WoodY});
    ASSERT_EQ(views.size(), std::size_t(VesmarSnapshotViews::NamedViews));
    for (const auto& [name, view] : views.Entries()) {
        // What the world view shows of the map around the player.
        for (const int graphic : Around(view.X, view.Y, 24))
            EXPECT_TRUE(HasArt(graphic))
                << name << " at " << view.X << "," << view.Y << " shows land graphic " << graphic;
    }
}

TEST_F(SnapshotSampleMapTest, TheFixedTilesShowTheCoastTheSeaAndTheField) {
    struct Case {
        const char* place;
        std::int32_t x, y;
        int at;
        std::set<int> near; // within 12 tiles
    };
    const Case cases[] = {
        {"coast", S::CoastX, S::CoastY, S::Water, {S::Water, S::Sand, S::Grass}},
        {"sea", S::SeaX, S::SeaY, S::Water, {S::Water}},
        {"field", S::FieldX, S::FieldY, S::Grass, {S::Grass, S::Dirt, S::Sand, S::Water}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Land(c.x, c.y), c.at) << c.place;
        EXPECT_EQ(Around(c.x, c.y, 12), c.near) << c.place;
    }
}

} // namespace
