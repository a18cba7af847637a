// ChatMode: how the chat line sends an entry; chosen by the first characters typed, the server's
// prompt or a recalled history entry.
#pragma once

#include <cstdint>

enum class ChatMode : std::int32_t {
    Default = 0,
    Whisper = 1,
    Emote = 2,
    Yell = 3,
    Party = 4,
    Guild = 5,
    Alliance = 6,
    ClientCommand = 7,
    // Text for the external assistant windows.
    EOAMChat = 8,
    // The answer to the server's text prompt.
    Prompt = 9,
    // The game's chat channel.
    EOChat = 10,
};
