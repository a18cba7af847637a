// WorldMapEntityManager: the guild and party members shown on the world map.
//
// Only the entries and the switch that the world uses so far; their ageing
// and the position queries come with the party work.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/managers/WMapEntity.h"

class World;

class WorldMapEntityManager {
public:
    explicit WorldMapEntityManager(World& world) : world(world) {}

    World& world;
    std::map<std::uint32_t, WMapEntity> Entities;
    bool Enabled = false;

    void AddOrUpdate(std::uint32_t serial, std::int32_t x, std::int32_t y, std::int32_t hp, std::int32_t map,
                     bool isGuild, const std::u16string& name);
    // Drops the entries that were not updated for a while.
    void RemoveUnupdatedWEntity() {}
    void SetEnable(bool enabled) { Enabled = enabled; }
    void Clear() { Entities.clear(); }
};
