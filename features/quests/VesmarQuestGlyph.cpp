// VesmarQuestGlyph: drawing an icon run by run.
#include "features/quests/VesmarQuestGlyph.h"

#include <algorithm>

#include "ui/controls/VesmarPanel.h"

// Draws one icon as horizontal runs of filled pixels, each run a single rectangle. It keeps the
// address of the glyph, not a copy, so the glyph must outlive the control and its draw callback;
// the static icons do. A scale below 1 is raised to 1, so the square is at least 11 pixels wide.
VesmarQuestGlyph::VesmarQuestGlyph(const VesmarQuestArt::Glyph& glyph, std::uint32_t colour, std::int32_t scale)
    : Art(&glyph), Colour(colour), Scale(std::max(scale, 1)) {
    Width = Height = 11 * Scale;
    AcceptsMouse = false;
    CanMove = false;
}

bool VesmarQuestGlyph::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const VesmarQuestArt::Glyph* art = Art;
    const std::uint32_t colour = Colour;
    const std::int32_t s = Scale;
    // A disabled icon is drawn faded, at 0.4.
    const float alpha = IsEnabled ? 1.0f : 0.4f;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Shorter glyphs sit in the middle of the square.
        const std::int32_t top = s * (11 - std::int32_t(art->size())) / 2;
        for (std::size_t row = 0; row < art->size(); ++row) {
            const std::string_view line = (*art)[row];
            // Walks the row run by run: "##....##..." gives one fill at column 0 and one at column
            // 6, each 2 wide, with columns and widths multiplied by the scale.
            for (std::size_t i = 0; i < line.size();) {
                if (line[i] != '#') {
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < line.size() && line[end] == '#')
                    ++end;
                Game::UI::Controls::VesmarPanel::Fill(batcher, colour, x + std::int32_t(i) * s,
                                                      y + top + std::int32_t(row) * s,
                                                      std::int32_t(end - i) * s, s, alpha, d);
                // Continues after the run, so no pixel is filled twice.
                i = end;
            }
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
