// Equipment layers of a mobile, as the protocol numbers them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class Layer : std::uint8_t {
    Invalid = 0,
    OneHanded = 1,
    TwoHanded = 2,
    Shoes = 3,
    Pants = 4,
    Shirt = 5,
    Helmet = 6,
    Gloves = 7,
    Ring = 8,
    Talisman = 9,
    Necklace = 10,
    Hair = 11,
    Waist = 12,
    Torso = 13,
    Bracelet = 14,
    Face = 15,
    Beard = 16,
    Tunic = 17,
    Earrings = 18,
    Arms = 19,
    Cloak = 20,
    Backpack = 21,
    Robe = 22,
    Skirt = 23,
    Legs = 24,
    Mount = 25,
    ShopBuyRestock = 26,
    ShopBuy = 27,
    ShopSell = 28,
    Bank = 29,
};

// Member names by value.
inline constexpr std::array<std::u16string_view, 30> LayerNames = {
    u"Invalid", u"OneHanded", u"TwoHanded",      u"Shoes",   u"Pants",    u"Shirt",    u"Helmet",   u"Gloves",
    u"Ring",    u"Talisman",  u"Necklace",       u"Hair",    u"Waist",    u"Torso",    u"Bracelet", u"Face",
    u"Beard",   u"Tunic",     u"Earrings",       u"Arms",    u"Cloak",    u"Backpack", u"Robe",     u"Skirt",
    u"Legs",    u"Mount",     u"ShopBuyRestock", u"ShopBuy", u"ShopSell", u"Bank",
};

// The member's name, or empty for a value that is no member.
constexpr std::u16string_view LayerName(Layer value) {
    const auto index = static_cast<std::size_t>(value);
    return index < LayerNames.size() ? LayerNames[index] : std::u16string_view{};
}
