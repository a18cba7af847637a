// The group substitution table of one packed-animation body: entry g is the group drawn for g.
#pragma once

#include <array>
#include <cstdint>

struct ReplacedAnimArray {
    static constexpr std::size_t GroupCount = 80;

    std::array<std::int32_t, GroupCount> Groups{};

    // Every group stands for itself.
    static ReplacedAnimArray Identity() {
        ReplacedAnimArray table;
        for (std::size_t g = 0; g < GroupCount; ++g)
            table.Groups[g] = static_cast<std::int32_t>(g);
        return table;
    }
};
