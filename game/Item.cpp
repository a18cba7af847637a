// Item: the per-frame update and the walk to the outermost holder.
#include "game/Item.h"

#include "game/SerialHelper.h"
#include "game/World.h"

Item::Item(World& world, std::uint32_t serial) : Entity(world, serial) {}

std::uint32_t Item::get_RootContainer() const {
    // A chain longer than the world has items must loop: it stops there.
    const std::size_t limit = world.Items.size() + 1;
    const Item* item = this;
    for (std::size_t steps = 0; SerialHelper::IsItem(item->Container); ++steps) {
        if (steps == limit)
            return 0;
        const auto it = world.Items.find(item->Container);
        if (it == world.Items.end())
            return 0;
        item = it->second.get();
    }
    return SerialHelper::IsMobile(item->Container) ? item->Container : item->Serial;
}

void Item::Update() {
    if (IsDestroyed)
        return;
    Entity::Update();
    ProcessAnimation();
}
