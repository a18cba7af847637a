// IAnchorable: what window anchoring asks of a window that can snap into a group of its kind.
#pragma once

#include <cstdint>

class IAnchorable {
public:
    virtual ~IAnchorable() = default;

    // Only windows of equal kinds anchor to each other: 1 spell, skill and macro buttons, 2 health bars.
    virtual std::int32_t get_AnchorType() const = 0;
    // The size in pixels of one grid cell of this window.
    virtual std::int32_t get_GroupMatrixWidth() const = 0;
    virtual std::int32_t get_GroupMatrixHeight() const = 0;
    // The cells the window covers across and down.
    virtual std::int32_t get_WidthMultiplier() const { return 1; }
    virtual std::int32_t get_HeightMultiplier() const { return 1; }
};
