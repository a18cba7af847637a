// AssistantAction: the action kinds the pacing gate keeps budgets for, and the kind of an outgoing
// packet.
#pragma once

#include <cstdint>
#include <span>

class AssistantAction {
public:
    // Every packet sent belongs to All; most to one other kind as well.
    static constexpr std::uint8_t All = 0;
    // Charged by the walking hook, never by packet.
    static constexpr std::uint8_t Walk = 1;
    static constexpr std::uint8_t Use = 2;
    static constexpr std::uint8_t Skill = 3;
    static constexpr std::uint8_t Spell = 4;
    static constexpr std::uint8_t PickUp = 5;
    // A pick-up of more than one from a pile, charged besides PickUp.
    static constexpr std::uint8_t PickUpFromPile = 6;
    static constexpr std::uint8_t Drop = 7;
    static constexpr std::uint8_t Target = 8;
    static constexpr std::uint8_t Speech = 9;
    static constexpr std::uint8_t AnswerWindow = 10;
    static constexpr std::uint8_t Look = 11;
    static constexpr std::uint8_t Attack = 12;
    static constexpr std::uint8_t Vendor = 13;
    static constexpr std::uint8_t Count = 14;

    // The kind of an outgoing packet besides All (0 when it has none); `fromPile` tells a pick-up
    // that takes more than one. Reads only within the bytes given.
    static std::uint8_t Of(std::span<const std::uint8_t> packet, bool& fromPile);
};
