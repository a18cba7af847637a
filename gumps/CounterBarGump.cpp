// CounterBarGump: the counter bar window: its grid, read-only mode, drops, slots and saving.
#include "gumps/CounterBarGump.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/text/Format.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/ItemHold.h"
#include "gumps/controls/BorderControl.h"
#include "gumps/controls/ContextMenuControl.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/UIManager.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

namespace {

// Runs a resizable bar of item cells on a square grid. BuildGump makes the background and the cell
// box once; later size changes pass through ApplySize and OnResize to SetupLayout, which places
// the cells, while SnapToGrid trims the window to whole cells. Read-only mode has no field of its
// own: it is the hidden border. The order of the cells in the box is also the slot order and the
// order in which they are saved, so Restore adds them back one after another.
constexpr std::int32_t Border = ResizableGump::BorderSize;
// The border counted on both sides: what the window measures beyond its grid.
constexpr std::int32_t Frame = 2 * Border;
constexpr std::int32_t DefaultWidth = 200;
constexpr std::int32_t DefaultHeight = 80;

// A missing attribute and an unreadable one give the same empty result, so a caller can fall back
// on a default or, through Required, fail.
std::optional<std::int32_t> Number(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    std::int32_t value = 0;
    if (!attribute || !InvariantNumber::TryParse(std::string_view(attribute.value()), value))
        return std::nullopt;
    return value;
}

// A number the element must hold; a missing or bad one fails the restore.
std::int32_t Required(const pugi::xml_node& element, const char* name, std::int64_t low, std::int64_t high) {
    const std::optional<std::int32_t> value = Number(element, name);
    // Out of range counts as bad too: a graphic of 65536 throws just as a missing one does.
    if (!value || *value < low || *value > high)
        throw std::runtime_error(std::string("counter bar: \"") + name + "\" is not a number: \"" +
                                 element.attribute(name).value() + "\"");
    return *value;
}

// "True" or "False" in any letter case, blanks around.
std::optional<bool> Boolean(const pugi::xml_attribute& attribute) {
    std::string text = attribute.value();
    // Takes unsigned char because isspace and tolower are undefined for negative values other than
    // EOF, which bytes above 127 become where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // The base of the reverse iterator lies just past the last character that is not blank, so the
    // erase removes the trailing blanks alone.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// 64 bits: a width and a cell size from a hostile file must not wrap.
std::int32_t Clamp32(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// ---- The cells' box ----

CounterBarGump::CellBox::CellBox() {
    AcceptsMouse = false;
    ClipsChildren = true;
    // The box gets its size from SetupLayout, not from its children; cells beyond the edge are
    // clipped rather than enlarging it.
    WantsUpdateSize = false;
}

// Puts one entry in the caller's list and draws the cells later from inside it, so that a single
// clip covers them. The depth they will need is therefore reserved now: three visible cells raise
// it by 0.03, and the later drawing hands out the start plus 0.01, 0.02 and 0.03.
bool CounterBarGump::CellBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                               float& depth) {
    if (get_IsDisposed())
        return false;
    const float at = depth;
    std::int32_t shown = 0;
    for (const std::shared_ptr<Control>& child : get_Children())
        shown += child->IsVisible && !child->get_IsDisposed();
    depth += 0.01f * float(shown);
    // Keeps the box alive until the stored function runs. It may still have been disposed in
    // between, hence the second test inside.
    const std::shared_ptr<Control> hold = shared_from_this();
    lists.AddGumpNoAtlas([this, hold, x, y, at](EldmoorBatcher2D& batcher) {
        if (get_IsDisposed() || !batcher.ClipBegin(x, y, Width, Height))
            return false;
        UIRenderLists content;
        float running = at;
        // By index with the child held: a child's drawing may change the list.
        for (std::size_t i = 0; i < get_Children().size(); ++i) {
            const std::shared_ptr<Control> child = get_Children()[i];
            if (!child->IsVisible || child->get_IsDisposed())
                continue;
            running += 0.01f;
            child->AddToRenderLists(content, Clamp32(std::int64_t(x) + child->X),
                                    Clamp32(std::int64_t(y) + child->Y), running);
        }
        // The cells have merely queued their drawing so far; it has to happen before ClipEnd or
        // the clip would not apply to them.
        content.Draw(batcher);
        batcher.ClipEnd();
        return true;
    });
    return true;
}

// ---- The bar ----

CounterBarGump::CounterBarGump(::World& world) : ResizableGump(world, 0, 0, 50, 50, 0, 0, 0) {}

// These steps cannot move into the constructor: the context menu uses shared_from_this, which
// needs the bar to be in shared ownership already.
std::shared_ptr<CounterBarGump> CounterBarGump::Create(::World& world) {
    std::shared_ptr<CounterBarGump> bar(new CounterBarGump(world));
    bar->BuildFrame();
    bar->ConfigureContextMenu();
    // Works on the sender and captures nothing, so the handler does not hold the bar that holds
    // it.
    bar->add_ResizeCompleted([](ResizableGump& sender, Size) {
        if (auto* self = dynamic_cast<CounterBarGump*>(&sender))
            self->SnapToGrid();
    });
    return bar;
}

void CounterBarGump::BuildGump() {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    // The method may run again on a built bar; the children are made the first time alone, while
    // size and layout are redone on each run.
    if (!built_) {
        built_ = true;
        background_ = std::make_shared<Controls::AlphaBlendControl>(0.7f);
        background_->X = background_->Y = Border;
        // Placed first in the list so that it lies under whatever the window already contains.
        Insert(0, background_);
        box_ = std::make_shared<CellBox>();
        box_->X = box_->Y = Border;
        Add(box_);
    }
    // The lock stays as it is: a restored bar is built before its cells come back.
    ApplySize(get_LastSize().x, get_LastSize().y);
    SnapToGrid();
    SetupLayout();
}

// Takes over the size that ResizeWindow returns, which need not be the one asked for. While a
// resize is under way neither the size nor the layout is touched here.
void CounterBarGump::ApplySize(std::int32_t width, std::int32_t height) {
    const Size size = ResizeWindow({width, height});
    if (get_IsResizing())
        return;
    Width = size.x;
    Height = size.y;
    OnResize();
}

void CounterBarGump::OnResize() {
    ResizableGump::OnResize();
    SetupLayout();
}

void CounterBarGump::SetCellSize(std::int32_t size) {
    if (size == CellSize)
        return;
    // The limits are applied here, which is why Restore can pass on whatever integer the file
    // holds.
    CellSize = std::clamp(size, MinimumCellSize, MaximumCellSize);
    // One cell and the frame are the smallest window. This has to be set before SnapToGrid, which
    // may resize the bar.
    MinimumWidth = MinimumHeight = CellSize + Frame;
    SnapToGrid();
    SetupLayout();
}

// Cuts off the part of a cell left over at the right and bottom: with cells of 40 and 130 inside
// the frame the remainder is 10, and the window shrinks to three columns. While the help text
// shows, the width is first raised to at least six cells and 4.
void CounterBarGump::SnapToGrid() {
    std::int64_t width = Width;
    const std::int64_t height = Height;
    if (help_)
        width = std::max<std::int64_t>(width, 6 * std::int64_t(CellSize) + 4);
    // Truncating remainders: a window narrower than its frame needs no snapping.
    const std::int64_t e = (width - Frame) % CellSize;
    const std::int64_t f = (height - Frame) % CellSize;
    if (e > 0 || f > 0)
        ApplySize(Clamp32(width - std::max<std::int64_t>(e, 0)),
                  Clamp32(height - std::max<std::int64_t>(f, 0)));
}

void CounterBarGump::SetupLayout() {
    // Resizing can call this before BuildGump has made the background and the box.
    if (!built_ || get_IsDisposed())
        return;
    // A window smaller than its frame would give a negative inner size, so it stops at 0.
    const std::int32_t innerWidth = std::max(Width - Frame, 0);
    const std::int32_t innerHeight = std::max(Height - Frame, 0);
    background_->Width = box_->Width = innerWidth;
    background_->Height = box_->Height = innerHeight;
    const std::vector<std::shared_ptr<CounterItem>> cells = get_Cells();
    if (cells.empty() && !help_) {
        help_ = std::make_shared<Controls::Label>(ResGumps::get_CounterEmptyHelpText(), true, HelpHue,
                                                  innerWidth);
        help_->X = help_->Y = 2 * Border;
        help_->Width = innerWidth;
        help_->Height = innerHeight;
        help_->AcceptsMouse = false;
        Add(help_);
        // Can come back into SetupLayout through ApplySize. That inner pass finds the help text
        // already set and does not make a second one, which ends the recursion.
        SnapToGrid();
    } else if (!cells.empty() && help_) {
        help_->Dispose();
        help_.reset();
    }
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const std::shared_ptr<CounterItem>& cell : cells) {
        // Each cell sits 2 inside its grid square and is 4 smaller, which leaves a gap of 4
        // between neighbours.
        cell->X = Clamp32(x + 2);
        cell->Y = Clamp32(y + 2);
        cell->Width = cell->Height = CellSize - 4;
        // Starts a new row when another whole cell would not fit. With an inner width of 120 and
        // cells of 40, x runs 0, 40, 80; at 80 the test is 120 < 160, so the fourth cell goes
        // below. Even a bar narrower than one cell gets one per row.
        if (innerWidth < x + 2 * std::int64_t(CellSize)) {
            y += CellSize;
            x = 0;
        } else {
            x += CellSize;
        }
    }
}

void CounterBarGump::AddPlaceholder() {
    // Graphic 0 marks an empty cell. Save writes it like the others, and Restore comes back here
    // for it without reading its hue.
    AddCell(0, 1, 0);
}

// The packed hue holds the hue in the upper 16 bits and 1 in the lowest bit to say that there is
// one: hue 0x21 becomes 0x210001, and plain 0 means no hue. The cell has to be in the box before
// SetupLayout, which reads the cells from there and removes the help text.
std::shared_ptr<CounterBarGump::CounterItem>
CounterBarGump::AddCell(std::uint16_t graphic, std::uint32_t packedHue, std::int32_t compareTo) {
    auto self = std::static_pointer_cast<CounterBarGump>(shared_from_this());
    auto cell = CounterItem::Create(self, graphic, packedHue, compareTo);
    if (box_)
        box_->Add(cell);
    SetupLayout();
    return cell;
}

// A bar without a border object counts as unlocked.
bool CounterBarGump::get_IsReadOnly() const {
    return get_Border() && !get_Border()->IsVisible;
}

// Returns a list of its own that shares ownership of the cells, so a caller can loop over it while
// the bar changes.
std::vector<std::shared_ptr<CounterBarGump::CounterItem>> CounterBarGump::get_Cells() const {
    return box_ ? box_->FindControls<CounterItem>() : std::vector<std::shared_ptr<CounterItem>>{};
}

void CounterBarGump::ToggleReadOnly() {
    // Showing the border unlocks the bar. While the help text is up the border stays, so an empty
    // bar cannot be locked.
    set_ShowBorder(get_IsReadOnly() || help_);
    // The wording of the read-only entry is fixed when a menu is built, so the menus have to be
    // made anew after the switch.
    ConfigureContextMenu();
    for (const std::shared_ptr<CounterItem>& cell : get_Cells())
        cell->ConfigureContextMenu();
}

void CounterBarGump::AddMenuEntries(Controls::ContextMenuControl& menu) {
    // The bar owns its menu and the menu owns these actions; a shared pointer in them would close
    // a circle and keep the bar alive for good.
    const std::weak_ptr<Control> weak = weak_from_this();
    const auto entry = [&menu](std::u16string text, std::function<void()> action) {
        auto made = std::make_shared<Controls::ContextMenuItemEntry>();
        made->Text = std::move(text);
        made->Action = std::move(action);
        menu.Items.push_back(std::move(made));
    };
    entry(ResGumps::get_Add(), [weak] {
        if (const auto bar = std::dynamic_pointer_cast<CounterBarGump>(weak.lock()))
            bar->AddPlaceholder();
    });
    entry(get_IsReadOnly() ? ResGumps::get_CounterReadonlyOn() : ResGumps::get_CounterReadonlyOff(), [weak] {
        if (const auto bar = std::dynamic_pointer_cast<CounterBarGump>(weak.lock()))
            bar->ToggleReadOnly();
    });
}

void CounterBarGump::ConfigureContextMenu() {
    auto menu = std::make_shared<Controls::ContextMenuControl>(shared_from_this());
    AddMenuEntries(*menu);
    ContextMenu = std::move(menu);
}

void CounterBarGump::UseSlot(const std::u16string& text) {
    std::int32_t slot = 0;
    if (!InvariantNumber::TryParse(std::u16string_view(text), slot)) {
        GameActions::Print(World, Format::Composite(ResGumps::get_CounterErrorSlotNotValid(), text),
                           MessageHue, 0, 3, true);
        return;
    }
    // The conditional yields a temporary copy that the reference keeps alive, so using a cell may
    // change the bar without disturbing this list.
    const std::vector<std::shared_ptr<Control>>& children =
        box_ ? box_->get_Children() : std::vector<std::shared_ptr<Control>>{};
    // Slots count from 1: slot 1 is the first child. Zero, a negative number or one past the end
    // gets the not-found message, while text that is no number was answered above.
    if (slot >= 1 && std::size_t(slot) <= children.size()) {
        if (auto* cell = dynamic_cast<CounterItem*>(children[std::size_t(slot) - 1].get())) {
            cell->Use();
            return;
        }
    }
    GameActions::Print(World, Format::Composite(ResGumps::get_CounterErrorSlotNotFound(), text), MessageHue,
                       0, 3, true);
}

// ---- Input ----

void CounterBarGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    if (button != MouseButtonType::Left || !hold.IsHeld || hold.Graphic == 0) {
        ResizableGump::OnMouseUp(x, y, button);
        return;
    }
    // The bar takes note of the graphic and hue, not of the item, which goes back to the container
    // and place it came from. A locked bar adds no cell but still returns the item.
    if (!get_IsReadOnly())
        AddCell(hold.Graphic, std::uint32_t(hold.Hue) << 16 | 1, 0);
    GameActions::DropItem(World, hold.Serial, hold.X, hold.Y, 0, hold.Container);
}

bool CounterBarGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    ToggleReadOnly();
    return true;
}

// Climbs from the control under the cursor to the nearest cell, so a child inside a cell finds it
// too. The root test turns away a cell that belongs to another bar.
std::shared_ptr<CounterBarGump::CounterItem> CounterBarGump::CellUnderMouse() const {
    const std::shared_ptr<UIManager> manager = Manager();
    for (std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
         over && over.get() != this; over = over->get_Parent())
        if (auto cell = std::dynamic_pointer_cast<CounterItem>(over))
            return cell->get_RootParent().get() == this ? cell : nullptr;
    return nullptr;
}

void CounterBarGump::OnDragBegin(std::int32_t x, std::int32_t y) {
    if (const std::shared_ptr<CounterItem> cell = CellUnderMouse())
        cell->OnDragBegin(x, y);
}

void CounterBarGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    if (const std::shared_ptr<CounterItem> cell = CellUnderMouse())
        cell->OnDragEnd(x, y);
    // The window's own handling runs whether or not a cell took the end of the drag.
    Gump::OnDragEnd(x, y);
}

// ---- Persistence ----

void CounterBarGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    element.append_attribute("rectsize") = CellSize;
    element.append_attribute("width") = Width;
    element.append_attribute("height") = Height;
    WriteBool(element, "readonly", get_IsReadOnly());
    pugi::xml_node controls = element.append_child("controls");
    for (const std::shared_ptr<CounterItem>& cell : get_Cells()) {
        pugi::xml_node control = controls.append_child("control");
        control.append_attribute("graphic") = unsigned(cell->get_Graphic());
        // The attribute is left out for a cell without a hue, so that Restore can tell it from a
        // cell whose hue is 0.
        if (cell->get_Hue())
            control.append_attribute("hue") = unsigned(*cell->get_Hue());
        control.append_attribute("compareto") = cell->get_CompareTo();
    }
}

void CounterBarGump::Restore(const pugi::xml_node& element) {
    // Has to come first, because sizes given in columns and rows are multiplied by the cell size.
    SetCellSize(Required(element, "rectsize", INT32_MIN, INT32_MAX));
    // The exact size wins over the count of cells: without a width, 5 columns of 40 make 200 plus
    // the frame. If neither can be read, the default applies.
    const auto extent = [&](const char* exact, const char* cells, std::int32_t fallback) {
        if (const std::optional<std::int32_t> value = Number(element, exact))
            return *value;
        if (const std::optional<std::int32_t> count = Number(element, cells))
            return Clamp32(std::int64_t(*count) * CellSize + Frame);
        return fallback;
    };
    const std::int32_t width = extent("width", "columns", DefaultWidth);
    const std::int32_t height = extent("height", "rows", DefaultHeight);
    if (const std::optional<bool> readOnly = Boolean(element.attribute("readonly")))
        set_ShowBorder(!*readOnly || help_);
    // Makes the box that AddCell puts the cells into, so it has to run before the loop.
    BuildGump();
    for (const pugi::xml_node control : element.child("controls").children("control")) {
        const auto graphic = std::uint16_t(Required(control, "graphic", 0, 0xFFFF));
        if (graphic == 0) {
            AddPlaceholder();
            continue;
        }
        const std::int32_t compareTo = Number(control, "compareto").value_or(0);
        std::uint32_t packedHue = 0;
        // An empty hue attribute is treated like a missing one and does not reach Required, which
        // would throw.
        if (const pugi::xml_attribute hue = control.attribute("hue"); hue && *hue.value())
            packedHue = std::uint32_t(Required(control, "hue", 0, 0xFFFF)) << 16 | 1;
        AddCell(graphic, packedHue, compareTo);
    }
    const Profile* profile = ProfileManager::Current.get();
    // Without a profile the bar is restored but stays hidden and disabled.
    IsVisible = IsEnabled = profile && profile->CounterBarEnabled;
    // Comes after the cells: while the bar was still empty, the help text may have widened it past
    // the saved size.
    ApplySize(width, height);
    SetupLayout();
}

} // namespace Game::UI::Gumps
