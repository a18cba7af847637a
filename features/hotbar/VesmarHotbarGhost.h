// VesmarHotbarGhost: the 40 x 40 picture of a dragged slot's action that follows the pointer.
#pragma once

#include <memory>

#include "features/hotbar/HotbarSlot.h"
#include "gumps/Gump.h"

class VesmarHotbar;
class VesmarHotbarSlotControl;

class VesmarHotbarGhost : public Game::UI::Gumps::Gump {
public:
    VesmarHotbarGhost(::World& world, std::shared_ptr<VesmarHotbar> model);
    // With its preview of the action.
    static std::shared_ptr<VesmarHotbarGhost> Create(::World& world, std::shared_ptr<VesmarHotbar> model,
                                                     const HotbarSlot& action);

    void Update() override;
    void Dispose() override;
    // Centred on the pointer.
    void Follow();

private:
    std::shared_ptr<VesmarHotbar> model_;
};
