// TextRenderer: linking texts into the chain.
#include "game/TextRenderer.h"

TextRenderer::~TextRenderer() {
    // The texts outlive their renderer only unlinked from it.
    TextObject* text = ChainNext;
    while (text) {
        TextObject* next = text->ChainNext;
        text->ChainPrevious = nullptr;
        text->ChainNext = nullptr;
        text = next;
    }
    ChainNext = nullptr;
}

void TextRenderer::AddMessage(TextObject* text) {
    if (!text || text == this)
        return;
    if (text->ChainPrevious)
        text->ChainPrevious->ChainNext = text->ChainNext;
    if (text->ChainNext)
        text->ChainNext->ChainPrevious = text->ChainPrevious;
    text->ChainPrevious = this;
    text->ChainNext = ChainNext;
    if (ChainNext)
        ChainNext->ChainPrevious = text;
    ChainNext = text;
}

void TextRenderer::MoveToTop(TextObject* text) {
    AddMessage(text);
}
