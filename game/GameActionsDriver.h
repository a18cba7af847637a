// GameActionsDriver: the game controller's actions slot over GameActions and the world of the
// running game; while it lives, the actions open their windows through its window calls.
#pragma once

#include <functional>
#include <memory>

#include "game/IGameActions.h"
#include "game/IGameWindows.h"

class World;

class GameActionsDriver : public IGameActions {
public:
    using WorldSource = std::function<World*()>;

    GameActionsDriver(WorldSource world, std::shared_ptr<IGameWindows> windows);
    ~GameActionsDriver() override;
    GameActionsDriver(const GameActionsDriver&) = delete;
    GameActionsDriver& operator=(const GameActionsDriver&) = delete;

    // A system message in the world; nothing outside a game.
    void Print(const std::u16string& text) override;

    IGameWindows& Windows() const { return *windows_; }

private:
    WorldSource world_;
    std::shared_ptr<IGameWindows> windows_;
};
