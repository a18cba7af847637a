// VesmarHotbarGhost: the dragged slot's picture under the pointer.
#include "features/hotbar/VesmarHotbarGhost.h"

#include "features/hotbar/HotbarLayout.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/hotbar/VesmarHotbarSlotControl.h"
#include "ui/Mouse.h"

// Shows a dragged slot's action centred under the pointer. Create builds the window and adds the
// picture, Update moves it again, and Dispose clears the model's drag flag. The size must be set
// before Follow, which halves it.
VesmarHotbarGhost::VesmarHotbarGhost(::World& world, std::shared_ptr<VesmarHotbar> model)
    : Gump(world), model_(std::move(model)) {
    Width = Height = HotbarLayout::CellSize;
    AcceptsMouse = false;
    AcceptsKeyboard = false;
    CanMove = false;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    Follow();
}

std::shared_ptr<VesmarHotbarGhost>
VesmarHotbarGhost::Create(::World& world, std::shared_ptr<VesmarHotbar> model, const HotbarSlot& action) {
    // Copies model, because the slot control below takes it by move.
    auto ghost = std::make_shared<VesmarHotbarGhost>(world, model);
    ghost->Add(
        std::make_shared<VesmarHotbarSlotControl>(world, std::move(model), action, HotbarLayout::CellSize));
    return ghost;
}

void VesmarHotbarGhost::Follow() {
    // At 40 pixels a side, a pointer at 300, 200 gives a corner at 280, 180.
    X = Mouse::Current().Position.x - Width / 2;
    Y = Mouse::Current().Position.y - Height / 2;
}

void VesmarHotbarGhost::Update() {
    Follow();
    Gump::Update();
}

void VesmarHotbarGhost::Dispose() {
    if (model_)
        model_->SlotDragActive = false;
    Gump::Dispose();
}
