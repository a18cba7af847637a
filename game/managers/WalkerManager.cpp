// WalkerManager: confirmations, refusals and the shown steps.
#include "game/managers/WalkerManager.h"

#include <algorithm>

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtWalking.h"

// Keeps the queue of sent steps in line with two events that may come in either order: the
// server's confirmation and the step appearing on screen. A request leaves the queue once both
// have happened, through ConfirmWalk or StepShown, whichever comes second. A confirmation that
// fits neither case asks for a resync and blocks walking until Reset, which DenyWalk calls.
WalkerManager::WalkerManager(PlayerMobile& player) : player(player) {}

void WalkerManager::ConfirmWalk(std::uint8_t sequence) {
    if (UnconfirmedCount > 0)
        --UnconfirmedCount;

    const std::int32_t count = std::min(RequestCount, MaxRequests);
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        if (Requests[i].Sequence == sequence) {
            index = i;
            break;
        }
    }

    World& world = player.world;
    // Not shown yet, so it is only marked and StepShown removes it. With sequences 3, 4, 5 and
    // ShownIndex 1, confirming 4 marks it, while confirming 3 takes the branch below.
    if (index >= 0 && index >= ShownIndex) {
        Requests[index].Accepted = true;
        world.RangeCenter = {Requests[index].X, Requests[index].Y};
        return;
    }
    if (index == 0) {
        world.RangeCenter = {Requests[0].X, Requests[0].Y};
        RemoveRequest(0);
        if (ShownIndex > 0)
            --ShownIndex;
        return;
    }

    // Unknown, or shown but not the oldest: start over from the server's position.
    if (!ResyncSent) {
        NetClientExt::Send_Resync(world.Net());
        ResyncSent = true;
    }
    WalkingFailed = true;
    RequestCount = 0;
    ShownIndex = 0;
}

void WalkerManager::DenyWalk(std::uint8_t /*sequence*/, std::int32_t x, std::int32_t y, std::int8_t z) {
    World& world = player.world;
    player.ClearSteps();
    player.Offset = {};
    Reset();
    // Must follow Reset, which sets this time to 0.
    NextStepTime = static_cast<std::int64_t>(world.Now()) + 200;

    if (x != -1) {
        world.RangeCenter = {x, y};
        player.X = static_cast<std::uint16_t>(x);
        player.Y = static_cast<std::uint16_t>(y);
        player.Z = z;
        player.IsPositionChanged = true;
        player.OnPositionChanged();
        player.AddToTile(player.X, player.Y);
    }
    player.LastRequestedDirection = player.Direction;
}

void WalkerManager::Reset() {
    RequestCount = 0;
    UnconfirmedCount = 0;
    NextSequence = 0;
    ShownIndex = 0;
    ResyncSent = false;
    WalkingFailed = false;
    NextStepTime = 0;
}

void WalkerManager::StepShown() {
    // Steps shown after a reset have no request left to account for.
    if (ShownIndex >= RequestCount)
        return;
    // After the removal ShownIndex already points at the next request, which has moved down one
    // place.
    if (Requests[ShownIndex].Accepted)
        RemoveRequest(ShownIndex);
    else
        ++ShownIndex;
}

// Keeps the order, oldest first. Adjusting ShownIndex is left to the caller.
void WalkerManager::RemoveRequest(std::int32_t index) {
    for (std::int32_t i = index; i + 1 < RequestCount; ++i)
        Requests[i] = Requests[i + 1];
    --RequestCount;
}
