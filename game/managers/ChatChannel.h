// ChatChannel: a chat channel that the server announced.
#pragma once

#include <string>

struct ChatChannel {
    std::u16string Name;
    bool HasPassword = false;

    bool operator==(const ChatChannel&) const = default;
};
