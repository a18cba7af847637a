// The house designer's preview rebuild (floor generation plus validation), which runs after every
// click and every design from the server, on a 31 x 31 plot with four floors and about 2,000 custom
// pieces over the multi's own floor; and the validation alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/maps/TileDataLoader.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "network/NetClient.h"

namespace {

// The foundation item, the house and the designer are all tied together by this one serial.
constexpr std::uint32_t Serial = 0x40000001;
constexpr std::uint16_t OwnFloor = 1200;
constexpr std::uint16_t Wall = 300;
constexpr std::uint16_t FloorTile = 1300;
constexpr std::uint16_t Roof = 1500;

// Answers lookups of game files with paths inside its own folder, where WriteTables puts the
// generated tables.
class Folder : public NullWorldServices {
public:
    std::filesystem::path folder;
    std::filesystem::path GameFilePath(std::string_view name) const override { return folder / name; }
};

// Tables of the real ones' size: 150 records each, the benchmark's pieces last so every search runs through.
void WriteTables(const std::filesystem::path& folder) {
    // Writes one table. The first column numbers the groups, ten rows to each, so it runs from 1
    // to 15. The columns from firstGraphic on hold as many graphics as there are slots, and the
    // remaining ones hold 0. The stream closes when the lambda returns, so the file is complete by
    // then.
    const auto write = [&](const char* name, std::size_t columns, std::size_t firstGraphic,
                           std::uint16_t base, std::uint16_t last, std::size_t slots) {
        std::ofstream out(folder / name);
        for (std::uint16_t r = 0; r < 150; ++r) {
            out << (r / 10 + 1);
            for (std::size_t c = 1; c < columns; ++c) {
                const bool slot = c >= firstGraphic && c < firstGraphic + slots;
                // Rows take successive runs of graphics: in walls.txt row 0 starts at 20000 + 0 +
                // 3 = 20003 and row 1 at 20000 + 8 + 3 = 20011. Only the first slot of row 149 is
                // replaced by the wanted piece. The highest value, 44402 in roof.txt, still fits
                // 16 bits.
                const std::uint16_t graphic =
                    r == 149 && c == firstGraphic ? last : std::uint16_t(base + r * slots + c);
                out << ' ' << (slot ? graphic : 0);
            }
            out << '\n';
        }
    };
    write("walls.txt", 18, 3, 20000, Wall, 8);
    write("floors.txt", 18, 1, 25000, FloorTile, 16);
    write("doors.txt", 10, 1, 30000, 30000, 8);
    write("misc.txt", 12, 3, 33000, 33000, 8);
    write("stairs.txt", 15, 1, 36000, 36000, 5);
    write("teleprts.txt", 18, 1, 39000, 39000, 16);
    write("roof.txt", 20, 3, 42000, Roof, 16);
    std::ofstream rules(folder / "suppinfo.txt");
    for (std::uint16_t r = 0; r < 400; ++r)
        rules << "piece " << (20000 + r) << " 0 1 1 0 1 0 1 0 1 0 1 1 1 1 1\n";
    rules << "wall " << Wall << " 0 1 1 0 1 0 1 0 1 0 1 1 0 0 0\n";
}

struct Plot {
    Folder services;
    NetClient net;
    // The world is built from the two members above, so they must stay declared before it; they
    // are then also destroyed after it.
    World world{services, net};
    std::unique_ptr<HouseCustomizationManager> designer;
    House* house = nullptr;
    std::size_t custom = 0;

    Plot() {
        // The name is the same for every Plot and the destructor deletes the folder, so two plots
        // must not exist at the same time.
        services.folder = std::filesystem::temp_directory_path() / "vesmar-bench-house-designer";
        std::filesystem::create_directories(services.folder);
        WriteTables(services.folder);
        // With 0x10000 entries, any 16-bit graphic is a valid index. Tiles other than the wall and
        // the roof keep their default values.
        TileDataLoader::StaticData.assign(0x10000, StaticTiles{});
        TileDataLoader::StaticData[Wall].Height = 20;
        TileDataLoader::StaticData[Roof].Height = 5;
        TileDataLoader::StaticData[Roof].Flags = TileFlag::Roof;

        world.CreatePlayer(1);
        world.set_MapIndex(0);
        Item& foundation = world.GetOrCreateItem(Serial);
        foundation.Container = 0;
        foundation.X = 1000;
        foundation.Y = 1000;
        foundation.IsMulti = true;
        // Plot 31 x 31: the interior is 30 x 29 tiles.
        foundation.MultiInfo = Item::MultiBounds{-15, -14, 15, 15};
        auto made = std::make_unique<House>(world, Serial, 1, true);
        // The house is owned by the world's HouseManager from the next statement on; this pointer
        // stays good because moving the unique_ptr does not move the house.
        house = made.get();
        world.HouseManager->Houses[Serial] = std::move(made);
        designer = std::make_unique<HouseCustomizationManager>(world, Serial);
        designer->CurrentFloor = 4;

        // The end coordinates are exclusive, as the loops below use them.
        const std::int32_t x0 = designer->InteriorStartX, x1 = designer->InteriorEndX;
        const std::int32_t y0 = designer->InteriorStartY, y1 = designer->InteriorEndY;
        const auto add = [&](std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z,
                             bool isCustom) {
            auto piece = Multi::Create(world, graphic);
            piece->IsCustom = isCustom;
            // Only the multi's own pieces carry the flag; custom ones start with no state bits
            // set.
            piece->State = isCustom ? 0u : std::uint32_t{CHMOF_DONT_REMOVE};
            piece->X = std::uint16_t(x);
            piece->Y = std::uint16_t(y);
            piece->Z = std::int8_t(z);
            house->Components.push_back(std::move(piece));
            custom += isCustom;
        };
        // The multi's own floor covers the whole interior, 30 x 29 = 870 pieces, none of them
        // counted as custom.
        for (std::int32_t x = x0; x < x1; ++x)
            for (std::int32_t y = y0; y < y1; ++y)
                add(OwnFloor, x, y, 7, false);
        for (std::int32_t floor = 0; floor < 4; ++floor) {
            // The floors lie 20 apart, the height given to the wall tile: 7, 27, 47 and 67.
            const std::int32_t z = 7 + 20 * floor;
            for (std::int32_t x = x0; x < x1; ++x)
                for (std::int32_t y = y0; y < y1; ++y) {
                    // Walls follow the rim of the interior: 2 * (30 + 29) - 4 = 114 on each floor,
                    // 456 in all. Inside them, the three upper floors get 20 x 20 = 400 floor
                    // tiles each; the lowest gets none, as the multi's own floor is already there.
                    const bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
                    if (edge)
                        add(Wall, x, y, z, true);
                    else if (floor > 0 && x < x0 + 21 && y < y0 + 21)
                        add(FloorTile, x, y, z, true);
                }
        }
        // An 18 x 18 roof, 324 pieces at height 72, five above the top floor. The custom pieces
        // come to 456 + 1200 + 324 = 1980.
        for (std::int32_t x = x0 + 4; x < x0 + 22; ++x)
            for (std::int32_t y = y0 + 4; y < y0 + 22; ++y)
                add(Roof, x, y, 7 + 20 * 3 + 5, true);
    }
    ~Plot() { std::filesystem::remove_all(services.folder); }
};

// The same plot serves all passes, so each run after the first starts from the state the previous
// one left. The component count is read after the loop and shows the list as the last run left it.
void GenerateFloorPlace(benchmark::State& state) {
    Plot plot;
    for (auto _ : state)
        plot.designer->GenerateFloorPlace();
    state.counters["custom pieces"] = double(plot.custom);
    state.counters["components"] = double(plot.house->Components.size());
}
BENCHMARK(GenerateFloorPlace)->Unit(benchmark::kMicrosecond);

void ValidateDesignGrid(benchmark::State& state) {
    Plot plot;
    // One untimed generation first, so the validation works on a design that has already been
    // through a rebuild.
    plot.designer->GenerateFloorPlace();
    const Item& foundation = *plot.world.Items.at(Serial);
    for (auto _ : state)
        plot.designer->ValidateDesignGrid(foundation, *plot.house);
    // Counted from the state bits after the last pass, outside the timing. Each comparison adds 1
    // or 0.
    std::size_t misplaced = 0;
    for (const auto& piece : plot.house->Components)
        misplaced += (piece->State & CHMOF_INCORRECT_PLACE) != 0;
    state.counters["misplaced"] = double(misplaced);
}
BENCHMARK(ValidateDesignGrid)->Unit(benchmark::kMicrosecond);

} // namespace
