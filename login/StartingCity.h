// StartingCity: one city a new character may start in, as the character list offers it.
#pragma once

#include <cstdint>
#include <string>

struct StartingCity {
    std::uint8_t Index = 0;
    std::u16string City;
    std::u16string Building;
    std::u16string Description;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::int8_t Z = 0;
    std::uint32_t Map = 0;
    // The layout of clients from 7.0.13.0 on (position, map and a cliloc description).
    bool IsNewCity = false;
};
