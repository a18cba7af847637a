// NiceButton: a click area with a caption that can be selected within a group of its parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/fonts/TEXT_ALIGN_TYPE.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"

namespace Game::UI::Controls {

class NiceButton : public HitBox {
public:
    NiceButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t action,
               const std::u16string& text, std::int32_t group = 0,
               TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Center, std::uint16_t hue = 0xFFFF,
               bool isUnicode = true, std::uint8_t font = 0xFF);

    bool get_IsSelected() const { return isSelected_; }
    // Only when selectable; selecting deselects the parent's other buttons of the group.
    void set_IsSelected(bool selected);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    std::int32_t Action = 0;
    // The caption, one line cut at the width with a black border, centred vertically.
    std::shared_ptr<Controls::Label> Label;
    std::int32_t Group = 0;
    std::int32_t Parameter = 0;
    bool Selectable = true;

private:
    bool isSelected_ = false;
};

} // namespace Game::UI::Controls
