// ClientWorldView: the world's view of the running program: the current game scene's camera and
// viewport, the world viewport's chat line and the pointer of the input driver.
#pragma once

#include "game/WorldServices.h"

class GameContext;

class ClientWorldView : public virtual IWorldView {
public:
    explicit ClientWorldView(GameContext& context) : context_(context) {}

    // Without a game scene: an empty view, so nothing is placed on screen.
    WorldView GetWorldView() const override;
    Point MousePosition() const override;

private:
    GameContext& context_;
};
