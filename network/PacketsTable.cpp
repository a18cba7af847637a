// The length of every packet id for one client version.
#include "network/PacketsTable.h"

#include "core/Log.h"

#include <algorithm>
#include <iterator>

namespace {

// Builds the table of packet lengths for one client version. The constructor copies the base
// table, lets each patch row choose between two lengths by comparing the client version with its
// threshold, and then assigns a few entries directly. Later writes replace earlier ones, so this
// order has to stay. Lookups go through GetPacketLength in the header and only read the result.
constexpr std::int16_t v = PacketsTable::Variable;

// The protocol's base table, patched below by client version.
constexpr std::int16_t BaseTable[] = {
    // 0x00
    104,
    5,
    7,
    v,
    2,
    5,
    5,
    7,
    14,
    5,
    11,
    266,
    v,
    3,
    v,
    61,
    // 0x10
    215,
    v,
    v,
    10,
    6,
    9,
    1,
    v,
    v,
    v,
    v,
    37,
    v,
    5,
    4,
    8,
    // 0x20
    19,
    8,
    3,
    26,
    7,
    20,
    5,
    2,
    5,
    1,
    5,
    2,
    2,
    17,
    15,
    10,
    // 0x30
    5,
    1,
    2,
    2,
    10,
    653,
    v,
    8,
    7,
    9,
    v,
    v,
    v,
    2,
    37,
    v,
    // 0x40
    201,
    v,
    v,
    553,
    713,
    5,
    v,
    11,
    73,
    93,
    5,
    9,
    v,
    v,
    6,
    2,
    // 0x50
    v,
    v,
    v,
    2,
    12,
    1,
    11,
    110,
    106,
    v,
    v,
    4,
    2,
    73,
    v,
    49,
    // 0x60
    5,
    9,
    15,
    13,
    1,
    4,
    v,
    21,
    v,
    v,
    3,
    9,
    19,
    3,
    14,
    v,
    // 0x70
    28,
    v,
    5,
    2,
    v,
    35,
    16,
    17,
    v,
    9,
    v,
    2,
    v,
    13,
    2,
    v,
    // 0x80
    62,
    v,
    2,
    39,
    69,
    2,
    v,
    v,
    66,
    v,
    v,
    v,
    11,
    v,
    v,
    v,
    // 0x90
    19,
    65,
    v,
    99,
    v,
    9,
    v,
    2,
    v,
    26,
    v,
    258,
    309,
    51,
    v,
    v,
    // 0xA0
    3,
    9,
    9,
    9,
    149,
    v,
    v,
    4,
    v,
    v,
    5,
    v,
    v,
    v,
    v,
    13,
    // 0xB0
    v,
    v,
    v,
    v,
    v,
    64,
    9,
    v,
    v,
    3,
    6,
    9,
    3,
    v,
    v,
    v,
    // 0xC0
    36,
    v,
    v,
    v,
    6,
    203,
    1,
    49,
    2,
    6,
    6,
    7,
    v,
    1,
    v,
    78,
    // 0xD0
    v,
    2,
    25,
    v,
    v,
    v,
    v,
    v,
    v,
    268,
    v,
    v,
    9,
    v,
    v,
    v,
    // 0xE0
    v,
    v,
    10,
    v,
    v,
    v,
    5,
    12,
    13,
    75,
    3,
    v,
    v,
    v,
    10,
    21,
    // 0xF0
    v,
    9,
    25,
    26,
    v,
    21,
    v,
    v,
    106,
    v,
    v,
    v,
    v,
    v,
    v,
};
// The array takes its size from its rows, and a row's position is its id, so a lost or extra row
// would shift the ids after it. This check catches a wrong count, not two rows in the wrong order.
static_assert(std::size(BaseTable) == PacketsTable::EntryCount, "one base entry per id 0x00-0xFE");

constexpr std::int32_t Version(int major, int minor, int build, int revision) {
    return major << 24 | minor << 16 | build << 8 | revision;
}

// One entry that takes `atOrAbove` from `threshold` on and `below` before it.
struct VersionPatch {
    std::uint8_t id;
    std::int32_t threshold;
    std::int16_t atOrAbove;
    // Written for older clients too, replacing the base entry: 0xEE is 10 in the base table but
    // becomes variable below 7.0.0.0.
    std::int16_t below;
};

// No id appears twice, so the order of the rows does not matter. A second row for an id would
// overwrite the first whatever the version.
constexpr VersionPatch Patches[] = {
    {0x0B, Version(5, 0, 0, 97), 7, 266},   {0x16, Version(5, 0, 0, 97), v, 1},
    {0x31, Version(5, 0, 0, 97), v, 1},     {0xE1, Version(5, 0, 9, 0), v, 9},
    {0xE3, Version(6, 0, 1, 3), v, 77},     {0xE6, Version(6, 0, 1, 3), 5, v},
    {0xE7, Version(6, 0, 1, 3), 12, v},     {0xE8, Version(6, 0, 1, 3), 13, v},
    {0xE9, Version(6, 0, 1, 3), 75, v},     {0xEA, Version(6, 0, 1, 3), 3, v},
    {0x08, Version(6, 0, 1, 8), 15, 14},    {0x25, Version(6, 0, 1, 8), 21, 20},
    {0xB9, Version(6, 0, 14, 2), 5, 3},     {0xEE, Version(7, 0, 0, 0), 10, v},
    {0x24, Version(7, 0, 9, 0), 9, 7},      {0x99, Version(7, 0, 9, 0), 30, 26},
    {0xBA, Version(7, 0, 9, 0), 10, 6},     {0xF3, Version(7, 0, 9, 0), 26, 24},
    {0xF1, Version(7, 0, 9, 0), 9, v},      {0xF2, Version(7, 0, 9, 0), 25, v},
    {0x00, Version(7, 0, 18, 0), 106, 104},
};

} // namespace

PacketsTable::PacketsTable(std::int32_t clientVersion) {
    std::copy(std::begin(BaseTable), std::end(BaseTable), table_.begin());
    Log::Trace("Network calibration...");
    for (const VersionPatch& patch : Patches)
        table_[patch.id] = clientVersion >= patch.threshold ? patch.atOrAbove : patch.below;

    table_[0xEF] = 21;
    // Older clients keep the base table's variable length for these ids, so no lower value is
    // needed.
    if (clientVersion >= Version(7, 0, 64, 0)) {
        table_[0xFA] = 1;
        table_[0xFB] = 2;
    }
    if (clientVersion >= Version(7, 0, 104, 0)) {
        table_[0xD5] = 9;
        table_[0xFD] = 2;
    }
}
