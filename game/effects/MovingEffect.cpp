// MovingEffect: the flight, the tile rebasing and the arrival.
#include "game/effects/MovingEffect.h"

#include <cmath>
#include <cstdlib>

#include "config/FrameClock.h"
#include "game/Entity.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

// Flies a picture from a source to a target, working in screen pixels measured from the player's
// tile. Each Update runs the base update first and then UpdateOffset, which refreshes the target,
// projects both ends to pixels and moves one frame's step along the line between them. The
// effect's place is split between its tile and Offset, so the two must change together or the
// picture jumps. The flight ends through CreateExplosionEffect and Destroy, either near the target
// or on its tile.
MovingEffect::MovingEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
                           const std::shared_ptr<Entity>& target, std::uint16_t sourceX,
                           std::uint16_t sourceY, std::int8_t sourceZ, std::uint16_t targetX,
                           std::uint16_t targetY, std::int8_t targetZ, std::uint16_t graphic,
                           std::uint16_t hue, std::int32_t duration, std::uint8_t speed)
    : GameEffect(world, manager, graphic, hue, duration, speed) {
    SetSource(source);
    if (source)
        MoveTo(source->X, source->Y, source->Z);
    else
        MoveTo(sourceX, sourceY, sourceZ);
    TargetX = targetX;
    TargetY = targetY;
    TargetZ = targetZ;
    SetTarget(target);
}

// Passes duration 0, which means endless, so the arrival tests in UpdateOffset end the flight and
// not a timer.
MovingEffect::MovingEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
                           const std::shared_ptr<Entity>& target, std::uint16_t sourceX,
                           std::uint16_t sourceY, std::int8_t sourceZ, std::uint16_t targetX,
                           std::uint16_t targetY, std::int8_t targetZ, std::uint16_t graphic,
                           std::uint16_t hue, std::uint8_t speed)
    : MovingEffect(world, manager, source, target, sourceX, sourceY, sourceZ, targetX, targetY, targetZ,
                   graphic, hue, 0, speed) {
    // Both the milliseconds per frame and the flight speed in pixels per second.
    IntervalInMs = std::uint32_t(speed) * 100 + 100;
    // UpdateOffset counts Offset as part of the start point, so the flight begins 22 pixels right
    // of the source's projected position.
    Offset.x = 22;
}

void MovingEffect::Update() {
    GameEffect::Update();
    if (!IsDestroyed)
        UpdateOffset();
}

void MovingEffect::UpdateOffset() {
    // The target's last position stays as the target position once it is gone.
    if (const Entity* target = TargetObject()) {
        TargetX = target->X;
        TargetY = target->Y;
        TargetZ = target->Z;
    }
    const PlayerMobile* player = world.Player.get();
    // The player's tile is the origin of the projection; without a player the effect stays where
    // it is.
    if (!player)
        return;
    const std::int32_t px = player->X, py = player->Y, pz = player->Z;

    const Position source = GetSource();
    const std::int32_t dx = source.X - px, dy = source.Y - py, dz = source.Z - pz;
    // One tile along X goes 22 pixels right and 22 down, one along Y 22 left and 22 down, and each
    // unit of height 4 up. With dx 3, dy 1, dz 5 and no Offset this gives (44, 68).
    const float sourceX = float((dx - dy) * 22) + Offset.x;
    const float sourceY = float((dx + dy) * 22 - dz * 4) + Offset.y;

    const Position target = GetTarget();
    const std::int32_t tdx = target.X - px, tdy = target.Y - py, tdz = target.Z - pz;
    const float targetX = float((tdx - tdy) * 22);
    const float targetY = float((tdx + tdy) * 22 - tdz * 4);

    const float vx = targetX - sourceX, vy = targetY - sourceY;
    const float distance = std::sqrt(vx * vx + vy * vy);
    // At speed 1 the interval is 200, so a frame of 0.016 seconds covers 3.2 pixels.
    const float step = float(IntervalInMs) * FrameClock::Delta;
    // A last step shorter than the frame's reach lands on the target.
    float moveX = vx, moveY = vy;
    // Scales the whole way down to one step: a way of (30, 40) is 50 long, and a step of 10 moves
    // (6, 8).
    if (distance > step && distance > 0) {
        moveX = vx * step / distance;
        moveY = vy * step / distance;
    }

    // Tests the distance before this frame's move. The return is needed because the code below
    // would put the destroyed effect back on a tile.
    if (distance <= ArrivalDistance) {
        CreateExplosionEffect();
        Destroy();
        return;
    }
    std::int32_t ox = 0, oy = 0;
    // The casts cut toward zero, so the tile changes only after a full 22 pixels either way.
    TileOffsetOnMonitorToXY(std::int32_t(sourceX / 22), std::int32_t(sourceY / 22), ox, oy);
    const std::int32_t tileX = px + ox, tileY = py + oy;
    if (tileX == target.X && tileY == target.Y) {
        CreateExplosionEffect();
        Destroy();
        return;
    }

    IsPositionChanged = true;
    // Both parts are negated, so the angle, in radians, points from the target back to the effect.
    AngleToTarget = std::atan2(-vy, -vx);
    // On leaving its tile the effect lets go of its source and keeps the source's height. Offset
    // is then recomputed so the picture stays put: at pixel (50, 30) with dz 0 the tile offset is
    // (2, 0), which leaves an Offset of (6, -14).
    if (tileX != source.X || tileY != source.Y) {
        SetSource(nullptr);
        MoveTo(tileX, tileY, source.Z);
        Offset.x = sourceX - float((ox - oy) * 22);
        Offset.y = sourceY - float((ox + oy) * 22 - dz * 4);
    }
    // Comes after the rebase, which overwrites Offset and would lose the step.
    Offset.x += moveX;
    Offset.y += moveY;
}

// Solves x - y = a and x + y = b in whole tiles: a 2 and b 4 give (3, 1), a 2 and b -4 give (-1,
// -3). When a + b is odd there is no exact answer and the halves are rounded.
void MovingEffect::TileOffsetOnMonitorToXY(std::int32_t a, std::int32_t b, std::int32_t& x, std::int32_t& y) {
    if (a == 0) {
        x = y = b >> 1;
        return;
    }
    if (b == 0) {
        x = a >> 1;
        y = -(a >> 1);
        return;
    }
    const std::int32_t absA = std::abs(a), absB = std::abs(b);
    y = 0;
    if (a != b) {
        if (a < 0 && b < 0)
            y = absA - absB;
        else if (a > 0 && b > 0)
            y = absB - absA;
    }
    // Reached with y still 0 only when a and b have opposite signs, since equal signs with a
    // different from b gave a nonzero y above.
    if (y == 0 && a != b)
        y = b < 0 ? -absA - absB : absA + absB;
    y /= 2;
    x = a + y;
}
