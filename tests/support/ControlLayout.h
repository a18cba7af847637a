// ControlLayout: the controls of a shown window that a player cannot see apart and whole: two
// controls drawn over each other where neither holds the other, and a control that lies past the
// edge of its window or of the scroll area that clips it, so that it is not drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Utf.h"
#include "render/RenderedText.h"
#include "support/LabelFit.h"
#include "ui/Control.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"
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
        for (const auto& child : window.get_Children())
            if (child->Page == 0 || child->Page == window.ActivePage)
                layout.Walk(*child, window.X + window.Width, window.X + window.Width, nullptr);
        layout.Compare();
        return layout.faults_;
    }

private:
    using Control = Game::UI::Controls::Control;

    struct Drawn {
        const Control* control;
        std::int32_t left, top, right, bottom;
        // The scroll area that clips it, none for the window's own controls: what scrolls is laid
        // out against what scrolls with it only.
        const Control* clip;
    };

    ControlLayout(const Control& window, const std::vector<const Control*>& underBar)
        : window_(window), underBar_(underBar) {}

    // Only what has no children is drawn by itself; a composite is compared through its parts.
    // `right` ends the content, `outer` the clipping area with its scroll bar.
    void Walk(const Control& control, std::int32_t right, std::int32_t outer, const Control* clip) {
        if (!control.IsVisible || control.get_IsDisposed())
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
                if (x < window_.X || x + width > right)
                    faults_.push_back(Name(control) + " is not drawn whole: " + std::to_string(x) + ".." +
                                      std::to_string(x + width) + " in " + std::to_string(window_.X) + ".." +
                                      std::to_string(right));
            }
        }
        // An area's content ends where its scroll bar begins.
        const std::int32_t inner = area ? std::min(right, x + control.Width - 14) : right;
        const std::int32_t edge = area ? std::min(outer, x + control.Width) : outer;
        for (const auto& child : control.get_Children()) {
            const bool bar = dynamic_cast<const Game::UI::Controls::ScrollBarBase*>(child.get()) != nullptr;
            Walk(*child, bar ? right : inner, edge, area ? &control : clip);
        }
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
                if (a.clip != b.clip)
                    continue;
                const bool apart =
                    a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                // A frame, a background or a field holds what is drawn inside it; the lines of a
                // drawn frame meet at its corners.
                if (apart || Holds(a, b) || Holds(b, a) || (Line(a) && Line(b)))
                    continue;
                faults_.push_back(Name(*a.control) + " at " + Box(a) + " is drawn over " + Name(*b.control) +
                                  " at " + Box(b));
            }
    }
    static bool Holds(const Drawn& outer, const Drawn& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    }
    static bool Line(const Drawn& d) { return d.right - d.left == 1 || d.bottom - d.top == 1; }
    static std::string Box(const Drawn& d) {
        return std::to_string(d.left) + "," + std::to_string(d.top) + ".." + std::to_string(d.right) + "," +
               std::to_string(d.bottom);
    }
    static std::string Name(const Control& control) {
        using namespace Game::UI::Controls;
        const RenderedText* text = nullptr;
        if (const auto* label = dynamic_cast<const Label*>(&control))
            text = label->get_RenderedText();
        else if (const auto* check = dynamic_cast<const VesmarCheckbox*>(&control))
            text = check->Caption;
        const std::string kind = typeid(control).name();
        return text && !text->get_Text().empty() ? "\"" + Utf::ToUtf8(text->get_Text()) + "\"" : "a " + kind;
    }

    const Control& window_;
    const std::vector<const Control*>& underBar_;
    std::vector<Drawn> drawn_;
    std::vector<std::string> faults_;
};

} // namespace TestSupport
