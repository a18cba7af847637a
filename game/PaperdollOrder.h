// PaperdollOrder: the order in which the layers worn by a body are drawn in the world.
//
// Only the usual fixed order so far: the moves for particular worn pieces and
// the cloak's place by facing come with the paperdoll work.
#pragma once

#include <array>
#include <cstdint>

class Entity;

class PaperdollOrder {
public:
    static constexpr std::int32_t LayerCount = 25;
    using Order = std::array<std::uint8_t, LayerCount>;

    // The layers to draw after the body, first to last, without the body, the backpack and the
    // mount; returns how many entries it wrote.
    static std::int32_t BuildInWorld(const Entity& entity, bool gargoyle, std::uint8_t direction,
                                     Order& list);
};
