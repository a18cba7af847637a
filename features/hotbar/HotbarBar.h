// HotbarBar: one bar of 20 slots, of which Count are in use, with its layout and place.
#pragma once

#include <array>
#include <cstdint>

#include "features/hotbar/HotbarSlot.h"

class HotbarBar {
public:
    static constexpr std::int32_t MaxSlots = 20;
    static constexpr std::int32_t MaxLines = 4;

    std::array<HotbarSlot, MaxSlots> Slots{};
    std::int32_t Count = 12;
    std::int32_t Lines = 1;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool Vertical = false;
    bool Locked = false;

    // Clamped to 1..20; the slots given up lose their actions and keys.
    void SetCount(std::int32_t count);
    // Lines as they are shown: never more than the slots.
    std::int32_t ShownLines() const;
};
