#include "network/PacketsTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::int32_t V(int major, int minor, int build, int revision) {
    return major << 24 | minor << 16 | build << 8 | revision;
}

struct LengthCase {
    std::int32_t version;
    int id;
    int length;
};

class PacketsTableVersions : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PacketsTableVersions, GivesTheLengthOfTheIdForTheVersion) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(PacketsTable(c.version).GetPacketLength(c.id), c.length)
        << std::hex << "id 0x" << c.id << " version 0x" << c.version;
}

constexpr int v = -1;

INSTANTIATE_TEST_SUITE_P(Thresholds, PacketsTableVersions,
                         ::testing::Values(
                             // each patch on both sides of its threshold
                             LengthCase{V(5, 0, 0, 96), 0x0B, 266}, LengthCase{V(5, 0, 0, 97), 0x0B, 7},
                             LengthCase{V(5, 0, 0, 96), 0x16, 1}, LengthCase{V(5, 0, 0, 97), 0x16, v},
                             LengthCase{V(5, 0, 0, 96), 0x31, 1}, LengthCase{V(5, 0, 0, 97), 0x31, v},
                             LengthCase{V(5, 0, 8, 255), 0xE1, 9}, LengthCase{V(5, 0, 9, 0), 0xE1, v},
                             LengthCase{V(6, 0, 1, 2), 0xE3, 77}, LengthCase{V(6, 0, 1, 3), 0xE3, v},
                             LengthCase{V(6, 0, 1, 2), 0xE6, v}, LengthCase{V(6, 0, 1, 3), 0xE6, 5},
                             LengthCase{V(6, 0, 1, 2), 0xE7, v}, LengthCase{V(6, 0, 1, 3), 0xE7, 12},
                             LengthCase{V(6, 0, 1, 2), 0xE8, v}, LengthCase{V(6, 0, 1, 3), 0xE8, 13},
                             LengthCase{V(6, 0, 1, 2), 0xE9, v}, LengthCase{V(6, 0, 1, 3), 0xE9, 75},
                             LengthCase{V(6, 0, 1, 2), 0xEA, v}, LengthCase{V(6, 0, 1, 3), 0xEA, 3},
                             LengthCase{V(6, 0, 1, 7), 0x08, 14}, LengthCase{V(6, 0, 1, 8), 0x08, 15},
                             LengthCase{V(6, 0, 1, 7), 0x25, 20}, LengthCase{V(6, 0, 1, 8), 0x25, 21},
                             LengthCase{V(6, 0, 14, 1), 0xB9, 3}, LengthCase{V(6, 0, 14, 2), 0xB9, 5},
                             LengthCase{V(6, 255, 255, 255), 0xEE, v}, LengthCase{V(7, 0, 0, 0), 0xEE, 10},
                             LengthCase{V(7, 0, 8, 255), 0x24, 7}, LengthCase{V(7, 0, 9, 0), 0x24, 9},
                             LengthCase{V(7, 0, 8, 255), 0x99, 26}, LengthCase{V(7, 0, 9, 0), 0x99, 30},
                             LengthCase{V(7, 0, 8, 255), 0xBA, 6}, LengthCase{V(7, 0, 9, 0), 0xBA, 10},
                             LengthCase{V(7, 0, 8, 255), 0xF3, 24}, LengthCase{V(7, 0, 9, 0), 0xF3, 26},
                             LengthCase{V(7, 0, 8, 255), 0xF1, v}, LengthCase{V(7, 0, 9, 0), 0xF1, 9},
                             LengthCase{V(7, 0, 8, 255), 0xF2, v}, LengthCase{V(7, 0, 9, 0), 0xF2, 25},
                             LengthCase{V(7, 0, 17, 255), 0x00, 104}, LengthCase{V(7, 0, 18, 0), 0x00, 106},
                             LengthCase{V(7, 0, 63, 255), 0xFA, v}, LengthCase{V(7, 0, 64, 0), 0xFA, 1},
                             LengthCase{V(7, 0, 63, 255), 0xFB, v}, LengthCase{V(7, 0, 64, 0), 0xFB, 2},
                             LengthCase{V(7, 0, 103, 255), 0xD5, v}, LengthCase{V(7, 0, 104, 0), 0xD5, 9},
                             LengthCase{V(7, 0, 103, 255), 0xFD, v}, LengthCase{V(7, 0, 104, 0), 0xFD, 2},
                             // 0xEF is 21 whatever the version
                             LengthCase{0, 0xEF, 21}, LengthCase{V(7, 0, 104, 0), 0xEF, 21},
                             // ids outside the table
                             LengthCase{V(7, 0, 104, 0), 0xFF, v}, LengthCase{V(7, 0, 104, 0), 0x100, v},
                             LengthCase{V(7, 0, 104, 0), 100000, v}, LengthCase{V(7, 0, 104, 0), -1, v}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             char name[64];
                             std::snprintf(name, sizeof name, "id%X_version%08X_%zu",
                                           static_cast<unsigned>(info.param.id),
                                           static_cast<unsigned>(info.param.version), info.index);
                             return std::string(name);
                         });

// Entries the outgoing builders rely on, in every version.
TEST(PacketsTable, FixedEntriesHoldInEveryVersion) {
    const std::pair<int, int> fixed[] = {
        {0x02, 7},  {0x05, 5},  {0x06, 5},  {0x07, 7},  {0x09, 5},  {0x13, 10}, {0x22, 3},
        {0x34, 10}, {0x56, 11}, {0x5D, 73}, {0x6C, 19}, {0x72, 5},  {0x73, 2},  {0x75, 35},
        {0x7D, 13}, {0x80, 62}, {0x83, 39}, {0x91, 65}, {0x93, 99}, {0x95, 9},  {0x9B, 258},
        {0xA0, 3},  {0xA7, 4},  {0xB5, 64}, {0xC8, 2},  {0xD1, 2},  {0xEF, 21}};
    const int variable[] = {0x03, 0x12, 0x3A, 0x3B, 0x3F, 0x66, 0x6F, 0x71, 0x98, 0x9A, 0x9F, 0xAC,
                            0xAD, 0xB1, 0xB3, 0xB8, 0xBD, 0xBF, 0xC2, 0xD4, 0xD6, 0xD7, 0xF0};
    for (std::int32_t version :
         {0, V(4, 0, 0, 0), V(6, 0, 14, 2), V(7, 0, 18, 0), V(7, 0, 104, 0), INT32_MAX}) {
        const PacketsTable table(version);
        for (auto [id, length] : fixed)
            EXPECT_EQ(table.GetPacketLength(id), length) << std::hex << id << " " << version;
        for (int id : variable)
            EXPECT_EQ(table.GetPacketLength(id), -1) << std::hex << id << " " << version;
    }
}

// A sample of untouched base entries, one per row, catches a shifted table.
TEST(PacketsTable, BaseEntriesSitAtTheirIds) {
    const PacketsTable table(V(7, 0, 104, 0));
    const std::pair<int, int> samples[] = {{0x0F, 61},  {0x10, 215}, {0x2F, 10},  {0x35, 653}, {0x44, 713},
                                           {0x5F, 49},  {0x6E, 14},  {0x70, 28},  {0x88, 66},  {0x9C, 309},
                                           {0xA4, 149}, {0xAF, 13},  {0xBC, 3},   {0xC5, 203}, {0xCF, 78},
                                           {0xD9, 268}, {0xE2, 10},  {0xF8, 106}, {0xFE, -1},  {0x04, 2}};
    for (auto [id, length] : samples)
        EXPECT_EQ(table.GetPacketLength(id), length) << std::hex << id;
}

} // namespace
