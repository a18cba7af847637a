/*
 * Checks the mount lookup against a complete table of its own, in both directions. One test looks
 * up each listed graphic and compares body and rider offset, another sweeps the whole 16-bit range
 * to show that nothing else is accepted. The last one spells out a few gaps and bodies that
 * several graphics share.
 */
#include "game/Mounts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Entry {
    std::uint16_t graphic;
    std::uint16_t body;
    std::int32_t offset;
};

// Graphic, body and rider offset, three a row as the table is laid out.
// clang-format off
const Entry Expected[] = {
        {16016, 276, 0}, {16045, 132, 0}, {16077, 1408, 0},
        {16017, 277, 0}, {16047, 120, 0}, {16078, 1434, 0},
        {16018, 284, 0}, {16048, 121, 0}, {16079, 1440, 9},
        {16020, 243, 0}, {16049, 119, 0}, {16080, 1441, 18},
        {16021, 169, 0}, {16050, 118, 0}, {16081, 1510, 0},
        {16023, 195, 0}, {16051, 144, 0}, {16082, 1526, 9},
        {16024, 194, 0}, {16052, 122, -9}, {16083, 1527, 18},
        {16026, 193, 0}, {16053, 177, 0}, {16084, 1546, 0},
        {16027, 192, -9}, {16054, 178, 0}, {16085, 1547, 0},
        {16028, 191, 0}, {16055, 179, 0}, {16086, 1548, 0},
        {16029, 192, -9}, {16056, 188, 0}, {16087, 1549, 0},
        {16030, 190, 0}, {16058, 187, 0}, {16088, 1551, 0},
        {16032, 226, 0}, {16059, 793, -9}, {16089, 1552, 0},
        {16033, 228, 0}, {16060, 791, 0}, {16090, 1424, 9},
        {16034, 204, 0}, {16061, 794, 0}, {16091, 1553, 12},
        {16035, 210, 0}, {16062, 799, 0}, {16092, 1638, 12},
        {16036, 218, 0}, {16067, 724, 0}, {16093, 1409, 0},
        {16037, 219, 0}, {16069, 213, 0}, {16094, 1651, -10},
        {16038, 220, 0}, {16070, 432, 9}, {16095, 1652, -10},
        {16039, 116, 0}, {16071, 1254, 18}, {16096, 1653, -10},
        {16040, 117, 0}, {16072, 1255, 18}, {16097, 1656, -10},
        {16041, 114, 0}, {16073, 1069, 3}, {16098, 1657, -10},
        {16042, 115, 0}, {16074, 1401, 9}, {16100, 1729, -4},
        {16043, 170, 0}, {16075, 1407, 0}, {16186, 213, 0},
        {16044, 171, 0}, {16076, 1410, 0},
};
// clang-format on

TEST(MountsTest, EveryListedGraphicGivesItsBodyAndRiderOffset) {
    for (const Entry& e : Expected) {
        SCOPED_TRACE(e.graphic);
        // The result is an optional, so its presence is asserted before it is dereferenced. The
        // returned record also repeats the graphic it was looked up by.
        const auto info = Mounts::TryGet(e.graphic);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(*info, (MountInfo{e.body, e.graphic, e.offset}));
    }
}

TEST(MountsTest, NoOtherGraphicIsAMount) {
    std::set<std::uint16_t> listed;
    for (const Entry& e : Expected)
        listed.insert(e.graphic);
    // The set drops duplicates, so a size of 74, from 24 full rows and one of two, shows that no
    // graphic is listed twice.
    ASSERT_EQ(listed.size(), 74u);
    // The counter is wider than the graphic because a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end.
    for (std::uint32_t g = 0; g <= 0xFFFF; ++g) {
        const auto graphic = static_cast<std::uint16_t>(g);
        EXPECT_EQ(Mounts::TryGet(graphic).has_value(), listed.contains(graphic)) << g;
    }
}

TEST(MountsTest, GapsAndSharedBodies) {
    for (std::uint16_t g :
         {16019, 16022, 16025, 16031, 16046, 16057, 16063, 16064, 16065, 16066, 16068, 16099})
        EXPECT_FALSE(Mounts::TryGet(g).has_value()) << g;
    // Graphics 16069 and 16186 both give body 213, so a body does not identify its graphic.
    EXPECT_EQ(Mounts::TryGet(16069)->Body, 213);
    EXPECT_EQ(Mounts::TryGet(16186)->Body, 213);
    EXPECT_EQ(Mounts::TryGet(16027)->Body, 192);
    EXPECT_EQ(Mounts::TryGet(16029)->Body, 192);
    EXPECT_EQ(Mounts::TryGet(16100), (MountInfo{1729, 16100, -4}));
}

} // namespace
