// GreyLine: a one-pixel grey (#808080) line or frame side of the list windows.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class GreyLine : public Control {
public:
    GreyLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
