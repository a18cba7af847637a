// ContextMenuShowMenu: the shown context menu: a translucent background with one row per entry,
// check marks and submenus opened from their rows.
#include "gumps/controls/ContextMenuShowMenu.h"

#include <algorithm>

#include "base/text/StringHelper.h"
#include "core/SaturatingConvert.h"
#include "gumps/controls/ControlHelpers.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace Game::UI::Controls {

namespace {

// Builds and runs a right-click menu as a tree of windows. Creating a menu makes a row for each
// entry, and a row with a submenu makes that menu in turn and hangs it on the row's menu, not on
// the row. From then on each row places its submenu and shows or hides it on every update, by what
// the mouse is over. The entries are shared with the menu's definition, so a check mark flipped by
// a click outlives the window. A menu too tall for the client area shows a range of whole rows
// that the wheel moves.
constexpr std::uint32_t Grey = 0xFF808080;
constexpr std::uint16_t CheckArt = 2104;
constexpr std::int32_t RowHeight = 25;
constexpr std::int32_t MinRowWidth = 100;
constexpr std::int32_t LabelX = 25;

// Text made only of white space counts as blank too.
bool IsBlank(const std::u16string& text) {
    return StringHelper::TrimWhiteSpace(text).empty();
}

} // namespace

// ---- Menu ----

ContextMenuShowMenu::ContextMenuShowMenu(::World& world) : Gump(world) {
    AcceptsKeyboard = false;
    IsModal = true;
    ClosesOnOutsideClick = true;
    WantsUpdateSize = true;
    Layer = 0;
    CanMove = false;
    AcceptsMouse = true;
}

// Runs again for each submenu through ContextMenuItem::Create, so an entry must not contain itself
// at any depth, or the building would never end. The place near the mouse lasts only for the
// outermost menu; a submenu's is overwritten by its row's Update.
std::shared_ptr<ContextMenuShowMenu>
ContextMenuShowMenu::Create(::World& world, const std::vector<std::shared_ptr<ContextMenuItemEntry>>& items) {
    std::shared_ptr<ContextMenuShowMenu> menu(new ContextMenuShowMenu(world));
    menu->Background = std::make_shared<AlphaBlendControl>(0.7f);
    menu->Add(menu->Background);

    std::vector<std::shared_ptr<ContextMenuItem>> rows;
    std::int32_t y = 0;
    for (const std::shared_ptr<ContextMenuItemEntry>& entry : items) {
        // Null entries are passed over and leave no gap, since y grows only for rows that are
        // made.
        if (!entry)
            continue;
        std::shared_ptr<ContextMenuItem> row = ContextMenuItem::Create(menu, entry);
        row->Y = y;
        y = Clamp32(std::int64_t(y) + row->Height);
        menu->Background->Width = std::max(menu->Background->Width, row->Width);
        menu->Background->Height = Clamp32(std::int64_t(menu->Background->Height) + row->Height);
        menu->Add(row);
        rows.push_back(std::move(row));
    }

    const Platform::Rectangle client = Manager() ? Manager()->get_ClientBounds() : Platform::Rectangle{};
    const std::int32_t width = menu->Background->Width;
    // Taller than the area below the top bar: as many rows as fit are shown, the wheel scrolls them.
    const std::int32_t top = Manager() ? std::min(Manager()->get_TopStripBottom(), client.height) : 0;
    // Rounded down to whole rows. With a client height of 600 and a top bar ending at 30, 570 / 25
    // gives 22 rows, so 30 entries scroll in a background 550 high. Without a manager the client
    // area is empty, fit is 0 and scrolling stays off.
    const std::int32_t fit = (client.height - top) / RowHeight;
    menu->Rows = rows;
    if (fit > 0 && std::int64_t(fit) * RowHeight < menu->Background->Height) {
        menu->ShownRows = fit;
        menu->Background->Height = fit * RowHeight;
        menu->ScrollTo(0);
    }
    const std::int32_t height = menu->Background->Height;
    menu->X = Clamp32(std::int64_t(Mouse::Current().Position.x) + 5);
    menu->Y = Clamp32(std::int64_t(Mouse::Current().Position.y) - 20);
    // Near the right edge the menu is set against it: in a client 800 wide, a mouse at 750 and a
    // menu 120 wide give 875, so X becomes 680.
    if (std::int64_t(Mouse::Current().Position.x) + width + 5 > client.width)
        menu->X = Clamp32(std::int64_t(client.width) - width);
    if (std::int64_t(menu->Y) + height > client.height)
        menu->Y = Clamp32(std::int64_t(client.height) - height);
    // A scrolling menu fills nearly all the height below the top bar, so it starts right at the
    // bar wherever the mouse is.
    if (menu->ShownRows > 0)
        menu->Y = top;

    // Rows get the common width only now, when the widest is known, so that they all react across
    // the whole menu.
    for (const std::shared_ptr<ContextMenuItem>& row : rows)
        row->Width = width;
    return menu;
}

// ShownRows above 0 marks a menu that scrolls; in others this does nothing. The first row is
// clamped so that the range stays full: with 30 rows and 22 shown it runs from 0 to 8. Rows
// outside the range keep a place above or below it but are hidden.
void ContextMenuShowMenu::ScrollTo(std::int32_t first) {
    const std::int32_t count = std::int32_t(Rows.size());
    if (ShownRows <= 0)
        return;
    First = std::clamp(first, 0, std::max(0, count - ShownRows));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::shared_ptr<ContextMenuItem>& row = Rows[std::size_t(i)];
        row->Y = (i - First) * RowHeight;
        row->IsVisible = i >= First && i < First + ShownRows;
        // A row scrolled away takes its open submenu with it.
        if (row->SubMenu && !row->IsVisible)
            row->SubMenu->IsVisible = false;
    }
}

// Moves one row per wheel event, and ScrollTo stops it at both ends. A menu that fits whole leaves
// the wheel to the base class.
void ContextMenuShowMenu::OnMouseWheel(MouseEventType direction) {
    if (ShownRows <= 0)
        return Gump::OnMouseWheel(direction);
    if (direction == MouseEventType::WheelScrollUp)
        ScrollTo(First - 1);
    else if (direction == MouseEventType::WheelScrollDown)
        ScrollTo(First + 1);
}

void ContextMenuShowMenu::Update() {
    Gump::Update();
    // Re-measured every frame.
    WantsUpdateSize = true;
}

bool ContextMenuShowMenu::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                           float& depth) {
    if (Background) {
        // One pixel outside the background at the left and top: a menu at 100, 50 with a
        // background of 150 by 75 gets 99, 49, 151, 76. The command copies these values, so it
        // needs nothing from the menu when it runs.
        const Platform::Rectangle outline{Clamp32(std::int64_t(x) - 1), Clamp32(std::int64_t(y) - 1),
                                          Clamp32(std::int64_t(Background->Width) + 1),
                                          Clamp32(std::int64_t(Background->Height) + 1)};
        const float at = depth;
        lists.AddGumpNoAtlas([outline, at](EldmoorBatcher2D& batcher) {
            const Platform::Texture2D* grey = SolidColorTextureCache::GetTexture(Grey);
            return grey && batcher.DrawRectangle(*grey, outline.x, outline.y, outline.width, outline.height,
                                                 {0, 0, 1}, at);
        });
    }
    return Gump::AddToRenderLists(lists, x, y, depth);
}

// Takes a point relative to this menu. A submenu lies outside its parent's background, so its area
// is asked as well, with the point shifted to its origin: 160, 30 becomes 10, 5 for a submenu at
// 150, 25. The call repeats down through nested submenus.
bool ContextMenuShowMenu::Contains(std::int32_t x, std::int32_t y) {
    if (Background && x >= Background->X && y >= Background->Y &&
        std::int64_t(x) < std::int64_t(Background->X) + Background->Width &&
        std::int64_t(y) < std::int64_t(Background->Y) + Background->Height)
        return true;
    for (const std::shared_ptr<ContextMenuShowMenu>& sub : SubMenus) {
        if (sub && sub->Contains(Clamp32(std::int64_t(x) - sub->X), Clamp32(std::int64_t(y) - sub->Y)))
            return true;
    }
    return false;
}

// ---- Row ----

RenderedText* ContextMenuShowMenu::ContextMenuItem::Arrow() {
    // One text, made on first use and shared by all rows of all menus; a row must not change or
    // free it.
    static RenderedText* arrow = RenderedText::Create(u">", 0xFFFF, 255, true, FontStyle::Outline,
                                                      TEXT_ALIGN_TYPE::Left, 0, 30, false);
    return arrow;
}

std::shared_ptr<ContextMenuShowMenu::ContextMenuItem>
ContextMenuShowMenu::ContextMenuItem::Create(const std::shared_ptr<ContextMenuShowMenu>& menu,
                                             const std::shared_ptr<ContextMenuItemEntry>& entry) {
    std::shared_ptr<ContextMenuItem> row(new ContextMenuItem());
    row->Entry = entry;
    row->Menu = menu;
    row->CanCloseWithRightClick = false;

    row->Label = std::make_shared<Controls::Label>(entry->Text, true, 0xFFFF, 0, 255, FontStyle::Outline,
                                                   TEXT_ALIGN_TYPE::Left);
    row->Label->X = LabelX;
    row->Add(row->Label);

    if (entry->CanBeSelected) {
        row->CheckMark = std::make_shared<GumpPic>(3, 0, CheckArt, 0);
        row->CheckMark->IsEnabled = false;
        row->CheckMark->IsVisible = entry->IsSelected;
        row->Add(row->CheckMark);
    }

    row->Height = RowHeight;
    // Centres the label on the row's middle, 25 / 2 = 12: a label 18 high gets Y 3.
    row->Label->Y = 12 - row->Label->Height / 2;
    if (row->CheckMark)
        row->CheckMark->Y = 12 - row->CheckMark->Height / 2;
    // Text 90 wide gives 25 + 90 + 20 = 135; text 40 wide gives 85 and is raised to 100.
    row->Width = std::max(MinRowWidth, Clamp32(std::int64_t(LabelX) + row->Label->Width + 20));

    if (!entry->Items.empty() && menu) {
        row->SubMenu = ContextMenuShowMenu::Create(menu->World, entry->Items);
        // Shown only while its row is hovered; hidden from the start, the menu is placed by its own size.
        row->SubMenu->IsVisible = false;
        // As a child of the menu, the submenu has coordinates relative to the menu, which Update
        // relies on when it copies the row's Y.
        menu->Add(row->SubMenu);
        menu->SubMenus.push_back(row->SubMenu);
    }
    row->WantsUpdateSize = false;
    return row;
}

void ContextMenuShowMenu::ContextMenuItem::Update() {
    Control::Update();
    if (Label && Label->Width < Width)
        Label->Width = Width;
    if (!SubMenu)
        return;
    const std::shared_ptr<UIManager> manager = Manager();
    // Beside its row, on the left where the right edge would cut it (over the row where neither side
    // has room), raised where the bottom would.
    SubMenu->X = Width;
    SubMenu->Y = Y;
    if (manager && SubMenu->Background) {
        const Platform::Rectangle client = manager->get_ClientBounds();
        const std::int64_t left = get_ParentX();
        const std::int64_t top = std::int64_t(get_ParentY()) + Y;
        const std::int32_t w = SubMenu->Background->Width;
        const std::int32_t h = SubMenu->Background->Height;
        // For a client 800 wide, a menu at 600 with rows 150 wide and a submenu 120 wide would end
        // at 870; 600 leaves room on the left, so X is -120. With the menu at 50 and rows 700 wide
        // neither side has room, and X becomes 680 - 50 = 630, ending at the client's edge.
        if (left + Width + w > client.width)
            SubMenu->X =
                left >= w ? -w : Clamp32(std::max<std::int64_t>(std::int64_t(client.width) - w, 0) - left);
        // The limit is worked out in client coordinates and turned back into the menu's. A submenu
        // taller than the client area starts at its top.
        if (top + h > client.height)
            SubMenu->Y = Clamp32(std::max<std::int64_t>(std::int64_t(client.height) - h, 0) - get_ParentY());
    }
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    // The submenu stays open while the mouse is on this row or on anything inside the submenu. The
    // walk up the parents also passes through deeper submenus, so hovering one of those keeps the
    // whole chain open.
    bool shown = over.get() == this;
    for (std::shared_ptr<Control> up = over; up && !shown; up = up->get_Parent())
        shown = up == SubMenu;
    SubMenu->IsVisible = shown;
}

void ContextMenuShowMenu::ContextMenuItem::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        // Held for the call: the action or the closing may drop the last owner.
        const std::shared_ptr<Control> self = shared_from_this();
        // The action runs first, before the menu closes and the check mark flips, so an action
        // that reads IsSelected sees the value from before the click.
        if (Entry && Entry->Action)
            Entry->Action();
        // Disposing the root closes the whole tree, also when the click was in a nested submenu.
        // Rows without an action close it too.
        if (const std::shared_ptr<Control> root = get_RootParent())
            root->Dispose();
        if (Entry && Entry->CanBeSelected) {
            // Written to the shared entry, not just to this row, which is already being closed.
            Entry->IsSelected = !Entry->IsSelected;
            if (CheckMark)
                CheckMark->IsVisible = Entry->IsSelected;
        }
        Mouse::Current().CancelDoubleClick = true;
    }
    Control::OnMouseUp(x, y, button);
}

bool ContextMenuShowMenu::ContextMenuItem::AddToRenderLists(IUIRenderLists& lists, std::int32_t x,
                                                            std::int32_t y, float& depth) {
    const std::shared_ptr<UIManager> manager = Manager();
    // Only the row directly under the mouse gets the band, and separators never do. It is queued
    // before the children, ahead of the label's text.
    if (Label && !IsBlank(Label->get_Text()) && manager && manager->MouseOverControl.Get().get() == this) {
        const Platform::Rectangle band{Clamp32(std::int64_t(x) + 2), Clamp32(std::int64_t(y) + 5),
                                       Clamp32(std::int64_t(Width) - 4), Clamp32(std::int64_t(Height) - 10)};
        const float at = depth;
        lists.AddGumpNoAtlas([band, at](EldmoorBatcher2D& batcher) {
            const Platform::Texture2D* grey = SolidColorTextureCache::GetTexture(Grey);
            if (!grey)
                return false;
            batcher.Draw(*grey, band, {0, 0, 1}, at);
            return true;
        });
    }
    if (!Control::AddToRenderLists(lists, x, y, depth))
        return false;
    if (Entry && !Entry->Items.empty()) {
        if (RenderedText* arrow = Arrow()) {
            // Set against the right edge, after the base call has had its chance to advance depth.
            // An arrow 20 high in a row of 25 lands at 12 - 10 - 1 = 1 below the row's top.
            lists.AddText(arrow, Clamp32(std::int64_t(x) + Width - arrow->Width),
                          Clamp32(std::int64_t(y) + Height / 2 - arrow->Height / 2 - 1), depth, 1.0f, 0);
        }
    }
    return true;
}

} // namespace Game::UI::Controls
