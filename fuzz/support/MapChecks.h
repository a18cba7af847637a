// The promise of every map block table: each address names bytes its file holds.
#pragma once

#include "base/maps/MapLoader.h"
#include "support/FuzzCheck.h"

#include <cstdint>

namespace Fuzz {

// Checks every block of map `index` and reads its land and statics the way
// the world does (through the files' views), so that a wrong address shows.
inline std::uint32_t CheckBlockTable(const MapLoader& loader, std::int32_t index) {
    std::uint32_t sum = 0;
    const auto lock = loader.LockForReading();
    const auto& tables = loader.get_BlockData();
    if (index < 0 || static_cast<std::size_t>(index) >= tables.size() ||
        !tables[static_cast<std::size_t>(index)])
        return sum;
    for (const IndexMap& block : *tables[static_cast<std::size_t>(index)]) {
        if (block.MapFile != nullptr) {
            const auto view = block.MapFile->View();
            Require(block.MapAddress <= view.size() &&
                        view.size() - block.MapAddress >= MapLoader::LandBlockSize,
                    "a block's land lies inside its file");
            for (std::size_t i = 0; i < MapLoader::LandBlockSize; ++i)
                sum += view[block.MapAddress + i];
        }
        Require(block.StaticCount <= MapLoader::MaxStaticsPerBlock, "a block has at most 1,024 statics");
        if (block.StaticCount > 0) {
            Require(block.StaticFile != nullptr, "a block with statics names their file");
            const auto view = block.StaticFile->View();
            const std::uint64_t bytes = std::uint64_t{block.StaticCount} * MapLoader::StaticRecordSize;
            Require(block.StaticAddress <= view.size() && view.size() - block.StaticAddress >= bytes,
                    "a block's statics lie inside their file");
            for (std::uint64_t i = 0; i < bytes; ++i)
                sum += view[block.StaticAddress + i];
        }
    }
    return sum;
}

} // namespace Fuzz
