// ScissorStack: pushing, intersecting and popping clip rectangles on the device.
#include "render/ScissorStack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/GraphicsDevice.h"

namespace {

// Keeps one static stack of clip rectangles and mirrors its top to the device's scissor rectangle.
// A push narrows the new rectangle to the current top, so each nested region lies inside the one
// around it; a pop puts the enclosing region back. The rectangle arithmetic runs in 64 bits,
// because a position plus a size may not fit in 32.
std::vector<Platform::Rectangle>& Stack() {
    static std::vector<Platform::Rectangle> stack;
    return stack;
}

// Truncates towards zero; out of range saturates and not-a-number gives 0.
int32_t WholePixel(float v) {
    // The cast at the end is undefined for not-a-number and out-of-range floats, so those cases
    // leave first. The upper bound is 2^31 because the largest int32_t has no exact float.
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(v);
}

int32_t Clamp32(int64_t v) {
    return int32_t(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

bool ScissorStack::PushScissors(Platform::GraphicsDevice& device, const Platform::Rectangle& rect) {
    std::vector<Platform::Rectangle>& stack = Stack();
    Platform::Rectangle r = rect;
    if (!stack.empty()) {
        const Platform::Rectangle& top = stack.back();
        // With a top of {0, 0, 100, 100}, pushing {80, 10, 50, 20} gives left 80, right min(130,
        // 100) = 100, upper 10 and lower 30, so {80, 10, 20, 20} is stored.
        const int64_t left = std::max<int64_t>(r.x, top.x);
        const int64_t right = std::min<int64_t>(int64_t(r.x) + r.width, int64_t(top.x) + top.width);
        const int64_t upper = std::max<int64_t>(r.y, top.y);
        const int64_t lower = std::min<int64_t>(int64_t(r.y) + r.height, int64_t(top.y) + top.height);
        // Rectangles that merely touch count as empty. Stack and device stay as they were, so a
        // caller that gets false must not pop.
        if (right - left <= 0 || lower - upper <= 0) {
            return false;
        }
        r = {int32_t(left), int32_t(upper), Clamp32(right - left), Clamp32(lower - upper)};
    }
    stack.push_back(r);
    device.SetScissorRectangle(r);
    return true;
}

Platform::Rectangle ScissorStack::PopScissors(Platform::GraphicsDevice& device) {
    std::vector<Platform::Rectangle>& stack = Stack();
    if (stack.empty()) {
        throw std::runtime_error("ScissorStack: pop without a pushed region");
    }
    // Copied, because pop_back would leave a reference dangling.
    const Platform::Rectangle popped = stack.back();
    stack.pop_back();
    device.SetScissorRectangle(stack.empty() ? device.GetViewport().Bounds() : stack.back());
    return popped;
}

Platform::Rectangle ScissorStack::CalculateScissors(const Platform::Matrix& m, int32_t x, int32_t y,
                                                    int32_t width, int32_t height) {
    const float x0 = float(x), y0 = float(y);
    const float x1 = float(x) + float(width), y1 = float(y) + float(height);
    // The corners are cut separately and then subtracted, so neighbours share an edge. At scale
    // 1.5, x 1 with width 1 covers 1 to 3, and x 2 with width 1 starts at 3.
    const int32_t ax = WholePixel(x0 * m.m11 + y0 * m.m21 + m.m41);
    const int32_t ay = WholePixel(x0 * m.m12 + y0 * m.m22 + m.m42);
    const int32_t bx = WholePixel(x1 * m.m11 + y1 * m.m21 + m.m41);
    const int32_t by = WholePixel(x1 * m.m12 + y1 * m.m22 + m.m42);
    // Two saturated corners can lie further apart than 32 bits hold.
    return {ax, ay, Clamp32(int64_t(bx) - ax), Clamp32(int64_t(by) - ay)};
}

int32_t ScissorStack::Count() {
    return int32_t(Stack().size());
}
