// ClickableColorBox: a framed colour swatch whose left click opens the hue picker window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/ControlRef.h"
#include "ui/controls/ColorBox.h"

class World;

namespace Game::UI::Controls {

class GumpPic;

class ClickableColorBox : public ColorBox {
public:
    // The frame picture joins as the first child once the box is in shared ownership.
    static std::shared_ptr<ClickableColorBox> Create(World* world, std::int32_t x, std::int32_t y,
                                                     std::int32_t width, std::int32_t height,
                                                     std::uint16_t hue);
    // Takes the frame's size; build it through Create so that the frame is attached.
    ClickableColorBox(World* world, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      std::uint16_t hue);

    // The frame, then the colour inset by 3 pixels; other children are not drawn.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Left button: closes the picker it opened last, opens a new one in front.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    static constexpr std::uint16_t FrameArt = 0xD4;

    World* WorldObject = nullptr;

protected:
    void AttachFrame();

private:
    std::shared_ptr<GumpPic> frame_;
    static inline ControlRef<Control> openPicker_;
};

} // namespace Game::UI::Controls
