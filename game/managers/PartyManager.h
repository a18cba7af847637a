// PartyManager: the player's party as the server reports it: leader, up to 10 members, the
// pending invitation, the loot permission and the pending heal target.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/managers/PartyMember.h"

class StackDataReader;
class World;

class PartyManager {
public:
    static constexpr std::size_t MemberSlots = 10;
    // Kinds of the party sub-command.
    enum Kind : std::uint8_t {
        AddOrList = 1,
        RemoveMember = 2,
        PrivateMessage = 3,
        PartyMessage = 4,
        Invitation = 7,
    };

    explicit PartyManager(World& world) : world(world) {}

    World& world;
    std::uint32_t Leader = 0;
    std::uint32_t Inviter = 0;
    bool CanLoot = false;
    std::array<std::optional<PartyMember>, MemberSlots> Members;
    // Answers the next target request from this frame-clock time on.
    std::uint32_t PendingHealTarget = 0;
    std::uint64_t PendingHealTime = 0;

    // The party sub-command, read from its kind byte on.
    void ParsePacket(StackDataReader& reader);
    bool Contains(std::uint32_t serial) const;
    void Clear();
    // A health bar's heal or cure button aims its spell at a member.
    void SetPendingHealTarget(std::uint32_t serial, std::uint64_t time);
    // At a target request: targets the pending heal target once its time is past and forgets it;
    // whether it did.
    bool AnswerPendingHealTarget();

private:
    void ParseList(StackDataReader& reader, std::uint8_t kind);
};
