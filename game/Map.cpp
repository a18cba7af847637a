// Map: the chunk table of one facet, height queries, the roof search and the clean-up.
#include "game/Map.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "base/io/FileReader.h"
#include "base/maps/MapLoader.h"
#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Multi.h"
#include "game/Static.h"
#include "game/World.h"

// Keeps a facet's chunks in a table with one slot per block, loads them on request and frees them
// again. GetChunk2 fills a slot, enters the block in UsedIndices and stamps the access time that
// ClearUnusedBlocks later compares. The height queries either read the map file directly or walk
// the objects of a tile's chunk. Without a map loader the table is empty and the chunk lookups
// find nothing. The roof search marks are static, so all maps share them.
Map::Map(World& world, std::int32_t index) : world(world), Index(index) {
    if (MapLoader* maps = world.Services().Maps()) {
        const MapLoader::Size size = maps->GetBlocksSize(index);
        blocksWide_ = std::max(size[0], 0);
        blocksHigh_ = std::max(size[1], 0);
        BlocksCount = blocksWide_ * blocksHigh_;
    }
    chunks_.resize(std::size_t(BlocksCount));
    ClearNearZMarks();
}

// The world destroys its map before dropping it; whatever is left here is only unlinked.
Map::~Map() {
    for (auto& chunk : chunks_)
        if (chunk)
            chunk->Detach();
}

Chunk* Map::GetChunk(std::int32_t block) const {
    if (block < 0 || block >= BlocksCount)
        return nullptr;
    return chunks_[std::size_t(block)].get();
}

Chunk* Map::GetChunk2(std::int32_t bx, std::int32_t by, bool load) {
    // A row beyond the column would name a block of the next column.
    if (bx < 0 || by < 0 || bx >= blocksWide_ || by >= blocksHigh_)
        return nullptr;
    // Blocks are numbered column by column: with 512 blocks per column, block (2, 5) is 5 + 2 *
    // 512 = 1029.
    const std::int32_t block = by + bx * blocksHigh_;
    std::unique_ptr<Chunk>& slot = chunks_[std::size_t(block)];
    if (!slot) {
        if (!load)
            return nullptr;
        slot = Chunk::Create(world, bx, by);
        UsedIndices.push_back(block);
        // The chunk gets the position of its own list entry, so that it can later leave
        // UsedIndices without a search.
        slot->SetNode(UsedIndices, std::prev(UsedIndices.end()));
        slot->Load(Index);
    } else if (slot->IsDestroyed) {
        // The old entry has to go first, or the block would stand in the list twice.
        slot->RemoveNode();
        UsedIndices.push_back(block);
        slot->SetNode(UsedIndices, std::prev(UsedIndices.end()));
        slot->X = bx;
        slot->Y = by;
        slot->Load(Index);
    }
    // Any successful lookup counts as use, even with `load` false, and delays the clean-up;
    // PeekChunk does not.
    slot->LastAccessTime = world.Now();
    return slot.get();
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

std::vector<Chunk*> Map::GetUsedChunks() const {
    std::vector<Chunk*> used;
    used.reserve(UsedIndices.size());
    for (std::int32_t block : UsedIndices)
        if (Chunk* chunk = GetChunk(block))
            used.push_back(chunk);
    return used;
}

std::optional<IndexMap> Map::GetIndex(std::int32_t bx, std::int32_t by) const {
    MapLoader* maps = world.Services().Maps();
    if (!maps || bx < 0 || by < 0)
        return std::nullopt;
    std::int32_t facet = Index;
    // May change the facet number, so the size and the column height below are those of the
    // resulting facet, not the cached ones.
    maps->SanitizeMapIndex(facet);
    const MapLoader::Size size = maps->GetBlocksSize(facet);
    if (bx >= size[0] || by >= size[1])
        return std::nullopt;
    return maps->GetIndex(facet, by + bx * size[1]);
}

std::int8_t Map::GetTileZ(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0)
        return NoLand;
    const std::optional<IndexMap> block = GetIndex(x >> 3, y >> 3);
    if (!block || !block->MapFile)
        return NoLand;
    // A 4-byte header, then 64 cells of a 16-bit graphic and the height, row by row.
    const std::uint64_t at = block->MapAddress + 4 + std::uint64_t(((y & 7) << 3) + (x & 7)) * 3 + 2;
    const std::span<const std::uint8_t> bytes = block->MapFile->View();
    // A record that points past the end of the file counts as no land.
    if (at >= bytes.size())
        return NoLand;
    return std::int8_t(bytes[at]);
}

void Map::GetMapZ(std::int32_t x, std::int32_t y, std::int8_t& groundZ, std::int8_t& staticZ) {
    groundZ = 0;
    staticZ = 0;
    if (x < 0 || y < 0)
        return;
    Chunk* chunk = GetChunk2(x >> 3, y >> 3, true);
    if (!chunk)
        return;
    // Since staticZ starts at 0, objects at or below height 0 leave it at 0.
    for (const GameObject* o = chunk->GetAnchor(x % 8, y % 8); o; o = o->TileNext) {
        if (typeid(*o) == typeid(Land))
            groundZ = o->Z;
        else if (staticZ < o->Z)
            staticZ = o->Z;
    }
}

std::int8_t Map::CalculateNearZ(std::int8_t defaultZ, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Coordinates wrap at 64: tile (70, 2) uses mark 128 + 6 = 134, the same as tile (6, 2).
    std::uint8_t& mark = nearZMarks_[std::size_t(((y << 6) & 0xFFF) | (x & 0x3F))];
    if (mark != 0)
        return defaultZ;
    // Set before the recursion, so that neighbouring roof tiles do not call each other without
    // end.
    mark = 1;
    const Chunk* chunk = PeekChunk(x, y);
    if (!chunk)
        return defaultZ;
    const auto& tiles = TileDataLoader::StaticData;
    const GameObject* roof = nullptr;
    for (const GameObject* o = chunk->GetAnchor(x % 8, y % 8); o && !roof; o = o->TileNext) {
        const std::type_info& type = typeid(*o);
        if ((type == typeid(Static) || type == typeid(Multi)) && o->Graphic < tiles.size() &&
            tiles[o->Graphic].get_IsRoof() && std::abs(o->Z - z) < 7)
            roof = o;
    }
    if (!roof)
        return defaultZ;
    const std::int8_t r = roof->Z;
    const std::int8_t d = std::min(r, defaultZ);
    // Each neighbour's result is the next one's default, which carries the minimum along. Passing
    // r as z lets the search follow a slope: from a roof at 20 it goes on to one at 26 or 14, but
    // not to 27.
    return CalculateNearZ(
        CalculateNearZ(CalculateNearZ(CalculateNearZ(d, x - 1, y, r), x + 1, y, r), x, y - 1, r), x, y + 1,
        r);
}

void Map::FreeSlot(std::int32_t block) {
    // The slot is already empty when the chunk is recycled.
    std::unique_ptr<Chunk> chunk = std::move(chunks_[std::size_t(block)]);
    Chunk::Recycle(std::move(chunk));
}

void Map::ClearUnusedBlocks() {
    const std::uint32_t now = world.Now();
    // Until the first 3 s have passed nothing can be that old.
    if (now < UnusedTime)
        return;
    const auto limit = std::int64_t(now - UnusedTime);
    std::int32_t destroyed = 0;
    for (auto it = UsedIndices.begin(); it != UsedIndices.end() && destroyed < MaxDestroyedPerCleanUp;) {
        const std::int32_t block = *it;
        // Advance first, because freeing the chunk erases its list entry.
        ++it;
        Chunk* chunk = GetChunk(block);
        // At time 10000 the limit is 7000: a chunk last used at 7000 stays, one used at 6999 may
        // go.
        if (!chunk || chunk->LastAccessTime >= limit || !chunk->HasNoExternalData())
            continue;
        FreeSlot(block);
        ++destroyed;
    }
}

void Map::Destroy() {
    while (!UsedIndices.empty()) {
        const std::int32_t block = UsedIndices.front();
        Chunk* chunk = GetChunk(block);
        // A live chunk leaves the list itself; anything else is dropped from it here.
        if (!chunk || chunk->IsDestroyed)
            UsedIndices.pop_front();
        if (chunk)
            FreeSlot(block);
    }
}
