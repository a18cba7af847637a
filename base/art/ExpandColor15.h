// The one conversion of the game files' 15-bit colours into 32-bit colours.
//
// 15-bit: bits 10-14 red, 5-9 green, 0-4 blue. 32-bit: red in the lowest
// byte, then green, blue, and alpha in the highest (0 here: each decoder sets
// the alpha it needs).
#pragma once

#include <array>
#include <cstdint>

namespace ExpandColor15Detail {

// Entry i is i * 255 / 31 rounded down.
constexpr std::array<std::uint8_t, 32> MakeTable() {
    std::array<std::uint8_t, 32> table{};
    for (std::uint32_t i = 0; i < 32; ++i)
        table[i] = static_cast<std::uint8_t>(i * 255 / 31);
    return table;
}
inline constexpr std::array<std::uint8_t, 32> Table = MakeTable();

} // namespace ExpandColor15Detail

constexpr std::uint32_t ExpandColor15(std::uint16_t color) {
    using ExpandColor15Detail::Table;
    return static_cast<std::uint32_t>(Table[(color >> 10) & 31]) |
           static_cast<std::uint32_t>(Table[(color >> 5) & 31]) << 8 |
           static_cast<std::uint32_t>(Table[color & 31]) << 16;
}
