// BuffIcon: one active buff or debuff of the player, as the buff window shows it.
#pragma once

#include <cstdint>
#include <string>

// The buff kind as the server numbers it (1001 upward).
using BuffIconType = std::uint16_t;

class BuffIcon {
public:
    static constexpr std::int64_t NoDuration = 0xFFFFFFFF;

    BuffIcon() = default;
    BuffIcon(BuffIconType type, std::uint16_t graphic, std::int64_t timer, std::u16string text)
        : Type(type), Graphic(graphic), Timer(timer), Text(std::move(text)) {}

    BuffIconType Type = 0;
    std::uint16_t Graphic = 0;
    // The tick at which the buff ends; NoDuration for one without a duration.
    std::int64_t Timer = 0;
    std::u16string Text;

    // Same kind; false for none.
    bool Equals(const BuffIcon* other) const { return other && other->Type == Type; }
};
