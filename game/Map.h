// Map: one facet of the world while the player is on it, cut into chunks that are loaded on demand.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

struct IndexMap;
class Chunk;
class World;

// Main thread only.
class Map {
public:
    // Chunks not touched for this long and holding only land and statics are freed.
    static constexpr std::uint32_t UnusedTime = 3000;
    static constexpr std::int32_t MaxDestroyedPerCleanUp = 50;
    static constexpr std::int8_t NoLand = -125;

    // The facet's size in blocks comes from the world's map loader (none: an empty facet).
    Map(World& world, std::int32_t index);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    World& world;
    std::int32_t Index;
    std::int32_t BlocksCount = 0;
    // Block numbers of the loaded chunks in the order they were (re)loaded.
    std::list<std::int32_t> UsedIndices;

    // The chunk in a block's slot; none outside the facet or when empty.
    Chunk* GetChunk(std::int32_t block) const;
    // The chunk of block (bx, by), made and loaded when `load`; a destroyed chunk still in its
    // slot is loaded again either way. None beyond the facet.
    Chunk* GetChunk2(std::int32_t bx, std::int32_t by, bool load);
    // The loaded, live chunk of a tile without loading or touching it.
    Chunk* PeekChunk(std::int32_t x, std::int32_t y) const;
    // The loaded chunks in used-list order.
    std::vector<Chunk*> GetUsedChunks() const;
    // The map loader's record of a block of the (sanitised) facet; none without one.
    std::optional<IndexMap> GetIndex(std::int32_t bx, std::int32_t by) const;
    // The land height of a tile read from the map file; NoLand for negative coordinates and for a
    // block without land data.
    std::int8_t GetTileZ(std::int32_t x, std::int32_t y) const;
    // The land height and the highest other object of a tile's cell, walked from its anchor (the
    // chunk is loaded); both 0 for negative coordinates.
    void GetMapZ(std::int32_t x, std::int32_t y, std::int8_t& groundZ, std::int8_t& staticZ);
    // The lowest roof height over the connected roof tiles around (x, y) near height z, never above
    // defaultZ; each tile is visited once until the marks are cleared.
    std::int8_t CalculateNearZ(std::int8_t defaultZ, std::int32_t x, std::int32_t y, std::int32_t z);
    // Frees up to 50 chunks untouched for more than 3 s that hold only land and statics.
    void ClearUnusedBlocks();
    // Destroys every chunk and forgets them.
    void Destroy();

    // The marks CalculateNearZ leaves, one per tile of a 64 x 64 window.
    static void ClearNearZMarks() { nearZMarks_.fill(0); }

private:
    void FreeSlot(std::int32_t block);

    std::int32_t blocksHigh_ = 0;
    std::int32_t blocksWide_ = 0;
    std::vector<std::unique_ptr<Chunk>> chunks_;

    static inline std::array<std::uint8_t, 4096> nearZMarks_{};
};
