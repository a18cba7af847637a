// WalkTo across an open 64 x 64 area and into a serpentine maze whose goal lies beyond the
// expansion limit (the worst case of one call).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/maps/TileDataLoader.h"
#include "game/Land.h"
#include "game/NullWorldServices.h"
#include "game/PathTiles.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/WalkerManager.h"
#include "network/NetClient.h"

namespace {

// Each benchmark turns a text map into tiles, hands them to the player's pathfinder and times
// WalkTo towards a fixed goal. In a map, '#' puts a wall on top of the ground and '.' leaves the
// ground bare. The tile data tables are global and are filled before the world is built, so that
// Wall blocks and Grass does not.
constexpr std::uint16_t Grass = 3;
constexpr std::uint16_t Wall = 100;

// Owns every object of the map, while heads_ and the tile links are raw pointers into it. The
// objects live on the heap, so those pointers stay valid when owned_ grows.
class Tiles : public PathTiles {
public:
    Tiles(World& world, const std::vector<std::string>& rows) {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                auto land = Land::Create(world, Grass);
                GameObject* head = land.get();
                owned_.push_back(std::move(land));
                if (rows[y][x] == '#') {
                    auto wall = Static::Create(world, Wall, 0, 0);
                    // The wall follows the land in the tile's list, linked both ways; the head
                    // stays the land, as on an open tile.
                    head->TileNext = wall.get();
                    wall->TilePrevious = head;
                    owned_.push_back(std::move(wall));
                }
                heads_[{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}] = head;
            }
        }
    }

    GameObject* GetTileHead(std::int32_t x, std::int32_t y) const override {
        const auto it = heads_.find({x, y});
        // A place outside the map has no tiles and gives null.
        return it == heads_.end() ? nullptr : it->second;
    }

private:
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::map<std::pair<std::int32_t, std::int32_t>, GameObject*> heads_;
};

std::vector<std::string> Open(std::int32_t size) {
    return std::vector<std::string>(static_cast<std::size_t>(size),
                                    std::string(static_cast<std::size_t>(size), '.'));
}

// One-tile corridors joined at alternating ends.
std::vector<std::string> Serpentine(std::int32_t size) {
    std::vector<std::string> rows = Open(size);
    for (std::int32_t y = 1; y < size; y += 2) {
        rows[y].assign(static_cast<std::size_t>(size), '#');
        // The gap changes sides from wall to wall: row 1 opens at the right end, row 3 at the
        // left, row 5 at the right again.
        rows[y][(y / 2) % 2 == 0 ? size - 1 : 0] = '.';
    }
    return rows;
}

void WalkTo(benchmark::State& state, const std::vector<std::string>& rows, std::int32_t goalX,
            std::int32_t goalY) {
    TileDataLoader::LandData.assign(0x4000, {});
    TileDataLoader::StaticData.assign(0x10000, {});
    TileDataLoader::StaticData[Wall].Flags = TileFlag::Impassable;
    TileDataLoader::StaticData[Wall].Height = 20;

    NullWorldServices services;
    NetClient net;
    World world(services, net);
    world.set_MapIndex(0);
    world.CreatePlayer(1);
    PlayerMobile& player = *world.Player;
    const Tiles tiles(world, rows);
    player.Pathfinder->set_Tiles(&tiles);

    for (auto _ : state) {
        // Drops the steps the last call queued, so that each iteration starts from the same state.
        player.Walker->Reset();
        player.ClearSteps();
        benchmark::DoNotOptimize(player.Pathfinder->WalkTo(goalX, goalY, 0, 0));
    }
    state.counters["expanded"] = player.Pathfinder->get_Expanded();
}

void OpenArea(benchmark::State& state) {
    WalkTo(state, Open(64), 63, 63);
}

void MazeAtTheLimit(benchmark::State& state) {
    // Row 157 opens at the right end and the goal is at the left end of row 158, so even the last
    // corridor must be crossed in full.
    WalkTo(state, Serpentine(160), 0, 158);
}

} // namespace

BENCHMARK(OpenArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(MazeAtTheLimit)->Unit(benchmark::kMillisecond);
