// House: clearing the components.
#include "game/House.h"

#include "game/Item.h"
#include "game/World.h"

House::House(World& world, std::uint32_t serial, std::int32_t revision, bool hasCustomDesign)
    : world(world), Serial(serial), Revision(revision), HasCustomDesign(hasCustomDesign) {}

void House::ClearComponents(bool /*customOnly*/) {
    const auto it = world.Items.find(Serial);
    if (it != world.Items.end() && !it->second->IsDestroyed)
        it->second->WantUpdateMulti = true;
}
