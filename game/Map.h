// Map: one facet of the world while the player is on it, cut into chunks that are made on demand.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class Chunk;
class World;

class Map {
public:
    // The facet's size in blocks comes from the world's map loader (none: an empty facet).
    Map(World& world, std::int32_t index);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    World& world;
    std::int32_t Index;
    std::int32_t BlocksCount = 0;

    // The chunk of a block number; none outside the facet or when not made.
    Chunk* GetChunk(std::int32_t block) const;
    // The chunk of block (bx, by), made when `load`; none beyond the facet.
    Chunk* GetChunk2(std::int32_t bx, std::int32_t by, bool load);
    // The chunk of a tile without making it; none for negative coordinates.
    Chunk* PeekChunk(std::int32_t x, std::int32_t y) const;
    // The land height of a tile from the map file; -125 for negative coordinates and for a
    // block without data.
    std::int8_t GetTileZ(std::int32_t x, std::int32_t y) const;
    // The chunks made so far, oldest first.
    std::vector<Chunk*> GetUsedChunks() const;
    // Destroys every chunk and forgets them.
    void Destroy();

private:
    std::int32_t blocksHigh_ = 0;
    std::int32_t blocksWide_ = 0;
    std::unordered_map<std::int32_t, std::unique_ptr<Chunk>> chunks_;
    std::list<std::int32_t> usedIndices_;
};
