// VesmarQuestPacket: sub-command 0x5251 of the extension channel: a quest window (kind 1) with the
// NPC's words and its quests, or the quest marks over people's heads (kind 2).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "features/quests/VesmarTutorial.h"
#include "features/quests/VesmarTutorialPacket.h"

class VesmarQuestMarks;
class World;

class VesmarQuestPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5251;
    static constexpr std::uint8_t WindowKind = 1;
    static constexpr std::uint8_t MarksKind = 2;
    // Seconds of a quest without a time limit.
    static constexpr std::uint32_t NoLimit = 0xFFFFFFFFu;
    // Done of an objective without a counter.
    static constexpr std::int32_t NoCounter = 65535;
    static constexpr std::uint8_t LastKind = 11;

    enum Mode : std::uint8_t { Offer = 1, Underway = 2, Ready = 3, Words = 4, Choose = 5, Journal = 6 };

    struct Objective {
        std::uint8_t Kind = 0; // 0..11
        std::int32_t Done = 0;
        std::int32_t Needed = 0;
        std::u16string Name;
        std::u16string To;
        bool Counted() const { return Done != NoCounter; }
        bool Complete() const { return Counted() && Done >= Needed; }
        friend bool operator==(const Objective&, const Objective&) = default;
        std::string ToString() const;
    };
    struct Reward {
        std::int32_t Graphic = 0; // 0: no picture
        std::int32_t Hue = 0;
        std::uint32_t Amount = 0;
        std::u16string Name;
        friend bool operator==(const Reward&, const Reward&) = default;
        std::string ToString() const;
    };
    struct Quest {
        std::uint32_t Number = 0;
        std::uint8_t Flags = 0;
        std::u16string Category;
        std::u16string Name;
        std::u16string Story;
        std::u16string TurnIn;
        std::uint32_t Seconds = NoLimit;
        std::vector<Objective> Objectives;
        std::vector<Reward> Rewards;
        std::vector<VesmarTutorial::MapMark> Marks;
        bool Met() const { return (Flags & 1) != 0; }
        bool Auto() const { return (Flags & 2) != 0; }
        bool Timed() const { return Seconds != NoLimit; }
        friend bool operator==(const Quest&, const Quest&) = default;
        std::string ToString() const;
    };
    struct Window {
        std::uint32_t Serial = 0; // 0: the window sends no replies
        std::uint32_t Id = 0;
        std::uint8_t Mode = Offer;
        std::u16string Npc;
        std::u16string Says;
        std::uint32_t Tracked = 0;
        std::vector<Quest> Quests;
        friend bool operator==(const Window&, const Window&) = default;
        std::string ToString() const;
    };
    using Mark = std::pair<std::uint32_t, std::uint8_t>;

    // Nothing for a short body, a failed text, a mode outside 1..6 or a failed quest; bytes after
    // the last quest are ignored. Every text is resolved while reading.
    static std::optional<Window> Parse(std::span<const std::uint8_t> body,
                                       const VesmarTutorialPacket::Resolver& resolve = {});
    static std::optional<Quest> ReadQuest(VesmarTutorialPacket::Reader& reader,
                                          const VesmarTutorialPacket::Resolver& resolve);
    // The (serial, kind) pairs in the order sent, entries of kind 0 or above 3 skipped; nothing
    // for a short body.
    static std::optional<std::vector<Mark>> ParseMarks(std::span<const std::uint8_t> body);

    // Kind 2 replaces the marks; every other body is a window for `show`. An unreadable body
    // changes nothing and is logged once.
    static void OnPacket(World& world, std::span<const std::uint8_t> body, VesmarQuestMarks& marks,
                         const VesmarTutorialPacket::Resolver& resolve,
                         const std::function<void(World&, const Window&)>& show);
};
