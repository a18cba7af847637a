// The key codes of F1 and F2 as the platform layer reports them, for the hotbar tests' bindings.
#pragma once

#include <cstdint>

namespace FeatureTest {

constexpr std::int32_t F1 = 1073741882, F2 = 1073741883;

} // namespace FeatureTest
