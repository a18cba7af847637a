// ContextMenuItemEntry: one entry of a context menu: its text, action, check mark and submenu.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::UI::Controls {

// Shared between the menu definition and the rows shown from it, so that a flipped check mark
// holds the next time the menu opens.
struct ContextMenuItemEntry {
    std::function<void()> Action;
    // The submenu's entries; empty for none.
    std::vector<std::shared_ptr<ContextMenuItemEntry>> Items;
    // Blank for a separator row.
    std::u16string Text;
    bool CanBeSelected = false;
    bool IsSelected = false;
};

} // namespace Game::UI::Controls
