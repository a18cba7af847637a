// ScrollBar: the standard vertical scroll bar: two arrows, a track of three arts and a thumb.
#pragma once

#include <cstdint>

#include "ui/controls/ScrollBarBase.h"

namespace Game::UI::Controls {

class ScrollBar : public ScrollBarBase {
public:
    static constexpr std::uint16_t UpPressedArt = 250, UpArt = 251, DownPressedArt = 252, DownArt = 253,
                                   ThumbArt = 254, TrackBottomArt = 255, TrackMiddleArt = 256,
                                   TrackTopArt = 257;

    ScrollBar(std::int32_t x, std::int32_t y, std::int32_t height);

    std::int32_t GetScrollableArea() const override;
    void CalculateByPosition(std::int32_t x, std::int32_t y) override;
    // The whole rectangle, both ends included.
    bool Contains(std::int32_t x, std::int32_t y) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
};

} // namespace Game::UI::Controls
