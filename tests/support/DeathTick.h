// DeathTick: what a shard sends when another player dies in view: the mobile dressed before, then
// the packets of the one tick of its death (the corpse, its contents and equipment, the death, the
// ghost under the same serial, and the worn item taken off the body and put on the ghost).
#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

struct DeathTick {
    using Bytes = std::vector<std::uint8_t>;

    std::uint32_t mobile = 0x00000A01;
    std::uint32_t corpse = 0x40001F00;
    // Worn while alive; the corpse takes it (0x3C and 0x89).
    std::uint32_t shirt = 0x40001F01;
    // Worn while alive; stays on the falling body until deleted (0x1D).
    std::uint32_t robe = 0x40001F02;
    // Worn while alive; deleted (0x1D) and put on the ghost (0x2E, WornLayer) in the same tick.
    std::uint32_t worn = 0x40001FBA;
    // Put into the corpse in the tick (0x25).
    std::uint32_t loot = 0x40001F03;
    std::uint16_t body = 400;
    std::uint16_t ghostBody = 0x192;
    std::uint16_t shirtGraphic = 5400;
    std::uint8_t shirtLayer = 5;
    std::uint16_t robeGraphic = 5141;
    std::uint8_t robeLayer = 17;
    std::uint16_t wornGraphic = 5397;
    std::uint8_t wornLayer = 15;
    std::uint16_t lootGraphic = 0x0EED;
    std::uint16_t x = 0, y = 0;
    std::int8_t z = 0;
    // Where the ghost stands (the shard may show it beside its corpse).
    std::uint16_t ghostX = 0, ghostY = 0;

    static constexpr std::uint16_t CorpseGraphic = 0x2006;

    // The living mobile with the shirt, the robe and the worn item (0x78).
    Bytes Alive() const;
    // The tick, packet by packet: 0x1A, 0x3C, 0x89, 0xAF, 0x78 (the ghost), 0x1D (the robe), 0x25
    // (the loot), 0x1D and 0x2E (the worn item), 0x78 (the ghost wearing it).
    std::vector<Bytes> Tick() const;
    // The packet ids of Tick(), in its order.
    static constexpr std::uint8_t TickKinds[] = {0x1A, 0x3C, 0x89, 0xAF, 0x78, 0x1D, 0x25, 0x1D, 0x2E, 0x78};
    // The tick, then its neighbours: the serial alive again and dying again, equipment onto the dead
    // serial and onto the one that just died, an item of the falling body laid on the ground, the
    // first corpse deleted and then named by contents and equipment, and the ghost deleted with what
    // it wears.
    std::vector<Bytes> TickAndNeighbours() const;
    // The tick as one stream.
    Bytes Stream() const;

    // The single packets, for other orders.
    static Bytes
    Mobile(std::uint32_t serial, std::uint16_t body, std::uint16_t x, std::uint16_t y, std::int8_t z,
           const std::vector<std::pair<std::uint32_t, std::pair<std::uint16_t, std::uint8_t>>>& worn);
    static Bytes Corpse(std::uint32_t serial, std::uint16_t body, std::uint16_t x, std::uint16_t y,
                        std::int8_t z);
    // A 0x3C of items of the graphic into the container.
    static Bytes Contents(std::uint32_t container,
                          const std::vector<std::pair<std::uint32_t, std::uint16_t>>& items);
    static Bytes IntoContainer(std::uint32_t serial, std::uint16_t graphic, std::uint32_t container);
    // A 0x89 laying the items on their layers.
    static Bytes CorpseEquipment(std::uint32_t corpse,
                                 const std::vector<std::pair<std::uint8_t, std::uint32_t>>& items);
    static Bytes Death(std::uint32_t serial, std::uint32_t corpse);
    static Bytes Delete(std::uint32_t serial);
    // An item lying on the ground (0x1A).
    static Bytes Ground(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x, std::uint16_t y);
    static Bytes Equip(std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer, std::uint32_t wearer);
};

} // namespace TestSupport
