// The map scenes' samples: the 16 markers on their 4 x 4 grid (integer steps of two thirds of the
// spread), their icons and layers, the four members around the player, and points past the map's
// edge kept on it; the five map rows of the scene table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

namespace {

using Point = std::pair<int, int>;

std::vector<Point> Places(const std::vector<VesmarMapMarkers::Marker>& markers) {
    std::vector<Point> places;
    for (const auto& marker : markers)
        places.emplace_back(marker.X, marker.Y);
    return places;
}

// The grid from its column and row coordinates, row by row.
std::vector<Point> Grid(std::array<int, 4> xs, std::array<int, 4> ys) {
    std::vector<Point> grid;
    for (const int y : ys)
        for (const int x : xs)
            grid.emplace_back(x, y);
    return grid;
}

TEST(SnapshotMapSamplesTest, TheMarkersLieOnAGridAroundThePointWithTheirIconsAndLayers) {
    struct Case {
        int X, Y, Dx, Dy;
        std::vector<Point> Expected;
    };
    const std::vector<Case> cases{
        // The mini map's spread: 68 / 3 and 136 / 3 round down.
        {1400, 1600, 34, 34, Grid({1366, 1388, 1411, 1434}, {1566, 1588, 1611, 1634})},
        {1400, 1600, 18, 18, Grid({1382, 1394, 1406, 1418}, {1582, 1594, 1606, 1618})},
        // The world map's 100 east and west, 62 north and south.
        {1400, 1600, 100, 62, Grid({1300, 1366, 1433, 1500}, {1538, 1579, 1620, 1662})},
        // Near the map's corner the first column and row stay on the edge.
        {56, 60, 100, 62, Grid({0, 22, 89, 156}, {0, 39, 80, 122})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Places(VesmarSnapshot::FakeMarkers(c.X, c.Y, c.Dx, c.Dy)), c.Expected) << c.X << "," << c.Dx;

    const auto markers = VesmarSnapshot::FakeMarkers(1400, 1600, 18, 18);
    ASSERT_EQ(markers.size(), 16u);
    const std::array<int, 16> layers{1, 2, 2, 1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 4, 4, 1};
    for (std::size_t k = 0; k < markers.size(); ++k) {
        EXPECT_EQ(markers[k].Id, k + 1);
        EXPECT_EQ(markers[k].Icon, k < 15 ? k + 1 : 99u);
        EXPECT_EQ(markers[k].Layer, layers[k]) << k;
        EXPECT_FALSE(markers[k].Label.empty());
        for (std::size_t other = 0; other < k; ++other)
            EXPECT_NE(markers[k].Label, markers[other].Label) << k;
    }
}

TEST(SnapshotMapSamplesTest, TheMembersStandAroundThePlayerOnTheFacet) {
    const auto members = VesmarSnapshot::FakeMemberList(1400, 1600, 1, 17);
    ASSERT_EQ(members.size(), 4u);
    // s = 17: s / 2 = 8, s / 3 = 5.
    const std::vector<Point> places{{1417, 1592}, {1392, 1617}, {1383, 1583}, {1405, 1605}};
    const std::array<std::uint8_t, 4> groups{1, 1, 2, 2};
    const std::array<std::uint8_t, 4> hits{80, 35, 255, 100};
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].Serial, 0x7001 + i);
        EXPECT_EQ(Point(members[i].X, members[i].Y), places[i]) << i;
        EXPECT_EQ(members[i].Group, groups[i]);
        EXPECT_EQ(members[i].Hits, hits[i]);
        EXPECT_EQ(members[i].Facet, 1);
        EXPECT_FALSE(members[i].Name.empty());
    }
    // Without a map the facet is 255; past the edge the members stay on the map.
    const auto edge = VesmarSnapshot::FakeMemberList(10, 20, 255, 40);
    EXPECT_EQ(edge[2].Facet, 255);
    EXPECT_EQ(Point(edge[2].X, edge[2].Y), Point(0, 0));
    EXPECT_EQ(Point(edge[1].X, edge[1].Y), Point(0, 60));
}

TEST(SnapshotMapSamplesTest, TheFiveMapRowsStandTogetherInOrderWithTheirWaits) {
    auto scenes = std::make_shared<VesmarSnapshotScenes>();
    const VesmarSnapshotSettings s = VesmarSnapshotSettings::StaticInit(
        [&scenes](VesmarSnapshotSettings& settings) { VesmarSnapshotScenes::Install(settings, scenes); });
    std::vector<std::string> rows;
    for (const auto& [name, builder] : s.Scenes.Entries())
        rows.push_back(name);
    const std::vector<std::string> maps{"mapa-marcadores", "mapa-marcadores-todos", "minimapa-marcadores",
                                        "minimapa-marcadores-borda", "minimapa-marcadores-pequeno-borda"};
    const auto at = std::find(rows.begin(), rows.end(), maps.front());
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(5, rows.end() - at)), maps);
    for (const std::string& name : maps)
        EXPECT_TRUE(s.Waits.Contains(name)) << name;
}

} // namespace
