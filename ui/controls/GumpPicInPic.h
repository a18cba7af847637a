// GumpPicInPic: a cut-out of one interface art stretched over the control, and its server layout
// form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rectangle.h"
#include "ui/controls/GumpPicBase.h"

namespace Game::UI::Controls {

class GumpPicInPic : public GumpPicBase {
public:
    GumpPicInPic(std::int32_t x, std::int32_t y, std::uint16_t graphic, std::uint16_t sourceX,
                 std::uint16_t sourceY, std::uint16_t width, std::uint16_t height);
    // "picinpic x y art sourceX sourceY width height"; LayoutParts::Error for a bad or missing word.
    explicit GumpPicInPic(const std::vector<std::u16string>& parts);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;

    // Within the art.
    Platform::Rectangle Source;
};

} // namespace Game::UI::Controls
