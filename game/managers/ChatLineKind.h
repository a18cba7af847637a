// ChatLineKind: what a chat line is (channel talk, emote, private line or notice).
#pragma once

#include <cstdint>

enum class ChatLineKind : std::uint8_t {
    Message = 0,
    Emote = 1,
    Private = 2,
    System = 3,
};
