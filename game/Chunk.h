// Chunk: one loaded block of 8 x 8 map cells, each holding its objects in one list by drawing priority.
//
// Only the cell lists are here so far; reading the block's land and statics
// from the map files, the mesh and the pool come with the map drawing work.
#pragma once

#include <array>
#include <cstdint>

class GameObject;
class World;

class Chunk {
public:
    static constexpr std::int32_t Size = 8;

    Chunk(World& world, std::int32_t x, std::int32_t y);
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    World& world;
    // Block coordinates.
    std::int32_t X;
    std::int32_t Y;
    bool IsDestroyed = false;
    std::int64_t LastAccessTime = 0;

    // Takes the object out of its cell list and inserts it into cell (x, y)
    // after every object of lower or equal priority.
    void AddGameObject(GameObject* object, std::int32_t x, std::int32_t y);
    // The first object of a cell; none for an empty cell or one outside 0-7.
    GameObject* GetHeadObject(std::int32_t x, std::int32_t y) const;
    // Destroys every object of its cells except the player and empties them.
    void Destroy();
    // The same before the block's land and statics are read again; the chunk stays in use.
    void ClearForReload();
    // Creates the land and static objects of the block from the installed map loader.
    void Load(std::int32_t index);
    // Empties the cells without destroying their objects.
    void Detach();

private:
    friend class GameObject;
    // A cell lost its first object: the next one takes its place.
    void ReplaceHead(std::uint8_t cell, GameObject* from, GameObject* to);
    void EmptyCells(bool destroy);

    std::array<GameObject*, Size * Size> tiles_{};
};
