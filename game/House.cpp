// House: looking up, clearing and regenerating the components.
#include "game/House.h"

#include "game/Item.h"
#include "game/Multi.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"

// Keeps the pieces of one multi in a single owning list, tied to the world item that shares its
// serial. The foundation is looked up anew by the operations that need it, so a missing one is an
// ordinary case: clearing the design then does nothing, and regenerating leaves positions and hues
// alone. Clearing destroys pieces before it erases them, and erasing frees them, so pointers
// returned by a tile lookup must not be kept across a clearing.
House::House(World& world, std::uint32_t serial, std::int32_t revision, bool hasCustomDesign)
    : world(world), Serial(serial), Revision(revision), HasCustomDesign(hasCustomDesign) {}

House::~House() = default;

Item* House::Foundation() const {
    const auto it = world.Items.find(Serial);
    return it == world.Items.end() ? nullptr : it->second.get();
}

std::vector<Multi*> House::GetMultiAt(std::int32_t x, std::int32_t y) const {
    std::vector<Multi*> found;
    for (const auto& component : Components)
        if (!component->IsDestroyed && component->X == x && component->Y == y)
            found.push_back(component.get());
    return found;
}

void House::ClearCustomHouseComponents(std::uint32_t mask) {
    const Item* foundation = Foundation();
    if (!foundation)
        return;
    const std::int32_t floorZ = foundation->Z;
    for (const auto& component : Components) {
        component->State &=
            ~(CHMOF_TRANSPARENT | CHMOF_IGNORE_IN_RENDER | CHMOF_VALIDATED_PLACE | CHMOF_INCORRECT_PLACE);
        if (!component->IsCustom) {
            // The multi's own floor-level pieces stay hidden while the design decides the floor.
            if (component->Z <= floorZ + 7)
                component->State |= CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER;
            continue;
        }
        // The mark is set before the mask is tested, so a mask that contains CHMOF_DONT_REMOVE
        // destroys these low pieces in the same pass.
        if (component->Z <= floorZ && !(component->State & CHMOF_STAIR))
            component->State |= CHMOF_DONT_REMOVE;
        if (mask == 0 || (component->State & mask))
            component->Destroy();
    }
    // Erasing waits until the loop has ended, because removing elements during it would invalidate
    // its iterators.
    std::erase_if(Components, [](const std::unique_ptr<Multi>& component) { return component->IsDestroyed; });
}

void House::Generate(bool recalculate, bool pushToTile, bool removePreview) {
    const Item* foundation = Foundation();
    for (const auto& component : Components) {
        if (foundation) {
            if (recalculate) {
                component->X = static_cast<std::uint16_t>(foundation->X + component->MultiOffsetX);
                component->Y = static_cast<std::uint16_t>(foundation->Y + component->MultiOffsetY);
                component->Z = static_cast<std::int8_t>(foundation->Z + component->MultiOffsetZ);
                component->IsPositionChanged = true;
                component->AddToTile(component->X, component->Y);
                component->Offset = {};
            }
            if (removePreview)
                component->State &= ~CHMOF_PREVIEW;
            component->Hue = foundation->Hue;
        }
        // Runs after the re-placing above, so a recalculation without pushToTile still updates the
        // coordinates but leaves the piece on no tile.
        if (!pushToTile)
            component->RemoveFromTile();
    }
    if (world.HouseCustomizationManager)
        world.HouseCustomizationManager->GenerateFloorPlace();
}

void House::ClearComponents(bool customOnly) {
    // LoadMulti also comes through here and resets this request afterwards, since it is itself the
    // rebuild.
    if (Item* foundation = Foundation(); foundation && !foundation->IsDestroyed)
        foundation->WantUpdateMulti = true;
    std::erase_if(Components, [customOnly](const std::unique_ptr<Multi>& component) {
        if (customOnly && !component->IsCustom)
            return false;
        component->Destroy();
        return true;
    });
}
