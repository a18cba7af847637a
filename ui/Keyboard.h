// Input::Keyboard: one game's modifier state and last key pressed; and the one the controls read.
#pragma once

#include <cstdint>

#include "core/CurrentInstance.h"
#include "platform/Event.h"

namespace Input {

// The state the controls read is Keyboard::Current().
class Keyboard : public CurrentInstance<Keyboard> {
public:
    // SDL's modifier bits.
    static constexpr std::uint16_t ShiftMask = 0x0003;
    static constexpr std::uint16_t CtrlMask = 0x00C0;
    static constexpr std::uint16_t AltMask = 0x0300;

    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    // The key code of the last key pressed; 0 after any release.
    std::int32_t LastKey = 0;

    // Each answers the key as the state took it (0 for AltGr sent as left Ctrl with right Alt).
    std::int32_t OnKeyDown(const Platform::Event& event);
    std::int32_t OnKeyUp(const Platform::Event& event);

private:
    std::int32_t Apply(std::int32_t key, std::uint16_t mod, bool down);
};

} // namespace Input
