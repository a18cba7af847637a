// TextRenderer: the drawing chain of overhead texts; the renderer is the chain's first node.
//
// New texts go right after the first node, so the chain runs newest to
// oldest: placing walks it from the front (the newest text wins an overlap)
// and drawing walks it back (the newest is drawn on top).
#pragma once

#include <cstdint>
#include <vector>

#include "game/TextObject.h"
#include "platform/Point.h"

class EldmoorBatcher2D;
class World;

class TextRenderer : public TextObject {
public:
    // Hue of a world text under the mouse.
    static constexpr std::uint16_t SelectedHue = 53;

    // Texts under the mouse become the world's selected object; none: texts are only drawn.
    explicit TextRenderer(World* world = nullptr) : selectionWorld_(world) {}
    ~TextRenderer() override;

    // Takes the text out of any chain and links it right after the first node.
    void AddMessage(TextObject* text);
    void MoveToTop(TextObject* text);

    // Finds the chain's last node; with compute, marks overlapped texts transparent and fades the expiring.
    void ProcessWorldText(bool compute);
    // Draws the live texts oldest first; a text under the mouse becomes the object under the mouse.
    virtual void Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool insideWindow,
                      float depth);
    // The text under the mouse, where the last drawing placed the texts, becomes the object under
    // the mouse, as the drawing would make it.
    void PickUnderMouse();
    // Destroys every text of the chain.
    void Clear();
    // Leaves the chain: its neighbours are joined and its own links cleared.
    void LeaveChain() { UnlinkFromChain(); }

    // Whether the text overlaps one already placed this frame; it is then placed too.
    bool Collides(const TextObject& text);
    void CalculateAlpha(TextObject& text) const;

protected:
    void BringToFront(TextObject& text) override { MoveToTop(&text); }
    // The frame time; the world's renderer takes its world's.
    virtual std::int64_t Now() const;

private:
    struct Bounds {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };

    static bool IsShown(const TextObject& text, std::int64_t now);
    // Whether the pointer lies on the text's drawn pixels.
    static bool IsUnder(const TextObject& text, Platform::Point mouse);

    World* selectionWorld_;
    TextObject* drawPointer_ = nullptr;
    // Reused every frame.
    std::vector<Bounds> placed_;
};
