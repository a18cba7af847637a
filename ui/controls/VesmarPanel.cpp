// VesmarPanel: the product's framed background (full, inset or highlight) and the solid-colour
// drawing functions every product control draws with.
#include "ui/controls/VesmarPanel.h"

#include <algorithm>

#include "platform/Rectangle.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarPalette.h"

namespace Game::UI::Controls {

// Paints a framed background in one of three styles and supplies the rectangle, outline and corner
// drawing that other controls call. AddToRenderLists copies size and style into a queued callback,
// then passes on to Control for the children. The drawing functions are static and build on Fill,
// which gets a texture for the colour from the cache and stretches it over the rectangle.
VesmarPanel::VesmarPanel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = false;
    AcceptsKeyboard = false;
}

std::int32_t VesmarPanel::CornerSize(std::int32_t width, std::int32_t height) {
    // A third of the shorter side, capped at 18: a 30 by 90 panel gets 10, a 60 by 90 one gets 18.
    // A side below 3 gives 0, which leaves out the brackets.
    return std::min(std::min(width, height) / 3, 18);
}

bool VesmarPanel::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const bool inset = Inset;
    const bool highlight = Highlight;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Highlight wins when both flags are set.
        if (highlight) {
            Fill(batcher, VesmarPalette::Gold, x, y, w, h, 56 / 255.0f, d);
        } else if (inset) {
            Fill(batcher, VesmarPalette::Dark, x, y, w, h, 1, d);
            Outline(batcher, VesmarPalette::DimGold, x, y, w, h, 191 / 255.0f, d);
        } else {
            // The gradient runs over the top five eighths: at height 100 the span is 62, and from
            // row 62 down the weight is held at 1, a flat end colour.
            std::int32_t span = std::int32_t(h * 0.625);
            // Keeps the divisor below from being 0 on very low panels.
            if (span < 3)
                span = 2;
            // Strips are two pixels high, and the last is shortened on an odd height: 7 rows are
            // drawn as 2, 2, 2 and 1.
            for (std::int32_t i = 0; i < h; i += 2)
                Fill(batcher, VesmarPalette::Gradient(float(i) / float(span)), x, y + i, w,
                     std::min(2, h - i), 1, d);
            Outline(batcher, VesmarPalette::Gold, x, y, w, h, 128 / 255.0f, d);
            Outline(batcher, VesmarPalette::Gold, x + 5, y + 5, w - 10, h - 10, 56 / 255.0f, d);
            const std::int32_t size = CornerSize(w, h);
            Corner(batcher, x, y, 1, 1, size, d);
            Corner(batcher, x + w - 1, y, -1, 1, size, d);
            Corner(batcher, x, y + h - 1, 1, -1, size, d);
            Corner(batcher, x + w - 1, y + h - 1, -1, -1, size, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarPanel::Fill(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height, float alpha, float depth) {
    if (width <= 0 || height <= 0)
        return;
    const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(colour);
    if (texture)
        batcher.Draw(*texture, Platform::Rectangle{x, y, width, height}, {0, 0, alpha}, depth);
}

void VesmarPanel::Outline(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t height, float alpha, float depth) {
    if (width > 0) {
        Fill(batcher, colour, x, y, width, 1, alpha, depth);
        Fill(batcher, colour, x, y + height - 1, width, 1, alpha, depth);
    }
    // The columns leave out the first and last row, which the horizontal lines already cover; a
    // translucent frame would otherwise be darker or brighter at its corners.
    if (height >= 3) {
        Fill(batcher, colour, x, y + 1, 1, height - 2, alpha, depth);
        Fill(batcher, colour, x + width - 1, y + 1, 1, height - 2, alpha, depth);
    }
}

void VesmarPanel::Corner(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t dx,
                         std::int32_t dy, std::int32_t size, float depth) {
    if (size > 0) {
        // For a mark pointing left or up, the start is moved back so that the bracket ends on the
        // corner point: x 99 with size 18 covers columns 82 to 99.
        Fill(batcher, VesmarPalette::Gold, dx > 0 ? x : x - size + 1, dy > 0 ? y : y - 1, size, 2, 1, depth);
        Fill(batcher, VesmarPalette::Gold, dx > 0 ? x : x - 1, dy > 0 ? y : y - size + 1, 2, size, 1, depth);
    }
    VesmarChoices::Diamond(batcher, x + 5 * dx, y + 5 * dy, 2, depth, 1);
}

} // namespace Game::UI::Controls
