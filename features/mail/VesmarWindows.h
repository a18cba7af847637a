// VesmarWindows: the standard windows the shard may order open: the world map, the hotbars and the
// skills.
#pragma once

#include <cstdint>

class VesmarHotbar;
class World;

class VesmarWindows {
public:
    static constexpr std::uint8_t WorldMap = 1;
    static constexpr std::uint8_t Hotbars = 2;
    static constexpr std::uint8_t Skills = 3;

    // False for another number, or the hotbars without any (none given).
    static bool Open(World& world, std::uint8_t window, VesmarHotbar* hotbar);
};
