// TextObject: destruction and bringing a text to the front of its renderer.
#include "game/TextObject.h"

#include "render/RenderedText.h"

// Repeats no work after Destroy, which leaves the chain links and the laid-out text null.
TextObject::~TextObject() {
    UnlinkFromChain();
    ReleaseRenderedText();
}

bool TextObject::HasLiveText() const {
    return RenderedText && !RenderedText->IsDestroyed && RenderedText->get_HasContent();
}

void TextObject::ReleaseRenderedText() {
    // The laid-out text can already be destroyed; then only the pointer is dropped.
    if (RenderedText && !RenderedText->IsDestroyed)
        RenderedText->Destroy();
    RenderedText = nullptr;
}

void TextObject::UnlinkFromChain() {
    if (ChainPrevious)
        ChainPrevious->ChainNext = ChainNext;
    if (ChainNext)
        ChainNext->ChainPrevious = ChainPrevious;
    ChainPrevious = nullptr;
    ChainNext = nullptr;
}

void TextObject::Destroy() {
    if (IsDestroyed)
        return;
    // Leaves only the drawing chain; the owner's container unlinks the text itself.
    UnlinkFromChain();
    ScreenPosition = {};
    IsDestroyed = true;
    Text.clear();
    Width = 0;
    Height = 0;
    Owner = nullptr;
    ReleaseRenderedText();
}

void TextObject::ToTopD() {
    // The head is found by walking back, and its override decides what happens; a text that is
    // itself the head stays put.
    TextObject* first = this;
    while (first->ChainPrevious)
        first = first->ChainPrevious;
    if (first != this)
        first->BringToFront(*this);
}
