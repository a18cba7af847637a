// Mobile: a creature or character in the world.
//
// Only what the world and the items need so far: notoriety, race, the
// renamable and dead flags and the queue of steps. Step processing, animation
// and drawing come with the mobile work.
#pragma once

#include <cstdint>
#include <string>

#include "base/collections/Deque.h"
#include "game/Entity.h"
#include "game/MoveStep.h"

class Mobile : public Entity {
public:
    Mobile(World& world, std::uint32_t serial);
    // A mobile of serial 0 (previews); the world sets the serial of the ones it registers.
    explicit Mobile(World& world);

    std::u16string Title;
    std::uint8_t Notoriety = 0;
    // 0 none, 1 human, 2 elf, 3 gargoyle.
    std::uint8_t Race = 0;
    bool IsRenamable = false;
    // Set by the server's status; read by get_IsDead.
    bool DeadFlag = false;
    Deque<MoveStep> PendingSteps{5};

    // A ghost body, or the dead flag.
    bool get_IsDead() const;

    // Nothing when destroyed; otherwise the entity's update.
    void Update() override;
    void ClearSteps() { PendingSteps.Clear(); }
};
