// BoatMovingManager: the server's steps of moving boats, slid over the time of each step, with
// everything aboard carried along; and the player's requests to steer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/collections/Deque.h"

class Item;
class PlayerMobile;
class World;

class BoatMovingManager {
public:
    struct BoatStep {
        std::uint32_t Serial = 0;
        // Milliseconds the boat takes for the step.
        std::int32_t Time = 0;
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::int8_t Z = 0;
        std::uint8_t Speed = 0;
        std::uint8_t MovingDirection = 0;
    };
    // An object aboard: the boat's position minus the object's, as the server last reported them.
    struct ItemInside {
        std::uint32_t Serial = 0;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Z = 0;
    };
    struct Change {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Z = 0;
    };

    // A boat never queues more steps than this.
    static constexpr std::int32_t MaxSteps = 6;

    explicit BoatMovingManager(World& world) : world(world) {}

    World& world;

    static std::int32_t GetVelocity(std::uint8_t speed);
    // The facing direction is not used.
    void AddStep(std::uint32_t serial, std::uint8_t speed, std::uint8_t movingDirection,
                 std::uint8_t facingDirection, std::uint16_t x, std::uint16_t y, std::int8_t z);
    void PushItemToList(std::uint32_t boat, std::uint32_t serial, std::int32_t x, std::int32_t y,
                        std::int32_t z);
    // Drops the boat's queued steps and the offsets of everything aboard; positions stay as the
    // server last set them.
    void ClearSteps(std::uint32_t serial);
    void MoveRequest(std::uint8_t direction, std::uint8_t speed);
    void Update();

    const Deque<BoatStep>* StepsOf(std::uint32_t serial) const;
    const std::vector<ItemInside>* ItemsOf(std::uint32_t serial) const;

private:
    void UpdateEntitiesInside(std::uint32_t serial, bool done, std::int32_t x, std::int32_t y, std::int32_t z,
                              std::optional<Change> change);
    void CarryPlayer(PlayerMobile& player, std::int32_t x, std::int32_t y, std::int32_t z);
    void CarrySteps(PlayerMobile& player, std::int32_t x, std::int32_t y, std::int32_t z);
    Item* Boat(std::uint32_t serial) const;

    std::map<std::uint32_t, Deque<BoatStep>> steps_;
    std::vector<std::uint32_t> toRemove_;
    std::map<std::uint32_t, std::vector<ItemInside>> items_;
    std::uint32_t timePacket_ = 0;
};
