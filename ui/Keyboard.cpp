// Input::Keyboard: one game's modifier state and last key pressed; and the one the controls read.
#include "ui/Keyboard.h"

namespace Input {

std::int32_t Keyboard::OnKeyDown(const Platform::Event& event) {
    return Apply(event.key, event.mod, true);
}

std::int32_t Keyboard::OnKeyUp(const Platform::Event& event) {
    return Apply(event.key, event.mod, false);
}

std::int32_t Keyboard::Apply(std::int32_t key, std::uint16_t mod, bool down) {
    constexpr std::uint16_t LeftCtrl = 0x0040;
    constexpr std::uint16_t RightAlt = 0x0200;
    // Some layouts send AltGr as left Ctrl with right Alt: that is neither a key nor a modifier here.
    if ((mod & LeftCtrl) != 0 && (mod & RightAlt) != 0) {
        key = 0;
        mod = 0;
    }
    Shift = (mod & ShiftMask) != 0;
    Alt = (mod & AltMask) != 0;
    Ctrl = (mod & CtrlMask) != 0;
    if (!down)
        LastKey = 0;
    else if (key != 0)
        LastKey = key;
    return key;
}

} // namespace Input
