// Button: a gump-art button with normal, pressed and hover art, an optional caption, and its server
// layout form.
#include "ui/controls/Button.h"

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/IUIManager.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Sizes itself from the normal art and makes its captions up front; the layout form parses its
// words first and then goes through this same constructor. The mouse handlers only set IsHovered
// and IsClicked, which CurrentGraphic and the caption choice read on the next draw. A left release
// over the button passes the result to the parent, as a page change or a button click. Dispose
// frees the captions the button owns.
Button::Button(std::int32_t buttonId, std::uint16_t normal, std::uint16_t pressed, std::uint16_t over,
               const std::u16string& caption, std::uint8_t font, bool isUnicode, std::uint16_t normalHue,
               std::uint16_t hoverHue)
    : ButtonID(buttonId), ButtonGraphicNormal(normal), ButtonGraphicPressed(pressed),
      ButtonGraphicOver(over) {
    const InterfaceArt::Sprite art = InterfaceArt::Gump(normal);
    if (!art.Texture) {
        InterfaceArt::ReportDropped("Button", normal);
        Dispose();
        return;
    }
    Width = art.Source.width;
    Height = art.Source.height;
    // 0xFFFF means no hue was given. FontHue then becomes 0, while HoverHue takes normalHue as it
    // is.
    FontHue = normalHue == 0xFFFF ? 0 : normalHue;
    HoverHue = hoverHue == 0xFFFF ? normalHue : hoverHue;
    if (!caption.empty() && normalHue != 0xFFFF) {
        Text = caption;
        Captions[0] = RenderedText::Create(caption, FontHue, font, isUnicode, FontStyle::None,
                                           TEXT_ALIGN_TYPE::Left, 0, 30, false);
        if (hoverHue != 0xFFFF)
            Captions[1] = RenderedText::Create(caption, HoverHue, font, isUnicode, FontStyle::None,
                                               TEXT_ALIGN_TYPE::Left, 0, 30, false);
    }
    CanMove = false;
    AcceptsMouse = true;
}

struct Button::Layout {
    std::int32_t id, x, y, page;
    std::uint16_t normal, pressed;
    bool reply;
};

// Word 0 is the element's name, and the last three words are optional. "button 10 20 247 248"
// gives reply false, page 0 and id 0; adding "1 0 7" makes eight words and gives reply true, page
// 0 and id 7.
Button::Layout Button::ReadLayout(const std::vector<std::u16string>& parts) {
    LayoutParts::Require(parts, 5);
    Layout words{};
    words.x = LayoutParts::Int(parts, 1);
    words.y = LayoutParts::Int(parts, 2);
    words.normal = LayoutParts::UInt16(parts, 3);
    words.pressed = LayoutParts::UInt16(parts, 4);
    words.reply = parts.size() > 5 && LayoutParts::Int(parts, 5) != 0;
    words.page = parts.size() >= 7 ? LayoutParts::Int(parts, 6) : 0;
    words.id = parts.size() >= 8 ? LayoutParts::Int(parts, 7) : 0;
    return words;
}

Button::Button(const std::vector<std::u16string>& parts) : Button(ReadLayout(parts)) {}

// When the art is missing, the delegated constructor has already disposed the button, and the
// fields below are still filled in.
Button::Button(const Layout& words) : Button(words.id, words.normal, words.pressed) {
    X = words.x;
    Y = words.y;
    // Any nonzero action word means a reply to the parent; otherwise the default SwitchPage stays
    // and ToPage is what counts.
    if (words.reply)
        ButtonAction = Activate;
    ToPage = words.page;
    WantsUpdateSize = false;
    // Contains then accepts each point it is asked about, so transparent pixels of the art react
    // as well.
    ContainsByBounds = true;
    FromServerLayout = true;
}

void Button::set_ButtonGraphicNormal(std::uint16_t graphic) {
    ButtonGraphicNormal = graphic;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(graphic);
    Width = art.Source.width;
    Height = art.Source.height;
}

// Pressed art wins over hover art, and an id of 0 counts as absent. A held button with pressed 0
// and over 5 shows 5; with both 0 it shows the normal art.
std::uint16_t Button::CurrentGraphic() const {
    std::uint16_t graphic = 0;
    if (IsHovered || IsClicked) {
        if (IsClicked && ButtonGraphicPressed != 0)
            graphic = ButtonGraphicPressed;
        if (graphic == 0 && ButtonGraphicOver != 0)
            graphic = ButtonGraphicOver;
    }
    return graphic == 0 ? ButtonGraphicNormal : graphic;
}

bool Button::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(CurrentGraphic());
    if (!art.Texture)
        return false;
    // The size comes from the normal art, so pressed or hover art of another size is scaled to it.
    const Platform::Rectangle destination{x, y, Width, Height};
    const Platform::Vector3 hue = ControlHue::Gump(Hue, false, Alpha);
    // depth is a reference the caller goes on using, so the command takes a copy of its present
    // value.
    const float at = depth;
    lists.AddGumpWithAtlas([art, destination, hue, at](EldmoorBatcher2D& batcher) {
        batcher.Draw(*art.Texture, destination, hue, at, art.Source);
        return true;
    });
    if (!Text.empty()) {
        RenderedText* caption = IsHovered && Captions[1] ? Captions[1] : Captions[0];
        if (caption) {
            std::int32_t tx = x;
            std::int32_t ty = y;
            if (FontCenter) {
                // Half the spare room goes on the left: width 60 and caption 41 give 19 >> 1 = 9.
                // While pressed, a centred caption moves down one pixel.
                tx = x + ((Width - caption->Width) >> 1);
                ty = y + ((Height - caption->Height) >> 1) + (IsClicked ? 1 : 0);
            }
            lists.AddText(caption, tx, ty, depth, 1.0f, 0);
        }
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}

bool Button::Contains(std::int32_t x, std::int32_t y) {
    if (get_IsDisposed())
        return false;
    if (ContainsByBounds)
        return true;
    // The pixel test uses the normal art even while pressed or hover art is shown, so the
    // clickable shape does not change under the pointer.
    return InterfaceArt::PickGump(ButtonGraphicNormal, x - Offset.x, y - Offset.y);
}

void Button::OnMouseEnter(std::int32_t, std::int32_t) {
    IsHovered = true;
}

void Button::OnMouseExit(std::int32_t, std::int32_t) {
    IsHovered = false;
}

void Button::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        IsClicked = true;
}

void Button::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // Cleared before the checks below, so a release away from the button still ends its pressed
    // look.
    IsClicked = false;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    if (!manager || manager->get_MouseOverControl().get() != this)
        return;
    // Outside the game scene the hover flag must be set too; in the game scene, being the control
    // under the pointer is enough.
    if (!manager->get_IsGameScene() && !IsHovered)
        return;
    // The local shared pointer keeps the parent alive through its own handler, which may close the
    // window.
    if (const std::shared_ptr<Control> parent = get_Parent()) {
        if (ButtonAction == SwitchPage)
            parent->ChangePage(ToPage);
        else if (ButtonAction == Activate)
            parent->OnButtonClick(ButtonID);
    }
    Mouse::Current().CancelDoubleClick = true;
}

void Button::Dispose() {
    // The entries are null when the constructor disposes early, and are set to null here, so a
    // repeated call destroys nothing twice.
    for (RenderedText*& caption : Captions) {
        if (caption)
            caption->Destroy();
        caption = nullptr;
    }
    Control::Dispose();
}

} // namespace Game::UI::Controls
