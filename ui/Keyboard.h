// Input::Keyboard: the process-wide modifier state and the last key pressed.
#pragma once

#include <cstdint>

#include "platform/Event.h"

namespace Input {

class Keyboard {
public:
    // SDL's modifier bits.
    static constexpr std::uint16_t ShiftMask = 0x0003;
    static constexpr std::uint16_t CtrlMask = 0x00C0;
    static constexpr std::uint16_t AltMask = 0x0300;

    static inline bool Shift = false;
    static inline bool Ctrl = false;
    static inline bool Alt = false;
    // The key code of the last key pressed; 0 after any release.
    static inline std::int32_t LastKey = 0;

    // Each answers the key as the state took it (0 for AltGr sent as left Ctrl with right Alt).
    static std::int32_t OnKeyDown(const Platform::Event& event);
    static std::int32_t OnKeyUp(const Platform::Event& event);

private:
    static std::int32_t Apply(std::int32_t key, std::uint16_t mod, bool down);
};

} // namespace Input
