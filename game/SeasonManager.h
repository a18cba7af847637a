// SeasonManager: which graphic shows for a base graphic of a static or a land tile in a season.
//
// Only the look-ups so far: the tables stay empty (no replacement) until the
// seasons work reads seasons.txt into them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class SeasonManager {
public:
    static constexpr std::int32_t SeasonCount = 5;

    // Per season (0 spring to 4 desolation), indexed by base graphic: 0 no replacement,
    // otherwise the graphic to show. A table shorter than a graphic replaces nothing.
    static inline std::array<std::vector<std::uint16_t>, SeasonCount> StaticTables;
    static inline std::array<std::vector<std::uint16_t>, SeasonCount> LandTables;

    // For a static or a multi component; the graphic itself outside seasons 0-4.
    static std::uint16_t GetSeasonGraphic(std::int32_t season, std::uint16_t graphic);
    // For a land tile.
    static std::uint16_t GetLandSeasonGraphic(std::int32_t season, std::uint16_t graphic);
};
