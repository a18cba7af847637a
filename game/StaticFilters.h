// StaticFilters: a mark byte per static graphic that tells caves, trees and vegetation apart.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct StaticTiles;

class StaticFilters {
public:
    static constexpr std::uint8_t Cave = 1;
    static constexpr std::uint8_t Tree = 2;
    static constexpr std::uint8_t TreeWithStump = 4;
    static constexpr std::uint8_t Vegetation = 8;

    // One byte per static graphic; every 16-bit graphic fits.
    static inline std::array<std::uint8_t, 81920> Marks{};
    // The graphics of cave.txt and tree.txt in file order, duplicates kept.
    static inline std::vector<std::uint16_t> CaveList;
    static inline std::vector<std::uint16_t> TreeList;

    static bool IsTree(std::uint16_t graphic) { return (Marks[graphic] & Tree) != 0; }
    static bool IsVegetation(std::uint16_t graphic) { return (Marks[graphic] & Vegetation) != 0; }

    // Clears the marks and both lists.
    static void StaticInit();
    // Writes the missing cave.txt, vegetation.txt and tree.txt (sorted by the tile data's
    // impassable flag), then reads cave.txt, tree.txt and vegetation.txt in that order.
    static void Load(std::span<const StaticTiles> tileData);

    // The default files for that tile data; the trees' passable graphics go to vegetation.txt.
    static std::string DefaultCaveText();
    static std::string DefaultVegetationText(std::span<const StaticTiles> tileData);
    static std::string DefaultTreeText(std::span<const StaticTiles> tileData);
    static std::string PassableTreesText(std::span<const StaticTiles> tileData);
};
