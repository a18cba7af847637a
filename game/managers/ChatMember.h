// ChatMember: one member of the current chat channel, a plain value.
#pragma once

#include <cstdint>
#include <string>

struct ChatMember {
    std::u16string Name;
    // The member's kind as the server sends it, its digit already turned into the number.
    std::uint16_t Type = 0;

    bool operator==(const ChatMember&) const = default;
    // "ChatMember { Name = a, Type = 1 }".
    std::u16string ToString() const;
};
