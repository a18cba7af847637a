// MessageHistory: every entry the chat line sent, in order, and the recall position; kept for the
// run by whoever makes the chat lines, so that it outlives a logout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gumps/ChatMode.h"

struct MessageHistory {
    struct Entry {
        std::u16string Text;
        ::ChatMode Mode = ::ChatMode::Default;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Entries;
    // -1 before the first send; the number of entries after each send.
    std::int32_t Index = -1;
};
