// ContextMenuControl: a control's right-click menu definition, shown as a ContextMenuShowMenu.
#include "gumps/controls/ContextMenuControl.h"

#include "gumps/Gump.h"
#include "gumps/controls/ContextMenuShowMenu.h"
#include "ui/UIManager.h"

namespace Game::UI::Controls {

void ContextMenuControl::Add(const std::u16string& text,
                             std::vector<std::shared_ptr<ContextMenuItemEntry>> items) {
    auto entry = std::make_shared<ContextMenuItemEntry>();
    entry->Text = text;
    entry->Items = std::move(items);
    Items.push_back(std::move(entry));
}

void ContextMenuControl::Show() {
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager)
        return;
    manager->ShowContextMenu(nullptr);
    if (Items.empty())
        return;
    const std::shared_ptr<Control> owner = Owner.lock();
    std::shared_ptr<Control> root = owner ? owner->get_RootParent() : nullptr;
    if (!root)
        root = owner;
    const auto window = std::dynamic_pointer_cast<Gumps::Gump>(root);
    // A control outside a window has no world to make the menu for.
    if (!window)
        return;
    manager->ShowContextMenu(ContextMenuShowMenu::Create(window->World, Items));
}

} // namespace Game::UI::Controls
