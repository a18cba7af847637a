// VesmarCommsTab: drawing and clicking a tab.
#include "features/comms/VesmarCommsTab.h"

#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace {

constexpr std::uint16_t Bright = 51;
constexpr std::uint16_t Plain = Game::UI::Controls::VesmarPalette::Text;
constexpr std::int32_t TextLeft = 14;
// #7D5F2A, packed like the palette's colours.
constexpr std::uint32_t Bronze = 0xFF2A5F7D;

} // namespace

VesmarCommsTab::VesmarCommsTab() {
    Height = TabHeight;
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

std::shared_ptr<VesmarCommsTab> VesmarCommsTab::Create(const std::u16string& text) {
    auto tab = std::make_shared<VesmarCommsTab>();
    tab->SetText(text);
    return tab;
}

// The first call creates both labels and adds them; later calls only change their text, so the tab
// never holds more than one pair. Position and width are worked out again each time because the
// caption's size may change.
void VesmarCommsTab::SetText(const std::u16string& text) {
    if (!bright_) {
        bright_ = VesmarShopStyle::Text(text, Bright);
        dim_ = VesmarShopStyle::Text(text, Plain, true);
        for (const auto& label : {bright_, dim_}) {
            // The labels ignore the mouse so that it lands on the tab.
            label->AcceptsMouse = false;
            Add(label);
        }
    } else {
        bright_->set_Text(text);
        dim_->set_Text(text);
    }
    for (const auto& label : {bright_, dim_}) {
        label->X = TextLeft;
        // Centring in 23 rather than the full 26 keeps the caption clear of the bar: a label 17
        // high spans 3 to 20.
        label->Y = (23 - label->Height) / 2;
    }
    // Measured on the bright label whichever one shows, so switching tabs does not change the
    // width. A caption 60 wide gives 88.
    Width = bright_->Width + 2 * TextLeft;
    // Hides one of the two overlapping labels; new ones have not had their visibility set yet.
    set_IsActive(active_);
}

std::u16string VesmarCommsTab::get_Text() const {
    return bright_ ? bright_->get_Text() : std::u16string();
}

// Before the first SetText only the flag is stored, and SetText applies it later.
void VesmarCommsTab::set_IsActive(bool active) {
    active_ = active;
    if (!bright_)
        return;
    bright_->IsVisible = active;
    dim_->IsVisible = !active;
}

bool VesmarCommsTab::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    QueueBar(lists, *this, active_, x, y, depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCommsTab::QueueBar(IUIRenderLists& lists, const Control& control, bool active, std::int32_t x,
                              std::int32_t y, float depth) {
    using Game::UI::Controls::VesmarPanel;
    // Active is tested first, so an active tab stays gold under the mouse.
    if (!active && !Game::UI::Controls::VesmarLook::Hovered(control, false))
        return;
    const std::uint32_t colour = active ? Game::UI::Controls::VesmarPalette::Gold : Bronze;
    const std::int32_t w = control.Width, h = control.Height;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // With a height of 26 the bar fills rows 24 and 25. Size and colour are copies, so the
        // control is not read when this runs.
        VesmarPanel::Fill(batcher, colour, x, y + h - 2, w, 2, 1, depth);
        return true;
    });
}

void VesmarCommsTab::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (!VesmarKit::LeftRelease(*this, button, Click))
        Control::OnMouseUp(x, y, button);
}
