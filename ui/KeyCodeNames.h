// KeyCodeNames: the names of the SDL3 key codes from 256 up ("SDLK_F13"), for keys the key-name
// table lacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class KeyCodeNames {
public:
    // Nothing for a code SDL has no name for.
    static std::optional<std::u16string_view> Find(std::int32_t key);
};
