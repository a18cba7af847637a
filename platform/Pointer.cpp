// Pointer: where the mouse pointer is, and the mouse capture.
#include "platform/Pointer.h"

#include <SDL.h>

namespace Platform {

Vector2 Pointer::InWindow() {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return {float(x), float(y)};
}

Vector2 Pointer::OnDesktop() {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {float(x), float(y)};
}

bool Pointer::Capture(bool on) {
    return SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE) == 0;
}

} // namespace Platform
