// LabelFit: the texts of a shown window that a player cannot read whole: a caption cut by the width of
// its control, or a text that reaches past an edge of its window or past the side of the scroll area
// that clips it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Utf.h"
#include "render/RenderedText.h"
#include "ui/Control.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarRadio.h"
#include "ui/controls/VesmarSlider.h"

namespace TestSupport {

// Walks the control tree of a shown window and reports captions that are cut or that leave the
// visible area. Faults starts the walk at the window's children; Walk then hands each visible
// control to Check for width and, outside scroll areas, to Below for height, while passing down
// the right edge that still applies. Check works out the extent of the text by control type and
// leaves the verdict to Room (text against its own space) and Inside (text against the edges).
// Messages gather in faults_, which Walk also reads to see whether Check has just reported
// something. Texts is separate: it only collects strings.
class LabelFit {
public:
    // One line per fault, naming the text; the window's shown page only.
    static std::vector<std::string> Faults(const Game::UI::Controls::Control& window) {
        // The instance lives for this call only; it carries the window's edges and the fault list
        // through the recursion.
        LabelFit fit(window);
        // The window itself is not measured, only what lies below it. Page 0 shows on every page,
        // so those children are walked whichever page is active.
        for (const auto& child : window.get_Children())
            if (child->Page == 0 || child->Page == window.ActivePage)
                fit.Walk(*child, window.X + window.Width);
        return fit.faults_;
    }

    // Every text the control and what lies below it show, in tree order, to compare with the texts of
    // the same window built anew.
    static std::vector<std::u16string> Texts(const Game::UI::Controls::Control& control) {
        using namespace Game::UI::Controls;
        // Parents come before their children and siblings keep their order, so two lists can be
        // compared entry by entry. Unlike Walk, this does not filter by page: texts of pages not
        // currently active are included as well.
        std::vector<std::u16string> texts;
        const RenderedText* text = nullptr;
        if (const auto* label = dynamic_cast<const Label*>(&control))
            text = label->get_RenderedText();
        else if (const auto* check = dynamic_cast<const VesmarCheckbox*>(&control))
            text = check->Caption;
        else if (const auto* radio = dynamic_cast<const VesmarRadio*>(&control))
            text = radio->Caption;
        else if (const auto* box = dynamic_cast<const VesmarCombobox*>(&control))
            text = box->Caption;
        else if (const auto* plain = dynamic_cast<const VesmarButton*>(&control))
            text = plain->Caption;
        // Controls of other types leave the pointer null, and empty captions are dropped, so
        // neither leaves a gap in the list.
        if (text && !text->get_Text().empty())
            texts.push_back(text->get_Text());
        // Visibility is tested on children only; the control passed in by the caller is read even
        // if it is hidden itself.
        for (const auto& child : control.get_Children())
            if (child->IsVisible && !child->get_IsDisposed())
                for (std::u16string& below : Texts(*child))
                    texts.push_back(std::move(below));
        return texts;
    }

    // The width of the text on one line, as the font lays it out uncut.
    static std::int32_t Natural(const RenderedText* text) {
        if (!text || text->get_Text().empty())
            return 0;
        // Other fonts are not measured anew here: the width already laid out stands in for the
        // natural one.
        if (!text->IsUnicode)
            return text->Width;
        // DefaultFont is a marker and not a font index, so it has to be turned into font 1 before
        // measuring.
        const std::uint8_t font = text->get_Font() == RenderedText::DefaultFont ? 1 : text->get_Font();
        return RenderedText::UnicodeWidth(font, text->get_Text());
    }

private:
    // Keeps a reference, so the window must outlive the instance.
    explicit LabelFit(const Game::UI::Controls::Control& window) : window_(window) {}

    using Control = Game::UI::Controls::Control;

    // What scrolls may lie below its area; the window's own texts end at its bottom.
    void Walk(const Control& control, std::int32_t right, bool scrolls = false) {
        // Returning here drops the whole subtree: children of a hidden or disposed control are not
        // looked at.
        if (!control.IsVisible || control.get_IsDisposed())
            return;
        // Parent offset plus own offset gives a position that can be compared with window_.X.
        const std::int32_t x = control.get_ParentX() + control.X;
        // Taken before Check so that a control already reported for its width is not reported a
        // second time for its height.
        const std::size_t before = faults_.size();
        Check(control, x, right);
        if (!scrolls && faults_.size() == before)
            Below(control);
        const bool area = dynamic_cast<const Game::UI::Controls::ScrollArea*>(&control) != nullptr;
        // The children of a scroll area get 14 pixels less than its width: an area at x 100, 200
        // wide, gives them a right edge of 286. Taking the minimum means a nested area can only
        // narrow the limit, never widen it beyond the outer area or the window.
        if (area)
            right = std::min(right, x + control.Width - 14);
        // Each control filters its children by its own active page. Once inside a scroll area the
        // flag stays set for everything deeper, which switches off the row test there.
        for (const auto& child : control.get_Children())
            if (child->Page == 0 || child->Page == control.ActivePage)
                Walk(*child, right, scrolls || area);
    }

    // A text whose lines reach above or below the window.
    void Below(const Control& control) {
        using namespace Game::UI::Controls;
        const RenderedText* text = nullptr;
        // Captions of buttons, boxes and the like are judged by the height of their control; a
        // label is judged by the height of its text, which may differ from that of the control.
        std::int32_t height = control.Height;
        if (const auto* label = dynamic_cast<const Label*>(&control)) {
            text = label->get_RenderedText();
            height = text ? text->Height : 0;
        } else if (const auto* check = dynamic_cast<const VesmarCheckbox*>(&control))
            text = check->Caption;
        else if (const auto* radio = dynamic_cast<const VesmarRadio*>(&control))
            text = radio->Caption;
        else if (const auto* box = dynamic_cast<const VesmarCombobox*>(&control))
            text = box->Caption;
        else if (const auto* plain = dynamic_cast<const VesmarButton*>(&control))
            text = plain->Caption;
        if (!text || text->get_Text().empty())
            return;
        const std::int32_t y = control.get_ParentY() + control.Y;
        // Touching the bottom edge is allowed. In a window at Y 50 with height 100, a label at row
        // 132 and 18 high ends at 150 and passes; at row 133 it ends at 151 and is reported.
        if (y < window_.Y || y + height > window_.Y + window_.Height)
            faults_.push_back("\"" + Utf::ToUtf8(text->get_Text()) + "\" reaches past its edge: rows " +
                              std::to_string(y) + ".." + std::to_string(y + height) + " in " +
                              std::to_string(window_.Y) + ".." + std::to_string(window_.Y + window_.Height));
    }

    void Check(const Control& control, std::int32_t x, std::int32_t right) {
        using namespace Game::UI::Controls;
        if (const auto* label = dynamic_cast<const Label*>(&control)) {
            const RenderedText* text = label->get_RenderedText();
            if (!text || text->get_Text().empty())
                return;
            // Only a label with this style and a positive MaxWidth is tested for cutting; for
            // others the edge test below is the only one.
            const bool cuts = (static_cast<std::uint16_t>(text->Style) &
                               static_cast<std::uint16_t>(FontStyle::CutAtWidth)) != 0;
            if (cuts && text->MaxWidth > 0)
                Room(text, text->MaxWidth);
            // Uses the width as laid out, not the natural one, since a cut label takes up no more
            // than that on screen. A negative width counts as 0.
            Inside(text->get_Text(), x, x + std::max(text->Width, 0), right);
        } else if (const auto* button = dynamic_cast<const NiceButton*>(&control)) {
            if (button->Label) {
                // The caption is centred in the button.
                const std::int32_t text = Natural(button->Label->get_RenderedText());
                Room(button->Label->get_RenderedText(), button->Width);
                // With a width of 80 and a text of 50 the caption starts 15 pixels in. A text of
                // 100 would give -10, which is raised to 0, so the caption is taken to start at
                // the button's left edge; Room has reported it by then.
                const std::int32_t left = x + std::max(0, (button->Width - text) / 2);
                Inside(button->Label->get_Text(), left, left + text, right);
            }
        } else if (const auto* box = dynamic_cast<const VesmarCombobox*>(&control)) {
            // The caption is clipped 7 pixels in and 18 before the right edge; every item may be shown there.
            for (const std::u16string& item : box->Items)
                Room(item, RenderedText::UnicodeWidth(1, item), box->Width - 25);
            // The whole box is measured here, not its caption, so the box's own position decides
            // even when there is no caption.
            Inside(box->Caption ? box->Caption->get_Text() : u"", x, x + box->Width, right);
        } else if (const auto* slider = dynamic_cast<const VesmarSlider*>(&control)) {
            // The value stands 4 pixels after the bar: a bar of 100 with a value 20 wide ends at x
            // + 124. Without a label the end is x + 104.
            const std::int32_t value = slider->Label ? slider->Label->Width : 0;
            Inside(slider->Label ? slider->Label->get_Text() : u"", x, x + slider->BarWidth + 4 + value,
                   right);
        } else if (const auto* check = dynamic_cast<const VesmarCheckbox*>(&control)) {
            // The caption begins 19 pixels from the control's left edge, so the end is counted
            // from there and not from the control's width.
            if (check->Caption)
                Inside(check->Caption->get_Text(), x, x + 19 + check->Caption->Width, right);
        } else if (const auto* radio = dynamic_cast<const VesmarRadio*>(&control)) {
            Inside(radio->Caption ? radio->Caption->get_Text() : u"", x, x + control.Width, right);
        } else if (const auto* plain = dynamic_cast<const VesmarButton*>(&control)) {
            Inside(plain->Caption ? plain->Caption->get_Text() : u"", x, x + control.Width, right);
        }
    }

    // Null is skipped here so that callers can pass a caption without testing it.
    void Room(const RenderedText* text, std::int32_t room) {
        if (text)
            Room(text->get_Text(), Natural(text), room);
    }
    void Room(const std::u16string& text, std::int32_t natural, std::int32_t room) {
        // The natural width describes one line, so a text with line breaks cannot be judged by it
        // and is passed over. A text exactly as wide as its room fits.
        if (text.find(u'\n') == std::u16string::npos && natural > room)
            faults_.push_back("\"" + Utf::ToUtf8(text) + "\" is cut: " + std::to_string(natural) +
                              " wide in " + std::to_string(room));
    }
    void Inside(const std::u16string& text, std::int32_t left, std::int32_t end, std::int32_t right) {
        // The left limit is always the window's edge, while the right one may have been narrowed
        // by a scroll area. Ending exactly on the right edge is accepted.
        if (left < window_.X || end > right)
            faults_.push_back("\"" + Utf::ToUtf8(text) + "\" reaches past its edge: " + std::to_string(left) +
                              ".." + std::to_string(end) + " in " + std::to_string(window_.X) + ".." +
                              std::to_string(right));
    }

    const Control& window_;
    // In tree order; entries are only ever appended, which Walk relies on when it compares sizes.
    std::vector<std::string> faults_;
};

} // namespace TestSupport
