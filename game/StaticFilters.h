// StaticFilters: a mark byte per static graphic that tells caves, trees and vegetation apart.
//
// Only the marks and their tests so far: every mark is 0 until the static
// filter work reads cave.txt, tree.txt and vegetation.txt into them.
#pragma once

#include <array>
#include <cstdint>

class StaticFilters {
public:
    static constexpr std::uint8_t Cave = 1;
    static constexpr std::uint8_t Tree = 2;
    static constexpr std::uint8_t TreeWithStump = 4;
    static constexpr std::uint8_t Vegetation = 8;

    // One byte per static graphic; every 16-bit graphic fits.
    static inline std::array<std::uint8_t, 81920> Marks{};

    static bool IsTree(std::uint16_t graphic) { return (Marks[graphic] & Tree) != 0; }
    static bool IsVegetation(std::uint16_t graphic) { return (Marks[graphic] & Vegetation) != 0; }
};
