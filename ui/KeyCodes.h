// KeyCodes: the platform key codes that the controls and the world handle by name.
#pragma once

#include <cstdint>

namespace KeyCodes {

// Names key codes by SDL's scheme: a key that types a character has that character's code, and the
// others are a scancode with bit 30 set.
inline constexpr std::int32_t Backspace = 0x08;
inline constexpr std::int32_t Tab = 0x09;
inline constexpr std::int32_t Return = 0x0D;
inline constexpr std::int32_t Escape = 0x1B;
inline constexpr std::int32_t One = 0x31;
inline constexpr std::int32_t Semicolon = 0x3B;
inline constexpr std::int32_t Backslash = 0x5C;
// Letters use the lower-case character: 0x71 is 'q', not 'Q'.
inline constexpr std::int32_t Q = 0x71;
inline constexpr std::int32_t W = 0x77;
inline constexpr std::int32_t Delete = 0x7F;
inline constexpr std::int32_t Insert = 0x40000049;
inline constexpr std::int32_t Home = 0x4000004A;
inline constexpr std::int32_t End = 0x4000004D;
inline constexpr std::int32_t Right = 0x4000004F;
inline constexpr std::int32_t Left = 0x40000050;
inline constexpr std::int32_t Down = 0x40000051;
inline constexpr std::int32_t Up = 0x40000052;
inline constexpr std::int32_t KeypadMinus = 0x40000056;
// A separate code from Return, so a handler that takes either key has to test both.
inline constexpr std::int32_t KeypadEnter = 0x40000058;
inline constexpr std::int32_t KeypadPeriod = 0x40000063;

} // namespace KeyCodes
