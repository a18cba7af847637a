// BoatMovingManager: queued boat steps, their sliding and the carrying of what is aboard.
#include "game/managers/BoatMovingManager.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/MovementSpeed.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/WalkerManager.h"
#include "network/NetClientExtVendors.h"

namespace {

// Cut toward zero, then to the signed 8 bits of a draw offset.
float Offset8(float value) {
    // 12.9 becomes 12, -12.9 becomes -12, and 130 wraps to -126.
    return static_cast<float>(static_cast<std::int8_t>(static_cast<std::int32_t>(value)));
}

// Puts an object on a new position and ends its slide: Offset was measured from the old tile, so
// keeping it would draw the object too far along. An object that is not on a tile is not placed on
// one.
void MoveTo(GameObject& object, std::int32_t x, std::int32_t y, std::int32_t z) {
    object.X = static_cast<std::uint16_t>(x);
    object.Y = static_cast<std::uint16_t>(y);
    object.Z = static_cast<std::int8_t>(z);
    object.IsPositionChanged = true;
    object.Offset = {};
    if (object.IsOnTile())
        object.AddToTile(object.X, object.Y);
}

} // namespace

// Milliseconds for one step by speed code. Codes above 4 are tens of milliseconds, so 20 gives
// 200.
std::int32_t BoatMovingManager::GetVelocity(std::uint8_t speed) {
    switch (speed) {
    case 0:
    case 1:
    case 3:
        return 500;
    case 2:
        return 1000;
    case 4:
        return 250;
    default:
        return speed * 10;
    }
}

// Null for an unknown serial and for a destroyed item, so callers need one check for both.
Item* BoatMovingManager::Boat(std::uint32_t serial) const {
    const auto it = world.Items.find(serial);
    return it == world.Items.end() || it->second->IsDestroyed ? nullptr : it->second.get();
}

const Deque<BoatMovingManager::BoatStep>* BoatMovingManager::StepsOf(std::uint32_t serial) const {
    const auto it = steps_.find(serial);
    return it == steps_.end() ? nullptr : &it->second;
}

// The next AddStep for this boat erases the list, so the pointer must not be kept across calls.
const std::vector<BoatMovingManager::ItemInside>* BoatMovingManager::ItemsOf(std::uint32_t serial) const {
    const auto it = items_.find(serial);
    return it == items_.end() ? nullptr : &it->second;
}

// Queues one step for a known boat; Update plays the queue. Steps hold absolute positions, not
// differences, which is what lets older ones be dropped.
void BoatMovingManager::AddStep(std::uint32_t serial, std::uint8_t speed, std::uint8_t movingDirection,
                                std::uint8_t /*facingDirection*/, std::uint16_t x, std::uint16_t y,
                                std::int8_t z) {
    Item* boat = Boat(serial);
    if (!boat)
        return;
    Deque<BoatStep>& deque = steps_.try_emplace(serial, 8).first->second;
    // Counted before the trimming below, because it tells whether the boat was already under way.
    const std::int32_t queued = deque.Count();
    // Makes room for the new step by dropping the oldest. The boat then slides from where it is
    // straight toward the next step left.
    while (deque.Count() > MaxSteps - 1)
        deque.RemoveFromFront();
    const std::uint32_t now = world.Now();
    // Only an idle boat starts its clock here. For a moving one this would restart the slide in
    // progress; Update sets the clock as each step ends.
    if (queued == 0)
        boat->LastStepTime = now;
    // The packets' own spacing paces a boat already under way.
    const std::int32_t time =
        queued > 0 && timePacket_ != 0 ? static_cast<std::int32_t>(now - timePacket_) : GetVelocity(speed);
    deque.AddToBack({serial, time, x, y, z, speed, movingDirection});
    // Each step needs its passengers reported afresh: PushItemToList must follow AddStep, or
    // nothing is carried.
    items_.erase(serial);
    // One stamp serves all boats and MoveRequest. Step packets at 1000 and 1400, the second
    // finding a step still queued, give that second step 400 ms.
    timePacket_ = now;
    Log::Trace("CURRENT PACKET TIME: " + std::to_string(now));
}

// Keeps one entry per object and overwrites an earlier one. A doubled entry would add the boat's
// offset twice to a walking player.
void BoatMovingManager::PushItemToList(std::uint32_t boat, std::uint32_t serial, std::int32_t x,
                                       std::int32_t y, std::int32_t z) {
    std::vector<ItemInside>& list = items_[boat];
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const ItemInside& i) { return i.Serial == serial; });
    if (it != list.end())
        *it = {serial, x, y, z};
    else
        list.push_back({serial, x, y, z});
}

// Returns early when nothing is queued, leaving offsets and the passenger list untouched.
// Otherwise the offsets are zeroed before the list is cleared, since the list names the objects to
// reset.
void BoatMovingManager::ClearSteps(std::uint32_t serial) {
    const auto it = steps_.find(serial);
    if (it == steps_.end() || it->second.IsEmpty())
        return;
    if (Item* boat = Boat(serial))
        boat->Offset = {};
    if (const auto inside = items_.find(serial); inside != items_.end()) {
        for (const ItemInside& entry : inside->second)
            if (Entity* object = world.Get(entry.Serial))
                object->Offset = {};
        inside->second.clear();
    }
    it->second.Clear();
}

void BoatMovingManager::MoveRequest(std::uint8_t direction, std::uint8_t speed) {
    if (!world.Player)
        return;
    NetClientExt::Send_MultiBoatMoveRequest(world.Net(), world.Player->Serial, direction, speed);
    // If no step packet comes in between, the next step that queues behind another is timed from
    // this request.
    timePacket_ = world.Now();
}

// Advances the front step of each boat: an unfinished step only sets draw offsets on the boat, its
// house and its passengers, while a finished one moves them for real and leaves the queue.
void BoatMovingManager::Update() {
    const std::uint32_t now = world.Now();
    for (auto& [serial, deque] : steps_) {
        while (!deque.IsEmpty()) {
            Item* boat = Boat(serial);
            if (!boat) {
                // Erasing from the map here would break the loop over it, so the serial is noted
                // and erased afterwards.
                toRemove_.push_back(serial);
                break;
            }
            const BoatStep step = deque[0];
            // Unsigned subtraction gives the right span even when the clock wraps past its
            // maximum.
            const std::uint32_t elapsed = now - boat->LastStepTime;
            bool done = static_cast<std::int64_t>(elapsed) >= step.Time;
            // Height is not compared, so a step that changes only Z is applied at once without a
            // slide.
            const bool arrived = boat->X == step.X && boat->Y == step.Y;
            if (arrived) {
                done = true;
            } else if (step.Time != 0) {
                // Counts in units of 80 ms: a 500 ms step is 6.25 frames, and 250 ms into it 3.125
                // have passed. A time of 0 never gets here, which keeps it out of the division
                // below.
                const float framesATile = static_cast<float>(step.Time) / 80.0f;
                const float framesSoFar = static_cast<float>(elapsed) / 80.0f;
                float x = framesSoFar;
                float y = framesSoFar;
                MovementSpeed::GetPixelOffset(step.MovingDirection, x, y, framesATile);
                boat->Offset.x = Offset8(x);
                boat->Offset.y = Offset8(y);
                // Four pixels per unit of height, spread over the step: rising 2 units, half the
                // time gives 4 of the 8 pixels.
                boat->Offset.z =
                    Offset8(static_cast<float>(step.Z - boat->Z) * framesSoFar * (4.0f / framesATile));
            }
            House* house = world.HouseManager->TryGetHouse(serial);
            if (!done) {
                if (house)
                    for (const auto& component : house->Components)
                        component->Offset = boat->Offset;
                // The zeros are placeholders; positions are read only when done is true.
                UpdateEntitiesInside(serial, false, 0, 0, 0, std::nullopt);
                break;
            }
            // Must be taken before MoveTo overwrites the boat's old position.
            const Change change{step.X - boat->X, step.Y - boat->Y, step.Z - boat->Z};
            MoveTo(*boat, step.X, step.Y, step.Z);
            deque.RemoveFromFront();
            if (house)
                house->Generate(true, true, true);
            // With no change to pass on, the player is placed from the recorded distance to the
            // boat instead.
            UpdateEntitiesInside(serial, true, step.X, step.Y, step.Z,
                                 arrived ? std::nullopt : std::optional<Change>(change));
            // The next step is timed from now, so time overrun on this one is not carried over.
            boat->LastStepTime = now;
            // Steps to the tile the boat already stands on are used up in one call, but a real
            // move ends the boat's turn.
            if (!arrived)
                break;
        }
    }
    for (const std::uint32_t serial : toRemove_) {
        steps_.erase(serial);
        items_.erase(serial);
    }
    toRemove_.clear();
}

// Has two modes. While the boat slides, passengers share its draw offset; when a step is done,
// they get new positions. Entries whose object is not in the world are skipped but kept.
void BoatMovingManager::UpdateEntitiesInside(std::uint32_t serial, bool done, std::int32_t x, std::int32_t y,
                                             std::int32_t z, std::optional<Change> change) {
    const auto inside = items_.find(serial);
    if (inside == items_.end())
        return;
    const Item* boat = Boat(serial);
    for (const ItemInside& entry : inside->second) {
        Entity* object = world.Get(entry.Serial);
        if (!object)
            continue;
        PlayerMobile* player = world.Player && object == world.Player.get() ? world.Player.get() : nullptr;
        if (done) {
            if (player) {
                // The fallback works out how far the player is from the recorded place: boat at
                // 100, entry 2 and player at 97 give a move of 1.
                const Change move = change ? *change
                                           : Change{x - entry.X - player->X, y - entry.Y - player->Y,
                                                    z - entry.Z - player->Z};
                CarryPlayer(*player, move.X, move.Y, move.Z);
            } else {
                MoveTo(*object, x - entry.X, y - entry.Y, z - entry.Z);
            }
        } else if (boat) {
            // A walking player has an offset of their own, so the boat's is added to it rather
            // than replacing it.
            if (player && !player->PendingSteps.IsEmpty()) {
                player->Offset.x += boat->Offset.x;
                player->Offset.y += boat->Offset.y;
                player->Offset.z += boat->Offset.z;
            } else {
                object->Offset = boat->Offset;
            }
        }
    }
}

// Moves the player by a difference, not to a fixed spot, so that steps walked aboard survive. The
// draw offset is cleared only when no walk is in progress.
void BoatMovingManager::CarryPlayer(PlayerMobile& player, std::int32_t x, std::int32_t y, std::int32_t z) {
    const bool walking = !player.PendingSteps.IsEmpty();
    if (x == 0 && y == 0 && z == 0) {
        if (!walking)
            player.Offset = {};
        return;
    }
    player.X = static_cast<std::uint16_t>(player.X + x);
    player.Y = static_cast<std::uint16_t>(player.Y + y);
    player.Z = static_cast<std::int8_t>(player.Z + z);
    player.IsPositionChanged = true;
    player.OnPositionChanged();
    CarrySteps(player, x, y, z);
    world.RangeCenter.X = player.X;
    world.RangeCenter.Y = player.Y;
    if (!walking)
        player.Offset = {};
    if (player.IsOnTile())
        player.AddToTile(player.X, player.Y);
}

// Pending steps and walk requests hold absolute positions. Unless shifted with the boat, they
// would lead the player back to where the deck used to be.
void BoatMovingManager::CarrySteps(PlayerMobile& player, std::int32_t x, std::int32_t y, std::int32_t z) {
    for (std::int32_t i = 0; i < player.PendingSteps.Count(); ++i) {
        MoveStep& step = player.PendingSteps[i];
        step.X += x;
        step.Y += y;
        step.Z = static_cast<std::int8_t>(step.Z + z);
    }
    if (!player.Walker)
        return;
    WalkerManager& walker = *player.Walker;
    // Bounded by the array size as well as the count, so a larger count cannot read past the end.
    for (std::int32_t i = 0; i < walker.RequestCount && i < WalkerManager::MaxRequests; ++i) {
        StepInfo& request = walker.Requests[static_cast<std::size_t>(i)];
        request.X = static_cast<std::uint16_t>(request.X + x);
        request.Y = static_cast<std::uint16_t>(request.Y + y);
        request.Z = static_cast<std::int8_t>(request.Z + z);
    }
}
