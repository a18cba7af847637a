// GameActionsDriver: the actions slot.
#include "game/GameActionsDriver.h"

#include "game/GameActions.h"

GameActionsDriver::GameActionsDriver(WorldSource world, std::shared_ptr<IGameWindows> windows)
    : world_(std::move(world)), windows_(std::move(windows)) {
    GameActions::set_Windows(windows_.get());
}

GameActionsDriver::~GameActionsDriver() {
    // Another driver may have set its own windows since; comparing addresses leaves those alone
    // and clears only the pointer that would dangle once windows_ is released.
    if (&GameActions::Windows() == windows_.get())
        GameActions::set_Windows(nullptr);
}

void GameActionsDriver::Print(const std::u16string& text) {
    if (World* world = world_ ? world_() : nullptr)
        GameActions::Print(*world, text);
}
