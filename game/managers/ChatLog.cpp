// ChatLog: a bounded list of chat lines that drops the oldest beyond its capacity.
#include "game/managers/ChatLog.h"

#include <algorithm>
#include <utility>

void ChatLog::Add(ChatLine line) {
    Lines.push_back(std::move(line));
    const std::size_t limit = static_cast<std::size_t>(std::max<std::int32_t>(Capacity, 0));
    while (Lines.size() > limit) {
        Lines.pop_front();
        ++Dropped;
    }
}
