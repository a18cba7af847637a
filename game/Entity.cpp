// Entity: the per-frame name plate and health text, destruction, hue normalising and the contents search.
#include "game/Entity.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "network/NetClientExtTargets.h"

// Turns raw hits into a percentage and a shared text such as [45%], ends an entity, and searches
// its contents. Update feeds UpdateHits, which stores the percentage and fills the table slot it
// indexes; get_HitsTexture reads that slot later. The table belongs to the class, so a text made
// for one entity serves others at the same percentage.
std::array<std::unique_ptr<Entity::HitsText>, 101> Entity::hitsTexts_;

Entity::Entity(World& world, std::uint32_t serial) : GameObject(world), Serial(serial) {}

void Entity::Update() {
    if (ObjectHandlesStatus == 1) {
        // Moving the status on from 1 before the calls makes the name request and the overhead
        // window happen once per request, not once per frame.
        ObjectHandlesStatus = 3;
        if (SerialHelper::IsMobile(Serial))
            NetClientExt::Send_NameRequest(world.Net(), Serial);
        world.Services().OpenNameOverhead(Serial);
    }
    if (HitsMax > 0) {
        // The product is taken in 32 bits because 16 would overflow; 45 of 60 gives 75, and Hits
        // above HitsMax is clamped to 100.
        std::int32_t p = Hits == 0 ? 0 : std::int32_t(Hits) * 100 / HitsMax;
        p = std::clamp(p, 0, 100);
        UpdateHits(std::uint8_t(p));
    }
}

void Entity::Destroy() {
    if (IsDestroyed)
        return;
    GameObject::Destroy();
    // HitsRequest is passed as the force flag, so the close message can still go out if the world
    // no longer finds this serial.
    GameActions::SendCloseStatus(world, Serial, HitsRequest > 0);
    FrameIndex = 0;
    NextFrameTime = 0;
}

bool Entity::Equals(const GameObject* other) const {
    const auto* entity = dynamic_cast<const Entity*>(other);
    return entity && entity->Serial == Serial;
}

void Entity::FixHue(std::uint16_t hue) {
    // The low 14 bits are the number: 0x8BB8 holds 3000 and becomes 0x8001, while 0xC000 holds 0
    // and keeps just its top bit.
    const std::uint16_t number = hue & 0x3FFF;
    if (number == 0)
        Hue = hue & 0x8000;
    else
        Hue = std::uint16_t((hue & 0xC000) | (number < 3000 ? number : 1));
}

void Entity::UpdateHits(std::uint8_t percentage) {
    if (percentage == HitsPercentage)
        return;
    HitsPercentage = percentage;
    if (percentage > 100)
        return;
    std::unique_ptr<HitsText>& cached = hitsTexts_[percentage];
    if (cached)
        return;
    cached = std::make_unique<HitsText>();
    cached->Text = u"[" + Utf::ToUtf16(std::to_string(percentage)) + u"%]";
    cached->Hue = percentage < 30 ? 33 : percentage < 50 ? 48 : percentage < 80 ? 88 : 68;
}

const Entity::HitsText* Entity::get_HitsTexture() const {
    return HitsPercentage <= 100 ? hitsTexts_[HitsPercentage].get() : nullptr;
}

Item* Entity::FindItem(std::uint16_t graphic, std::uint16_t hue) const {
    // Depth first over the contents, with an explicit stack and each item
    // visited once, so that no tree, however deep or damaged, can hang it.
    Item* found = nullptr;
    std::vector<const LinkedObject*> pending;
    std::unordered_set<const LinkedObject*> seen;
    if (FirstChild)
        pending.push_back(FirstChild);
    while (!pending.empty()) {
        const LinkedObject* node = pending.back();
        pending.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        // Pushed before the children, the sibling is popped after them; pushing it before the item
        // test keeps the chain going past a node that is not an Item.
        if (node->Next)
            pending.push_back(node->Next);
        auto* item = dynamic_cast<Item*>(const_cast<LinkedObject*>(node));
        if (!item)
            continue;
        if (item->Graphic == graphic) {
            if (hue == 0xFFFF) {
                if (!found || item->Hue < found->Hue)
                    found = item;
            } else if (item->Hue == hue) {
                found = item;
            }
        }
        if (SerialHelper::IsValid(item->Container) && item->FirstChild)
            pending.push_back(item->FirstChild);
    }
    return found;
}
