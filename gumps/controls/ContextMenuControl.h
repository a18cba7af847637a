// ContextMenuControl: a control's right-click menu definition, shown as a ContextMenuShowMenu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gumps/controls/ContextMenuItemEntry.h"
#include "ui/Control.h"
#include "ui/IContextMenu.h"

namespace Game::UI::Controls {

class ContextMenuControl : public IContextMenu {
public:
    // The owner's window supplies the world the menu window is made for.
    explicit ContextMenuControl(const std::shared_ptr<Control>& owner) : Owner(owner) {}

    // An entry without action or check mark; an empty text and no submenu make a separator.
    void Add(const std::u16string& text, std::vector<std::shared_ptr<ContextMenuItemEntry>> items = {});
    // Closes the open context menu, then opens this one when it has entries.
    void Show() override;

    std::vector<std::shared_ptr<ContextMenuItemEntry>> Items;
    std::weak_ptr<Control> Owner;
};

} // namespace Game::UI::Controls
