// Chunk: one loaded block of 8 x 8 map cells, each holding its objects in one list by drawing priority.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class ChunkMesh;
class GameObject;
class World;

// Each cell keeps an anchor: the object put into it while it was empty. Objects of lower priority
// go in front of the anchor without replacing it; when the anchor leaves, the cell's first remaining
// object takes its place, so the whole list stays reachable. Main thread only.
class Chunk {
public:
    static constexpr std::int32_t Size = 8;
    // Spare chunks kept for reuse; beyond this a destroyed chunk frees its mesh and goes.
    static constexpr std::size_t PoolCapacity = 300;
    // A new chunk counts as touched this far in the future until its first access.
    static constexpr std::int64_t FreshTime = 3000;

    Chunk(World& world, std::int32_t x, std::int32_t y);
    ~Chunk();
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    World* world;
    std::unique_ptr<ChunkMesh> Mesh;
    // Block coordinates.
    std::int32_t X;
    std::int32_t Y;
    bool IsDestroyed = false;
    // Frame time of the last look-up that returned the chunk.
    std::int64_t LastAccessTime = 0;

    // A spare chunk from the pool when there is one, else a new one.
    static std::unique_ptr<Chunk> Create(World& world, std::int32_t x, std::int32_t y);
    // Destroys the chunk (when not yet destroyed) and keeps it in the pool, or frees it when the
    // pool is full.
    static void Recycle(std::unique_ptr<Chunk> chunk);
    static std::size_t PoolSize();
    // Frees every pooled chunk.
    static void ClearPool();

    // Inserts the object into cell (x, y) (0-7) by its drawing priority.
    void AddGameObject(GameObject* object, std::int32_t x, std::int32_t y);
    // The first object of a cell; none for an empty cell or one outside 0-7.
    GameObject* GetHeadObject(std::int32_t x, std::int32_t y) const;
    // The anchor of a cell; objects in front of it are reached only through GetHeadObject.
    GameObject* GetAnchor(std::int32_t x, std::int32_t y) const;
    // Creates the land and static objects of the block from the facet's map and statics files.
    void Load(std::int32_t facet);
    // Destroys every object of its cells except the player, leaves the used list and is marked
    // destroyed.
    void Destroy();
    // The same before the block's land and statics are read again; the chunk stays in use.
    void ClearForReload();
    // True when every object of every cell is exactly a land tile or a static.
    bool HasNoExternalData() const;
    // Empties the cells without destroying their objects.
    void Detach();

    // The used-list entry holding this chunk's block number.
    void SetNode(std::list<std::int32_t>& list, std::list<std::int32_t>::iterator node);
    void RemoveNode();
    bool HasNode() const { return nodeList_ != nullptr; }

private:
    friend class GameObject;
    // The object is leaving its cell: an anchor hands over to the first object left.
    void Unlinking(std::uint8_t cell, GameObject& object);
    void EmptyCells(bool destroy);

    std::array<GameObject*, Size * Size> tiles_{};
    // The land and statics that Load made.
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::list<std::int32_t>* nodeList_ = nullptr;
    std::list<std::int32_t>::iterator node_;

    static std::deque<std::unique_ptr<Chunk>>& Pool();
};
