// VesmarLook: the rules the product controls share: the hover test and the captions in the game
// font.
#include "ui/controls/VesmarLook.h"

#include "render/RenderedText.h"
#include "ui/Control.h"
#include "ui/IUIManager.h"

namespace Game::UI::Controls {

// Stateless helpers that tell a control whether it is under the pointer and carry a caption from
// creation through measuring and drawing to destruction. The functions that take a caption accept
// null, so a control can lay itself out, draw and dispose without checking for one. The hover test
// compares addresses, so a pointer over a child does not count as over its parent.
bool VesmarLook::Hovered(const Control& control, bool honoursEnabled) {
    if (honoursEnabled && !control.IsEnabled)
        return false;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    return manager && manager->get_MouseOverControl().get() == &control;
}

RenderedText* VesmarLook::Caption(std::u16string_view text, std::uint16_t hue, bool bordered,
                                  std::int32_t maxWidth) {
    return RenderedText::Create(text, hue, 1, true, bordered ? FontStyle::Outline : FontStyle::None,
                                TEXT_ALIGN_TYPE::Left, maxWidth, 30, false);
}

void VesmarLook::Destroy(RenderedText*& caption) {
    if (caption)
        caption->Destroy();
    // The pointer is taken by reference and cleared here, so a second call on the same field does
    // nothing.
    caption = nullptr;
}

void VesmarLook::Draw(RenderedText* caption, EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y,
                      float depth, float alpha) {
    if (caption)
        caption->DrawGlyphs(batcher, x, y, depth, alpha, 0, 1, 0, 0, caption->Width, caption->Height);
}

std::int32_t VesmarLook::Width(const RenderedText* caption) {
    return caption ? caption->Width : 0;
}

std::int32_t VesmarLook::Height(const RenderedText* caption) {
    return caption ? caption->Height : 0;
}

} // namespace Game::UI::Controls
