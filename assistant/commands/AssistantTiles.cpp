// AssistantTiles: the harvest-place search and resting places, and the host's findtile,
// tiledistance and ignoretile over the loaded map chunks.
#include "assistant/commands/AssistantTiles.h"

#include <algorithm>
#include <cstdlib>

#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"

// The order covers the whole square of 37 by 37 offsets, corners included, so squared distances
// run from 0 to 648. Find counts on them never falling along the list, because it stops at the
// first one that is too far.
const std::vector<AssistantTiles::Offset>& AssistantTiles::StaticInit() {
    static const std::vector<Offset> order = [] {
        std::vector<Offset> offsets;
        for (int dy = -MaxRange; dy <= MaxRange; ++dy)
            for (int dx = -MaxRange; dx <= MaxRange; ++dx)
                offsets.push_back({std::int8_t(dx), std::int8_t(dy)});
        std::sort(offsets.begin(), offsets.end(), [](Offset a, Offset b) {
            const int da = a.Dx * a.Dx + a.Dy * a.Dy;
            const int db = b.Dx * b.Dx + b.Dy * b.Dy;
            if (da != db)
                return da < db;
            // Ties need a fixed rule since std::sort does not keep the order of equals. At
            // distance 1 the order is (0,-1), (-1,0), (1,0), (0,1).
            return a.Dy != b.Dy ? a.Dy < b.Dy : a.Dx < b.Dx;
        });
        return offsets;
    }();
    return order;
}

// A rest ends at the very millisecond stored. Expired entries stay in the map until Rest clears
// them out, so finding a key is not enough and the time has to be compared.
bool AssistantTiles::Resting(std::int32_t x, std::int32_t y, std::int64_t now) const {
    const auto rest = RestUntil.find(KeyOf(x, y));
    return rest != RestUntil.end() && rest->second > now;
}

bool AssistantTiles::Find(const std::shared_ptr<const AssistantResource>& resource, std::int32_t x, std::int32_t y,
                          std::int32_t range, std::int64_t now, const ResourceLookup& test) {
    if (!resource || !test) {
        HasPlace = false;
        return false;
    }
    range = std::clamp(range, 0, MaxRange);
    // The current place is kept even when a nearer one exists. It is tested again first, and the
    // answer must equal the stored tile in height and graphic too, so a tile whose graphic has
    // changed is dropped. Resources are compared by pointer.
    if (HasPlace && Resource == resource && Distance(x, y) <= range && !Resting(Place.X, Place.Y, now) &&
        test(Place.X, Place.Y, *resource) == Place)
        return true;
    HasPlace = false;
    // A fruitless search from the same spot also answers for a smaller range: a miss at 10 covers
    // 6, but not 12. Within that second a place that ends its rest is not noticed. The Unset test
    // comes before the subtraction, which would overflow with the lowest int64 value.
    if (MissResource == resource && MissX == x && MissY == y && MissRange >= range && MissTime != Unset &&
        now >= MissTime && now - MissTime < MissMemo)
        return false;
    // The squared distance to a corner of the square. With range 3 it is 18: (3,3) is still
    // reached, while (4,0), at 16, comes before the stop and is skipped by the test on each axis.
    const std::int32_t reach = 2 * range * range;
    for (const Offset offset : StaticInit()) {
        if (offset.Dx * offset.Dx + offset.Dy * offset.Dy > reach)
            break;
        if (std::abs(offset.Dx) > range || std::abs(offset.Dy) > range)
            continue;
        const std::int32_t px = x + offset.Dx;
        const std::int32_t py = y + offset.Dy;
        if (Resting(px, py, now))
            continue;
        if (const auto place = test(px, py, *resource)) {
            Resource = resource;
            Place = *place;
            HasPlace = true;
            // Without a resource the memo matches no later search, as Find refuses a null one.
            MissResource.reset();
            return true;
        }
    }
    MissResource = resource;
    MissX = x;
    MissY = y;
    MissRange = range;
    MissTime = now;
    return false;
}

void AssistantTiles::Rest(std::int64_t now, std::int32_t seconds) {
    if (!HasPlace)
        return;
    HasPlace = false;
    // The clean-up waits until 4096 entries are held. If none of them has expired, the whole map
    // is emptied, and those places can be found again before their time.
    if (RestUntil.size() >= MaxResting) {
        std::erase_if(RestUntil, [now](const auto& entry) { return entry.second <= now; });
        if (RestUntil.size() >= MaxResting)
            RestUntil.clear();
    }
    // Seconds become milliseconds in 64 bits, so 600 gives now + 600000, and zero or a negative
    // number counts as 1. The key has no height or resource: the tile rests for all of them.
    RestUntil[KeyOf(Place.X, Place.Y)] = now + std::int64_t(seconds < 2 ? 1 : seconds) * 1000;
}

std::int32_t AssistantTiles::Distance(std::int32_t x, std::int32_t y) const {
    if (!HasPlace)
        return -1;
    // Widened before subtracting, so coordinates far apart do not overflow. A place 3 tiles east
    // and 5 north is at distance 5.
    return std::int32_t(std::max(std::llabs(std::int64_t(Place.X) - x), std::llabs(std::int64_t(Place.Y) - y)));
}

std::optional<ResourceTile> AssistantHost::ResourceAt(std::int32_t x, std::int32_t y,
                                                      const AssistantResource& resource) const {
    const Map* map = GameWorld.Map.get();
    if (x < 0 || y < 0 || !map)
        return std::nullopt;
    const Chunk* chunk = map->PeekChunk(x, y);
    if (!chunk)
        return std::nullopt;
    const Land* land = nullptr;
    // The tile's position in its chunk is the low three bits, so x = 13 gives 5. The first
    // matching static in the list wins, and the land is kept aside until the list has ended
    // without one.
    for (const GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o; o = o->TileNext) {
        if (const auto* item = dynamic_cast<const Static*>(o)) {
            if (AssistantResource::In(resource.Statics, item->BaseGraphic))
                return ResourceTile{x, y, item->Z, item->BaseGraphic, true};
        } else if (!land) {
            land = dynamic_cast<const Land*>(o);
        }
    }
    if (land && AssistantResource::In(resource.Land, land->BaseGraphic))
        return ResourceTile{x, y, land->Z, land->BaseGraphic, false};
    return std::nullopt;
}

ScriptValue AssistantHost::FindTile(const Args& args) {
    const std::u16string id = args[0].ToString();
    const auto resource = ResourceByName ? ResourceByName(id) : nullptr;
    if (!resource)
        throw ScriptError(u"the shard has no resource called \"" + id + u"\"",
                          u"o shard não tem um recurso chamado \"" + id + u"\"");
    // A range above 18 or below 0 is brought within bounds by Find.
    const std::int32_t range = args.size() > 1 ? Whole(args[1]) : 10;
    const PlayerMobile& me = *GameWorld.Player;
    const bool found =
        Tiles.Find(resource, me.X, me.Y, range, get_Now(),
                   [this](std::int32_t x, std::int32_t y, const AssistantResource& r) { return ResourceAt(x, y, r); });
    return ScriptValue::Truth(found);
}

ScriptStep AssistantHost::IgnoreTile(const Args& args) {
    // Without an argument the rest time comes from the resource last found, which stays set after
    // its place is dropped, and it is 600 seconds before any find. Without a current place Rest
    // does nothing, yet the command still ends as done.
    const std::int32_t seconds = !args.empty() ? Whole(args[0]) : Tiles.Resource ? Tiles.Resource->Rest : 600;
    Tiles.Rest(get_Now(), seconds);
    return ScriptStep::Done;
}

ScriptValue AssistantHost::TileDistance() const {
    const PlayerMobile& me = *GameWorld.Player;
    // Having no place reads as 999, not as the -1 of Distance, so a script's test for "close
    // enough" fails instead of passing.
    return ScriptValue::Of(Tiles.HasPlace ? double(Tiles.Distance(me.X, me.Y)) : 999.0);
}
