// NameOverHeadHandlerGump: the name filter panel.
#include "gumps/NameOverHeadHandlerGump.h"

#include <algorithm>

#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Checkbox.h"

namespace Game::UI::Gumps {

namespace {

// Builds a column of checkboxes that edits the profile's name filter as a bit mask, one bit per
// filter box, plus a box that sets the whole mask and one that keeps the names on. The boxes do
// not exist until BuildGump has run, and their handlers are attached at its end. A handler reads
// the mask from the profile, changes it and writes it back, so the profile and not the panel holds
// the setting. Because ticking one box in code fires that box's own handler, updating_ marks such
// changes and the handlers return early on it.
constexpr std::uint16_t BoxOff = 210;
constexpr std::uint16_t BoxOn = 211;

// Without a profile the filter reads as 511, all nine bits set, so the panel opens with "All" and
// the nine filter boxes ticked.
std::int32_t Allowed() {
    const Profile* profile = ProfileManager::Current.get();
    return profile ? std::int32_t(profile->NameOverheadTypeAllowed) : NameOverHeadHandlerGump::AllKinds;
}

// Without a profile the change is dropped and only the ticks on screen move.
void SetAllowed(std::int32_t value) {
    if (Profile* profile = ProfileManager::Current.get())
        profile->NameOverheadTypeAllowed = ::NameOverheadTypeAllowed(value);
}

} // namespace

NameOverHeadHandlerGump::NameOverHeadHandlerGump(::World& world,
                                                 std::shared_ptr<RememberedPosition> remembered)
    : Gump(world, 0, 0), remembered_(std::move(remembered)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = false;
    Layer = 0;
    WantsUpdateSize = false;
    const Platform::Point at =
        remembered_ && remembered_->Position ? *remembered_->Position : Platform::Point{100, 100};
    X = at.x;
    Y = at.y;
}

std::shared_ptr<NameOverHeadHandlerGump>
NameOverHeadHandlerGump::Create(::World& world, std::shared_ptr<RememberedPosition> remembered) {
    auto panel = std::make_shared<NameOverHeadHandlerGump>(world, std::move(remembered));
    panel->BuildGump();
    return panel;
}

void NameOverHeadHandlerGump::BuildGump() {
    background_ = std::make_shared<Controls::AlphaBlendControl>(0.7f);
    background_->Hue = 34;
    background_->AcceptsMouse = false;
    // The size follows at the end, once the boxes have been stacked and measured.
    Add(background_);

    const auto box = [](const std::u16string& text) {
        return std::make_shared<Controls::Checkbox>(BoxOff, BoxOn, text, 0, 0, true);
    };
    const Profile* profile = ProfileManager::Current.get();
    const std::int32_t allowed = Allowed();
    stayActive_ = box(ResGumps::get_StayActive());
    stayActive_->set_IsChecked(profile && profile->NameOverheadToggled);
    all_ = box(ResGumps::get_All());
    all_->set_IsChecked(allowed == AllKinds);
    // The order is the meaning: name i belongs to bit i of the mask, so moving an entry would make
    // its box edit another kind.
    const std::array<std::u16string, FilterCount> names = {
        ResGumps::get_NameOverheadItems(),       ResGumps::get_NameOverheadCorpses(),
        ResGumps::get_NameOverheadInnocent(),    ResGumps::get_NameOverheadAlly(),
        ResGumps::get_NameOverheadGray(),        ResGumps::get_NameOverheadCriminal(),
        ResGumps::get_NameOverheadEnemy(),       ResGumps::get_NameOverheadMurderer(),
        ResGumps::get_NameOverheadInvulnerable()};
    for (std::size_t i = 0; i < FilterCount; ++i) {
        filters_[i] = box(names[i]);
        // A mask of 5 (binary 101) ticks boxes 0 and 2 and leaves the other seven clear.
        filters_[i]->set_IsChecked((allowed & (1 << i)) != 0);
    }

    // Stacked from the top without gaps; the panel is as wide as the widest box.
    std::int32_t y = 0, width = 0;
    const auto place = [&](const std::shared_ptr<Controls::Checkbox>& checkbox) {
        checkbox->X = 0;
        checkbox->Y = y;
        y += checkbox->Height;
        width = std::max(width, checkbox->Width);
        Add(checkbox);
    };
    place(stayActive_);
    place(all_);
    for (const auto& filter : filters_)
        place(filter);
    Width = width;
    Height = y;
    background_->Width = width;
    background_->Height = y;

    // Only now: the starting states above change nothing.
    stayActive_->add_ValueChanged([this](Control*, std::monostate&) {
        if (Profile* current = ProfileManager::Current.get())
            current->NameOverheadToggled = stayActive_->get_IsChecked();
    });
    all_->add_ValueChanged([this](Control*, std::monostate&) { AllChanged(); });
    // The index is captured by value, so each handler keeps its own bit after the loop ends.
    for (std::size_t i = 0; i < FilterCount; ++i)
        filters_[i]->add_ValueChanged([this, i](Control*, std::monostate&) { FilterChanged(i); });
}

void NameOverHeadHandlerGump::AllChanged() {
    if (updating_)
        return;
    // Without the flag each box set below would run FilterChanged, rewriting the profile one bit
    // at a time and changing "All" halfway through the loop.
    updating_ = true;
    const bool on = all_->get_IsChecked();
    for (const auto& filter : filters_)
        filter->set_IsChecked(on);
    SetAllowed(on ? AllKinds : 0);
    updating_ = false;
}

// Changes one bit and brings "All" in line. From 511, clearing box 3 gives 511 - 8 = 503 and
// unticks "All"; ticking it again gives 511 and ticks "All".
void NameOverHeadHandlerGump::FilterChanged(std::size_t index) {
    if (updating_)
        return;
    updating_ = true;
    std::int32_t allowed = Allowed();
    if (filters_[index]->get_IsChecked())
        allowed |= 1 << index;
    else
        allowed &= ~(1 << index);
    SetAllowed(allowed);
    // Must stay under the flag: unticking "All" would otherwise run AllChanged, which would clear
    // the remaining filters too.
    all_->set_IsChecked(allowed == AllKinds);
    updating_ = false;
}

// The place comes from the panel's own position plus its parent's, not from the arguments, which
// only go on to the base. It is written into the shared holder, so a later panel given the same
// holder opens there.
void NameOverHeadHandlerGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    if (remembered_)
        remembered_->Position = Platform::Point{X + get_ParentX(), Y + get_ParentY()};
    Gump::OnDragEnd(x, y);
}

} // namespace Game::UI::Gumps
