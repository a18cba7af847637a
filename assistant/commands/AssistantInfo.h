// AssistantInfo: the rows of the object inspector (what the script language knows of one object or
// map place) and the script line it offers for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The thing the inspector shows.
struct InspectedThing {
    enum Kinds : std::int32_t {
        OnGround = 0,
        InBackpack = 1,
        InBank = 2,
        Worn = 3,
        InContainer = 4,
        Creature = 5,
        Player = 6,
        MapPlace = 7,
    };
    std::u16string Name;
    std::int32_t Kind = OnGround;
    std::uint32_t Serial = 0;
    std::uint32_t Amount = 0;
    // The holder, for things inside another container.
    std::uint32_t Container = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    // A creature's body.
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    // A map place: the land rather than a static.
    bool IsLand = false;
};

struct AssistantInfoRow {
    std::u16string Label;
    std::u16string Shown;
    // What the row's copy button puts on the clipboard.
    std::u16string Copy;
    bool operator==(const AssistantInfoRow&) const = default;
};

class AssistantInfo {
public:
    static std::vector<AssistantInfoRow> Rows(bool portuguese, const InspectedThing& thing);
    static std::u16string ScriptLine(const InspectedThing& thing);
    // "0x" and the value in upper-case hexadecimal, zero-padded to at least `digits` digits.
    static std::u16string Hex(std::uint32_t value, std::int32_t digits);
};
