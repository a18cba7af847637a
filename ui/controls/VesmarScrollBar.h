// VesmarScrollBar: the product's thin vertical scroll bar: a dark track and a gold thumb.
#pragma once

#include <cstdint>

#include "ui/controls/ScrollBarBase.h"

namespace Game::UI::Controls {

class VesmarScrollBar : public ScrollBarBase {
public:
    VesmarScrollBar(std::int32_t x, std::int32_t y, std::int32_t height);

    // Follows the share of the range that the height shows, from 20 up to the height.
    std::int32_t get_ThumbHeight() const;
    std::int32_t GetScrollableArea() const override;
    void CalculateByPosition(std::int32_t x, std::int32_t y) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
