// Item: an object the server names with an item serial (on the ground, in a container, worn, a multi).
//
// Only what the world needs so far: holder, amount, layer, multi fields and
// the root container. Graphics, corpses, multi loading and drawing come
// with the item work.
#pragma once

#include <cstdint>

#include "game/Entity.h"

class Item : public Entity {
public:
    static constexpr std::uint32_t NoContainer = 0xFFFFFFFF;

    Item(World& world, std::uint32_t serial);

    std::uint16_t MultiGraphic = 0;
    std::int32_t MultiDistanceBonus = 0;
    // The holder (container item or wearing mobile); 0xFFFFFFFF or 0 on the ground.
    std::uint32_t Container = NoContainer;
    std::uint32_t Price = 0;
    std::uint16_t Amount = 0;
    bool IsMulti = false;
    std::uint8_t Layer = 0;
    bool Opened = false;
    bool WantUpdateMulti = true;

    // Lying in the world rather than held: no valid holder serial.
    bool OnGround() const { return Container == 0 || Container >= 0x80000000; }

    // The outermost holder: a mobile's serial, else the outermost item's;
    // 0 when a holder in the chain is unknown.
    std::uint32_t get_RootContainer() const;

    void Update() override;
    virtual void ProcessAnimation() {}
};
