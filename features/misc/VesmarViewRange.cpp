// VesmarViewRange: the view range sent to the server.
#include "features/misc/VesmarViewRange.h"

#include <algorithm>
#include <cmath>

#include "config/FrameClock.h"
#include "core/SaturatingConvert.h"
#include "game/World.h"
#include "network/NetClientExtWalking.h"
#include "render/Camera.h"

// Works out how far the client should see and decides when to tell the server. Update finds the
// wanted range, compares it with Sent and holds a change in Pending until it has settled; Send is
// the shared way out and resets that state. A Sent of -1 means nothing counts as sent, which makes
// the next Update in the game send at once.
VesmarViewRange::VesmarViewRange(Clock now) : now_(std::move(now)) {
    if (!now_)
        now_ = [] { return FrameClock::Now; };
}

std::int32_t VesmarViewRange::ForViewport(std::int32_t width, std::int32_t height, float zoom) {
    // Written as a negated comparison so that a NaN zoom also takes the fallback.
    if (width <= 0 || height <= 0 || !(zoom > 0.0f))
        return Fallback;
    // The product in single precision, the division in double.
    const float span = zoom * float(std::int64_t(width) + height);
    // An 800 x 600 viewport at zoom 1 gives 1400 / 88 = 15.9, rounded up to 16, plus 2 = 18. The
    // sum is 64-bit so that adding 2 to a saturated value cannot overflow.
    const std::int64_t range = std::int64_t(SaturatingConvert::ToInt32(std::ceil(double(span) / 88.0))) + 2;
    return std::int32_t(std::clamp<std::int64_t>(range, Smallest, Largest));
}

void VesmarViewRange::Update(World& world, const Camera& camera) {
    if (!world.get_InGame())
        return;
    const std::int32_t range =
        manual_ ? *manual_ : ForViewport(camera.Bounds.width, camera.Bounds.height, camera.get_Zoom());
    // Going back to the sent range drops a waiting change.
    if (range == Sent) {
        Pending = -1;
        return;
    }
    if (Sent < 0) {
        Send(world, range);
        return;
    }
    const std::uint32_t now = now_();
    // Each different value restarts the wait, so a viewport being resized sends nothing until its
    // range rests.
    if (range != Pending) {
        Pending = range;
        PendingSince = now;
        return;
    }
    if (now - PendingSince < StableMs)
        return;
    Send(world, range);
}

void VesmarViewRange::SetManual(World& world, std::optional<std::int32_t> range) {
    manual_ = range ? std::optional<std::int32_t>(std::clamp(*range, Smallest, Largest)) : std::nullopt;
    // Outside the game, or when going back to automatic, clearing Sent leaves the sending to the
    // next Update in the game.
    if (manual_ && world.get_InGame())
        Send(world, *manual_);
    else
        Sent = -1;
}

void VesmarViewRange::Send(World& world, std::int32_t range) {
    Sent = range;
    Pending = -1;
    world.ViewRange = std::uint8_t(std::clamp(range, 0, 255));
    NetClientExt::Send_ClientViewRange(world.Net(), world.ViewRange);
}

void VesmarViewRange::Forget() {
    Sent = -1;
    Pending = -1;
}
