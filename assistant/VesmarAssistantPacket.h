// VesmarAssistantPacket: sub-command 0x5241 of the extension channel, between the shard and the
// assistant: the shard's rules and notices coming in, the assistant's state going out, and rules and
// notices built in the shard's own form.
//
// A body starts with its kind byte; numbers are big-endian. Reading is all-or-nothing: a field that
// runs past the end makes the whole body unreadable.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "assistant/AssistantPolicy.h"

class World;

class VesmarAssistantPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5241;
    static constexpr std::uint8_t RulesKind = 1;
    static constexpr std::uint8_t NoticeKind = 2;
    // The kind of the state report the client sends.
    static constexpr std::uint8_t StateKind = 1;
    static constexpr std::uint8_t RulesVersion = 1;
    // The longest routine id a state report carries, in UTF-16 units.
    static constexpr std::size_t MaxRoutineId = 32;

    // The shard tells that the player hit one of its rules, and what the assistant must do.
    struct Notice {
        // 1 slower steps, 2 too many actions, 3 slower pick-ups, 4 the spot ran out, 5 repetition pays
        // less, 6 away from the keyboard; others a general notice.
        std::uint8_t Rule = 0;
        // 1 slow down for Seconds, 2 pause for Seconds, 3 stop everything; others nothing.
        std::uint8_t Action = 0;
        std::uint16_t Seconds = 0;
        // A localized message whose text replaces the assistant's own, or 0.
        std::uint32_t Cliloc = 0;

        friend bool operator==(const Notice&, const Notice&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<AssistantPolicy, Notice>;

    // What gets the shard's rules and notices; the assistant's controller implements it. Each call
    // does nothing until then.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void SetPolicy(const AssistantPolicy& /*rules*/) {}
        // Without a world (sample messages) nothing is shown.
        virtual void OnNotice(World* /*world*/, const Notice& /*notice*/) {}
    };

    // What the state report says runs.
    enum class Running : std::uint8_t { Nothing = 0, Script = 2, Routine = 3 };

    // The rules (kind 1, version 1; limits of unknown kinds dropped), a notice (kind 2), or nothing.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // The bytes after the sub-command: rules and notices go to the receiver; an unreadable body is
    // logged once and changes nothing.
    static void OnPacket(Receiver& receiver, World* world, std::span<const std::uint8_t> body);

    // The state report: BF, length 10 + 2L, 52 41, kind 1, the switch, what runs, the routine id
    // (only while a routine runs, cut to 32 units) in the channel's string form.
    static std::vector<std::uint8_t> State(bool switchedOn, Running running, std::u16string_view routineId);
    // A rules message in the shard's form; fields that do not fit their width are clamped, and at
    // most 255 limits go out.
    static std::vector<std::uint8_t> Policy(const AssistantPolicy& rules);
    // A notice message in the shard's form, 14 bytes.
    static std::vector<std::uint8_t> NoticePacket(const Notice& notice);
};
