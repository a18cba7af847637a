// Skill: one of the player's skills: its place in the skill list, name, values and lock state.
#pragma once

#include <cstdint>
#include <string>

class Skill {
public:
    Skill(std::u16string name, std::int32_t index, bool clickable)
        : Name(std::move(name)), Index(index), IsClickable(clickable) {}

    std::u16string Name;
    // The number sent in skill requests.
    std::int32_t Index = 0;
    // Tenths: 1000 is 100.0.
    std::uint16_t Value = 0;
    std::uint16_t Base = 0;
    std::uint16_t Cap = 0;
    // 0 rising, 1 falling, 2 locked.
    std::uint8_t Lock = 0;
    bool IsClickable = false;

    // "Name: <name> - <value with one decimal>" in the interface language.
    std::u16string ToString() const;
};
