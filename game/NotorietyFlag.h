// A mobile's notoriety as the server sends it.
#pragma once

#include <cstdint>

enum class NotorietyFlag : std::uint8_t {
    Unknown = 0,
    Innocent = 1,
    Ally = 2,
    Gray = 3, // attackable
    Criminal = 4,
    Enemy = 5,
    Murderer = 6,
    Invulnerable = 7,
};
