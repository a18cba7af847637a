// HtmlControl: a server window's HTML text area with background frame, scroll bar and clickable links.
#include "ui/controls/HtmlControl.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Utf.h"
#include "base/fonts/FontsLoader.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/LayoutParts.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/ScrollFlag.h"
#include "ui/controls/VesmarHtmlScroll.h"
#include "ui/controls/VesmarScrollBar.h"

namespace Game::UI::Controls {
namespace {

// One 5-bit part of a 15-bit colour widened to 8 bits.
std::uint32_t Widen(std::int32_t hue, int shift) {
    // Multiplying before dividing keeps the precision and maps 31 to exactly 255; 16 becomes 4080
    // / 31 = 131.
    return static_cast<std::uint32_t>((hue >> shift) & 0x1F) * 255u / 31u;
}

} // namespace

// Only the empty text object and the geometry are made here. The frame and the scroll bar come
// from InternalBuild, which needs the final flags, so both Create functions run it afterwards.
HtmlControl::HtmlControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool framed,
                         bool scrollable, bool flagScroll)
    : Scrollable(scrollable), Framed(framed), FlagScroll(flagScroll) {
    text_ = RenderedText::Create(u"", RenderedText::NoHue, 1, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0,
                                 30, false);
    CanMove = true;
    ClipsChildren = true;
    X = x;
    Y = y;
    Width = width;
    Height = height;
}

std::shared_ptr<HtmlControl> HtmlControl::Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height, bool framed, bool scrollable,
                                                 bool flagScroll, const std::u16string& text,
                                                 std::int32_t hue, bool isHtml, std::uint8_t font,
                                                 bool isUnicode, FontStyle style, TEXT_ALIGN_TYPE align) {
    std::shared_ptr<HtmlControl> area(new HtmlControl(x, y, width, height, framed, scrollable, flagScroll));
    // Empty text ends here, so such an area has neither frame nor scroll bar.
    if (text.empty())
        return area;
    RenderedText& shown = *area->text_;
    shown.IsHtml = isHtml;
    shown.Style = style;
    shown.Align = align;
    shown.set_Font(font);
    shown.IsUnicode = isUnicode;
    // Room for the bar (16) and the frame (8) is given back when they are absent. At width 200, a
    // framed scrolling area wraps at 176 and one with neither at 200.
    shown.MaxWidth = width - 24 + (scrollable ? 0 : 16) + (framed ? 0 : 8);
    area->InternalBuild(text, hue);
    return area;
}

std::shared_ptr<HtmlControl> HtmlControl::Create(const std::vector<std::u16string>& parts,
                                                 const std::vector<std::u16string>& lines) {
    std::shared_ptr<HtmlControl> area(new HtmlControl(LayoutParts::Int(parts, 1), LayoutParts::Int(parts, 2),
                                                      LayoutParts::Int(parts, 3), LayoutParts::Int(parts, 4),
                                                      false, false, false));
    const std::int32_t index = LayoutParts::Int(parts, 5);
    // Has to come before the direct indexing of words 6 and 7 below.
    LayoutParts::Require(parts, 8);
    area->Framed = parts[6] == u"1";
    // Word 7 selects the bar: "0" for none, "2" for the flag form and anything else for the
    // ordinary one.
    area->Scrollable = parts[7] != u"0";
    area->FlagScroll = area->Scrollable && parts[7] == u"2";
    area->text_->IsHtml = true;
    area->text_->MaxWidth = area->Width - 24 + (parts[7] == u"0" ? 16 : 0) + (area->Framed ? 0 : 8);
    area->FromServerLayout = true;
    // The negative test comes before the cast, which would turn -1 into a huge index. An index
    // outside the list leaves the area without text, frame or bar.
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        area->BuildFromLayout(lines[static_cast<std::size_t>(index)]);
    return area;
}

// Builds once to learn the text height, then either builds again with a forced scroll bar or
// shortens the text to fit. Overflow keeps how far the measured text exceeds the area, 0 when it
// fits.
void HtmlControl::BuildFromLayout(const std::u16string& text) {
    InternalBuild(text, 0);

    // The height of what shows: trailing blanks and line breaks do not count.
    std::int32_t shown = text_->Height;
    const std::u16string visible = VesmarHtmlScroll::Visible(text);
    if (visible != text) {
        // The visible part is set only to measure it, then the full text is put back.
        text_->set_Text(visible);
        shown = text_->Height;
        text_->set_Text(text);
    }
    Overflow = std::max(0, shown - Height);
    if (VesmarHtmlScroll::Needs(Scrollable, shown, Height, Framed)) {
        ForcedScroll = true;
        // The loop runs over a copy of the child list, because Remove changes the original.
        // Without this clearing, the second build would add another frame and bar to those of the
        // first.
        for (const std::shared_ptr<Control>& child : std::vector<std::shared_ptr<Control>>(get_Children())) {
            child->Dispose();
            Remove(child);
        }
        // The width is computed afresh because InternalBuild may already have taken 9 off for the
        // frame, and would take it again from the reduced value. It also leaves room for the bar:
        // an unframed area of width 200 now wraps at 184.
        text_->MaxWidth = Width - 24 + (Framed ? 0 : 8);
        text_->set_Text(u"");
        InternalBuild(text, 0);
    } else if (VesmarHtmlScroll::Cuts(Scrollable, shown, Height, Framed)) {
        // At height 100 the limit is 106 without a frame and 98 with one.
        const std::int32_t limit = Height + (Framed ? 0 : 8) - 2;
        const std::u16string fitted =
            VesmarHtmlScroll::Fit(text, [this, limit](const std::u16string& candidate) {
                text_->set_Text(VesmarHtmlScroll::Visible(candidate));
                return text_->Height <= limit;
            });
        // The test callback leaves its last candidate in text_, which need not be the one chosen,
        // so the result is set explicitly. The tooltip then offers the full text in plain form.
        text_->set_Text(fitted);
        PlainText = VesmarHtmlScroll::Plain(text);
        if (!PlainText.empty())
            SetTooltip(PlainText, 0);
    }
}

HtmlControl::~HtmlControl() {
    // Dispose clears text_, so the text is destroyed only once whichever way the control ends.
    if (text_)
        text_->Destroy();
}

std::u16string HtmlControl::get_Text() const {
    return text_ ? text_->get_Text() : std::u16string();
}

// Sets the colours and text, then adds the frame and a scroll bar. It only adds children, so a
// second call needs the old ones removed first.
void HtmlControl::InternalBuild(const std::u16string& text, std::int32_t hue) {
    if (!text.empty()) {
        std::int32_t shownHue = hue;
        if (text_->IsHtml) {
            std::uint32_t colour = 0;
            if (hue > 0) {
                // Three hue values share one fixed colour. Otherwise bits 10 to 14 go to the
                // second lowest byte, bits 5 to 9 to the third and bits 0 to 4 to the top, over a
                // low byte of 0xFF.
                colour = hue == 255 || hue == 0xFFFF || hue == 0xFFFFFF
                             ? 0xFFFFFFFEu
                             : Widen(hue, 10) << 8 | Widen(hue, 5) << 16 | Widen(hue, 0) << 24 | 0xFFu;
                shownHue = 0;
            } else if (Framed) {
                // This narrows the current width, so the effect adds up over repeated builds.
                text_->MaxWidth -= 9;
                colour = 0x010101FFu;
                shownHue = 0;
            } else if (Scrollable) {
                colour = 0xFFFFFFFFu;
                shownHue = 0xFFFF;
            } else {
                colour = 0x010101FFu;
                shownHue = 0xFFFF;
            }
            text_->HtmlColor = colour;
        }
        text_->HtmlBackground = !Framed;
        text_->set_Hue(static_cast<std::uint16_t>(shownHue));
        text_->set_Text(text);
    }
    if (Framed) {
        const auto frame = std::make_shared<ResizePic>(0x2486);
        frame->AcceptsMouse = false;
        // The frame stops short of the bar: at width 200 it is 184 wide and the bar starts at 186.
        frame->Width = Scrollable || ForcedScroll ? Width - 16 : Width;
        frame->Height = Height;
        Add(frame);
    }
    std::shared_ptr<ScrollBarBase> bar;
    if (ForcedScroll) {
        bar = std::make_shared<VesmarScrollBar>(Width - 14, 0, Height);
    } else if (FlagScroll) {
        bar = std::make_shared<ScrollFlag>();
        bar->X = Width - 14;
        bar->Y = 0;
    } else {
        bar = std::make_shared<ScrollBar>(Width - 14, 0, Height);
    }
    // A bar is made even when nothing scrolls and is merely hidden, so later code can take the
    // offset from it in either case.
    bar->IsVisible = Scrollable || ForcedScroll;
    FitScrollBar(*bar);
    Add(bar);
    scrollBar_ = bar;
    ScrollOffset = bar->get_Value();
}

void HtmlControl::FitScrollBar(ScrollBarBase& bar) const {
    bar.Height = Height;
    bar.set_MinValue(0);
    // The maximum is the part of the text that does not fit, plus 8 for the frame. Text of 300 in
    // a framed area of 100 gives 208.
    bar.set_MaxValue((text_ ? text_->Height : 0) + (Framed ? 8 : 0) - Height);
}

void HtmlControl::Update() {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (bar) {
        // A requested size change only refits the bar, and the flag is cleared before the base
        // update can act on it.
        if (WantsUpdateSize)
            FitScrollBar(*bar);
        ScrollOffset = bar->get_Value();
    }
    // The area keeps the size it was given.
    WantsUpdateSize = false;
    Control::Update();
}

// Only the bar moves here; the text follows when Update next copies the bar's value to
// ScrollOffset.
void HtmlControl::OnMouseWheel(MouseEventType direction) {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (!bar)
        return;
    if (direction == MouseEventType::WheelScrollUp)
        bar->set_Value(bar->get_Value() - bar->ScrollStep);
    else if (direction == MouseEventType::WheelScrollDown)
        bar->set_Value(bar->get_Value() + bar->ScrollStep);
}

const WebLinkRect* HtmlControl::LinkAt(std::int32_t x, std::int32_t y, bool withAddress) const {
    if (!text_)
        return nullptr;
    // Links are stored in text coordinates, so the scroll offset is added. At offset 100, a link
    // at Y 120 with height 20 is hit for y from 20 to 39, as the far edges are exclusive. The
    // result points into text_->Links and must not outlive that list.
    const std::int32_t textY = y + ScrollOffset;
    for (const WebLinkRect& link : text_->Links) {
        if ((!withAddress || !link.Url.empty()) && x >= link.X && x < link.X + link.Width &&
            textY >= link.Y && textY < link.Y + link.Height)
            return &link;
    }
    return nullptr;
}

bool HtmlControl::IsOverLink(std::int32_t x, std::int32_t y) const {
    // A link without an address is still a link under the mouse; it only cannot be clicked.
    return LinkAt(x, y, false) != nullptr;
}

void HtmlControl::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        if (const WebLinkRect* link = LinkAt(x, y, true)) {
            // The address is copied out of the link list, so the steps below do not rely on the
            // pointer.
            const std::u16string url = link->Url;
            const std::string address = Utf::ToUtf8(url);
            Log::Info("LINK CLICKED: " + address);
            if (FontsLoader* fonts = RenderedText::GetServices().Fonts)
                fonts->get_VisitedLinks().Mark(url);
            // Only a web address reaches the opener, as one argument.
            if (PlatformHelper::IsWebAddress(address))
                PlatformHelper::LaunchBrowser(
                    address, BrowserStarter ? *BrowserStarter : PlatformHelper::SystemProcessStarter());
            // Comes after the visited mark, so the new texture is made with the link already in
            // the visited list.
            text_->CreateTexture();
        }
    }
    Control::OnMouseUp(x, y, button);
}

bool HtmlControl::Contains(std::int32_t x, std::int32_t y) {
    if (get_IsDisposed())
        return false;
    // A click-through area claims the mouse only over its links, leaving other points to what lies
    // behind.
    return !ClickThrough || IsOverLink(x, y);
}

bool HtmlControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const float at = depth;
    // This callback keeps the control pointer and reads the text and offset when it runs, so it
    // checks text_ again in case Dispose has cleared it.
    QueueClipped(lists, x, y, at, nullptr, [this, x, y, at](EldmoorBatcher2D& batcher) {
        if (!text_)
            return;
        const std::int32_t inset = Framed ? 4 : 0;
        text_->Draw(batcher, x + inset, y + inset, 0, ScrollOffset, at, Width, Height + ScrollOffset, 0);
    });
    return true;
}

void HtmlControl::Dispose() {
    if (text_)
        text_->Destroy();
    // With the pointer null, get_Text returns an empty string, LinkAt finds nothing and the
    // destructor skips its own Destroy.
    text_ = nullptr;
    Control::Dispose();
}

} // namespace Game::UI::Controls
