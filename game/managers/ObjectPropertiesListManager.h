// ObjectPropertiesListManager: the objects' property lists by serial, kept with the server's
// revision so that a list is asked for again only when the object changed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/managers/ItemProperty.h"

class World;

class ObjectPropertiesListManager {
public:
    static constexpr std::uint32_t RevisionFlag = 0x40000000;

    explicit ObjectPropertiesListManager(World& world) : world(world) {}

    World& world;

    // Creates the entry when missing and overwrites every field.
    void Add(std::uint32_t serial, std::uint32_t revision, const std::u16string& name,
             const std::u16string& data, std::int32_t nameCliloc, std::vector<std::int32_t> clilocs);
    // Whether the list is cached; a miss queues a request for it.
    bool Contains(std::uint32_t serial);
    // Whether the stored revision equals the given one, as it is or with bit 30 cleared.
    bool IsRevisionEquals(std::uint32_t serial, std::uint32_t revision) const;
    bool TryGetRevision(std::uint32_t serial, std::uint32_t& revision) const;
    bool TryGetNameAndData(std::uint32_t serial, std::u16string& name, std::u16string& data) const;
    const ItemProperty* Find(std::uint32_t serial) const;
    // Forgets the list of a serial.
    void Remove(std::uint32_t serial) { entries_.erase(serial); }
    void Clear() { entries_.clear(); }

private:
    std::map<std::uint32_t, ItemProperty> entries_;
};
