// One 20-byte patch record of verdata.mul.
#pragma once

#include <cstdint>

struct EOFileIndex5D {
    // The patched family (art 4, gumps 12, tile data 30, hues 32, ...).
    std::int32_t FileID = 0;
    // Entry, block or group inside that family.
    std::int32_t BlockID = 0;
    // Where the replacement bytes lie in verdata.mul.
    std::uint32_t Position = 0;
    std::int32_t Length = 0;
    // Gumps only: width << 16 | height.
    std::int32_t Extra = 0;

    friend bool operator==(const EOFileIndex5D&, const EOFileIndex5D&) = default;
};
