// ObjectPropertiesListManager: the property lists the server sent, by serial.
//
// Only what the world calls so far; the cache itself comes with the property-cache work.
#pragma once

#include <cstdint>

class ObjectPropertiesListManager {
public:
    // Forgets the list of a serial.
    void Remove(std::uint32_t /*serial*/) {}
    void Clear() {}
};
