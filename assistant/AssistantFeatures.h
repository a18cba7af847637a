// AssistantFeatures: the parts of the assistant that the shard's rules allow, as bits of a 32-bit set.
#pragma once

#include <cstdint>

namespace AssistantFeatures {

inline constexpr std::uint32_t None = 0;
// Named in the rules' description when missing; nothing waits on it.
inline constexpr std::uint32_t Hotkeys = 1;
// Recording macros, and the buy and sell agents.
inline constexpr std::uint32_t Macros = 2;
inline constexpr std::uint32_t Scripts = 4;
inline constexpr std::uint32_t Routines = 8;
// Walking by itself: the script commands that walk refuse without it.
inline constexpr std::uint32_t Walking = 16;
// The client reports the assistant's state to the shard.
inline constexpr std::uint32_t StateReports = 32;
// The built-in set: everything but the state reports.
inline constexpr std::uint32_t AllParts = Hotkeys | Macros | Scripts | Routines | Walking;

} // namespace AssistantFeatures
