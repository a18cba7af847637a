// GameEffect: construction, the frame animation, destruction, the explosion and the drawing.
#include "game/effects/GameEffect.h"

#include "base/animations/AnimDataLoader.h"
#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Entity.h"
#include "game/PlayerMobile.h"
#include "game/RenderLists.h"
#include "game/World.h"
#include "game/effects/FixedEffect.h"
#include "game/managers/EffectManager.h"
#include "render/EldmoorBatcher2D.h"

namespace {

// Runs the common life of a graphic effect: it picks animation frames on a timer, ends the effect
// when its time is up or its source is gone, and draws it with its hue, blend and light. Source
// and target are held without ownership and looked up again at each use, with stored coordinates
// as the fallback. Update chooses the AnimationGraphic that Draw shows, so it has to run first.
// Once FollowSource has been called, the source decides where the picture is placed.
constexpr std::uint16_t OutOfRangeHue = 907;
constexpr std::uint16_t DeadHue = 910;

// Null for a graphic past the end of the tile table, so callers test the result before reading
// flags.
const StaticTiles* TileOf(std::uint16_t graphic) {
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() ? &tiles[graphic] : nullptr;
}

} // namespace

GameEffect::GameEffect(World& world, EffectManager& manager, std::uint16_t graphic, std::uint16_t hue,
                       std::int32_t duration, std::uint8_t speed)
    : GameObject(world), Manager(manager) {
    Graphic = graphic;
    Hue = hue;
    AllowedToDraw = CanBeDrawn(world, graphic);
    if (const AnimDataLoader* animData = world.Services().AnimData())
        AnimationData = animData->CalculateCurrentGraphic(graphic);
    // The step wraps at 256 before the frame interval multiplies it: speed 7 with interval 2 gives
    // 70 * 2 = 140 ms, speed 30 gives 300 % 256 = 44. Speeds 0 and 128 both wrap to 0 and take 50
    // instead, so the frame timer always advances.
    std::uint32_t step = (std::uint32_t(speed) * 10) % 256;
    if (step == 0)
        step = 50;
    IntervalInMs = AnimationData.FrameInterval > 0 ? step * AnimationData.FrameInterval : step;
    // A duration of zero or less never expires by time.
    EndTime = duration > 0 ? Now() + duration : Endless;
}

std::int64_t GameEffect::Now() const {
    return world.Now();
}

void GameEffect::SetSource(const std::shared_ptr<Entity>& source) {
    source_ = source;
    // Remembers that a source was given, which lets Update tell an effect that never had one from
    // an effect whose source has vanished.
    hasSource_ = source != nullptr;
}

void GameEffect::SetTarget(const std::shared_ptr<Entity>& target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    if (target) {
        // Keeps the target's position at this moment; GetTarget falls back on it once the target
        // is gone.
        TargetX = target->X;
        TargetY = target->Y;
        TargetZ = target->Z;
    }
}

// The shared pointer is released on return, so the result is for immediate use and must not be
// stored.
Entity* GameEffect::SourceObject() const {
    const std::shared_ptr<Entity> source = source_.lock();
    return source && !source->IsDestroyed ? source.get() : nullptr;
}

Entity* GameEffect::TargetObject() const {
    const std::shared_ptr<Entity> target = target_.lock();
    return target && !target->IsDestroyed ? target.get() : nullptr;
}

void GameEffect::ForgetSourceAndTarget() {
    source_.reset();
    target_.reset();
    hasSource_ = false;
    hasTarget_ = false;
}

void GameEffect::Update() {
    // Only an effect that was given a source dies with it; one placed on a bare tile carries on.
    if (hasSource_ && !SourceObject())
        Destroy();
    if (IsDestroyed)
        return;
    const std::int64_t now = Now();
    if (EndTime != Endless && EndTime < now) {
        Destroy();
        return;
    }
    if (now < NextChangeFrameTime)
        return;
    // Capped at the size of the frame array, so a larger count in the record cannot index past its
    // end.
    const std::uint8_t frames =
        std::min<std::uint8_t>(AnimationData.FrameCount, std::size(AnimationData.FrameData));
    if (frames > 0) {
        // Frame data are offsets from the base graphic. With three frames the index runs 0, 1, 2,
        // 0.
        AnimationGraphic = std::uint16_t(Graphic + AnimationData.FrameData[AnimIndex % frames]);
        if (++AnimIndex >= frames)
            AnimIndex = 0;
    } else {
        AnimationGraphic = Graphic;
    }
    NextChangeFrameTime = now + IntervalInMs;
}

GameEffect::Position GameEffect::GetSource() const {
    if (const Entity* source = SourceObject())
        return {source->X, source->Y, source->Z};
    return {X, Y, Z};
}

GameEffect::Position GameEffect::GetTarget() const {
    if (const Entity* target = TargetObject())
        return {target->X, target->Y, target->Z};
    return {TargetX, TargetY, TargetZ};
}

// Coordinates are narrowed to the tile types, and must be set before AddToTile files the effect
// under them.
void GameEffect::MoveTo(std::int32_t x, std::int32_t y, std::int32_t z) {
    X = std::uint16_t(x);
    Y = std::uint16_t(y);
    Z = std::int8_t(z);
    IsPositionChanged = true;
    AddToTile(X, Y);
}

void GameEffect::Destroy() {
    if (IsDestroyed)
        return;
    // Members are still used after this call, so Remove must not free the effect at once.
    Manager.Remove(this);
    AnimIndex = 0;
    ForgetSourceAndTarget();
    GameObject::Destroy();
}

void GameEffect::CreateExplosionEffect() {
    if (!CanCreateExplosionEffect)
        return;
    // Speed 0 gives the explosion the 50 ms default step. It inherits this effect's hue and blend,
    // and the manager takes ownership.
    auto explosion = std::make_unique<FixedEffect>(world, Manager, ExplosionGraphic, Hue, ExplosionDuration,
                                                   std::uint8_t(0));
    explosion->Blend = Blend;
    explosion->MoveTo(TargetX, TargetY, TargetZ);
    Manager.Add(std::move(explosion));
}

// The states are static, so the returned pointers stay valid for the batcher after the call. Null
// means the mode needs no change of blend state.
const Platform::BlendState* GameEffect::BlendStateOf(GraphicEffectBlendMode mode) {
    using Platform::Blend;
    // Only the colour blend changes; alpha stays One, Zero, Add.
    auto make = [](Blend source, Blend destination, Platform::BlendFunction function) {
        Platform::BlendState state;
        state.colorSourceBlend = source;
        state.colorDestinationBlend = destination;
        state.colorBlendFunction = function;
        return state;
    };
    using F = Platform::BlendFunction;
    static const Platform::BlendState multiply = make(Blend::Zero, Blend::SourceColor, F::Add);
    static const Platform::BlendState screen = make(Blend::One, Blend::One, F::Add);
    static const Platform::BlendState screenLess =
        make(Blend::DestinationColor, Blend::InverseSourceAlpha, F::Add);
    static const Platform::BlendState halfTransparent =
        make(Blend::DestinationColor, Blend::SourceColor, F::Add);
    static const Platform::BlendState shadowBlue =
        make(Blend::SourceColor, Blend::InverseSourceColor, F::ReverseSubtract);
    switch (mode) {
    case GraphicEffectBlendMode::Multiply:
        return &multiply;
    case GraphicEffectBlendMode::Screen:
    case GraphicEffectBlendMode::ScreenMore:
        return &screen;
    case GraphicEffectBlendMode::ScreenLess:
        return &screenLess;
    case GraphicEffectBlendMode::NormalHalfTransparent:
        return &halfTransparent;
    case GraphicEffectBlendMode::ShadowBlue:
        return &shadowBlue;
    default:
        return nullptr;
    }
}

// Packs hue, shader mode and alpha into one vector. Bit 0x8000 forces partial hue and is stripped:
// 0x8021 becomes 33, giving (32, 2, alpha). Bit 0x4000 keeps the hue unshifted with mode 7, and
// hue 0 means no colouring.
Platform::Vector3 GameEffect::EffectHue(std::uint16_t hue, bool partial, float alpha) {
    if (hue & 0x8000) {
        partial = true;
        hue &= 0x7FFF;
    }
    if (hue == 0)
        return {0, 0, alpha};
    if (hue & 0x4000)
        return {float(hue), 7, alpha};
    return {float(hue - 1), partial ? 2.0f : 10.0f, alpha};
}

// Differs from EffectHue in giving mode 1, not 10, to an ordinary hue: 907 becomes (906, 1,
// alpha).
Platform::Vector3 GameEffect::PlainHue(std::uint16_t hue, float alpha) {
    if (hue & 0x4000)
        return {float(hue & 0x7FFF), 7, alpha};
    const bool partial = (hue & 0x8000) != 0;
    hue &= 0x7FFF;
    if (hue == 0)
        return {0, 0, alpha};
    return {float(hue - 1), partial ? 2.0f : 1.0f, alpha};
}

std::uint16_t GameEffect::DrawHue() const {
    const Profile* profile = ProfileManager::Current.get();
    // Tested before the dead player's hue, so distance wins when both apply.
    if (profile && profile->NoColorObjectsOutOfRange && get_Distance() > world.ViewRange)
        return OutOfRangeHue;
    if (profile && profile->EnableBlackWhiteEffect && world.Player && world.Player->get_IsDead())
        return DeadHue;
    return Hue;
}

void GameEffect::AddLight(std::int32_t x, std::int32_t y) {
    const StaticTiles* tile = TileOf(Graphic);
    Entity* source = SourceObject();
    // Needs both a light-giving graphic and a live source, because the source is passed as the
    // light's owner.
    if (tile && tile->get_IsLight() && source) {
        const Platform::Point foot = DrawnFoot(x, y);
        world.Services().AddLight(*this, *source, foot.x, foot.y);
    }
}

Platform::Point GameEffect::DrawnCorner(std::int32_t x, std::int32_t y) const {
    // On the source's tile the source's own rule says where its step puts it, whatever its kind.
    if (followsSource_)
        if (const Entity* source = SourceObject())
            return source->DrawnCorner(x, y);
    return CornerCarriedDown(x, y);
}

void GameEffect::FollowSource() {
    followsSource_ = true;
    const Position at = GetSource();
    // Without a live source GetSource returns the effect's own position, so nothing moves. The
    // test also avoids refiling the effect on its tile every frame.
    if (at.X != X || at.Y != Y || at.Z != Z)
        MoveTo(at.X, at.Y, at.Z);
}

bool GameEffect::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (IsDestroyed || !AllowedToDraw || AnimationGraphic == NoGraphic)
        return false;
    const Platform::Point corner = DrawnCorner(x, y);
    const std::int32_t drawX = corner.x;
    const std::int32_t drawY = corner.y;
    const StaticTiles* tile = TileOf(Graphic);
    const float alpha = tile && HasFlag(tile->Flags, TileFlag::Translucent) ? 0.5f : 1.0f;
    const Platform::Vector3 hue = EffectHue(DrawHue(), tile && tile->get_IsPartialHue(), alpha);
    // An effect with a live source ignores the depth passed in and takes the source's plus one,
    // keeping the two together in draw order.
    if (const Entity* source = SourceObject())
        depth = RenderLists::GetDepth(*source) + 1;

    const Platform::BlendState* state = BlendStateOf(Blend);
    if (state)
        batcher.SetBlendState(state);
    DrawStaticRotated(world, batcher, AnimationGraphic, drawX, drawY, AngleToTarget, hue, depth);
    // The batcher is shared, so the blend is put back before anything else is drawn with it.
    if (state)
        batcher.SetBlendState(nullptr);
    AddLight(x, y);
    return true;
}
