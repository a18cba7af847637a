// BuffGump: the player's active buffs and debuffs as a row or column of timed icons.
#include "gumps/BuffGump.h"

#include <algorithm>
#include <stdexcept>

#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/World.h"
#include "gumps/BuffGumpControlEntry.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"

namespace Game::UI::Gumps {

BuffGump::BuffGump(::World& world) : Gump(world) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

BuffGump::BuffGump(::World& world, std::int32_t x, std::int32_t y) : BuffGump(world) {
    X = x;
    Y = y;
    // Built at the first update: the children need the window in its owner's hands.
    ContentsStale = true;
}

std::uint8_t BuffGump::DirectionOf(std::uint16_t graphic) {
    switch (graphic) {
    case 30080:
        return 1;
    case 30081:
        return 2;
    case 30082:
        return 3;
    default:
        return 0;
    }
}

void BuffGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    // Where the player put it, not where the icons pushed it.
    const Platform::Point own = get_OwnPlace();
    element.attribute("x") = std::int64_t(own.x) - LayoutOffset.x;
    element.attribute("y") = std::int64_t(own.y) - LayoutOffset.y;
    element.append_attribute("graphic") = static_cast<unsigned>(Graphic);
    element.append_attribute("direction") = static_cast<unsigned>(Direction);
}

void BuffGump::Restore(const pugi::xml_node& element) {
    Gump::Restore(element);
    try {
        Graphic = std::uint16_t(ProfileListFile::ReadInteger(element, "graphic", 0, 0xFFFF));
        Direction = std::uint8_t(ProfileListFile::ReadInteger(element, "direction", 0, 0xFF));
    } catch (...) {
        // Not restored: nothing may find it.
        Dispose();
        throw;
    }
    // Built at the first update, once the file's position is set: a layout that pushes the window
    // left or up then moves it from that position.
    ContentsStale = true;
}

void BuffGump::UpdateContents() {
    BuildGump();
}

void BuffGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != 0)
        return;
    Graphic = Graphic >= LastGraphic || Graphic < FirstGraphic ? FirstGraphic : std::uint16_t(Graphic + 1);
    Direction = DirectionOf(Graphic);
    ContentsStale = true;
}

void BuffGump::BuildGump() {
    // Back to where the player put it, on the screen and as its own place alike.
    ShiftPlaces({-LayoutOffset.x, -LayoutOffset.y});
    LayoutOffset = {};
    WantsUpdateSize = true;

    if (box_) {
        box_->Clear();
        box_->Dispose();
        box_.reset();
    }
    for (const std::shared_ptr<Control>& child : std::vector(get_Children().begin(), get_Children().end())) {
        child->Dispose();
        Remove(child);
    }

    background_ = std::make_shared<Controls::GumpPic>(0, 0, Graphic, 0);
    Add(background_);

    button_ = std::make_shared<Controls::Button>(0, ButtonNormal, ButtonPressed, ButtonPressed);
    button_->ButtonAction = Controls::Button::Activate;
    switch (Direction) {
    case 1:
        button_->set_OwnPlace({-2, 36});
        break;
    case 2:
        button_->set_OwnPlace({34, 78});
        break;
    case 3:
        button_->set_OwnPlace({76, 36});
        break;
    default:
        button_->set_OwnPlace({0, 0});
        break;
    }
    Add(button_);

    box_ = std::make_shared<Control>();
    box_->WantsUpdateSize = true;
    Add(box_);
    if (World.Player) {
        const Clock clock = [&world = World] { return world.Now(); };
        for (const auto& [type, icon] : World.Player->BuffIcons)
            box_->Add(std::make_shared<BuffControlEntry>(icon, clock));
    }
    UpdateElements();
}

void BuffGump::UpdateElements() {
    const std::int32_t backgroundWidth = background_ ? background_->Width : 0;
    const std::int32_t backgroundHeight = background_ ? background_->Height : 0;
    std::vector<std::shared_ptr<Control>> icons;
    for (const std::shared_ptr<Control>& child : box_->get_Children())
        if (!child->get_IsDisposed())
            icons.push_back(child);

    std::int32_t minX = 0;
    std::int32_t minY = 0;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const std::int32_t a = IconStep * std::int32_t(i);
        Platform::Point place;
        switch (Direction) {
        case 0:
            place = {25, a + 26};
            break;
        case 1:
            place = {a + 26, 5};
            break;
        case 2:
            place = {5, backgroundHeight - a - 48};
            break;
        default:
            place = {backgroundWidth - a - 48, 5};
            break;
        }
        icons[i]->set_OwnPlace(place);
        minX = std::min(minX, place.x);
        minY = std::min(minY, place.y);
    }

    if (minX < 0 || minY < 0) {
        // Icons laid out left of or above the background: everything moves into view and the window
        // moves back by as much, so the icons stay where the layout put them on the screen.
        for (const std::shared_ptr<Control>& icon : icons)
            icon->set_OwnPlace({icon->X - minX, icon->Y - minY});
        for (Control* part : {static_cast<Control*>(background_.get()), static_cast<Control*>(button_.get())})
            if (part)
                part->set_OwnPlace({part->X - minX, part->Y - minY});
        ShiftPlaces({minX, minY});
        LayoutOffset = {minX, minY};
    }

    std::int32_t right = 0;
    std::int32_t bottom = 0;
    for (const std::shared_ptr<Control>& icon : icons) {
        right = std::max(right, icon->X + icon->Width);
        bottom = std::max(bottom, icon->Y + icon->Height);
    }
    box_->Width = right;
    box_->Height = bottom;
}

} // namespace Game::UI::Gumps
