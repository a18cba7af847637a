// HtmlControl: a server window's HTML text area with background frame, scroll bar and clickable links.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PlatformHelper.h"
#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "base/fonts/WebLinkRect.h"
#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class ScrollBarBase;

// Made through Create: the frame and the scroll bar join the control once it is in shared ownership.
class HtmlControl : public Control {
public:
    static std::shared_ptr<HtmlControl>
    Create(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool framed,
           bool scrollable, bool flagScroll = false, const std::u16string& text = u"", std::int32_t hue = 0,
           bool isHtml = false, std::uint8_t font = 1, bool isUnicode = true,
           FontStyle style = FontStyle::None, TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left);
    // "htmlgump x y width height textIndex background scrollbar": framed for "1", scrollable
    // unless "0", a scroll flag for "2"; an index outside the lines gives a bare control.
    // LayoutParts::Error for a bad or missing word.
    static std::shared_ptr<HtmlControl> Create(const std::vector<std::u16string>& parts,
                                               const std::vector<std::u16string>& lines);
    ~HtmlControl() override;

    // Starts the browser for a clicked link; none: the system's opener.
    static inline PlatformHelper::ProcessStarter* BrowserStarter = nullptr;

    std::u16string get_Text() const;
    RenderedText* get_RenderedText() const { return text_; }
    // None for a bare control.
    std::shared_ptr<ScrollBarBase> get_ScrollBar() const { return scrollBar_.lock(); }
    // Sets the start colour, hue and background of the text, then adds the frame and the scroll bar.
    void InternalBuild(const std::u16string& text, std::int32_t hue);
    // The point (relative to the control) lies on a link of the scrolled text.
    bool IsOverLink(std::int32_t x, std::int32_t y) const;

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void Dispose() override;

    // Whether the area shows a scroll bar: asked by the layout, or forced by a text too tall.
    bool get_HasScrollBar() const { return Scrollable || ForcedScroll; }

    std::u16string PlainText;
    // Pixels by which the laid-out text of a layout's area is taller than the area; 0 when it fits.
    std::int32_t Overflow = 0;
    std::int32_t ScrollOffset = 0;
    bool ForcedScroll = false;
    bool Scrollable = false;
    bool Framed = false;
    bool FlagScroll = false;
    // Takes the mouse only over its links, so clicks elsewhere reach what lies under it.
    bool ClickThrough = false;

private:
    HtmlControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool framed,
                bool scrollable, bool flagScroll);
    // The text of the layout form: scroll bar, cut or plain.
    void BuildFromLayout(const std::u16string& text);
    void FitScrollBar(ScrollBarBase& bar) const;
    // The first link at the scrolled point; withAddress skips those without an address.
    const WebLinkRect* LinkAt(std::int32_t x, std::int32_t y, bool withAddress) const;

    RenderedText* text_ = nullptr;
    std::weak_ptr<ScrollBarBase> scrollBar_;
};

} // namespace Game::UI::Controls
