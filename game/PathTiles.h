// PathTiles: what the path finder reads of the map: the objects of one tile.
#pragma once

#include <cstdint>

class GameObject;

class PathTiles {
public:
    virtual ~PathTiles() = default;

    // The first object of tile (x, y), the rest following through TileNext; none when the
    // tile's chunk is not loaded or the tile holds nothing.
    virtual GameObject* GetTileHead(std::int32_t x, std::int32_t y) const = 0;
};
