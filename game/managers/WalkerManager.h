// WalkerManager: the player's walk requests: numbering, the server's confirmations and refusals,
// and the resynchronisation when the sequence gets confused.
#pragma once

#include <array>
#include <cstdint>

#include "game/FastWalkStack.h"
#include "game/StepInfo.h"

class PlayerMobile;

class WalkerManager {
public:
    static constexpr std::int32_t MaxRequests = 5;

    explicit WalkerManager(PlayerMobile& player);

    PlayerMobile& player;
    ::FastWalkStack FastWalkStack;
    // Oldest first; the first RequestCount entries are in use.
    std::array<StepInfo, MaxRequests> Requests{};
    std::int32_t RequestCount = 0;
    // Sent and not yet answered.
    std::int32_t UnconfirmedCount = 0;
    // The leading requests already shown on screen but not confirmed.
    std::uint8_t ShownIndex = 0;
    std::uint8_t NextSequence = 0;
    bool ResyncSent = false;
    // The sequence is confused: nothing is sent until a reset.
    bool WalkingFailed = false;
    // No request before this frame-clock time.
    std::int64_t NextStepTime = 0;
    // Frame-clock time of the last step request sent.
    std::int64_t LastStepRequestTime = 0;

    bool IsFull() const { return RequestCount >= MaxRequests; }
    // The server confirmed the request of this sequence.
    void ConfirmWalk(std::uint8_t sequence);
    // The server refused a step (or placed the player): back to (x, y, z), or where the player
    // stands when x is -1.
    void DenyWalk(std::uint8_t sequence, std::int32_t x, std::int32_t y, std::int8_t z);
    void Reset();
    // The mobile's step engine showed the next requested step on screen.
    void StepShown();

private:
    void RemoveRequest(std::int32_t index);
};
