// ScrollFlag: the thumb-only scroll bar: a flag that slides down the height of its area.
#pragma once

#include <cstdint>

#include "ui/controls/ScrollBarBase.h"

namespace Game::UI::Controls {

class ScrollFlag : public ScrollBarBase {
public:
    static constexpr std::uint16_t FlagArt = 2088, UpArt = 2084, DownArt = 2085;

    // Missing flag art disposes it at once; the scroll area sets its height.
    ScrollFlag();

    std::int32_t GetScrollableArea() const override;
    void CalculateByPosition(std::int32_t x, std::int32_t y) override;
    // Only the visible flag's opaque pixels.
    bool Contains(std::int32_t x, std::int32_t y) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
