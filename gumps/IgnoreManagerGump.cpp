// IgnoreManagerGump: the ignore list window and its rows.
#include "gumps/IgnoreManagerGump.h"

#include "base/text/ResGumps.h"
#include "game/TargetingKind.h"
#include "game/World.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/TargetManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Button.h"
#include "ui/controls/GreyLine.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"

namespace Game::UI::Gumps {

using namespace Game::UI::Controls;

namespace {

// Shows the ignored names as a scrolling list in a bordered panel and keeps it in step with the
// world's ignore manager, which owns the names. Create constructs the window and then builds it,
// and DrawArea makes the rows from the manager's current names. A click on a row's remove button
// and a finished targeting pick both end in the same two steps: mark the window changed, then
// redraw. Dispose writes the list out if that mark is set. The manager may be absent, which leaves
// the list empty.
template <typename T>
std::shared_ptr<T> At(std::shared_ptr<T> control, std::int32_t x, std::int32_t y) {
    control->X = x;
    control->Y = y;
    return control;
}

} // namespace

IgnoreManagerGump::IgnoreListControl::IgnoreListControl(::World& world, std::u16string name)
    : Name(std::move(name)), world_(world) {
    Width = 280;
    Height = 25;
}

std::shared_ptr<IgnoreManagerGump::IgnoreListControl> IgnoreManagerGump::IgnoreListControl::Create(
    ::World& world, std::u16string name) {
    auto row = std::make_shared<IgnoreListControl>(world, std::move(name));
    row->Add(At(std::make_shared<Label>(row->Name, true, 0xFFFF, 290), 10, 0));
    auto remove = std::make_shared<Button>(RemoveButton, 4011, 4012, 4012);
    remove->ButtonAction = Button::Activate;
    row->Add(At(remove, 220, 0));
    return row;
}

// The name leaves the manager before the event is raised, because the window answers the event by
// rebuilding its rows from the manager's list; the other way round the removed name would come
// back. Raising is the last step, since that rebuild disposes the area holding this very row.
void IgnoreManagerGump::IgnoreListControl::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != RemoveButton)
        return;
    if (world_.IgnoreManager)
        world_.IgnoreManager->RemoveIgnoredTarget(Name);
    std::monostate none;
    RemoveEvent.Raise(this, none);
}

// The halving is integer division: a viewport 801 wide gives 400 - 125 = 275 as the panel's left
// edge. Children are not made here, because weak_from_this is still empty during construction.
IgnoreManagerGump::IgnoreManagerGump(::World& world, std::int32_t viewportWidth)
    : Gump(world), originX_(viewportWidth / 2 - 125) {
    CanMove = true;
    AcceptsMouse = true;
}

std::shared_ptr<IgnoreManagerGump> IgnoreManagerGump::Create(::World& world, std::int32_t viewportWidth) {
    auto window = std::make_shared<IgnoreManagerGump>(world, viewportWidth);
    window->Build();
    return window;
}

void IgnoreManagerGump::Build() {
    const std::int32_t x = originX_, y = originY_;
    auto background = At(std::make_shared<AlphaBlendControl>(0.95f), x, y);
    background->Hue = 999;
    background->Width = 300;
    background->Height = 400;
    background->CanMove = true;
    Add(background);
    Add(std::make_shared<GreyLine>(x, y, 300, 1));
    Add(std::make_shared<GreyLine>(x, y + 400, 301, 1));
    Add(std::make_shared<GreyLine>(x, y, 1, 400));
    Add(std::make_shared<GreyLine>(x + 300, y, 1, 400));
    Add(std::make_shared<GreyLine>(x, y + 30, 300, 1));
    Add(At(std::make_shared<Label>(ResGumps::get_IgnoreListName(), true, 0xFFFF, 185, 0xFF, FontStyle::Outline),
           x + 10, y + 10));
    Add(At(std::make_shared<Label>(ResGumps::get_Remove(), true, 0xFFFF, 185, 0xFF, FontStyle::Outline), x + 210,
           y + 10));
    Add(std::make_shared<NiceButton>(x + 20, y + 370, 260, 25, Button::Activate, ResGumps::get_IgnoreListAddButton()));
    DrawArea();
    // The ignore pick redraws the list of the open window.
    if (World.IgnoreManager) {
        // The manager can outlive the window, so the callback holds a weak pointer and does
        // nothing once the window is gone or disposed. Assigning replaces whatever callback was
        // set before.
        World.IgnoreManager->ListChanged = [weak = std::weak_ptr<Control>(weak_from_this())] {
            if (const auto open = std::dynamic_pointer_cast<IgnoreManagerGump>(weak.lock());
                open && !open->get_IsDisposed()) {
                open->Changed = true;
                open->DrawArea();
            }
        };
    }
}

// Rebuilds the whole list instead of editing it: the old area is disposed with its rows and a
// fresh one takes its place. Without a manager the new area stays empty.
void IgnoreManagerGump::DrawArea() {
    if (area_)
        area_->Dispose();
    area_ = ScrollArea::Create(originX_ + 10, originY_ + 40, 280, 320, true);
    Add(area_);
    if (!World.IgnoreManager)
        return;
    // Rows are stacked by their height of 25, so the third name stands at y = 50.
    std::int32_t y = 0;
    for (const std::u16string& name : World.IgnoreManager->IgnoredNames) {
        auto row = At(IgnoreListControl::Create(World, name), 0, y);
        row->RemoveEvent.Add([this](Control*, std::monostate&) { MarkerRemoveEventHandler(); });
        area_->Add(row);
        y += 25;
    }
}

void IgnoreManagerGump::MarkerRemoveEventHandler() {
    Changed = true;
    DrawArea();
}

// This only starts the targeting; the picked name arrives later through the ListChanged callback.
void IgnoreManagerGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == AddButton && World.TargetManager)
        World.TargetManager->SetTargeting(TargetingKind::IgnorePlayer, TargetCursor, TargetFlags::Neutral);
}

// The guard makes a second call harmless, so the list is saved at most once.
void IgnoreManagerGump::Dispose() {
    if (get_IsDisposed())
        return;
    if (Changed && World.IgnoreManager)
        World.IgnoreManager->SaveIgnoreList();
    if (World.IgnoreManager)
        World.IgnoreManager->ListChanged = nullptr;
    // Only a pending ignore pick is cancelled; a target cursor started for another purpose is left
    // alone.
    if (World.TargetManager && World.TargetManager->IsTargeting &&
        World.TargetManager->TargetingState == TargetingKind::IgnorePlayer)
        World.TargetManager->CancelTarget();
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
