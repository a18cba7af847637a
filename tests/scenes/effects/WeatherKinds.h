// The weather kinds as the weather state holds them; any other kind, such as Clear, is clear weather.
#pragma once

#include <cstdint>

namespace WeatherKinds {

constexpr std::int32_t Rain = 0, Storm = 1, Snowing = 2, Brewing = 3, Clear = 255;

} // namespace WeatherKinds
