// VesmarShopLine: one line of the product vendor window: an offered item, an item the vendor would
// buy, or a group of like items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct VesmarShopLine {
    // As the server gave it; empty when none.
    std::u16string Name;
    // A grouped line's members in offer order; none for a single line.
    std::optional<std::vector<std::uint32_t>> Serials;
    // A grouped line: its first member's.
    std::uint32_t Serial = 0;
    // Stock offered (buying) or carried (selling); a grouped line: its member count.
    std::int32_t Amount = 0;
    std::uint32_t Price = 0;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;

    // Whether the serial is the line's own or one of its members'.
    bool Holds(std::uint32_t serial) const;
    friend bool operator==(const VesmarShopLine&, const VesmarShopLine&) = default;
};
