// The tile-data record of one item graphic, with its flag getters.
#pragma once

#include "base/maps/TileFlag.h"

#include <cstdint>
#include <string>

// Holds one item graphic's record as plain values and answers yes-or-no questions about it from
// the bits in Flags. The getters pass one TileFlag member each to the private Has and store
// nothing, so a change to Flags shows in them at once. A default-constructed record has no flags,
// zero numbers and an empty name, which is the state IsEmpty looks for.
struct StaticTiles {
    TileFlag Flags = TileFlag::None;
    std::uint8_t Weight = 0;
    std::uint8_t Layer = 0;
    std::int32_t Count = 0;
    std::uint16_t AnimID = 0;
    std::uint16_t Hue = 0;
    std::uint16_t LightIndex = 0;
    std::uint8_t Height = 0;
    std::u16string Name;

    bool get_IsAnimated() const { return Has(TileFlag::Animation); }
    bool get_IsBridge() const { return Has(TileFlag::Bridge); }
    bool get_IsContainer() const { return Has(TileFlag::Container); }
    bool get_IsDoor() const { return Has(TileFlag::Door); }
    bool get_IsFoliage() const { return Has(TileFlag::Foliage); }
    bool get_IsInternal() const { return Has(TileFlag::Internal); }
    bool get_IsLight() const { return Has(TileFlag::LightSource); }
    bool get_IsMultiMovable() const { return Has(TileFlag::MultiMovable); }
    bool get_IsNoDiagonal() const { return Has(TileFlag::NoDiagonal); }
    bool get_IsNoShoot() const { return Has(TileFlag::NoShoot); }
    bool get_IsPartialHue() const { return Has(TileFlag::PartialHue); }
    bool get_IsRoof() const { return Has(TileFlag::Roof); }
    // The member is Generic; the game calls such items stackable.
    bool get_IsStackable() const { return Has(TileFlag::Generic); }
    bool get_IsSurface() const { return Has(TileFlag::Surface); }
    bool get_IsWearable() const { return Has(TileFlag::Wearable); }
    bool get_IsWet() const { return Has(TileFlag::Wet); }
    bool get_IsWindow() const { return Has(TileFlag::Window); }

    // No flags, no numbers and no name: a graphic the file leaves undefined.
    bool IsEmpty() const {
        // The fields are listed by hand, so a new field must be added here too, or a record that
        // sets only that field would count as empty.
        return Flags == TileFlag::None && Weight == 0 && Layer == 0 && Count == 0 && AnimID == 0 &&
               Hue == 0 && LightIndex == 0 && Height == 0 && Name.empty();
    }

    // The defaulted comparison covers every field, Name included, and takes in a new field by
    // itself, unlike IsEmpty.
    friend bool operator==(const StaticTiles&, const StaticTiles&) = default;

private:
    bool Has(TileFlag flag) const { return HasFlag(Flags, flag); }
};
