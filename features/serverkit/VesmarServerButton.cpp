// VesmarServerButton: a server window's button in the product look.
#include "features/serverkit/VesmarServerButton.h"

#include "features/serverkit/VesmarServerKit.h"
#include "render/RenderedText.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarLook.h"

using Game::UI::Controls::VesmarLook;

namespace {

// Draws a server window's button with a face chosen by its look number. The constructor prepares
// two captions, normal and hovered, for the fold looks; AddToRenderLists queues a callback that
// picks the face from the look and the mouse state, and Dispose releases the captions.
constexpr std::int32_t FoldSize = 17;
constexpr std::uint16_t SignHue = 51;
constexpr std::uint16_t SignHotHue = 1153;

} // namespace

VesmarServerButton::VesmarServerButton(const std::vector<std::u16string>& words, std::int32_t look)
    : Button(words), Look(look) {
    // The fold looks get a fixed square size in place of the one from the layout: 13 is folded and
    // shows a plus, 14 is unfolded and shows a dash.
    if (look == 13 || look == 14) {
        Folded = look == 13;
        Width = FoldSize;
        Height = FoldSize;
        const std::u16string sign = Folded ? u"+" : u"\u2013";
        sign_[0] = VesmarLook::Caption(sign, SignHue);
        sign_[1] = VesmarLook::Caption(sign, SignHotHue);
    }
}

bool VesmarServerButton::get_IsKitReplyButton() const {
    return ButtonAction == Activate && (Look == 4 || Look == 5);
}

bool VesmarServerButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                          float& depth) {
    if (get_IsDisposed())
        return false;
    const Platform::Rectangle rect{x, y, Width, Height};
    // The state is copied into locals because the callback captures by value: it draws what held
    // when it was queued and reads nothing from the button.
    const bool hot = IsHovered;
    const bool pressed = IsClicked;
    const std::int32_t look = Look;
    RenderedText* sign = sign_[hot ? 1 : 0];
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        switch (look) {
        case 5:
            VesmarServerKit::DrawFace(batcher, rect, hot || pressed, pressed, d);
            VesmarServerKit::DrawDiamond(
                batcher, rect, hot || pressed ? VesmarServerKit::LightGold : VesmarServerKit::Gold, d);
            break;
        case 7:
        case 8:
        case 11:
        case 12:
            // Looks 8 and 12 pass true here at all times, 7 and 11 only while pressed.
            VesmarServerKit::DrawTab(batcher, rect, look == 8 || look == 12 || pressed, hot, d);
            break;
        case 9:
        case 10:
            VesmarServerKit::DrawCheckbox(batcher, rect, look == 10, hot, d);
            break;
        case 13:
        case 14:
            VesmarServerKit::DrawFace(batcher, rect, hot, false, d);
            // Centres the sign: a caption 9 wide in the 17 wide button starts 4 from its left
            // edge.
            VesmarLook::Draw(sign, batcher, rect.x + (rect.width - VesmarLook::Width(sign)) / 2,
                             rect.y + (rect.height - VesmarLook::Height(sign)) / 2, d, 1.0f);
            break;
        default:
            VesmarServerKit::DrawFace(batcher, rect, hot || pressed, pressed, d);
            break;
        }
        return true;
    });
    return true;
}

void VesmarServerButton::Dispose() {
    // The captions belong to this class, so they are released here before the base button is
    // disposed.
    for (RenderedText*& sign : sign_)
        VesmarLook::Destroy(sign);
    Button::Dispose();
}
