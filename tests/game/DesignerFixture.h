// Shared fixture of the house designer tests: a foundation with its house, small designer tables in
// a scratch game folder, tile data for the test pieces, and plans of pieces written as ASCII rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/maps/StaticTiles.h"
#include "game/House.h"
#include "game/Multi.h"
#include "game/RecordingHouseWindow.h"
#include "game/WorldFixture.h"
#include "game/managers/HouseCustomizationManager.h"

namespace DesignerTest {

using Rows = std::vector<std::string>;

constexpr std::uint32_t HouseSerial = 0x40000050;
constexpr std::uint16_t FX = 100;
constexpr std::uint16_t FY = 100;

// Pieces of the default tables.
constexpr std::uint16_t Wall = 256;   // stands on a floor, carries the floor above, joins on every side
constexpr std::uint16_t Joiner = 257; // joins east and west only, never stands on a floor
constexpr std::uint16_t FloorTile = 1305;
constexpr std::uint16_t TallTile = 1306; // a floor piece 5 high with a surface
constexpr std::uint16_t Roof = 512;
constexpr std::uint16_t Door = 768;
constexpr std::uint16_t Teleporter = 1024; // also a miscellaneous piece
constexpr std::uint16_t StairBlock = 1281;
constexpr std::uint16_t StairNorth = 1280;
constexpr std::uint16_t StairEast = 1282;
constexpr std::uint16_t StairSouth = 1283;
constexpr std::uint16_t StairWest = 1284;
constexpr std::int32_t NorthStaircase = 9001;
constexpr std::uint16_t Exempt = 6173;

class DesignerFixture : public WorldTest::WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a table of the game folder, replacing the default one.
    void WriteTable(const std::string& name, const std::string& text);
    // The foundation at (FX, FY, 0) with the multi bounds, and its house.
    Item& Foundation(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY);
    // Opens the designer on the house, with the recording window attached.
    HouseCustomizationManager& Open();
    Multi& Piece(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z, bool custom = true,
                 std::uint32_t state = 0);
    // Custom pieces on a floor (0 to 3): row r, column c of the plan is the tile (PlotX + c, PlotY + r).
    // '.' is empty; the other letters are: W wall, J joiner, F floor, T tall floor, R roof, E exempt.
    void Plan(std::int32_t floor, const Rows& rows);
    // The plan's letters back, X where a piece of the floor is misplaced.
    Rows Marks(std::int32_t floor, std::size_t rows, std::size_t columns) const;
    std::int32_t FloorZ(std::int32_t floor) const { return 7 + 20 * floor; }

    static StaticTiles& Tile(std::uint16_t graphic);

    std::filesystem::path folder;
    GameTest::RecordingHouseWindow window;
    House* house = nullptr;
    HouseCustomizationManager* designer = nullptr;

private:
    std::vector<StaticTiles> savedTiles_;
};

} // namespace DesignerTest
