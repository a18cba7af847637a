// CheckerTrans: a 50% black shade over a rectangle of a server window.
#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

class CheckerTrans : public Control {
public:
    // "checkertrans x y width height"; LayoutParts::Error for a bad or missing word.
    explicit CheckerTrans(const std::vector<std::u16string>& parts);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
