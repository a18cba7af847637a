// TextContainer: the overhead texts of one game object, oldest first, at most MaxSize of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/LinkedObject.h"

class TextObject;

class TextContainer : public LinkedObject {
public:
    explicit TextContainer(std::int32_t maxSize) : MaxSize(maxSize) {}
    ~TextContainer() override;

    std::int32_t Count = 0;
    std::int32_t MaxSize;

    // Appends the text; at MaxSize the oldest is destroyed and dropped.
    void Add(std::shared_ptr<TextObject> text);
    // Destroys and drops every text.
    void Clear();

private:
    // The container keeps its texts alive until it drops them; other
    // holders keep weak references.
    std::vector<std::shared_ptr<TextObject>> owned_;
    void Release(TextObject* text);
};
