// Checkbox: a two-state box of gump art with a caption, and its server layout form.
#include "ui/controls/Checkbox.h"

#include <algorithm>

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/IUIManager.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Holds one checked flag that picks between two gump arts. A left release over the box flips it
// through set_IsChecked, which raises ValueChanged, while the layout form writes the flag directly
// and raises nothing. The caption is owned here and freed in Dispose.
Checkbox::Checkbox(std::uint16_t inactive, std::uint16_t active, const std::u16string& text,
                   std::uint8_t font, std::uint16_t hue, bool isUnicode, std::int32_t maxWidth)
    : Inactive(inactive), Active(active) {
    const InterfaceArt::Sprite off = InterfaceArt::Gump(inactive);
    if (!off.Texture || !InterfaceArt::Exists(active)) {
        // Names the art that is missing, the inactive one first when both are.
        InterfaceArt::ReportDropped("Checkbox", off.Texture ? active : inactive);
        Dispose();
        return;
    }
    Text = RenderedText::Create(text, hue, font, isUnicode, FontStyle::None, TEXT_ALIGN_TYPE::Left, maxWidth,
                                30, false);
    // The box and its caption lie side by side: art 20 wide and text 50 wide give 70, and the
    // taller of the two sets the height.
    Width = off.Source.width + Text->Width;
    Height = std::max(off.Source.height, Text->Height);
    CanMove = false;
    AcceptsMouse = true;
}

struct Checkbox::Layout {
    std::int32_t x, y;
    std::uint16_t inactive, active;
    bool checked;
    std::uint32_t switchId;
};

Checkbox::Layout Checkbox::ReadLayout(const std::vector<std::u16string>& parts) {
    LayoutParts::Require(parts, 7);
    Layout words{};
    words.x = LayoutParts::Int(parts, 1);
    words.y = LayoutParts::Int(parts, 2);
    words.inactive = LayoutParts::UInt16(parts, 3);
    words.active = LayoutParts::UInt16(parts, 4);
    // Only the exact word "1" checks the box; any other word leaves it unchecked without an error.
    words.checked = parts[5] == u"1";
    words.switchId = LayoutParts::Serial(parts, 6);
    return words;
}

Checkbox::Checkbox(const std::vector<std::u16string>& parts) : Checkbox(ReadLayout(parts)) {}

Checkbox::Checkbox(const Layout& words) : Checkbox(words.inactive, words.active) {
    X = words.x;
    Y = words.y;
    isChecked_ = words.checked;
    // The switch id is kept as the control's serial.
    LocalSerial = words.switchId;
    FromServerLayout = true;
}

// The flag is stored before the event, so handlers read the new state. Setting the same value
// again raises nothing, which ends a handler that writes the value back.
void Checkbox::set_IsChecked(bool checked) {
    if (isChecked_ == checked)
        return;
    isChecked_ = checked;
    OnCheckedChanged();
}

void Checkbox::OnCheckedChanged() {
    std::monostate none;
    ValueChanged.Raise(this, none);
}

bool Checkbox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // The base runs first, so what it queues comes before the box art and caption. Its result is
    // returned even if the art below is missing.
    const bool drawn = Control::AddToRenderLists(lists, x, y, depth);
    const InterfaceArt::Sprite art = InterfaceArt::Gump(isChecked_ ? Active : Inactive);
    if (art.Texture) {
        const float at = depth;
        lists.AddGumpWithAtlas([art, x, y, at](EldmoorBatcher2D& batcher) {
            batcher.Draw(*art.Texture, Platform::Vector2{float(x), float(y)}, {0, 0, 1}, at, art.Source);
            return true;
        });
    }
    // The caption starts 2 pixels after the art now shown: x 10 and art 20 wide put it at 32.
    if (Text && Text->get_HasContent())
        lists.AddText(Text, x + art.Source.width + 2, y, depth, 1.0f, 0);
    return drawn;
}

void Checkbox::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    // The release must happen over this box; moving off before letting go leaves the state as it
    // was.
    if (manager && manager->get_MouseOverControl().get() == this)
        set_IsChecked(!isChecked_);
}

void Checkbox::Dispose() {
    Control::Dispose();
    if (Text)
        Text->Destroy();
    // Drawing tests this pointer, and a second Dispose finds nothing left to destroy.
    Text = nullptr;
}

} // namespace Game::UI::Controls
