// AssistantRecorder: turns the packets the client sends into macro steps while a recording runs:
// uses, attacks, war mode, drags and drops, equips, speech, targets, spells, skills, window
// buttons and context-menu entries, each preceded by the player's pause before it. Packets are
// only read; a short or unreadable one records nothing. At most AssistantMacro::MaxSteps steps
// are kept. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/macros/IRecorderGame.h"
#include "assistant/macros/MacroStep.h"

class AssistantRecorder {
public:
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();

    // A pick-up waiting for its drop or equip request.
    struct PendingLift {
        std::uint32_t Serial = 0;
        std::int32_t Amount = 0;
        std::int64_t At = 0;
        bool operator==(const PendingLift&) const = default;
        std::u16string ToString() const;
    };

    explicit AssistantRecorder(IRecorderGame& game) : game_(game) {}

    void Start();
    // The recorded steps; the recorder is idle and empty afterwards.
    std::vector<MacroStep> Stop();
    void Packet(std::int64_t time, const std::uint8_t* data, std::size_t length);

    std::u16string Reference(std::uint32_t serial) const;
    static std::int64_t Round(std::int64_t gap);
    static std::int64_t WaitFor(std::int64_t gap);
    // Decimal digits from `offset`, until a non-digit or once above 99999; false without a digit.
    static bool TryNumber(const std::uint8_t* data, std::size_t length, std::size_t offset, std::int32_t& value);
    static std::uint16_t U16(const std::uint8_t* data, std::size_t length, std::size_t offset);
    static std::uint32_t U32(const std::uint8_t* data, std::size_t length, std::size_t offset);

    std::vector<MacroStep> Steps;
    std::optional<PendingLift> Pending;
    std::int64_t LastAt = Unset;
    std::uint32_t Version = 0;
    bool Recording = false;

private:
    enum class WaitKind { Pause, Target, Window };

    // Appends the step after the wait that the gap since the last step asks for; `serial` names
    // the object for the thing note, `gump` the window of a reply.
    void Add(std::int64_t time, WaitKind wait, std::u16string_view verb, std::u16string_view args,
             std::uint32_t serial, std::uint32_t gump = 0, std::u16string_view comment = {});
    void Speech(std::int64_t time, const std::uint8_t* data, std::size_t length);
    void Spell(std::int64_t time, std::int32_t id);
    void Drop(std::int64_t time, const std::uint8_t* data, std::size_t length, bool equip);
    void Target(std::int64_t time, const std::uint8_t* data, std::size_t length);
    void Reply(std::int64_t time, const std::uint8_t* data, std::size_t length);

    IRecorderGame& game_;
};
