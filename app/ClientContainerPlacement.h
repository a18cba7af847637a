// ClientContainerPlacement: where new container, spellbook and paperdoll windows open in the running
// client: the window manager's remembered positions and open windows, the gump art, the container
// scale, the client area and the world view's place.
#pragma once

#include <functional>
#include <memory>

#include "game/IContainerPlacement.h"

class GameContext;
class UIManager;

class ClientContainerPlacement : public IContainerPlacement {
public:
    ClientContainerPlacement(GameContext& context, std::weak_ptr<UIManager> windows);

    std::optional<Point> SavedPosition(std::uint32_t serial) const override;
    std::optional<Size> GumpSize(std::uint16_t graphic) const override;
    float ContainerScale() const override;
    Size ClientSize() const override;
    Point WorldViewOrigin() const override;
    std::optional<Point> ContainerWindowPosition(std::uint32_t serial) const override;

private:
    GameContext& context_;
    std::weak_ptr<UIManager> windows_;
};
