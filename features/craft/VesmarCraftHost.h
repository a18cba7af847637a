// VesmarCraftHost: a plain positioned container that holds one region of the crafting window, so
// that the region can be cleared and refilled alone.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarCraftHost : public Game::UI::Controls::Control {
public:
    VesmarCraftHost(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
};
