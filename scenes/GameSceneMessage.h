// GameSceneMessage: one message the message manager handled, as the game scene feeds it to the journal.
#pragma once

#include <cstdint>
#include <string>

class Entity;

struct GameSceneMessage {
    // The object the message is about; none for a system message.
    Entity* Parent = nullptr;
    std::u16string Text;
    std::u16string Name;
    std::uint16_t Hue = 0;
    std::uint8_t Type = 0;
    std::uint8_t Font = 0;
    std::uint8_t TextType = 0;
    bool IsUnicode = false;
};
