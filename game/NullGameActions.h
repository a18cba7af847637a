// NullGameActions: no world to show messages in until the game actions land.
#pragma once

#include "game/IGameActions.h"

class NullGameActions : public IGameActions {
public:
    void Print(const std::u16string& /*text*/) override {}
};
