// CorpseManager: the corpses waiting for their mobile's death animation.
#pragma once

#include <cstdint>
#include <deque>

class Item;
class World;

class CorpseManager {
public:
    struct CorpseInfo {
        std::uint32_t CorpseSerial = 0;
        std::uint32_t ObjectSerial = 0;
        std::uint8_t Direction = 0;
        bool IsRunning = false;
    };

    explicit CorpseManager(World& world) : world(world) {}

    World& world;

    // Appends a record unless one with the same corpse serial exists.
    void Add(std::uint32_t corpse, std::uint32_t mobile, std::uint8_t direction, bool running);
    // True when a record matches either serial.
    bool Exists(std::uint32_t corpse, std::uint32_t mobile) const;
    // Removes the records of either serial; a corpse the world holds takes the record's facing.
    void Remove(std::uint32_t corpse, std::uint32_t mobile);
    // The world's item for the corpse of the first record of the mobile; none without one.
    Item* GetCorpseObject(std::uint32_t mobile) const;
    // Empties the queue.
    void Clear() { corpses_.clear(); }

private:
    std::deque<CorpseInfo> corpses_;
};
