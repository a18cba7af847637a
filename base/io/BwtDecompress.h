// Undoing the block-sorting stage of packed container items and compressed cliloc files.
//
// Input: 4 unused bytes, then move-to-front indices (the last byte is read but
// never decoded); the decoded buffer holds 256 i32 symbol counts followed by
// one position byte per output byte. Every index taken from the data is
// checked: corrupt input throws Error, it is never read out of bounds.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

class BwtDecompress {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data);

    // The second stage over the move-to-front output. expectedLength 0 takes
    // the sum of the counts; a sum that differs from a given length gives an
    // empty result.
    static std::vector<std::uint8_t> InternalDecompress(std::span<const std::uint8_t> input,
                                                        std::int32_t expectedLength);
};
