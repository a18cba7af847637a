// ChatLine: one line of a chat log, a plain value.
#pragma once

#include "game/managers/ChatLineKind.h"

#include <optional>
#include <string>

struct ChatLine {
    ChatLineKind Kind = ChatLineKind::Message;
    std::optional<std::u16string> Sender;
    std::u16string Text;
    // The player's own message.
    bool Own = false;

    bool operator==(const ChatLine&) const = default;
    // "ChatLine { Kind = Message, Sender = a, Text = b, Own = False }"; no sender prints as empty.
    std::u16string ToString() const;
};
