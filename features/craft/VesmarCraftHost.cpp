// VesmarCraftHost: a container whose children take the mouse.
#include "features/craft/VesmarCraftHost.h"

VesmarCraftHost::VesmarCraftHost(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}
