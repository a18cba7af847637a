// ArtCommand: the one atlas command that draws a picture control's art over its rectangle.
#pragma once

#include <cstdint>

#include "platform/Vector3.h"
#include "ui/IUIRenderLists.h"
#include "ui/InterfaceArt.h"

namespace Game::UI::Controls {

class Control;

class ArtCommand {
public:
    enum class Fill { Stretch, Tile };

    // The size is read when the command runs; a control gone by then keeps the size it had here.
    static void Queue(Control& control, IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                      const InterfaceArt::Sprite& art, Platform::Vector3 hue, float depth, Fill fill);
};

} // namespace Game::UI::Controls
