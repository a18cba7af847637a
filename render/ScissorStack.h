// ScissorStack: the process-wide stack of clip rectangles behind the batcher's clipped regions.
#pragma once

#include <cstdint>

#include "platform/Matrix.h"
#include "platform/Rectangle.h"

namespace Platform {
class GraphicsDevice;
}

// Main thread only. Empty between frames when every successful push is matched by a pop.
class ScissorStack {
public:
    // Intersects the rectangle with the enclosing one; an empty intersection pushes nothing and
    // answers false. Otherwise the rectangle becomes the device's scissor rectangle.
    static bool PushScissors(Platform::GraphicsDevice& device, const Platform::Rectangle& rect);
    // The device's scissor rectangle becomes the enclosing region again, or the viewport.
    // Throws std::runtime_error on an empty stack.
    static Platform::Rectangle PopScissors(Platform::GraphicsDevice& device);
    // Both corners through the matrix's 2D part, cut to whole pixels.
    static Platform::Rectangle CalculateScissors(const Platform::Matrix& matrix, int32_t x, int32_t y,
                                                 int32_t width, int32_t height);

    static int32_t Count();
};
