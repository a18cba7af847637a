// VesmarBoatDeck: the cover test over one cell's object list.
#include "game/VesmarBoatDeck.h"

#include <cstdlib>

#include "game/Chunk.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/World.h"

bool VesmarBoatDeck::Covered(const GameObject& object) {
    const World& world = object.world;
    const Chunk* chunk = world.Map ? world.Map->PeekChunk(object.X, object.Y) : nullptr;
    if (!chunk)
        return false;
    // The low three bits give the cell within the chunk: X 1235 is column 3. An object at height
    // 10 is covered by an item from 8 to 12.
    for (const GameObject* o = chunk->GetHeadObject(object.X & 7, object.Y & 7); o; o = o->TileNext) {
        const auto* item = dynamic_cast<const Item*>(o);
        if (item && !item->IsMulti && !item->get_IsCorpse() && std::abs(item->Z - object.Z) <= 2)
            return true;
    }
    return false;
}
