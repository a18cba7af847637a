// GameEffect: a short-lived animated picture placed on a map tile, optionally starting from or
// following a source object and flying to a target; the base of every graphic effect.
#pragma once

#include <cstdint>
#include <memory>

#include "base/animations/AnimDataFrame.h"
#include "game/GameObject.h"
#include "game/effects/GraphicEffectBlendMode.h"
#include "platform/BlendState.h"

class EffectManager;
class Entity;

class GameEffect : public GameObject {
public:
    static constexpr std::uint16_t NoGraphic = 0xFFFF;
    static constexpr std::int64_t Endless = -1;
    static constexpr std::uint16_t ExplosionGraphic = 14027;
    static constexpr std::int32_t ExplosionDuration = 400;

    struct Position {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Z = 0;
    };

    // duration in milliseconds, 0 or less endless; speed sets the frame step.
    GameEffect(World& world, EffectManager& manager, std::uint16_t graphic, std::uint16_t hue,
               std::int32_t duration, std::uint8_t speed);

    EffectManager& Manager;
    std::uint16_t AnimationGraphic = NoGraphic;
    AnimDataFrame AnimationData;
    std::uint8_t AnimIndex = 0;
    std::uint32_t IntervalInMs = 0;
    std::int64_t NextChangeFrameTime = 0;
    std::int64_t EndTime = Endless;
    GraphicEffectBlendMode Blend = GraphicEffectBlendMode::Normal;
    bool CanCreateExplosionEffect = false;
    float AngleToTarget = 0;
    // Used while there is no target object, and kept as the target's last position.
    std::uint16_t TargetX = 0;
    std::uint16_t TargetY = 0;
    std::int8_t TargetZ = 0;

    void SetSource(const std::shared_ptr<Entity>& source);
    void SetTarget(const std::shared_ptr<Entity>& target);
    // The live source object; none without one or once it is gone.
    Entity* SourceObject() const;
    Entity* TargetObject() const;
    void ForgetSourceAndTarget();

    void Update() override;
    bool CheckMouseSelection() override { return false; }
    // Carried down by the step's height; where the source is drawn while the effect keeps to it.
    Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const override;
    using GameObject::DrawnCorner;
    void Destroy() override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;

    Position GetSource() const;
    Position GetTarget() const;
    // With the explode flag: a fixed explosion on the target position.
    void CreateExplosionEffect();
    // Moves the effect onto a tile.
    void MoveTo(std::int32_t x, std::int32_t y, std::int32_t z);

    // The colour blend of a mode; none for the batcher's current state.
    static const Platform::BlendState* BlendStateOf(GraphicEffectBlendMode mode);
    // Bit 15 partial, bit 14 as it is (mode 7), 0 none, else n - 1 in mode 2 when partial or mode 10.
    static Platform::Vector3 EffectHue(std::uint16_t hue, bool partial, float alpha);
    // Bit 15 partial (mode 2), bit 14 as it is (mode 7), 0 none, else n - 1 in mode 1.
    static Platform::Vector3 PlainHue(std::uint16_t hue, float alpha);

protected:
    std::int64_t Now() const;
    // The profile's out-of-range grey and the dead player's black and white, else the hue.
    std::uint16_t DrawHue() const;
    // The tile data's light flag with a source object: a light for it this frame, at the foot of
    // the tile box (x, y) as the effect is drawn.
    void AddLight(std::int32_t x, std::int32_t y);
    // Keeps to the live source: on its tile, drawn where the source is drawn.
    void FollowSource();

private:
    std::weak_ptr<Entity> source_;
    std::weak_ptr<Entity> target_;
    bool hasSource_ = false;
    bool hasTarget_ = false;
    bool followsSource_ = false;
};
