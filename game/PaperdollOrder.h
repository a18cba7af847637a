// PaperdollOrder: the order in which the layers worn by a body are drawn, from the worn pieces'
// animation ids and, in the world, the facing.
#pragma once

#include <array>
#include <cstdint>

class Entity;

class PaperdollOrder {
public:
    static constexpr std::int32_t LayerCount = 25;
    using Order = std::array<std::uint8_t, LayerCount>;
    // Indexed by layer: the animation id of the piece worn there, 0 for none.
    using Graphics = std::array<std::uint16_t, LayerCount>;

    // Layers 1-24: the animation id of the first live child worn on each.
    static void GraphicsFromEntity(const Entity& entity, Graphics& graphics);
    static void Build(const Graphics& graphics, bool gargoyle, Order& order);
    // The order without layers 0 and 25, and without the backpack unless asked; the count written.
    static std::int32_t Filter(const Order& order, bool keepBackpack, Order& list);
    // Build and Filter for a body in the world, with the cloak placed for the facing: always 23.
    static std::int32_t BuildInWorld(const Entity& entity, bool gargoyle, std::uint8_t direction,
                                     Order& list);
    // Places the cloak among the first count entries: last facing 0, first facing 3, else
    // before the helmet entry (last without one).
    static std::int32_t ApplyDirectionCloak(Order& list, std::int32_t count, std::uint8_t direction);
    static std::int32_t IndexOf(const Order& order, std::uint8_t layer);
    // Takes a out and puts it where b stood.
    static void MoveTo(Order& order, std::uint8_t a, std::uint8_t b);
    // Takes a out and puts it right after b.
    static void MoveAfter(Order& order, std::uint8_t a, std::uint8_t b);
};
