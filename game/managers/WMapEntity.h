// WMapEntity: one guild or party member shown on the world map.
#pragma once

#include <cstdint>
#include <string>

struct WMapEntity {
    std::uint32_t Serial = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t HP = 0;
    std::int32_t Map = 0;
    bool IsGuild = false;
    std::u16string Name;
};
