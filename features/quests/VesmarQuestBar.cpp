// VesmarQuestBar: drawing the progress bar.
#include "features/quests/VesmarQuestBar.h"

#include <algorithm>

#include "features/quests/VesmarQuestArt.h"
#include "ui/controls/VesmarPanel.h"

namespace {

// #07111A, #2E7A3C and #4CB05C, packed like the palette's colours.
constexpr std::uint32_t Dark = 0xFF1A1107;
// Both are used only for a met goal: this one fills the bar, the lighter Green outlines it.
constexpr std::uint32_t BarGreen = 0xFF3C7A2E;
constexpr std::uint32_t Green = 0xFF5CB04C;

} // namespace

VesmarQuestBar::VesmarQuestBar(std::int32_t width, std::int32_t done, std::int32_t needed)
    : Done(done), Needed(needed) {
    Width = width;
    Height = 16;
    AcceptsMouse = false;
    CanMove = false;
}

// A need of 0 or less returns early and so avoids the division. get_Complete is false there, so
// such a bar is full but bronze. Done beyond Needed stays at 1.
float VesmarQuestBar::get_Fraction() const {
    if (Needed <= 0)
        return 1.0f;
    return std::clamp(float(Done) / float(Needed), 0.0f, 1.0f);
}

bool VesmarQuestBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    // The fill lies inside a 1-pixel border and is cut to whole pixels: width 92 at 3 of 4 gives
    // 90 * 0.75 = 67.
    const std::int32_t filled = std::int32_t(float(w - 2) * get_Fraction());
    const bool complete = get_Complete();
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        using Game::UI::Controls::VesmarPanel;
        // Background, fill and outline share one depth and are issued back to front. The 16 and 14
        // here must match the Height set in the constructor.
        VesmarPanel::Fill(batcher, Dark, x, y, w, 16, 1, d);
        VesmarPanel::Fill(batcher, complete ? BarGreen : VesmarQuestArt::Bronze, x + 1, y + 1, filled, 14, 1,
                          d);
        VesmarPanel::Outline(batcher, complete ? Green : VesmarQuestArt::Bronze, x, y, w, 16, 191 / 255.0f,
                             d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
