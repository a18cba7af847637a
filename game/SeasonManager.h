// SeasonManager: which graphic shows for a base graphic of a static or a land tile in a season.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

class SeasonManager {
public:
    static constexpr std::int32_t SeasonCount = 5;
    static constexpr std::size_t StaticTableSize = 81920;
    static constexpr std::size_t LandTableSize = 0x4000;

    // Per season (0 spring to 4 desolation), indexed by base graphic: 0 no replacement,
    // otherwise the graphic to show. A table shorter than a graphic replaces nothing.
    static inline std::array<std::vector<std::uint16_t>, SeasonCount> StaticTables;
    static inline std::array<std::vector<std::uint16_t>, SeasonCount> LandTables;
    // Data/Client under the program folder, and seasons.txt in it; set by StaticInit.
    static inline std::filesystem::path FolderPath;
    static inline std::filesystem::path FilePath;

    // For a static or a multi component; the graphic itself outside seasons 0-4.
    static std::uint16_t GetSeasonGraphic(std::int32_t season, std::uint16_t graphic);
    // For a land tile.
    static std::uint16_t GetLandSeasonGraphic(std::int32_t season, std::uint16_t graphic);

    // Sets the paths and builds the tables; the program calls it once, before the first object
    // of the world exists.
    static void StaticInit();
    // Builds the tables from seasons.txt, writing the default file first when it is missing.
    static void LoadSeasonFile();
    // Writes the default file unless a file exists.
    static void CreateDefaultSeasonsFile();
    // Builds the tables from a text of rules ("file" names it in the warnings).
    static void ApplyRules(std::string_view utf8, const std::string& file);
    // The 498 rules of the default file, one a line.
    static std::string_view DefaultSeasonsText();
};
