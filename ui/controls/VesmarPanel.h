// VesmarPanel: the product's framed background (full, inset or highlight) and the solid-colour
// drawing functions every product control draws with.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class EldmoorBatcher2D;

namespace Game::UI::Controls {

class VesmarPanel : public Control {
public:
    VesmarPanel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    // Drawn at (x, y) with the panel's current size, then its children.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The size of the corner marks of a full panel.
    static std::int32_t CornerSize(std::int32_t width, std::int32_t height);

    // One rectangle of the colour; nothing unless both sides are above 0.
    static void Fill(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, float alpha, float depth);
    // A one-pixel frame; the side columns only when the height is at least 3.
    static void Outline(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height, float alpha, float depth);
    // Gold brackets from the corner point along both edges (dx, dy = +1 or -1 point inwards) and a
    // diamond 5 pixels inside.
    static void Corner(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t dx,
                       std::int32_t dy, std::int32_t size, float depth);

    bool Inset = false;
    bool Highlight = false;
};

} // namespace Game::UI::Controls
