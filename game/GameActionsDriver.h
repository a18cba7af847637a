// GameActionsDriver: the game controller's actions slot over GameActions and the world of the
// running game; while it lives, the actions open their windows through its window calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/IGameActions.h"
#include "game/IGameWindows.h"

class World;

class GameActionsDriver : public IGameActions {
public:
    using WorldSource = std::function<World*()>;
    using KeywordSource = std::function<std::vector<std::uint16_t>(std::u16string_view)>;

    GameActionsDriver(WorldSource world, std::shared_ptr<IGameWindows> windows, KeywordSource keywords = {});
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
