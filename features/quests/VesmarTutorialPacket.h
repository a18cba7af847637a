// VesmarTutorialPacket: the localized text that the quest, tutorial and crafting bodies carry (a
// localized-message number and a short text), its reader and its resolution into a display text;
// and sub-command 0x5254: the tutorial's steps and toasts, and its Next and Previous presses.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "features/channel/VesmarMessagesPacket.h"
#include "features/quests/VesmarTutorial.h"

class ClilocLoader;
class IVesmarToasts;
class World;

class VesmarTutorialPacket {
public:
    // The longest Value a Text may carry, in UTF-16 units.
    static constexpr std::uint16_t MaxTextUnits = 512;

    // Cliloc 0 is none; Value is a plain text or the tab-separated arguments of the message.
    struct Text {
        std::uint32_t Cliloc = 0;
        std::u16string Value;
        friend bool operator==(const Text&, const Text&) = default;
        std::string ToString() const;
    };

    // The product reader with the Text form: a u32 number, a u16 count (at most 512) and the
    // units big-endian. A failed read leaves the caller to drop the whole body.
    class Reader : public VesmarMessagesPacket::Reader {
    public:
        using VesmarMessagesPacket::Reader::Reader;
        bool ReadText(Text& text);
    };

    // Turns a Text's number and value into what is shown.
    using Resolver = std::function<std::u16string(const std::u16string& value, std::uint32_t cliloc)>;

    static constexpr std::uint16_t SubCommand = 0x5254;
    static constexpr std::uint8_t StepKind = 1;
    static constexpr std::uint8_t ToastKind = 2;
    static constexpr std::uint8_t NextPress = 3;
    static constexpr std::uint8_t PreviousPress = 4;
    static constexpr std::uint8_t LastHighlight = 5;

    struct Line {
        std::int32_t Done = 0;
        std::int32_t Needed = 0;
        Text Name;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // Quest 0 closes the tutorial.
    struct StepMessage {
        std::uint32_t Quest = 0;
        std::uint8_t Highlight = 0; // 0..5
        Text Title;
        std::vector<Line> Lines;
        std::vector<VesmarTutorial::MapMark> Marks;
        Text Category;
        std::int32_t Count = 0;
        friend bool operator==(const StepMessage&, const StepMessage&) = default;
    };
    struct ToastMessage {
        std::u16string Key;
        std::int32_t Seconds = 0; // 0: by the text's length
        Text Body;
        friend bool operator==(const ToastMessage&, const ToastMessage&) = default;
    };
    using Message = std::variant<StepMessage, ToastMessage>;

    // Kind 1 or 2; nothing for an empty body, another kind or a short read (the category and count
    // of a step are optional, but a category begun must be whole).
    static std::optional<Message> Parse(std::span<const std::uint8_t> body);
    // BF 00 0A 52 54, the kind (3 next, 4 previous) and the quest.
    static std::vector<std::uint8_t> Press(std::uint8_t kind, std::uint32_t quest);

    // A toast goes to the toasts; a step to the tutorial, whose presses go out through `send` with
    // this message's quest; quest 0 closes it. An unreadable body is logged once.
    static void OnPacket(World& world, std::span<const std::uint8_t> body, VesmarTutorial& tutorial,
                         IVesmarToasts& toasts, const Resolver& resolve,
                         const std::function<void(std::vector<std::uint8_t>)>& send);


    // The table's text of the number with the value's arguments (not capitalised) when there is a
    // number, a table and a non-empty answer; otherwise the value.
    static std::u16string Resolve(const std::u16string& value, std::uint32_t cliloc, const ClilocLoader* table);
    // Resolves through the table the getter gives at each call (none: the plain values).
    static Resolver ResolverOf(std::function<const ClilocLoader*()> table);
};
