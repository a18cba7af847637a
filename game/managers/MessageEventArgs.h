// MessageEventArgs: one message as the listeners of the message manager receive it.
#pragma once

#include <cstdint>
#include <string>

#include "game/managers/MessageType.h"

class Entity;

struct MessageEventArgs {
    Entity* Parent = nullptr;
    std::u16string Text;
    std::u16string Name;
    std::uint16_t Hue = 0;
    MessageType Type = MessageType::Regular;
    std::uint8_t Font = 0;
    // 0 client, 1 system, 2 object, 3 guild, alliance and party.
    std::int32_t TextKind = 0;
    bool IsUnicode = false;
    std::u16string Language;
};
