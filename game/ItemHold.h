// ItemHold: the item on the cursor: a copy of what the client needs of a lifted item to draw it,
// place it and put it back when the server refuses the move.
//
// Plain values only; the lifted item itself leaves the world. One instance
// for the run, owned by the game cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct StaticTiles;
class Item;

class ItemHold {
public:
    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        bool operator==(const Point&) const = default;
    };

    // Gump art of a paperdoll picture is DisplayedGraphic minus this.
    static constexpr std::uint16_t GumpArtOffset = 11369;

    Point ParkedPosition;
    // Where it was lifted from; 0 or a value with the top bit set for the ground.
    std::uint32_t Container = 0;
    std::uint32_t Serial = 0;
    std::uint16_t X = 0xFFFF;
    std::uint16_t Y = 0xFFFF;
    std::uint16_t Graphic = 0xFFFF;
    std::uint16_t DisplayedGraphic = 0xFFFF;
    std::uint16_t Hue = 0xFFFF;
    std::uint16_t Amount = 0;
    // The item's whole amount at lift: what it is restored to when the move is refused.
    std::uint16_t StackAmount = 0;
    bool IsHeld = false;
    bool IsParked = false;
    bool KeepParked = false;
    bool FromGround = false;
    std::int8_t Z = 0;
    bool UsesGumpArt = false;
    bool IsStackable = false;
    bool IsPartialHue = false;
    bool IsWearable = false;
    bool IsTranslucent = false;
    std::uint8_t Layer = 0;
    std::uint8_t Flags = 0;
    bool DropSent = false;
    bool SeenInWorld = false;
    Point GrabOffset;

    // Fills the hold from the item; called right after Clear.
    void Set(const Item& item, std::uint16_t amount, std::optional<Point> grabOffset = std::nullopt);
    // Forgets the held item; StackAmount keeps its value.
    void Clear();
    // The tile data of Graphic (not of DisplayedGraphic); asked only while an item is held.
    const StaticTiles& get_ItemData() const;
    // Whether the held item would pile onto the item.
    bool PilesOnto(const Item* item) const;
    // The singular key of a tile name: markers removed, trimmed, lower case, one plural ending off.
    static std::u16string Singular(std::u16string_view name);
};
