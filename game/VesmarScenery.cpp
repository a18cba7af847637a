// VesmarScenery: the scenery test.
#include "game/VesmarScenery.h"

#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"

namespace {

// The server's flag of an item the player may pick up.
constexpr std::uint8_t MovableFlag = 0x20;

} // namespace

bool VesmarScenery::Is(const Item& item) {
    if (!item.OnGround() || (item.Flags & MovableFlag) != 0 || item.get_IsCorpse() || item.IsMulti)
        return false;
    const auto& tiles = TileDataLoader::StaticData;
    return !(item.Graphic < tiles.size() && tiles[item.Graphic].get_IsContainer());
}
