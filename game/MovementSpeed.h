// The time of one step and the pixel offset of a mobile part-way between two tiles.
#pragma once

#include <cstdint>

class MovementSpeed {
public:
    // Milliseconds of one step; mounted covers mounted timing too.
    static std::int32_t TimeToCompleteMovement(bool run, bool mounted);

    // x and y come in as the elapsed time of the step in 80 ms frames and go
    // out as the pixel offsets along the direction (low three bits), each held
    // within its limit; frames is the step time in 80 ms frames.
    static void GetPixelOffset(std::uint8_t direction, float& x, float& y, float frames);
};
