// ChatConversation: the private conversation with one other player.
#pragma once

#include "game/managers/ChatLog.h"

#include <cstdint>
#include <string>

struct ChatConversation {
    // The other player's name, trimmed.
    std::u16string Name;
    ChatLog Log;
    std::uint32_t UnreadCount = 0;
    // Shown among the open conversations; a closed one is reopened, never removed.
    bool Open = false;
};
