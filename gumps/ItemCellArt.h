// ItemCellArt: what the item cells of the loot grid and the counter bar draw: an item's art cut to
// its opaque bounds and fitted into a square, and one-pixel frames and fills in packed colours.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"
#include "platform/Vector3.h"

class IUIRenderLists;
class World;

class ItemCellArt {
public:
    static constexpr std::uint32_t Grey = 0xff808080;
    static constexpr std::uint32_t Yellow = 0xff00ffff;
    static constexpr std::uint32_t Red = 0xff0000ff;

    // One axis: art smaller than the area is centred at its size, larger art is squeezed into it.
    static void Fit(std::int32_t bounds, std::int32_t area, std::int32_t& offset, std::int32_t& size);
    // The item art of the graphic fitted into the area; nothing when the graphic has no art.
    static void QueueItem(IUIRenderLists& lists, const World& world, std::uint16_t graphic,
                          const Platform::Rectangle& area, Platform::Vector3 hue, float depth);
    // A one-pixel outline of the area.
    static void QueueOutline(IUIRenderLists& lists, std::uint32_t colour, const Platform::Rectangle& area,
                             Platform::Vector3 hue, float depth);
    // The area filled with the colour at the alpha.
    static void QueueFill(IUIRenderLists& lists, std::uint32_t colour, const Platform::Rectangle& area,
                          float alpha, float depth);
};
