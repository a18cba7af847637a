// TextObject: one overhead text of a game object, linked into its owner's container and into a renderer's
// chain.
//
// The text owns its laid-out form (from the rendered-text pool) and gives it
// back when it is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "game/BaseGameObject.h"

class GameObject;
class RenderedText;

class TextObject : public BaseGameObject {
public:
    TextObject() = default;
    ~TextObject() override;

    // The drawing chain of a renderer (the renderer itself is its first node).
    TextObject* ChainPrevious = nullptr;
    TextObject* ChainNext = nullptr;
    GameObject* Owner = nullptr;
    // None while the fonts are not loaded.
    ::RenderedText* RenderedText = nullptr;

    std::u16string Text;
    std::uint8_t Font = 0;
    bool IsUnicode = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    // Frame time at which the text expires.
    std::int64_t Time = 0;
    // Position relative to a window, for texts of items shown in one.
    Point ContainerPosition;
    // Height of the newer texts stacked below it over the same owner.
    std::int32_t OffsetY = 0;
    std::uint16_t Hue = 0;
    std::uint8_t Alpha = 255;
    bool IsDestroyed = false;
    bool IsTransparent = false;
    std::uint8_t Type = 0;

    bool HasContent() const { return !Text.empty(); }
    // Whether the laid-out text exists and has glyphs to draw.
    bool HasLiveText() const;
    void Destroy();
    // Brings the text to the front of its renderer's chain.
    void ToTopD();

protected:
    // Joins the chain neighbours and clears both chain links.
    void UnlinkFromChain();
    // The head of a drawing chain brings one of its texts to the front; a plain text heads no
    // drawing chain, so a loose chain keeps its order.
    virtual void BringToFront(TextObject& text) { (void)text; }

private:
    void ReleaseRenderedText();
};
