// ItemGump: one item of a container, trade or shop window, lifted, used or looted with the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"
#include "ui/InterfaceArt.h"

class Item;

namespace Game::UI::Controls {

class ItemGump : public Control {
public:
    // Held down this long, the press lifts the item without moving.
    static constexpr std::uint32_t HoldToLiftTime = 350;
    static constexpr std::int32_t DragToLiftDistance = 5;
    // A stack of two or more draws a second copy this far down and right.
    static constexpr std::int32_t StackShift = 5;
    static constexpr std::uint16_t HighlightHue = 53;

    // X and Y are taken as 16-bit signed values. Missing art disposes the picture.
    ItemGump(Gumps::Gump& window, std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
             std::int32_t x, std::int32_t y, bool isGumpArt = false);

    std::uint16_t get_Graphic() const { return Graphic; }
    void set_Graphic(std::uint16_t graphic);

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    // Whether the drag has gone far enough to lift; an open split window follows the press instead.
    bool CanPickup();
    void AttemptPickUp();

    ::World& World;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    bool IsGumpArt = false;
    bool PartialHue = false;
    bool HighlightOnMouseOver = true;
    bool CanPickUp = true;

private:
    InterfaceArt::Sprite Art() const;
    // The world's item of the serial, when it piles up as a drawn stack.
    bool DrawsAsStack(bool requireNotMulti) const;
    bool Picks(std::int32_t x, std::int32_t y) const;
    void SelectObject();
};

} // namespace Game::UI::Controls
