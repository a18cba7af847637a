// The named contexts of the frame profiler.
#pragma once

#include <cstdint>
#include <string>

enum class ProfilerContext : std::int32_t {
    UPDATE_WORLD = 0,
    RENDER_FRAME = 1,
    RENDER_FRAME_WORLD = 2,
    RENDER_FRAME_WORLD_PREPARE = 3,
    RENDER_FRAME_UI = 4,
    OUT_OF_CONTEXT = 5,
};

// The member's name as written above; the number for any other value.
std::string ToString(ProfilerContext context);
