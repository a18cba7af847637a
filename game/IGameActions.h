// IGameActions: the player-facing actions that the game controller itself needs.
#pragma once

#include <string>

class IGameActions {
public:
    virtual ~IGameActions() = default;

    // The text as an in-game system message.
    virtual void Print(const std::u16string& text) = 0;
};
