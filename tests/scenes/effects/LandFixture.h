// LandFixture: a world over a small real map of the test's own land and statics, and its land tiles.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../ChunkFixture.h"

namespace LandTest {

using ChunkTest::MW;
using TileFn = std::function<MW::Cell(int32_t x, int32_t y)>;

// Statics of one tile in the block holding it: (graphic, z) pairs.
inline MW::StaticsOfBlock StaticsAt(int32_t x, int32_t y, std::vector<std::pair<uint16_t, int8_t>> list) {
    MW::StaticsOfBlock block{uint32_t((x / 8) * 8 + y / 8), {}};
    for (auto [graphic, z] : list)
        block.second.push_back({graphic, uint8_t(x % 8), uint8_t(y % 8), z, 0});
    return block;
}

// 64 x 64 tiles, every block loaded, the player at (32, 32).
inline std::unique_ptr<ChunkTest::ChunkWorld> BuildWorld(const std::string& name, const TileFn& tile,
                                                         std::vector<MW::StaticsOfBlock> statics = {}) {
    TestSupport::ChunkMapFolder::Options options;
    options.land = [tile](std::size_t b) {
        std::array<MW::Cell, 64> cells{};
        const int32_t bx = int32_t(b) / 8, by = int32_t(b) % 8;
        for (int32_t i = 0; i < 64; ++i)
            cells[size_t(i)] = tile(bx * 8 + i % 8, by * 8 + i / 8);
        return MW::LandBlock(cells);
    };
    options.statics = std::move(statics);
    auto w = std::make_unique<ChunkTest::ChunkWorld>(name, std::move(options));
    for (int32_t bx = 0; bx < 8; ++bx)
        for (int32_t by = 0; by < 8; ++by)
            w->map().GetChunk2(bx, by, true);
    w->world->CreatePlayer(0x100);
    w->world->Player->X = 32;
    w->world->Player->Y = 32;
    return w;
}

inline Land& LandAt(ChunkTest::ChunkWorld& w, int32_t x, int32_t y) {
    for (GameObject* o : w.Cell(x, y))
        if (auto* land = dynamic_cast<Land*>(o))
            return *land;
    throw std::runtime_error("no land");
}

} // namespace LandTest
