// ColorCursor: an operating-system colour mouse cursor made from packed pixels and a hot spot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Cursor;

namespace Platform {

class ColorCursor {
public:
    // Pixels are width x height packed colours, red in the lowest byte. Null when the size does not
    // match the pixels or the video driver cannot make colour cursors (the headless drivers).
    static std::unique_ptr<ColorCursor> Create(std::int32_t width, std::int32_t height,
                                               std::span<const std::uint32_t> pixels, std::int32_t hotX,
                                               std::int32_t hotY);
    ~ColorCursor();
    ColorCursor(const ColorCursor&) = delete;
    ColorCursor& operator=(const ColorCursor&) = delete;

    // Makes this the pointer of the program's windows.
    void Show() const;

private:
    explicit ColorCursor(SDL_Cursor* cursor) : cursor_(cursor) {}
    SDL_Cursor* cursor_;
};

} // namespace Platform
