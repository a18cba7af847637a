// WorldMapEntityManager: the positions of guild and party members for the world map: the 0xF0
// queries and their pacing, the answers, the local updates that follow them and the expiry.
//
// An answer counts only on the connection its query went out on, so that a late answer after a
// reconnect is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/managers/WMapEntity.h"

class World;

class WorldMapEntityManager {
public:
    static constexpr std::uint32_t NewMovementSystemFlag = 0x4000;
    static constexpr std::uint32_t RequestInterval = 250;
    static constexpr std::uint32_t LocalUpdateWindow = 10000;
    static constexpr std::uint32_t CleanUpInterval = 1000;
    static constexpr std::uint32_t Lifetime = 1000;

    explicit WorldMapEntityManager(World& world) : world(world) {}

    World& world;
    std::map<std::uint32_t, WMapEntity> Entities;
    // The server answered the position negotiation.
    bool Acknowledged = false;

    bool get_Enabled() const;
    void SetEnable(bool enable);
    // fromServer: an entry of a position answer; otherwise a member the world sees.
    void AddOrUpdate(std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::int32_t hp,
                     std::int32_t map, bool isGuild, const std::u16string& name, bool fromServer);
    // Drops the entries not refreshed for over two seconds; at most once a second.
    void RemoveUnupdatedWEntity();
    void RequestServerPartyGuildInfo(bool force);
    // Whether a position answer arriving now belongs to a query of this connection.
    bool IsAnswerExpected() const;
    // Logout: the entries, the acknowledge and the query state.
    void Clear();

private:
    std::vector<std::uint32_t> removals_;
    std::uint32_t nextCleanUp_ = 0;
    std::uint32_t nextRequest_ = 0;
    std::uint32_t localUpdateDeadline_ = 0;
    std::optional<std::int32_t> queryConnection_;
};
