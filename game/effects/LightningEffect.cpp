// LightningEffect: its ten frames and their drawing.
#include "game/effects/LightningEffect.h"

#include "game/World.h"
#include "render/EldmoorBatcher2D.h"

LightningEffect::LightningEffect(World& world, EffectManager& manager, std::uint16_t hue)
    : GameEffect(world, manager, FirstGump, hue, Duration, 0) {}

void LightningEffect::Update() {
    if (IsDestroyed)
        return;
    const std::int64_t now = Now();
    if (AnimIndex >= Frames || (EndTime != Endless && EndTime < now)) {
        Destroy();
        return;
    }
    AnimationGraphic = std::uint16_t(Graphic + AnimIndex);
    if (now >= NextChangeFrameTime) {
        ++AnimIndex;
        NextChangeFrameTime = now + IntervalInMs;
    }
    FollowSource();
}

bool LightningEffect::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed || AnimationGraphic == NoGraphic)
        return false;
    Platform::Vector3 hue = PlainHue(DrawHue(), 1);
    hue.y = hue.x > 1 ? 9.0f : 0.0f;
    const ITextureCaches::Sprite sprite = world.Services().Textures().GetGump(AnimationGraphic);
    if (!sprite.Texture)
        return false;
    batcher.SetBlendState(&Platform::BlendState::Additive());
    // The bolt's strike point is the middle of its picture's width: it lands on the struck object's
    // centre line, half a tile right of the tile box's corner.
    const Platform::Point corner = DrawnCorner(x, y);
    DrawGump(world, batcher, AnimationGraphic, DrawnFoot(x, y).x - sprite.Source.width / 2,
             corner.y - sprite.Source.height, hue, depth);
    batcher.SetBlendState(nullptr);
    return true;
}
