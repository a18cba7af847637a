// House: clearing the components.
#include "game/House.h"

#include "game/Item.h"
#include "game/Multi.h"
#include "game/World.h"

House::House(World& world, std::uint32_t serial, std::int32_t revision, bool hasCustomDesign)
    : world(world), Serial(serial), Revision(revision), HasCustomDesign(hasCustomDesign) {}

House::~House() = default;

void House::ClearComponents(bool customOnly) {
    const auto it = world.Items.find(Serial);
    if (it != world.Items.end() && !it->second->IsDestroyed)
        it->second->WantUpdateMulti = true;
    std::erase_if(Components, [customOnly](const std::unique_ptr<Multi>& component) {
        if (customOnly && !component->IsCustom)
            return false;
        component->Destroy();
        return true;
    });
}
