// Chunk: the cell lists of one block, loading its land and statics, the drawing priority and the pool.
#include "game/Chunk.h"

#include <string>
#include <typeinfo>

#include "base/io/FileReader.h"
#include "base/maps/MapLoader.h"
#include "base/maps/StaticTiles.h"
#include "core/Log.h"
#include "game/ChunkMesh.h"
#include "game/GameObject.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/effects/GameEffect.h"

namespace {

// Keeps the objects of one map block in 64 linked lists, sorted so that walking a cell from its
// head follows the drawing priority. Load reads land and statics from the map files, keeps them in
// owned_ and links them through AddGameObject, which takes the sort key from PriorityOf; that
// method links other objects too, without owning them. All emptying goes through EmptyCells.
// Chunks cycle through a shared pool: Create takes one out, Recycle destroys it and puts it back,
// and Load has to follow Create before the block has any land.
constexpr std::uint16_t CorpseGraphic = 0x2006;

// Priority adjustments from the item tile data of the graphic.
std::int32_t TileDataPriority(std::int32_t p, const StaticTiles& data) {
    // The steps add up: a background tile with a height is back at p after two of them, one
    // without stays at p - 1.
    if (HasFlag(data.Flags, TileFlag::Background))
        --p;
    if (data.Height != 0)
        ++p;
    if (data.get_IsMultiMovable())
        ++p;
    return p;
}

// The drawing priority and how ties are broken: 0 land (before every equal), 1 house
// components (after land, before the rest), -1 and 2 after everything equal.
struct Priority {
    std::int32_t z = 0;
    std::int32_t state = -1;
};

Priority PriorityOf(const GameObject& object) {
    const std::int32_t z = object.Z;
    const std::type_info& type = typeid(object);
    if (type == typeid(Land)) {
        const auto& land = static_cast<const Land&>(object);
        // Two below its height, land sorts under even a background static on it: at Z 10 the land
        // gets 8, that static 9.
        return {(land.IsStretched ? land.AvgZ : land.Z) - 2, 0};
    }
    if (dynamic_cast<const Mobile*>(&object))
        return {z + 1, -1};
    // Over the mobile or corpse on its tile.
    if (dynamic_cast<const GameEffect*>(&object))
        return {z + 2, -1};
    if (const auto* multi = dynamic_cast<const Multi*>(&object)) {
        // Internal wins when both bits are set. At Z 5 a preview piece starts from 6 and goes
        // after equals, a placed one starts from 5 and goes before them.
        if ((multi->State & CHMOF_GENERIC_INTERNAL) != 0)
            return {z - 1, 1};
        if ((multi->State & CHMOF_PREVIEW) != 0)
            return {TileDataPriority(z + 1, multi->get_ItemData()), 2};
        return {TileDataPriority(z, multi->get_ItemData()), 1};
    }
    if (const auto* item = dynamic_cast<const Item*>(&object)) {
        if (item->Graphic == CorpseGraphic)
            return {z + 1, -1};
        return {TileDataPriority(z, item->get_ItemData()), -1};
    }
    if (const auto* fixed = dynamic_cast<const Static*>(&object))
        return {TileDataPriority(z, fixed->get_ItemData()), -1};
    return {z, -1};
}

bool IsExactly(const GameObject& object, const std::type_info& type) {
    return typeid(object) == type;
}

} // namespace

Chunk::Chunk(World& world, std::int32_t x, std::int32_t y)
    : world(&world), Mesh(std::make_unique<ChunkMesh>()), X(x), Y(y) {}

// The owned objects go last; they are out of every cell by then.
Chunk::~Chunk() {
    // Without destroying, EmptyCells does not read world, so this step needs no living World.
    EmptyCells(false);
    RemoveNode();
}

std::deque<std::unique_ptr<Chunk>>& Chunk::Pool() {
    static std::deque<std::unique_ptr<Chunk>> pool;
    return pool;
}

std::size_t Chunk::PoolSize() {
    return Pool().size();
}

void Chunk::ClearPool() {
    Pool().clear();
}

std::unique_ptr<Chunk> Chunk::Create(World& world, std::int32_t x, std::int32_t y) {
    std::unique_ptr<Chunk> chunk;
    auto& pool = Pool();
    if (!pool.empty()) {
        // Recycle has emptied the cells and marked the mesh dirty, so only the world, position,
        // flag and time are set anew.
        chunk = std::move(pool.front());
        pool.pop_front();
        chunk->world = &world;
        chunk->IsDestroyed = false;
        chunk->X = x;
        chunk->Y = y;
    } else {
        chunk = std::make_unique<Chunk>(world, x, y);
    }
    chunk->LastAccessTime = std::int64_t(world.Now()) + FreshTime;
    return chunk;
}

void Chunk::Recycle(std::unique_ptr<Chunk> chunk) {
    if (!chunk)
        return;
    if (!chunk->IsDestroyed)
        chunk->Destroy();
    auto& pool = Pool();
    if (pool.size() >= PoolCapacity) {
        chunk->Mesh->Clear();
        return;
    }
    chunk->Mesh->SoftClear();
    pool.push_back(std::move(chunk));
}

void Chunk::SetNode(std::list<std::int32_t>& list, std::list<std::int32_t>::iterator node) {
    // The held entry is erased from its list first, so the new node must be a different one. The
    // list has to outlive the chunk or be let go with RemoveNode.
    RemoveNode();
    nodeList_ = &list;
    node_ = node;
}

void Chunk::RemoveNode() {
    if (nodeList_)
        nodeList_->erase(node_);
    nodeList_ = nullptr;
}

GameObject* Chunk::GetAnchor(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= Size || y >= Size)
        return nullptr;
    return tiles_[std::size_t(y * Size + x)];
}

GameObject* Chunk::GetHeadObject(std::int32_t x, std::int32_t y) const {
    GameObject* o = GetAnchor(x, y);
    while (o && o->TilePrevious)
        o = o->TilePrevious;
    return o;
}

void Chunk::Unlinking(std::uint8_t cell, GameObject& object) {
    GameObject*& anchor = tiles_[cell];
    if (anchor != &object)
        return;
    // Runs while the object's links are still intact, as the successor is found through them. With
    // nothing in front, the next object takes over; for the last one that is null and the cell is
    // empty.
    GameObject* first = object.TilePrevious;
    while (first && first->TilePrevious)
        first = first->TilePrevious;
    anchor = first ? first : object.TileNext;
}

void Chunk::AddGameObject(GameObject* object, std::int32_t x, std::int32_t y) {
    if (!object || x < 0 || y < 0 || x >= Size || y >= Size)
        return;
    // Only these three types can be in the mesh, so a moving mobile or item does not cause a
    // rebuild.
    if (!Mesh->IsDirty && (IsExactly(*object, typeid(Land)) || IsExactly(*object, typeid(Static)) ||
                           IsExactly(*object, typeid(Multi))))
        Mesh->IsDirty = true;
    // Comes before the anchor is read, since the object may be leaving this very cell. The code
    // below does not reset both links, so they have to be null from here on.
    object->RemoveFromTile();

    const Priority priority = PriorityOf(*object);
    object->PriorityZ = std::int16_t(priority.z);
    const auto cell = std::uint8_t(y * Size + x);
    object->tileChunk_ = this;
    object->tileCell_ = cell;
    GameObject*& anchor = tiles_[cell];
    if (!anchor) {
        anchor = object;
        return;
    }

    GameObject* first = anchor;
    while (first->TilePrevious)
        first = first->TilePrevious;
    GameObject* after = nullptr;
    // Finds the last object that stays in front. With priorities -2 (land), 0 and 1 in the cell, a
    // new static of 0 goes between 0 and 1, while a house piece of 0 stops at the equal static and
    // goes right after the land.
    for (GameObject* o = first; o; o = o->TileNext) {
        if (o->PriorityZ > object->PriorityZ)
            break;
        if (o->PriorityZ == object->PriorityZ &&
            (priority.state == 0 || (priority.state == 1 && !IsExactly(*o, typeid(Land)))))
            break;
        after = o;
    }
    if (after) {
        object->TileNext = after->TileNext;
        object->TilePrevious = after;
        if (after->TileNext)
            after->TileNext->TilePrevious = object;
        after->TileNext = object;
    } else {
        object->TileNext = first;
        first->TilePrevious = object;
    }
}

void Chunk::Load(std::int32_t facet) {
    IsDestroyed = false;
    MapLoader* maps = world->Services().Maps();
    if (!maps)
        return;
    maps->SanitizeMapIndex(facet);
    const MapLoader::Size blocks = maps->GetBlocksSize(facet);
    // Blocks are numbered column by column: with 512 blocks per column, X 2 and Y 5 give 1029. The
    // 64-bit product cannot overflow before the range check.
    const std::int64_t block = std::int64_t(X) * blocks[1] + Y;
    const std::optional<IndexMap> index =
        block >= 0 && block <= INT32_MAX ? maps->GetIndex(facet, std::int32_t(block)) : std::nullopt;
    if (!index) {
        Log::Error("Map: block " + std::to_string(block) + " lies outside map " + std::to_string(facet));
        return;
    }
    if (!index->MapFile)
        return;

    const std::span<const std::uint8_t> land = index->MapFile->View();
    // Subtracting after the first test keeps a huge address from wrapping round and passing.
    if (index->MapAddress > land.size() || land.size() - index->MapAddress < MapLoader::LandBlockSize) {
        Log::Error("Map: the land of block " + std::to_string(block) + " lies beyond its file");
        return;
    }
    ::Map* map = world->Map.get();
    // Four bytes precede the cells, which take three bytes each: graphic, low byte first, then a
    // signed height. Cell (3, 2) starts at byte 57 of them.
    const std::uint8_t* cells = land.data() + index->MapAddress + 4;
    for (std::int32_t y = 0; y < Size; ++y) {
        for (std::int32_t x = 0; x < Size; ++x) {
            const std::uint8_t* cell = cells + (y * Size + x) * 3;
            const auto graphic = std::uint16_t((cell[0] | cell[1] << 8) & 0x3FFF);
            const auto z = std::int8_t(cell[2]);
            std::unique_ptr<Land> tile = Land::Create(*world, graphic);
            const std::int32_t tx = X * Size + x;
            const std::int32_t ty = Y * Size + y;
            // Stretching and Z have to be settled before AddGameObject, because the land's
            // priority comes from AvgZ or Z and is not worked out again here.
            if (map)
                tile->ApplyStretch(*map, tx, ty, z);
            tile->X = std::uint16_t(tx);
            tile->Y = std::uint16_t(ty);
            tile->Z = z;
            tile->IsPositionChanged = true;
            AddGameObject(tile.get(), x, y);
            owned_.push_back(std::move(tile));
        }
    }

    // Addresses are offsets into the file: 0 is its first record, not a missing block.
    if (!index->StaticFile || index->StaticCount == 0)
        return;
    const std::span<const std::uint8_t> statics = index->StaticFile->View();
    const std::uint64_t bytes = std::uint64_t(index->StaticCount) * MapLoader::StaticRecordSize;
    if (index->StaticAddress > statics.size() || statics.size() - index->StaticAddress < bytes) {
        // The land is already linked by now, so the block stays usable without its statics.
        Log::Error("Map: the statics of block " + std::to_string(block) + " lie beyond their file");
        return;
    }
    const std::uint8_t* record = statics.data() + index->StaticAddress;
    for (std::uint32_t i = 0; i < index->StaticCount; ++i, record += MapLoader::StaticRecordSize) {
        const auto graphic = std::uint16_t(record[0] | record[1] << 8);
        const std::uint8_t x = record[2];
        const std::uint8_t y = record[3];
        const auto z = std::int8_t(record[4]);
        const auto hue = std::uint16_t(record[5] | record[6] << 8);
        // A cell offset of 8 or more would land in another block's cell.
        if (graphic == 0 || graphic == 0xFFFF || x >= Size || y >= Size)
            continue;
        std::unique_ptr<Static> item = Static::Create(*world, graphic, hue, x + y * Size);
        item->X = std::uint16_t(X * Size + x);
        item->Y = std::uint16_t(Y * Size + y);
        item->Z = z;
        item->IsPositionChanged = true;
        AddGameObject(item.get(), x, y);
        owned_.push_back(std::move(item));
    }
}

void Chunk::Destroy() {
    EmptyCells(true);
    RemoveNode();
    IsDestroyed = true;
}

void Chunk::ClearForReload() {
    EmptyCells(true);
    Mesh->SoftClear();
}

// The exact type counts: a house piece, item or mobile makes the answer false.
bool Chunk::HasNoExternalData() const {
    for (std::int32_t x = 0; x < Size; ++x)
        for (std::int32_t y = 0; y < Size; ++y)
            for (const GameObject* o = GetHeadObject(x, y); o; o = o->TileNext)
                if (!IsExactly(*o, typeid(Land)) && !IsExactly(*o, typeid(Static)))
                    return false;
    return true;
}

void Chunk::Detach() {
    // The land and statics stay in owned_ and live on, unlinked.
    EmptyCells(false);
}

void Chunk::EmptyCells(bool destroy) {
    for (std::size_t cell = 0; cell < tiles_.size(); ++cell) {
        GameObject* o = GetHeadObject(std::int32_t(cell % Size), std::int32_t(cell / Size));
        tiles_[cell] = nullptr;
        while (o) {
            // The next object is read first, and links and chunk are cleared before Destroy, so an
            // object being destroyed no longer points into a half-emptied list. The player is
            // unlinked like the rest but survives.
            GameObject* next = o->TileNext;
            o->TileNext = nullptr;
            o->TilePrevious = nullptr;
            o->tileChunk_ = nullptr;
            if (destroy && o != world->Player.get())
                o->Destroy();
            o = next;
        }
    }
    // Freed only after the last cell is empty, so no list still holds a dangling pointer.
    if (destroy)
        owned_.clear();
}
