// The named contexts of the frame profiler.
#include "core/ProfilerContext.h"

#include <array>
#include <string_view>

// Turns a profiler context into text by using its number as an index, so the table must keep the
// enum's order; a value outside it, such as 6 or -1, becomes decimal digits.
std::string ToString(ProfilerContext context) {
    static constexpr std::array<std::string_view, 6> names = {
        "UPDATE_WORLD",    "RENDER_FRAME",   "RENDER_FRAME_WORLD", "RENDER_FRAME_WORLD_PREPARE",
        "RENDER_FRAME_UI", "OUT_OF_CONTEXT",
    };
    const auto value = static_cast<std::int32_t>(context);
    if (value >= 0 && value < static_cast<std::int32_t>(names.size()))
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}
