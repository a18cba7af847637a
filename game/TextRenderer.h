// TextRenderer: the drawing chain of overhead texts; the renderer is the chain's first node.
//
// Linking texts in and bringing one to the front are here; placing,
// fading and drawing the chain come with the message and overhead-text work.
#pragma once

#include "game/TextObject.h"

class TextRenderer : public TextObject {
public:
    TextRenderer() = default;
    ~TextRenderer() override;

    // Takes the text out of any chain and links it right after the first node.
    void AddMessage(TextObject* text);
    void MoveToTop(TextObject* text);
};
