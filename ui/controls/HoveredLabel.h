// HoveredLabel: a label whose hue follows the mouse and a selected state, for clickable list entries.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/Label.h"

namespace Game::UI::Controls {

class HoveredLabel : public Label {
public:
    // The text with one space in front; takes the mouse.
    HoveredLabel(const std::u16string& text, bool isUnicode, std::uint16_t hue, std::uint16_t overHue,
                 std::uint16_t selectedHue, std::int32_t maxWidth = 0, std::uint8_t font = 0xFF,
                 FontStyle style = FontStyle::None, TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left);

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t NormalHue = 0;
    std::uint16_t OverHue = 0;
    std::uint16_t SelectedHue = 0;
    bool HoverBackground = false;
    bool Selected = false;
    bool ForceOverHue = false;

private:
    bool IsMouseOver() const;
};

} // namespace Game::UI::Controls
