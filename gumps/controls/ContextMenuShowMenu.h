// ContextMenuShowMenu: the shown context menu: a translucent background with one row per entry,
// check marks and submenus opened from their rows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gumps/Gump.h"
#include "gumps/controls/ContextMenuItemEntry.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"

class RenderedText;

namespace Game::UI::Controls {

class ContextMenuShowMenu : public Gumps::Gump {
public:
    // One row: runs its action, flips its check mark or shows its submenu while hovered.
    class ContextMenuItem : public Control {
    public:
        static std::shared_ptr<ContextMenuItem> Create(const std::shared_ptr<ContextMenuShowMenu>& menu,
                                                       const std::shared_ptr<ContextMenuItemEntry>& entry);

        void Update() override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

        std::shared_ptr<ContextMenuItemEntry> Entry;
        std::shared_ptr<Controls::Label> Label;
        std::shared_ptr<GumpPic> CheckMark;
        std::shared_ptr<ContextMenuShowMenu> SubMenu;
        std::weak_ptr<ContextMenuShowMenu> Menu;

    private:
        ContextMenuItem() = default;
        // The submenu arrow every row shares.
        static RenderedText* Arrow();
    };

    // The menu at the mouse, kept inside the client area; a submenu's row moves it beside itself.
    static std::shared_ptr<ContextMenuShowMenu>
    Create(::World& world, const std::vector<std::shared_ptr<ContextMenuItemEntry>>& items);

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // The background and every submenu count as the menu.
    bool Contains(std::int32_t x, std::int32_t y) override;

    // Shows the rows from the one given on, as many as fit; only a menu taller than the area scrolls.
    void ScrollTo(std::int32_t first);
    void OnMouseWheel(MouseEventType direction) override;

    std::shared_ptr<AlphaBlendControl> Background;
    std::vector<std::shared_ptr<ContextMenuShowMenu>> SubMenus;
    std::vector<std::shared_ptr<ContextMenuItem>> Rows;
    // The rows shown at once (0: all) and the first of them.
    std::int32_t ShownRows = 0;
    std::int32_t First = 0;

private:
    explicit ContextMenuShowMenu(::World& world);
};

} // namespace Game::UI::Controls
