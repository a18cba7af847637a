// ITopBarParts: what the top bar takes from the product above the windows: its windows, the house
// and store state, and the badges.
#pragma once

#include <cstdint>
#include <string>

class World;

namespace Game::UI::Gumps {

class ITopBarParts {
public:
    virtual ~ITopBarParts() = default;
    // The product window of a button kind: 4 communication, 10 news, 11 update, 12 hotbar,
    // 13 assistant, 15 pets, 16 store.
    virtual void Press(std::int32_t kind, ::World& world) = 0;
    // The house the player stands in: its change counter, whether inside, its tooltip, its button.
    virtual std::int32_t HouseVersion() const = 0;
    virtual bool InsideHouse() const = 0;
    virtual std::u16string HouseTooltip() const = 0;
    virtual void PressHouse(::World& world) = 0;
    virtual bool StoreEnabled() const = 0;
    // The news feed's periodic refresh and the three badges.
    virtual void RefreshNews() = 0;
    virtual bool NewsUnread() = 0;
    virtual bool MailUnread() const = 0;
    virtual bool OtherBadges() const = 0;
};

} // namespace Game::UI::Gumps
