// ControlLayout: the controls of a shown window that a player cannot see apart and whole: two
// controls drawn over each other where neither holds the other, a text drawn over what a composite
// control draws itself (a row's chips and bar), and a control that lies past an edge of its window,
// or past the side of the scroll area that clips it, so that it is not drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Utf.h"
#include "features/skills/VesmarSkillParts.h"
#include "gumps/ResizableGump.h"
#include "render/RenderedText.h"
#include "support/LabelFit.h"
#include "ui/Control.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/GumpPicBase.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarSlider.h"

namespace TestSupport {

class ControlLayout {
public:
    // One line per fault, naming both controls; the window's shown page only. `underBar` names the
    // controls whose given size lets them reach under their scroll area's bar, never past the area.
    static std::vector<std::string>
    Faults(const Game::UI::Controls::Control& window,
           const std::vector<const Game::UI::Controls::Control*>& underBar = {}) {
        ControlLayout layout(window, underBar);
        const std::int32_t right = window.X + window.Width;
        for (const auto& child : window.get_Children())
            if (child->Page == 0 || child->Page == window.ActivePage)
                layout.Walk(*child, right, right, nullptr);
        layout.Compare();
        return layout.faults_;
    }

    // Both checks of a shown window, its texts' and its controls', each line led by where it was seen.
    static std::vector<std::string>
    WindowFaults(const Game::UI::Controls::Control& window, const std::string& where,
                 const std::vector<const Game::UI::Controls::Control*>& underBar = {}) {
        std::vector<std::string> faults;
        for (const std::string& fault : LabelFit::Faults(window))
            faults.push_back(where + ": " + fault);
        for (const std::string& fault : Faults(window, underBar))
            faults.push_back(where + ": " + fault);
        return faults;
    }

private:
    using Control = Game::UI::Controls::Control;

    struct Drawn {
        const Control* control;
        std::int32_t left, top, right, bottom;
        // The scroll area that clips it, none for the window's own controls: what scrolls is laid
        // out against what scrolls with it only.
        const Control* clip;
        // What a composite draws itself, named; empty for a control drawn by itself.
        std::string part = {};
    };
    struct OwnPart {
        std::string name;
        std::int32_t x, y, width, height;
    };

    ControlLayout(const Control& window, const std::vector<const Control*>& underBar)
        : window_(window), underBar_(underBar) {}

    // Only what has no children is drawn by itself; a composite is compared through its parts and
    // what it draws around them. `right` ends the content, `outer` the clipping area with its scroll
    // bar. What scrolls may lie below its area; the window's own controls end at its bottom.
    void Walk(const Control& control, std::int32_t right, std::int32_t outer, const Control* clip) {
        if (!control.IsVisible || control.get_IsDisposed() || Grip(control))
            return;
        const std::int32_t x = control.get_ParentX() + control.X;
        const std::int32_t y = control.get_ParentY() + control.Y;
        const bool area = dynamic_cast<const Game::UI::Controls::ScrollArea*>(&control) != nullptr;
        if (!area && control.get_Children().empty()) {
            const auto [width, height] = Size(control);
            if (width > 0 && height > 0) {
                drawn_.push_back({&control, x, y, x + width, y + height, clip});
                const bool bar = std::find(underBar_.begin(), underBar_.end(), &control) != underBar_.end();
                if (bar)
                    right = outer;
                Within(control, "", x, y, width, height, right, clip);
            }
        }
        for (const OwnPart& part : PartsOf(control)) {
            drawn_.push_back({&control, x + part.x, y + part.y, x + part.x + part.width,
                              y + part.y + part.height, clip, part.name});
            Within(control, part.name, x + part.x, y + part.y, part.width, part.height, right, clip);
        }
        // An area's content ends where its scroll bar begins.
        const std::int32_t inner = area ? std::min(right, x + control.Width - 14) : right;
        const std::int32_t edge = area ? std::min(outer, x + control.Width) : outer;
        for (const auto& child : control.get_Children()) {
            if (child->Page != 0 && child->Page != control.ActivePage)
                continue;
            const bool bar = dynamic_cast<const Game::UI::Controls::ScrollBarBase*>(child.get()) != nullptr;
            Walk(*child, bar ? right : inner, edge, area ? &control : clip);
        }
    }

    void Within(const Control& control, const std::string& part, std::int32_t x, std::int32_t y,
                std::int32_t width, std::int32_t height, std::int32_t right, const Control* clip) {
        const std::string name = Name(control) + (part.empty() ? "" : "'s " + part);
        if (x < window_.X || x + width > right)
            faults_.push_back(name + " is not drawn whole: " + std::to_string(x) + ".." +
                              std::to_string(x + width) + " in " + std::to_string(window_.X) + ".." +
                              std::to_string(right));
        const std::int32_t top = window_.Y, bottom = window_.Y + window_.Height;
        if (!clip && (y < top || y + height > bottom))
            faults_.push_back(name + " is not drawn whole: rows " + std::to_string(y) + ".." +
                              std::to_string(y + height) + " in " + std::to_string(top) + ".." +
                              std::to_string(bottom));
    }

    // A resizable window's handle sits on its frame's corner, 2 pixels past it, by design.
    bool Grip(const Control& control) const {
        return dynamic_cast<const ResizableGump*>(&window_) != nullptr &&
               control.get_Parent().get() == &window_ && control.X + control.Width == window_.Width + 2 &&
               control.Y + control.Height == window_.Height + 2;
    }

    // What a composite draws itself besides its children, in its own pixels.
    static std::vector<OwnPart> PartsOf(const Control& control) {
        if (const auto* row = dynamic_cast<const VesmarSkillRow*>(&control)) {
            std::vector<OwnPart> parts{{"lock chip", row->Width - VesmarSkillRow::LockWidth, 2, 18, 18},
                                       {"bar", VesmarSkillRow::NameX, row->Height - 7,
                                        row->Width - VesmarSkillRow::LockWidth - VesmarSkillRow::NameX - 8,
                                        4}};
            if (row->PartAt(2) == VesmarSkillRow::Part::Use)
                parts.push_back({"use arrow", 2, 2, 18, 18});
            return parts;
        }
        return {};
    }

    // What the control draws: a text as wide and high as its letters, a slider with its value.
    static std::pair<std::int32_t, std::int32_t> Size(const Control& control) {
        using namespace Game::UI::Controls;
        if (const auto* label = dynamic_cast<const Label*>(&control)) {
            const RenderedText* text = label->get_RenderedText();
            if (!text || text->get_Text().empty())
                return {0, 0};
            // A text given a width is laid out that wide; left-aligned, its letters end sooner.
            if (text->Align == TEXT_ALIGN_TYPE::Left)
                return {std::min(text->Width, LabelFit::Natural(text)), text->Height};
            return {text->Width, text->Height};
        }
        if (const auto* slider = dynamic_cast<const VesmarSlider*>(&control))
            return {slider->BarWidth + 4 + (slider->Label ? slider->Label->Width : 0), control.Height};
        return {control.Width, control.Height};
    }

    void Compare() {
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
                const Drawn& a = drawn_[i];
                const Drawn& b = drawn_[j];
                if (a.clip != b.clip || (a.control == b.control && !a.part.empty() && !b.part.empty()))
                    continue;
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                                   b.bottom <= a.top || Clear(a, b) || Clear(b, a) || Lines(a, b);
                // A frame, a background or a field holds what is drawn inside it; the lines of a
                // drawn frame meet at its corners.
                if (apart || Holds(a, b) || Holds(b, a) || (Line(a) && Line(b)))
                    continue;
                faults_.push_back(Name(a) + " at " + Box(a) + " is drawn over " + Name(b) + " at " + Box(b));
            }
    }
    // A picture is seen where its pixels are: what lies over its clear ones lies beside it.
    static bool Clear(const Drawn& picture, const Drawn& other) {
        const auto* pic = picture.part.empty()
                              ? dynamic_cast<const Game::UI::Controls::GumpPicBase*>(picture.control)
                              : nullptr;
        if (!pic)
            return false;
        for (std::int32_t y = std::max(picture.top, other.top); y < std::min(picture.bottom, other.bottom);
             ++y)
            for (std::int32_t x = std::max(picture.left, other.left);
                 x < std::min(picture.right, other.right); ++x)
                if (InterfaceArt::PickGump(pic->get_Graphic(), x - picture.left, y - picture.top))
                    return false;
        return true;
    }
    // Two texts one above the other whose boxes share one row: a descender's last row meets the
    // empty top row of the line below.
    static bool Lines(const Drawn& a, const Drawn& b) {
        const bool texts = a.part.empty() && b.part.empty() &&
                           dynamic_cast<const Game::UI::Controls::Label*>(a.control) &&
                           dynamic_cast<const Game::UI::Controls::Label*>(b.control);
        return texts && (a.bottom - b.top == 1 || b.bottom - a.top == 1);
    }
    // A text holds nothing: a text over another is two texts drawn over each other.
    static bool Holds(const Drawn& outer, const Drawn& inner) {
        if (outer.part.empty() && dynamic_cast<const Game::UI::Controls::Label*>(outer.control))
            return false;
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    }
    static bool Line(const Drawn& d) { return d.right - d.left == 1 || d.bottom - d.top == 1; }
    static std::string Box(const Drawn& d) {
        return std::to_string(d.left) + "," + std::to_string(d.top) + ".." + std::to_string(d.right) + "," +
               std::to_string(d.bottom);
    }
    static std::string Name(const Drawn& d) {
        return Name(*d.control) + (d.part.empty() ? "" : "'s " + d.part);
    }
    static std::string Name(const Control& control) {
        using namespace Game::UI::Controls;
        const RenderedText* text = nullptr;
        if (const auto* label = dynamic_cast<const Label*>(&control))
            text = label->get_RenderedText();
        else if (const auto* check = dynamic_cast<const VesmarCheckbox*>(&control))
            text = check->Caption;
        else if (const auto* button = dynamic_cast<const VesmarButton*>(&control))
            text = button->Caption;
        const std::string kind = typeid(control).name();
        return text && !text->get_Text().empty() ? "\"" + Utf::ToUtf8(text->get_Text()) + "\"" : "a " + kind;
    }

    const Control& window_;
    const std::vector<const Control*>& underBar_;
    std::vector<Drawn> drawn_;
    std::vector<std::string> faults_;
};

} // namespace TestSupport
