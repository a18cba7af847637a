// VesmarHotbarGrip: the strip on top of a bar window: the padlock on the left, the drag area in the
// middle, the menu icon on the right.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/Control.h"

class VesmarHotbarGump;

class VesmarHotbarGrip : public Game::UI::Controls::Control {
public:
    enum Zone : std::int32_t { NoZone = -1, LockZone = 0, DragZone = 1, MenuZone = 2 };

    explicit VesmarHotbarGrip(VesmarHotbarGump& window);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;

    // x relative to the grip.
    std::int32_t ZoneAt(std::int32_t x) const;
    std::int32_t get_HoverZone() const { return hoverZone_; }

private:
    VesmarHotbarGump& window_;
    std::int32_t hoverZone_ = NoZone;
};
