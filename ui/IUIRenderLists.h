// IUIRenderLists: the interface render lists as controls queue their drawing into them.
#pragma once

#include <functional>

class EldmoorBatcher2D;

class IUIRenderLists {
public:
    // Draws when the lists are drawn; answers whether it drew.
    using Command = std::function<bool(EldmoorBatcher2D& batcher)>;

    virtual ~IUIRenderLists() = default;

    // Appends to the list drawn after the atlas commands; an empty command is ignored.
    virtual void AddGumpNoAtlas(Command command) = 0;
};
