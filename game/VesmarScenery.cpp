// VesmarScenery: the scenery test.
#include "game/VesmarScenery.h"

#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"

bool VesmarScenery::Is(const Item& item) {
    if (item.get_IsCorpse() || item.Amount > 1 || item.Flags != 0)
        return false;
    const auto& tiles = TileDataLoader::StaticData;
    return !(item.Graphic < tiles.size() && tiles[item.Graphic].get_IsContainer());
}
