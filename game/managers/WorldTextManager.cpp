// WorldTextManager: clearing the chain.
#include "game/managers/WorldTextManager.h"

void WorldTextManager::Clear() {
    TextObject* text = ChainNext;
    while (text) {
        TextObject* next = text->ChainNext;
        text->ChainPrevious = nullptr;
        text->ChainNext = nullptr;
        text = next;
    }
    ChainNext = nullptr;
}
