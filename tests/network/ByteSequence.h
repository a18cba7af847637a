// Test bytes whose order shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes first, first+1, ... (mod 256).
inline std::vector<std::uint8_t> Sequence(std::size_t count, int first = 0) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + static_cast<int>(i));
    return bytes;
}
