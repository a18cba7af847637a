// WorldMapEntityManager: adding and updating entries.
#include "game/managers/WorldMapEntityManager.h"

void WorldMapEntityManager::AddOrUpdate(std::uint32_t serial, std::int32_t x, std::int32_t y, std::int32_t hp,
                                        std::int32_t map, bool isGuild, const std::u16string& name) {
    WMapEntity& entity = Entities[serial];
    entity.Serial = serial;
    entity.X = x;
    entity.Y = y;
    entity.HP = hp;
    entity.Map = map;
    entity.IsGuild = isGuild;
    entity.Name = name;
}
