// HoveredLabel: a label whose hue follows the mouse and a selected state, for clickable list entries.
#include "ui/controls/HoveredLabel.h"

#include "core/Unicode.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIManager.h"

#include <algorithm>

namespace Game::UI::Controls {

// Picks one of three hues on each update from the selected state and the mouse, and can queue a
// grey background behind hovered text. Update passes the hue to the base label, and drawing adds
// the background before the base label draws.
HoveredLabel::HoveredLabel(const std::u16string& text, bool isUnicode, std::uint16_t hue,
                           std::uint16_t overHue, std::uint16_t selectedHue, std::int32_t maxWidth,
                           std::uint8_t font, FontStyle style, TEXT_ALIGN_TYPE align)
    : Label(u" " + text, isUnicode, hue, maxWidth, font, style, align), NormalHue(hue), OverHue(overHue),
      SelectedHue(selectedHue) {
    AcceptsMouse = true;
}

bool HoveredLabel::IsMouseOver() const {
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    return manager && manager->get_MouseOverControl().get() == this;
}

void HoveredLabel::Update() {
    // Selection wins over hovering, so a selected entry keeps its hue under the mouse.
    // ForceOverHue gives the hover hue without the mouse.
    const std::uint16_t wanted = Selected                          ? SelectedHue
                                 : (IsMouseOver() || ForceOverHue) ? OverHue
                                                                   : NormalHue;
    if (wanted != get_Hue())
        set_Hue(wanted);
    Label::Update();
}

bool HoveredLabel::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const std::u16string text = get_Text();
    // A label made with empty text still holds the leading space, so a test for emptiness would
    // not catch it. An empty string also counts as blank.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); });
    if (HoverBackground && !get_IsDisposed() && IsMouseOver() && !blank) {
        const float at = depth;
        // The background is 4 pixels smaller each way and starts 2 lower: a 100 by 24 label gets
        // 96 by 20.
        const std::int32_t w = Width - 4, h = Height - 4;
        lists.AddGumpNoAtlas([x, y, w, h, at](EldmoorBatcher2D& batcher) {
            const Platform::Texture2D* grey = SolidColorTextureCache::GetTexture(0xFF808080u);
            if (!grey || w <= 0 || h <= 0)
                return false;
            batcher.Draw(*grey, Platform::Rectangle{x, y + 2, w, h}, {0, 0, 1}, at);
            return true;
        });
    }
    return Label::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
