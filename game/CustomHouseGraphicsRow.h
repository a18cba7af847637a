// CustomHouseGraphicsRow: a designer table line of a style's pieces: its category, Count graphics from
// column First, and the feature mask in the last column.
#pragma once

#include <array>
#include <cstddef>

#include "game/CustomHouseObject.h"

template <std::size_t Count, std::size_t First>
class CustomHouseGraphicsRow : public CustomHouseObject {
public:
    static constexpr std::size_t Columns = First + Count + 1;

    std::array<std::uint16_t, Count> Graphics{};

    bool Parse(std::string_view line) override {
        std::array<std::int32_t, Columns> c{};
        if (!ReadColumns(line, c))
            return false;
        Category = c[0];
        for (std::size_t i = 0; i < Graphics.size(); ++i)
            Graphics[i] = static_cast<std::uint16_t>(c[First + i]);
        FeatureMask = c[Columns - 1];
        return true;
    }

    std::int32_t Contains(std::uint16_t graphic) const override { return Find(Graphics, graphic); }
};
