// ControlTree: every undisposed control of a type below a control, depth first, for tests that look
// into a window's regions.
#pragma once

#include <memory>
#include <vector>

#include "ui/Control.h"

namespace TestSupport {

template <typename T>
void CollectControls(const Game::UI::Controls::Control& control, std::vector<std::shared_ptr<T>>& out) {
    for (const std::shared_ptr<Game::UI::Controls::Control>& child : control.get_Children()) {
        if (child->get_IsDisposed())
            continue;
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            out.push_back(typed);
        CollectControls(*child, out);
    }
}

template <typename T>
std::vector<std::shared_ptr<T>> AllControls(const Game::UI::Controls::Control& control) {
    std::vector<std::shared_ptr<T>> out;
    CollectControls(control, out);
    return out;
}

} // namespace TestSupport
