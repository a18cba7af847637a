// One decoded animation frame: RGBA pixels row by row, its number and centre.
#pragma once

#include <cstdint>
#include <vector>

struct FrameInfo {
    // Width x height colours (red in the lowest byte); empty when the frame has no size.
    std::vector<std::uint32_t> Pixels;
    std::int32_t Num = 0;
    std::int16_t CenterX = 0;
    std::int16_t CenterY = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;

    bool HasSize() const { return Width > 0 && Height > 0; }
    // Back to "no frame", keeping the pixel array's storage for reuse.
    void Clear() {
        Pixels.clear();
        Num = 0;
        CenterX = CenterY = Width = Height = 0;
    }
};
