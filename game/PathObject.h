// PathObject: one object of a tile as the step test sees it.
#pragma once

#include <cstdint>

class GameObject;

struct PathObject {
    // Blocks or carries (impassable or surface).
    static constexpr std::uint32_t Block = 0x1;
    static constexpr std::uint32_t Surface = 0x2;
    static constexpr std::uint32_t Bridge = 0x4;
    // Flying walkers only.
    static constexpr std::uint32_t NoDiagonal = 0x8;

    std::uint32_t Flags = 0;
    // Bottom.
    std::int32_t Z = 0;
    // Where a walker stands on it.
    std::int32_t Top = 0;
    std::int32_t Height = 0;
    GameObject* Object = nullptr;

    // By Z, then by height, ascending.
    std::int32_t CompareTo(const PathObject& other) const {
        if (Z != other.Z)
            return Z < other.Z ? -1 : 1;
        if (Height != other.Height)
            return Height < other.Height ? -1 : 1;
        return 0;
    }
};
