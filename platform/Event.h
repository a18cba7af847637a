// Event: one input or window event as the event filter sees it, typed with SDL3's event numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Platform {

// SDL3's numbers, which the program's handlers compare against; SDL2's window events are renumbered.
namespace EventType {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Quit = 0x100;
inline constexpr uint32_t WindowShown = 0x202;
inline constexpr uint32_t WindowHidden = 0x203;
inline constexpr uint32_t WindowExposed = 0x204;
inline constexpr uint32_t WindowMoved = 0x205;
inline constexpr uint32_t WindowResized = 0x206;
inline constexpr uint32_t WindowPixelSizeChanged = 0x207;
inline constexpr uint32_t WindowMinimized = 0x209;
inline constexpr uint32_t WindowMaximized = 0x20A;
inline constexpr uint32_t WindowRestored = 0x20B;
inline constexpr uint32_t WindowMouseEnter = 0x20C;
inline constexpr uint32_t WindowMouseLeave = 0x20D;
inline constexpr uint32_t WindowFocusGained = 0x20E;
inline constexpr uint32_t WindowFocusLost = 0x20F;
inline constexpr uint32_t WindowCloseRequested = 0x210;
inline constexpr uint32_t WindowHitTest = 0x211;
inline constexpr uint32_t WindowIccProfileChanged = 0x212;
inline constexpr uint32_t WindowDisplayChanged = 0x213;
inline constexpr uint32_t WindowDisplayScaleChanged = 0x214;
inline constexpr uint32_t KeyDown = 0x300;
inline constexpr uint32_t KeyUp = 0x301;
inline constexpr uint32_t TextEditing = 0x302;
inline constexpr uint32_t TextInput = 0x303;
inline constexpr uint32_t MouseMotion = 0x400;
inline constexpr uint32_t MouseButtonDown = 0x401;
inline constexpr uint32_t MouseButtonUp = 0x402;
inline constexpr uint32_t MouseWheel = 0x403;
inline constexpr uint32_t AudioDeviceAdded = 0x1100;
inline constexpr uint32_t AudioDeviceRemoved = 0x1101;
} // namespace EventType

struct Event {
    uint32_t type = EventType::None;
    uint32_t timestamp = 0; // milliseconds since SDL started
    uint32_t windowId = 0;
    // Keys: the key code and modifier bits (the same values in SDL2 and SDL3), and repeats.
    int32_t key = 0;
    int32_t scancode = 0;
    uint16_t mod = 0;
    bool repeat = false;
    // Text input and editing: NUL-terminated UTF-8.
    std::array<char, 32> text{};
    // Mouse: button 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
    uint8_t button = 0;
    uint8_t clicks = 0;
    float x = 0;
    float y = 0;
    float xrel = 0;
    float yrel = 0;
    // Wheel amounts, up and right positive.
    float wheelX = 0;
    float wheelY = 0;
    // Window events: new position or size. Audio device events: the device id in `which`.
    int32_t data1 = 0;
    int32_t data2 = 0;
    uint32_t which = 0;

    std::string_view Text() const {
        size_t n = 0;
        while (n < text.size() && text[n] != '\0') {
            ++n;
        }
        return {text.data(), n};
    }
};

} // namespace Platform
