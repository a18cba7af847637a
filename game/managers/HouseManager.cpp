// HouseManager: look-up, range test and removal of houses.
#include "game/managers/HouseManager.h"

#include <cstdlib>

#include "game/Item.h"
#include "game/World.h"

// The map keeps ownership; the pointer is valid until the house is removed.
House* HouseManager::TryGetHouse(std::uint32_t serial) const {
    const auto it = Houses.find(serial);
    return it == Houses.end() ? nullptr : it->second.get();
}

bool HouseManager::IsHouseInRange(std::uint32_t serial, std::int32_t range) const {
    if (!TryGetHouse(serial))
        return false;
    const auto it = world.Items.find(serial);
    if (it == world.Items.end() || it->second->IsDestroyed)
        return true;
    const Item& foundation = *it->second;
    // 64-bit sums keep a large range or coordinate from overflowing. The two axes are tested
    // separately, so the area is a square: range 18 with a bonus of 5 accepts a foundation 23
    // tiles away on both axes and refuses one 24 away on either.
    const std::int64_t d = std::int64_t(range) + foundation.MultiDistanceBonus;
    return std::llabs(std::int64_t(foundation.X) - world.RangeCenter.X) <= d &&
           std::llabs(std::int64_t(foundation.Y) - world.RangeCenter.Y) <= d;
}

bool HouseManager::EntityIntoHouse(std::uint32_t serial, const GameObject* object) const {
    if (!object || !TryGetHouse(serial))
        return false;
    const auto it = world.Items.find(serial);
    if (it == world.Items.end() || it->second->IsDestroyed || !it->second->MultiInfo)
        return true;
    const Item& foundation = *it->second;
    const Item::MultiBounds& bounds = *foundation.MultiInfo;
    const std::int64_t x = object->X;
    const std::int64_t y = object->Y;
    // Both edges belong to the footprint: a foundation at X 100 with MinX -3 and MaxX 4 covers 97
    // to 104.
    return x >= std::int64_t(foundation.X) + bounds.MinX && x <= std::int64_t(foundation.X) + bounds.MaxX &&
           y >= std::int64_t(foundation.Y) + bounds.MinY && y <= std::int64_t(foundation.Y) + bounds.MaxY;
}

// An unknown serial is not in range, so it also yields true, with nothing to remove.
bool HouseManager::TryToRemove(std::uint32_t serial, std::int32_t range) {
    if (IsHouseInRange(serial, range))
        return false;
    Remove(serial);
    return true;
}

void HouseManager::Remove(std::uint32_t serial) {
    const auto it = Houses.find(serial);
    if (it == Houses.end())
        return;
    // The house leaves the map before its components are cleared, so a look-up made meanwhile no
    // longer finds it. It is destroyed on return.
    const std::unique_ptr<House> house = std::move(it->second);
    Houses.erase(it);
    house->ClearComponents(false);
}

void HouseManager::Clear() {
    for (auto& [serial, house] : Houses)
        house->ClearComponents(false);
    Houses.clear();
}
