// LightShaderCurve: the brightness curve of one colour channel of a light shader.
#pragma once

#include <cstdint>

enum class LightShaderCurve : std::uint8_t { Standard = 0, A = 1, B = 2, C = 3, D = 4, E = 5 };
