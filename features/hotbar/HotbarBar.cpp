// HotbarBar: the slot count rule.
#include "features/hotbar/HotbarBar.h"

#include <algorithm>

// Keeps Count within the fixed slot array and resets given-up slots, so growing the bar later
// shows them empty.
void HotbarBar::SetCount(std::int32_t count) {
    const std::int32_t next = std::clamp(count, 1, MaxSlots);
    for (std::int32_t i = next; i < Count; ++i)
        Slots[std::size_t(i)] = HotbarSlot{};
    Count = next;
}

std::int32_t HotbarBar::ShownLines() const {
    return std::min(Lines, Count);
}
