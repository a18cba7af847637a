// UseItemQueue: the game scene's objects to use, one a second (corpses to open, windows to restore).
#pragma once

#include <cstdint>

#include "base/collections/Deque.h"

class World;

class UseItemQueue {
public:
    explicit UseItemQueue(World& world);

    World& world;

    // Appends the serial unless it is already queued.
    void Add(std::uint32_t serial);
    // Uses the first queued object once a second.
    void Update();
    // Drops every queued corpse; the other entries keep their order.
    void ClearCorpses();

    std::int32_t Count() const { return queue_.Count(); }

private:
    Deque<std::uint32_t> queue_{8};
    std::int64_t nextUseTime_ = 0;
};
