// VesmarHotbarGump: building a bar window, keeping it on screen, moving and locking it.
#include "features/hotbar/VesmarHotbarGump.h"

#include <algorithm>

#include "features/hotbar/HotbarLayout.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/hotbar/VesmarHotbarGrip.h"
#include "features/hotbar/VesmarHotbarMenu.h"
#include "features/hotbar/VesmarHotbarSlotControl.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarPanel.h"

// Builds one bar's window from its HotbarBar and keeps the two in step. Create constructs the
// window and then calls Rebuild, which makes the panel, grip and slot controls and ends in Fit.
// Later edits go through the model, and Invalidate rebuilds only if the layout differs from
// ShownLayout. Update refreshes the model and fits the window again when the client area changes
// size. The bar holds the lasting position, which only the end of a drag writes back here.
VesmarHotbarGump::VesmarHotbarGump(::World& world, std::shared_ptr<VesmarHotbar> model,
                                   std::shared_ptr<HotbarBar> bar)
    : Gump(world), Bar(std::move(bar)), model_(std::move(model)) {
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    set_OwnPlace({Bar->X, Bar->Y});
}

std::shared_ptr<VesmarHotbarGump> VesmarHotbarGump::Create(::World& world,
                                                           std::shared_ptr<VesmarHotbar> model,
                                                           std::shared_ptr<HotbarBar> bar) {
    auto window = std::make_shared<VesmarHotbarGump>(world, std::move(model), std::move(bar));
    window->Rebuild();
    return window;
}

VesmarHotbarGump::Layout VesmarHotbarGump::get_CurrentLayout() const {
    return {Bar->Count, Bar->ShownLines(), Bar->Vertical, Bar->Locked};
}

void VesmarHotbarGump::Rebuild() {
    // A separate list, so removing children does not disturb the loop.
    const auto children = FindControls<Control>();
    for (const std::shared_ptr<Control>& child : children) {
        child->Dispose();
        Remove(child);
    }
    // Entries from Bar->Count up stay null, which Flash checks for. The array is not resized here,
    // so Count must not exceed its size.
    SlotControls = {};
    ShownLayout = get_CurrentLayout();
    CanMove = !Bar->Locked;
    const std::int32_t lines = ShownLayout.Lines;
    std::int32_t w = 0, h = 0;
    HotbarLayout::Size(Bar->Count, lines, Bar->Vertical, HotbarLayout::CellSize, HotbarLayout::Gap, w, h);
    // Leaves 6 pixels on both sides but never goes below 56: a grid 40 wide would give 52, so the
    // window is 56, GridX is 8 and the grip is 44 wide.
    Width = std::max(w + 12, 56);
    Height = h + 32;
    GridX = (Width - w) / 2;
    GridY = GridTop;
    Add(std::make_shared<Game::UI::Controls::VesmarPanel>(0, 0, Width, Height));
    Grip = std::make_shared<VesmarHotbarGrip>(*this);
    Grip->X = 6;
    Grip->Y = 6;
    Grip->Width = Width - 12;
    Grip->Height = 16;
    Add(Grip);
    const std::int32_t pitch = HotbarLayout::CellSize + HotbarLayout::Gap;
    for (std::int32_t i = 0; i < Bar->Count; ++i) {
        std::int32_t column = 0, row = 0;
        HotbarLayout::Cell(i, Bar->Count, lines, Bar->Vertical, column, row);
        auto slot = std::make_shared<VesmarHotbarSlotControl>(World, model_, Bar, i, HotbarLayout::CellSize);
        slot->X = GridX + pitch * column;
        slot->Y = GridTop + pitch * row;
        SlotControls[std::size_t(i)] = slot;
        Add(slot);
    }
    Fit();
}

void VesmarHotbarGump::Fit() {
    const Platform::Rectangle client = model_->ClientBounds();
    // Remembered so that Update fits again only after a size change, including the first known
    // size after 0.
    LastBounds = {client.width, client.height};
    // The bar's place is its own; it is only shown pulled into a smaller area.
    set_OwnPlace({Bar->X, Bar->Y});
    if (UIManager* windows = model_->Windows())
        windows->ShowInView(*this);
}

// Callers may use this after an edit that leaves the layout alone; the existing controls are then
// kept.
void VesmarHotbarGump::Invalidate() {
    if (get_CurrentLayout() != ShownLayout)
        Rebuild();
}

bool VesmarHotbarGump::SlotAt(Platform::Point screen, std::int32_t& index) const {
    // Turns the screen point into one relative to the grid: with X 100 and GridX 8, screen x 150
    // becomes 42. A miss leaves index at -1.
    index = HotbarLayout::SlotAt(screen.x - X - GridX, screen.y - Y - GridY, Bar->Count, Bar->ShownLines(),
                                 Bar->Vertical, HotbarLayout::CellSize, HotbarLayout::Gap);
    return index != -1;
}

void VesmarHotbarGump::Flash(std::int32_t index) {
    if (index >= 0 && index < Bar->Count && SlotControls[std::size_t(index)])
        SlotControls[std::size_t(index)]->Flash();
}

void VesmarHotbarGump::ToggleLock() {
    Bar->Locked = !Bar->Locked;
    // Locked belongs to the layout, so Changed rebuilds this window, grip included, as well as
    // saving.
    model_->Changed(*Bar);
}

void VesmarHotbarGump::ShowBarMenu() {
    // shared_from_this needs a shared owner, so this cannot be called from the constructor.
    VesmarHotbarMenu::ShowBar(model_, std::static_pointer_cast<VesmarHotbarGump>(shared_from_this()),
                              Mouse::Current().Position);
}

void VesmarHotbarGump::Update() {
    if (get_IsDisposed())
        return;
    // Comes before Gump::Update, so the children update after the model's refresh.
    model_->Refresh(World);
    const Platform::Rectangle client = model_->ClientBounds();
    if (client.width != LastBounds.x || client.height != LastBounds.y)
        Fit();
    Gump::Update();
}

void VesmarHotbarGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Right) {
        ShowBarMenu();
        return;
    }
    Gump::OnMouseUp(x, y, button);
}

void VesmarHotbarGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    // Read after the base call has ended the drag. The position is not part of the layout, so Save
    // is enough and nothing is rebuilt.
    Bar->X = get_OwnPlace().x;
    Bar->Y = get_OwnPlace().y;
    model_->Save();
}
