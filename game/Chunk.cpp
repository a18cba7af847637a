// Chunk: the cell lists of one block.
#include "game/Chunk.h"

#include "game/GameObject.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

Chunk::Chunk(World& world, std::int32_t x, std::int32_t y) : world(world), X(x), Y(y) {}

GameObject* Chunk::GetHeadObject(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= Size || y >= Size)
        return nullptr;
    return tiles_[std::size_t(y * Size + x)];
}

void Chunk::ReplaceHead(std::uint8_t cell, GameObject* from, GameObject* to) {
    if (tiles_[cell] == from)
        tiles_[cell] = to;
}

void Chunk::AddGameObject(GameObject* object, std::int32_t x, std::int32_t y) {
    if (!object || x < 0 || y < 0 || x >= Size || y >= Size)
        return;
    object->RemoveFromTile();
    // The priority by kind of object comes with the map drawing work; until
    // then objects sort by height alone.
    object->PriorityZ = object->Z;
    const auto cell = std::uint8_t(y * Size + x);
    GameObject*& head = tiles_[cell];
    GameObject* after = nullptr;
    for (GameObject* o = head; o && o->PriorityZ <= object->PriorityZ; o = o->TileNext)
        after = o;
    if (after) {
        object->TileNext = after->TileNext;
        object->TilePrevious = after;
        if (after->TileNext)
            after->TileNext->TilePrevious = object;
        after->TileNext = object;
    } else {
        object->TileNext = head;
        if (head)
            head->TilePrevious = object;
        head = object;
    }
    object->tileChunk_ = this;
    object->tileCell_ = cell;
}

void Chunk::Destroy() {
    EmptyCells(true);
    IsDestroyed = true;
}

void Chunk::ClearForReload() {
    EmptyCells(true);
}

// Land and static objects are made by the map drawing work; until it lands a block has none.
void Chunk::Load(std::int32_t /*index*/) {}

void Chunk::Detach() {
    EmptyCells(false);
}

void Chunk::EmptyCells(bool destroy) {
    for (GameObject*& head : tiles_) {
        GameObject* o = head;
        head = nullptr;
        while (o) {
            GameObject* next = o->TileNext;
            o->TileNext = nullptr;
            o->TilePrevious = nullptr;
            o->tileChunk_ = nullptr;
            if (destroy && o != world.Player.get())
                o->Destroy();
            o = next;
        }
    }
}
