// CustomHouseTeleport: one line of teleprts.txt, the teleporter tiles of a style.
#pragma once

#include <array>

#include "game/CustomHouseObject.h"

class CustomHouseTeleport : public CustomHouseObject {
public:
    static constexpr std::size_t Columns = 18;

    std::array<std::uint16_t, 16> Graphics{};

    bool Parse(std::string_view line) override {
        std::array<std::int32_t, Columns> c{};
        if (!ReadColumns(line, c))
            return false;
        Category = c[0];
        for (std::size_t i = 0; i < Graphics.size(); ++i)
            Graphics[i] = static_cast<std::uint16_t>(c[1 + i]);
        FeatureMask = c[Columns - 1];
        return true;
    }

    std::int32_t Contains(std::uint16_t graphic) const override { return Find(Graphics, graphic); }
};
