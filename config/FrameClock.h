// FrameClock: the game time of the current frame, set first in every frame and read everywhere.
#pragma once

#include <cstdint>

class FrameClock {
public:
    // Game time in milliseconds; compared with plain unsigned arithmetic.
    static inline uint32_t Now = 0;
    // The frame's length in seconds.
    static inline float Delta = 0.0f;

    // Sets both from the loop's total milliseconds and elapsed ticks of 100 ns.
    static void Set(double totalMilliseconds, int64_t elapsedTicks);
    // Total milliseconds truncated to 32 bits: negative gives 0, 2^32 and above 2^32 - 1.
    static uint32_t ToNow(double totalMilliseconds);
};
