// ChatLog: a bounded list of chat lines that drops the oldest beyond its capacity.
#pragma once

#include "game/managers/ChatLine.h"

#include <cstdint>
#include <deque>

class ChatLog {
public:
    static constexpr std::int32_t DefaultCapacity = 300;

    explicit ChatLog(std::int32_t capacity = DefaultCapacity) : Capacity(capacity) {}

    // Appends; beyond the capacity the oldest lines go and are counted in Dropped.
    void Add(ChatLine line);

    // In arrival order.
    std::deque<ChatLine> Lines;
    std::int32_t Capacity;
    // Lines removed from the front since the log was made; lets a window keep its place.
    std::uint32_t Dropped = 0;
};
