// VesmarPttKey: the push-to-talk key table (the input layer's key codes).
#include "features/voice/VesmarPttKey.h"

// Tests a key code against the keys that push-to-talk may use; VesmarVoice refuses or replaces a
// setting that fails it. The function keys lie in two separate code ranges, hence two range tests.
bool VesmarPttKey::IsAllowed(std::int32_t key) {
    constexpr std::int32_t CapsLock = 0x40000039;
    constexpr std::int32_t F1 = 0x4000003A, F12 = 0x40000045;
    constexpr std::int32_t F13 = 0x40000068, F24 = 0x40000073;
    constexpr std::int32_t RightCtrl = 0x400000E4, RightAlt = 0x400000E6;
    return key == MouseButton4 || key == MouseButton5 || key == CapsLock || (key >= F1 && key <= F12) ||
           (key >= F13 && key <= F24) || key == RightCtrl || key == RightAlt;
}
