// The client version the loader tests run at unless they test another.
#pragma once

#include <cstdint>

inline constexpr std::int32_t V7050 = 0x07003200;
