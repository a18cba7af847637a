// VesmarServerCard: a server window's card in the product look, pressed through its reply button.
#include "features/serverkit/VesmarServerCard.h"

#include "features/serverkit/VesmarServerButton.h"
#include "features/serverkit/VesmarServerKit.h"
#include "ui/IUIManager.h"
#include "ui/IUIRenderLists.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPanel;

// Draws a card frame and turns a press anywhere on it into a click of one paired button. Pair must
// run before the card lights up or takes presses. OnMouseDown sets the pressed flag,
// AddToRenderLists shows it through get_IsPressed, and OnMouseUp clears it and sends the button's
// id to the root window. The button is held weakly, so once it is destroyed the card behaves as
// unpaired.
VesmarServerCard::VesmarServerCard(const std::vector<std::u16string>& words, std::int32_t variant)
    : ResizePic(words), Variant(variant) {}

void VesmarServerCard::Pair(const std::shared_ptr<VesmarServerButton>& button) {
    paired_ = button;
    CanMove = false;
}

bool VesmarServerCard::UnderPointer() const {
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    return manager && manager->get_MouseOverControl().get() == this;
}

// The pair is tested first, so ForceLit has no effect on an unpaired card.
bool VesmarServerCard::get_IsLit() const {
    const std::shared_ptr<VesmarServerButton> button = get_PairedButton();
    if (!button)
        return false;
    if (ForceLit || UnderPointer())
        return true;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    return manager && manager->get_MouseOverControl() == button;
}

bool VesmarServerCard::get_IsPressed() const {
    const std::shared_ptr<VesmarServerButton> button = get_PairedButton();
    if (!button)
        return false;
    // The flag alone is not enough: it stays set while the pointer is dragged off the card, so the
    // pointer and the left button are asked again on each draw.
    return (pressed_ && UnderPointer() && Mouse::Current().LButtonPressed) || button->IsClicked;
}

bool VesmarServerCard::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool lit = get_IsLit();
    const bool pressed = get_IsPressed();
    // An idle highlight card queues nothing but still reports success.
    if (Variant != 0 && !(lit || pressed))
        return true;
    // The queued drawing gets copies of the size and state, so it never reads the card itself when
    // it runs.
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const std::int32_t variant = Variant;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (variant == 0) {
            VesmarPanel::Fill(batcher, VesmarServerKit::LitFace, x, y, w, h,
                              pressed ? 1.0f
                              : lit   ? 0.8f
                                      : 0.6f,
                              d);
            VesmarPanel::Outline(batcher, lit ? VesmarServerKit::Gold : VesmarServerKit::DarkGold, x, y, w, h,
                                 0.8f, d);
            if (w >= 3)
                VesmarPanel::Fill(batcher, VesmarServerKit::Gold, x + 1, y + 1, w - 2, 1, 0.4f, d);
        } else {
            VesmarPanel::Fill(batcher, VesmarServerKit::LitFace, x, y, w, h, pressed ? 0.6f : 1.0f / 3.0f, d);
            VesmarPanel::Outline(batcher, VesmarServerKit::Gold, x, y, w, h, pressed ? 0.6f : 4.0f / 15.0f,
                                 d);
        }
        return true;
    });
    return true;
}

bool VesmarServerCard::Contains(std::int32_t x, std::int32_t y) {
    if (get_IsDisposed())
        return false;
    // A paired card takes the point without the base's own hit test, even a highlight card that is
    // drawing nothing at the moment.
    if (get_IsPaired())
        return true;
    // An unpaired highlight card lets clicks reach what lies under it.
    if (Variant != 0)
        return false;
    return ResizePic::Contains(x, y);
}

void VesmarServerCard::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left && get_IsPaired()) {
        pressed_ = true;
        return;
    }
    ResizePic::OnMouseDown(x, y, button);
}

void VesmarServerCard::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    const std::shared_ptr<VesmarServerButton> paired = get_PairedButton();
    // Other mouse buttons and unpaired cards go to the base, and the pressed flag stays as it was.
    if (button != MouseButtonType::Left || !paired) {
        ResizePic::OnMouseUp(x, y, button);
        return;
    }
    // A release counts only after a press on this card and inside its bounds: at Width 200, x 199
    // clicks and x 200 does not.
    const bool click = pressed_ && x >= 0 && y >= 0 && x < Width && y < Height;
    pressed_ = false;
    if (!click)
        return;
    if (const std::shared_ptr<Control> window = get_RootParent())
        window->OnButtonClick(paired->ButtonID);
    // Runs after a click even when no root window was found to receive it.
    Mouse::Current().LastLeftButtonClickTime = 0;
    Mouse::Current().CancelDoubleClick = true;
}
