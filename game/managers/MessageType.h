// MessageType: the kind of a game message, which decides where it is shown.
#pragma once

#include <cstdint>

enum class MessageType : std::uint8_t {
    Regular = 0,
    System = 1,
    Emote = 2,
    Limit3Spell = 3,
    Label = 6,
    Focus = 7,
    Whisper = 8,
    Yell = 9,
    Spell = 10,
    Guild = 13,
    Alliance = 14,
    Command = 15,
    GmChat = 16,
    Encoded = 0xC0,
    Party = 0xFF,
};
