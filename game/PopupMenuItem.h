// PopupMenuItem: one entry of an object's context menu as the server sent it.
#pragma once

#include <cstdint>

struct PopupMenuItem {
    // Hue of an entry whose flags have bit 0x01; otherwise NoHue, the window's own colour.
    static constexpr std::uint16_t GreyHue = 902;
    static constexpr std::uint16_t NoHue = 0xFFFF;

    std::int32_t Cliloc = 0;
    // Sent back when the entry is chosen.
    std::uint16_t Index = 0;
    std::uint16_t Hue = NoHue;
    // A 15-bit colour for the entry's text when not 0 (old layout only).
    std::uint16_t ReplacedHue = 0;
    std::uint16_t Flags = 0;
};
