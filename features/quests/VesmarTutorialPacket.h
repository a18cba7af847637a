// VesmarTutorialPacket: the localized text that the quest, tutorial and crafting bodies carry (a
// localized-message number and a short text), its reader and its resolution into a display text.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "features/channel/VesmarMessagesPacket.h"

class ClilocLoader;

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

    // The table's text of the number with the value's arguments (not capitalised) when there is a
    // number, a table and a non-empty answer; otherwise the value.
    static std::u16string Resolve(const std::u16string& value, std::uint32_t cliloc, const ClilocLoader* table);
    // Resolves through the table the getter gives at each call (none: the plain values).
    static Resolver ResolverOf(std::function<const ClilocLoader*()> table);
};
