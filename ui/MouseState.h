// MouseState: the mouse state that the event filter reads and writes, kept by the input side.
#pragma once

#include <array>
#include <cstdint>

struct MouseState {
    // Buttons 1 to 3: the frame time of the press that began a single click; all ones after a
    // double click.
    std::array<uint32_t, 3> PressTime{};
    // Cleared by a button press; the scene or a window may set it while handling the press.
    bool SuppressDoubleClick = false;
    bool InsideWindow = false;
    bool AnyButtonHeld = false;
};
