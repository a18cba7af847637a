// DragEffect: the slide and its drawing.
#include "game/effects/DragEffect.h"

#include "core/SaturatingConvert.h"

// Draws a picture that slides down and left from its start, using the moving effect only for its
// construction. Update runs on a 20 ms gate, shifts both offsets and then lets the base class
// handle expiry and frames; Draw turns those offsets into a corner through DrawnCorner.
DragEffect::DragEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
                       const std::shared_ptr<Entity>& target, std::uint16_t sourceX, std::uint16_t sourceY,
                       std::int8_t sourceZ, std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ,
                       std::uint16_t graphic, std::uint16_t hue, std::int32_t duration, std::uint8_t speed)
    : MovingEffect(world, manager, source, target, sourceX, sourceY, sourceZ, targetX, targetY, targetZ,
                   graphic, hue, duration, speed) {}

void DragEffect::Update() {
    const std::int64_t now = Now();
    if (now < nextStep_)
        return;
    // Counted from now, so a late frame still gives a single step. With now = 100, the next comes
    // at 120 or later.
    nextStep_ = now + StepInterval;
    Offset.x += Step;
    Offset.y += Step;
    GameEffect::Update();
}

Platform::Point DragEffect::DrawnCorner(std::int32_t x, std::int32_t y) const {
    // After three steps both offsets are 24, so the corner is (x - 46, y + 2).
    return {SaturatingConvert::ClampToInt32(std::int64_t(x) - SaturatingConvert::ToInt32(Offset.x + 22)),
            SaturatingConvert::ClampToInt32(std::int64_t(y) + SaturatingConvert::ToInt32(Offset.y) - 22)};
}

bool DragEffect::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed)
        return false;
    const Platform::Vector3 hue = PlainHue(DrawHue(), 1);
    const Platform::Point corner = DrawnCorner(x, y);
    DrawStatic(world, batcher, AnimationGraphic, corner.x, corner.y, false, hue, depth);
    AddLight(x, y);
    return true;
}
