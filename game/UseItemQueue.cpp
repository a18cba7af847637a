// UseItemQueue: the paced uses.
#include "game/UseItemQueue.h"

#include "game/GameActions.h"
#include "game/Item.h"
#include "game/SerialHelper.h"
#include "game/World.h"

UseItemQueue::UseItemQueue(World& world) : world(world) {
    // The first use waits until more than a second has passed.
    nextUseTime_ = static_cast<std::int64_t>(world.Now()) + 1000;
}

void UseItemQueue::Add(std::uint32_t serial) {
    if (!queue_.Contains(serial))
        queue_.AddToBack(serial);
}

void UseItemQueue::Update() {
    const std::int64_t now = world.Now();
    if (nextUseTime_ >= now)
        return;
    // The pause restarts even when the queue is empty, so a newly added serial may wait for the
    // next turn.
    nextUseTime_ = now + 1000;
    if (queue_.IsEmpty())
        return;

    // Removed before the lookup, so an object that is gone is dropped and costs one turn.
    std::uint32_t serial = queue_.RemoveFromFront();
    if (!world.Get(serial))
        return;
    if (SerialHelper::IsMobile(serial))
        serial |= 0x80000000;
    // A mobile's paperdoll bit keeps it out of the war-mode attack.
    GameActions::DoubleClick(world, serial);
}

void UseItemQueue::ClearCorpses() {
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (std::int32_t i = queue_.Count() - 1; i >= 0; --i) {
        const auto* item = dynamic_cast<const Item*>(world.Get(queue_[i]));
        if (item && item->get_IsCorpse())
            queue_.RemoveAt(i);
    }
}
