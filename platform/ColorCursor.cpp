// ColorCursor: SDL colour cursors.
#include "platform/ColorCursor.h"

#include <SDL.h>

namespace Platform {

// Checks the pixel count, wraps the pixels in a temporary SDL surface and turns that into a
// cursor, which the returned object owns and frees in its destructor.
std::unique_ptr<ColorCursor> ColorCursor::Create(std::int32_t width, std::int32_t height,
                                                 std::span<const std::uint32_t> pixels, std::int32_t hotX,
                                                 std::int32_t hotY) {
    // The sign tests come first because a negative size cast to size_t would become huge; a 32 x
    // 32 cursor needs exactly 1024 pixels.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height))
        return nullptr;
    // SDL copies the pixels into the cursor, so the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return nullptr;
    return std::unique_ptr<ColorCursor>(new ColorCursor(cursor));
}

ColorCursor::~ColorCursor() {
    SDL_FreeCursor(cursor_);
}

void ColorCursor::Show() const {
    SDL_SetCursor(cursor_);
}

} // namespace Platform
