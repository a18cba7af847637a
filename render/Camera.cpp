// Camera: zoom limits, the view matrix about the centre, the eased peek and screen-to-world points.
#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Easings.h"
#include "core/SaturatingConvert.h"

using Platform::Matrix;

namespace {

// a - b without overflow.
int32_t Difference(int32_t a, int32_t b) {
    return int32_t(std::clamp<int64_t>(int64_t(a) - b, INT32_MIN, INT32_MAX));
}

} // namespace

Camera::Camera(float minimum, float maximum, float step)
    : zoomStep_(step), zoomMin_(minimum), zoomMax_(maximum) {
    set_Zoom(1);
}

void Camera::set_Zoom(float value) {
    zoom_ = std::clamp(value, zoomMin_, zoomMax_);
    dirty_ = true;
}

void Camera::ZoomIn() {
    set_Zoom(zoom_ - zoomStep_);
}

void Camera::ZoomOut() {
    set_Zoom(zoom_ + zoomStep_);
}

Platform::Viewport Camera::GetViewport() const {
    return {Bounds.x, Bounds.y, Bounds.width, Bounds.height, 0, 1};
}

void Camera::UpdateMatrices() {
    if (!dirty_) {
        return;
    }
    inverseZoom_ = 1 / zoom_;
    const float cx = float(Bounds.width) / 2, cy = float(Bounds.height) / 2;
    Matrix m = Matrix::CreateTranslation(-cx, -cy, 0) * Matrix::CreateScale(inverseZoom_, inverseZoom_, 1);
    CalculatePeek(cx, cy);
    viewMatrix_ = m * Matrix::CreateTranslation(cx - peek_.x, cy - peek_.y, 0);
    // Built from its parts rather than inverted numerically, so that whole screen points that
    // map to whole world points do not land a hair below them and truncate to the pixel before.
    inverseViewMatrix_ = Matrix::CreateTranslation(peek_.x - cx, peek_.y - cy, 0) *
                         Matrix::CreateScale(zoom_, zoom_, 1) * Matrix::CreateTranslation(cx, cy, 0);
    dirty_ = false;
}

Platform::Point Camera::ScreenToWorld(Platform::Point point, bool relative) {
    UpdateMatrices();
    const Platform::Vector2 world =
        Matrix::Transform(Platform::Vector2{float(point.x), float(point.y)}, inverseViewMatrix_);
    Platform::Point result{SaturatingConvert::ToInt32(world.x), SaturatingConvert::ToInt32(world.y)};
    if (relative) {
        result.x = Difference(result.x, Bounds.x);
        result.y = Difference(result.y, Bounds.y);
    }
    return result;
}

Platform::Point Camera::MouseToWorldPosition() {
    return ScreenToWorld({Difference(Mouse.x, Bounds.x), Difference(Mouse.y, Bounds.y)}, false);
}

void Camera::CalculatePeek(float cx, float cy) {
    Platform::Vector2 target{};
    if (MousePeek) {
        float dx = float(Difference(Mouse.x, Bounds.x)) - cx, dy = float(Difference(Mouse.y, Bounds.y)) - cy;
        if (ReversePeek) {
            dx = -dx;
            dy = -dy;
        }
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            const int32_t half = Bounds.height / 2;
            const float reach = half > 0 ? std::min(1.0f, length / float(half)) : 1.0f;
            const float scale = Easings::OutQuad(reach) * PeekDistance / zoom_;
            target = {dx / length * scale, dy / length * scale};
        }
    }
    const float rx = target.x - peek_.x, ry = target.y - peek_.y;
    const float distance = std::sqrt(rx * rx + ry * ry);
    if (distance <= 1) {
        peek_ = target;
        return;
    }
    // Never past the target: a long frame would otherwise throw the view beyond it.
    const float step =
        std::min(1.0f, std::max(0.01f, Easings::OutQuart(distance / PeekDistance) * FrameTime * 5));
    peek_.x += step * rx;
    peek_.y += step * ry;
}
