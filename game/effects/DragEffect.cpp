// DragEffect: the slide and its drawing.
#include "game/effects/DragEffect.h"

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
    nextStep_ = now + StepInterval;
    Offset.x += Step;
    Offset.y += Step;
    GameEffect::Update();
}

bool DragEffect::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed)
        return false;
    const Platform::Vector3 hue = PlainHue(DrawHue(), 1);
    DrawStatic(world, batcher, AnimationGraphic, x - std::int32_t(Offset.x + 22),
               y + std::int32_t(Offset.y) - 22, false, hue, depth);
    AddLight(x, y);
    return true;
}
