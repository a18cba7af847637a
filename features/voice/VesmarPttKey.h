// VesmarPttKey: the keys and extra mouse buttons that push-to-talk may be bound to.
#pragma once

#include <cstdint>

class VesmarPttKey {
public:
    // Extra mouse buttons 4 and 5 are stored as -4 and -5.
    static constexpr std::int32_t MouseButton4 = -4;
    static constexpr std::int32_t MouseButton5 = -5;

    // The extra mouse buttons, Caps Lock, F1 to F24, Right Ctrl and Right Alt.
    static bool IsAllowed(std::int32_t key);
};
