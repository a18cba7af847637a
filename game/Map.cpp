// Map: the chunk table of one facet.
#include "game/Map.h"

#include "base/io/FileReader.h"
#include "base/maps/MapLoader.h"
#include "game/Chunk.h"
#include "game/World.h"

Map::Map(World& world, std::int32_t index) : world(world), Index(index) {
    if (MapLoader* maps = world.Services().Maps()) {
        const MapLoader::Size size = maps->GetBlocksSize(index);
        blocksWide_ = std::max(size[0], 0);
        blocksHigh_ = std::max(size[1], 0);
        BlocksCount = blocksWide_ * blocksHigh_;
    }
}

// The world destroys its map before dropping it; whatever is left here is only unlinked.
Map::~Map() {
    for (auto& [block, chunk] : chunks_)
        chunk->Detach();
}

Chunk* Map::GetChunk(std::int32_t block) const {
    if (block < 0 || block >= BlocksCount)
        return nullptr;
    const auto it = chunks_.find(block);
    return it == chunks_.end() ? nullptr : it->second.get();
}

Chunk* Map::GetChunk2(std::int32_t bx, std::int32_t by, bool load) {
    if (bx < 0 || by < 0 || bx >= blocksWide_ || by >= blocksHigh_)
        return nullptr;
    const std::int32_t block = by + bx * blocksHigh_;
    Chunk* chunk = GetChunk(block);
    if (!chunk) {
        if (!load)
            return nullptr;
        auto made = std::make_unique<Chunk>(world, bx, by);
        chunk = made.get();
        chunks_.emplace(block, std::move(made));
        usedIndices_.push_back(block);
    }
    chunk->LastAccessTime = world.Now();
    return chunk;
}

Chunk* Map::PeekChunk(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0)
        return nullptr;
    const std::int32_t bx = x >> 3;
    const std::int32_t by = y >> 3;
    if (bx >= blocksWide_ || by >= blocksHigh_)
        return nullptr;
    Chunk* chunk = GetChunk(by + bx * blocksHigh_);
    return chunk && !chunk->IsDestroyed ? chunk : nullptr;
}

std::int8_t Map::GetTileZ(std::int32_t x, std::int32_t y) const {
    constexpr std::int8_t Missing = -125;
    if (x < 0 || y < 0)
        return Missing;
    const std::int32_t bx = x >> 3;
    const std::int32_t by = y >> 3;
    MapLoader* maps = world.Services().Maps();
    if (!maps || bx >= blocksWide_ || by >= blocksHigh_)
        return Missing;
    const std::optional<IndexMap> block = maps->GetIndex(Index, by + bx * blocksHigh_);
    if (!block || !block->MapFile)
        return Missing;
    // A 4-byte header, then 64 cells of a 16-bit graphic and the height, row by row.
    const std::uint64_t at = block->MapAddress + 4 + std::uint64_t(((y & 7) << 3) + (x & 7)) * 3 + 2;
    const std::span<const std::uint8_t> bytes = block->MapFile->View();
    if (at >= bytes.size())
        return Missing;
    return std::int8_t(bytes[at]);
}

std::vector<Chunk*> Map::GetUsedChunks() const {
    std::vector<Chunk*> used;
    used.reserve(usedIndices_.size());
    for (std::int32_t block : usedIndices_)
        if (Chunk* chunk = GetChunk(block))
            used.push_back(chunk);
    return used;
}

void Map::Destroy() {
    for (std::int32_t block : usedIndices_)
        if (Chunk* chunk = GetChunk(block))
            chunk->Destroy();
    chunks_.clear();
    usedIndices_.clear();
}
