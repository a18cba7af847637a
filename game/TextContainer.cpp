// TextContainer: adding with the size limit, and clearing.
#include "game/TextContainer.h"

#include <algorithm>

#include "game/TextObject.h"

TextContainer::~TextContainer() {
    Clear();
}

void TextContainer::Add(std::shared_ptr<TextObject> text) {
    if (!text)
        return;
    PushToBack(text.get());
    owned_.push_back(std::move(text));
    // Count does not yet include the new text. With MaxSize 5 and five texts held, the sixth is
    // linked first, then the oldest goes and Count stays 5.
    if (Count >= MaxSize) {
        auto* oldest = static_cast<TextObject*>(FirstChild);
        oldest->Destroy();
        // Unlink before Release, which may drop the last reference and free the node.
        Remove(oldest);
        Release(oldest);
        return;
    }
    ++Count;
}

void TextContainer::Clear() {
    while (LinkedObject* node = FirstChild) {
        static_cast<TextObject*>(node)->Destroy();
        Remove(node);
    }
    Count = 0;
    owned_.clear();
}

void TextContainer::Release(TextObject* text) {
    const auto it =
        std::find_if(owned_.begin(), owned_.end(), [text](const auto& owned) { return owned.get() == text; });
    if (it != owned_.end())
        owned_.erase(it);
}
