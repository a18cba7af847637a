// WMapEntity: one guild or party member shown on the world map.
#pragma once

#include <cstdint>
#include <string>

struct WMapEntity {
    std::uint32_t Serial = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    // Hits in percent, 0 to 100.
    std::int32_t HP = 0;
    std::int32_t Map = 0;
    bool IsGuild = false;
    // Empty while not known.
    std::u16string Name;
    // One second after the last update (frame clock).
    std::uint32_t UpdateTime = 0;
};
