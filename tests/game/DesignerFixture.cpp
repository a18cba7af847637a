// Shared fixture of the house designer tests: tables, tile data, foundation and ASCII plans.
#include "game/DesignerFixture.h"

#include <fstream>

#include "base/maps/TileDataLoader.h"
#include "game/managers/HouseManager.h"
#include "support/TestPaths.h"

namespace DesignerTest {

namespace {

// Plan reads this map by letter and Marks reads it by graphic, so a graphic may stand under one
// letter only, or Marks could give back a different letter than the plan had. '.' has no entry,
// which is why Plan leaves that tile empty.
const std::map<char, std::uint16_t>& Letters() {
    static const std::map<char, std::uint16_t> letters{{'W', Wall},     {'J', Joiner}, {'F', FloorTile},
                                                       {'T', TallTile}, {'R', Roof},   {'E', Exempt}};
    return letters;
}

} // namespace

void DesignerFixture::SetUp() {
    WorldFixture::SetUp();
    savedTiles_ = TileDataLoader::StaticData;
    // The full 0x10000 blank records let any 16-bit graphic be indexed, and a piece not set up
    // below has no height and no flags.
    TileDataLoader::StaticData.assign(0x10000, StaticTiles{});
    // The height equals the distance between floors in FloorZ: a wall on floor 0 stands at 7 and
    // ends at 27, where floor 1 begins.
    Tile(Wall).Height = Tile(Joiner).Height = 20;
    Tile(TallTile).Height = 5;
    Tile(TallTile).Flags = TileFlag::Surface;
    Tile(Roof).Height = 5;
    Tile(Roof).Flags = TileFlag::Roof;
    Tile(Door).Height = 20;
    Tile(StairNorth).Height = Tile(StairBlock).Height = 5;

    // The folder has to be set before the first WriteTable, which puts its files there.
    folder = TestSupport::ScratchDir("designer");
    services.gameFolder = folder;
    // Columns as the game's tables have them; see the record classes.
    WriteTable("walls.txt", "1 0 0 256 257 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    WriteTable("floors.txt", "1 1305 1306 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    WriteTable("doors.txt", "1 768 0 0 0 0 0 0 0 0\n");
    WriteTable("misc.txt", "1 0 0 1024 0 0 0 0 0 0 0 0\n");
    WriteTable("stairs.txt", "1 1281 1280 1282 1283 1284 0 0 0 0 9001 9002 9003 9004 0\n");
    WriteTable("teleprts.txt", "1 1024 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    WriteTable("roof.txt", "1 0 0 512 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    WriteTable("suppinfo.txt", "wall 256 0 1 1 0 1 0 1 0 1 0 1 0 0 0\n"
                               "joiner 257 0 0 0 0 1 0 0 0 1 0 0 0 0 0\n");
    EnterWorld(FX, FY);
}

void DesignerFixture::TearDown() {
    // The designer holds on to the world it was built with, so it goes while that world still
    // exists. The raw pointers house and designer must not be used after this.
    world->HouseCustomizationManager.reset();
    TileDataLoader::StaticData = savedTiles_;
    WorldFixture::TearDown();
}

StaticTiles& DesignerFixture::Tile(std::uint16_t graphic) {
    return TileDataLoader::StaticData[graphic];
}

void DesignerFixture::WriteTable(const std::string& name, const std::string& text) {
    // Binary mode keeps "\n" as one byte on every platform. The temporary stream closes at the end
    // of the statement, so the text is in the file when the method returns.
    std::ofstream(folder / name, std::ios::binary) << text;
}

Item& DesignerFixture::Foundation(std::int32_t minX, std::int32_t minY, std::int32_t maxX,
                                  std::int32_t maxY) {
    Item& item = GroundItem(HouseSerial, FX, FY);
    item.IsMulti = true;
    item.MultiInfo = Item::MultiBounds{minX, minY, maxX, maxY};
    auto made = std::make_unique<House>(*world, HouseSerial, 1, true);
    // The pointer is taken before the move, since the house manager owns the house from the next
    // line on.
    house = made.get();
    world->HouseManager->Houses[HouseSerial] = std::move(made);
    return item;
}

// Needs the house from Foundation, and must run before Plan and Marks, which read the plot's
// corner from the designer. A second call destroys the earlier designer, so references to it end
// there.
HouseCustomizationManager& DesignerFixture::Open() {
    world->HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(*world, HouseSerial);
    designer = world->HouseCustomizationManager.get();
    designer->Window = &window;
    return *designer;
}

Multi& DesignerFixture::Piece(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z,
                              bool custom, std::uint32_t state) {
    auto piece = Multi::Create(*world, graphic);
    piece->IsCustom = custom;
    piece->State = state;
    piece->X = std::uint16_t(x);
    piece->Y = std::uint16_t(y);
    piece->Z = std::int8_t(z);
    // Offsets count from the foundation: a piece at x 103 gets 3, one at x 98 gets -2.
    piece->MultiOffsetX = x - FX;
    piece->MultiOffsetY = y - FY;
    piece->MultiOffsetZ = z;
    piece->AddToTile(piece->X, piece->Y);
    // The house owns the piece from here on; the reference returned names the piece itself, not
    // its slot in the list.
    house->Components.push_back(std::move(piece));
    return *house->Components.back();
}

// On floor 1 the row "W.F" puts a wall at (PlotX, PlotY, 27) and a floor tile at (PlotX + 2,
// PlotY, 27). Rows may differ in length.
void DesignerFixture::Plan(std::int32_t floor, const Rows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (const auto it = Letters().find(rows[r][c]); it != Letters().end())
                Piece(it->second, designer->PlotX + std::int32_t(c), designer->PlotY + std::int32_t(r),
                      FloorZ(floor));
}

Rows DesignerFixture::Marks(std::int32_t floor, std::size_t rows, std::size_t columns) const {
    Rows marks(rows, std::string(columns, '.'));
    for (const auto& piece : house->Components) {
        if (piece->IsDestroyed || !piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL) ||
            piece->Z != FloorZ(floor))
            continue;
        // Signed differences let a piece west or north of the plot come out negative and be
        // dropped before the casts to size_t.
        const std::int32_t c = piece->X - designer->PlotX;
        const std::int32_t r = piece->Y - designer->PlotY;
        if (c < 0 || r < 0 || std::size_t(r) >= rows || std::size_t(c) >= columns)
            continue;
        // A graphic outside the plan letters, such as Door, stays '?'.
        char letter = '?';
        for (const auto& [l, graphic] : Letters())
            if (graphic == piece->Graphic)
                letter = l;
        // Misplacement hides the letter. Where several pieces share a tile, the last one in the
        // component list decides the mark.
        marks[std::size_t(r)][std::size_t(c)] = piece->State & CHMOF_INCORRECT_PLACE ? 'X' : letter;
    }
    return marks;
}

} // namespace DesignerTest
