// VesmarBarButton: a button of the product's button bars, with a caption or a pixel icon and an
// optional notification dot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarBarButton : public Control {
public:
    VesmarBarButton(std::int32_t id, const std::u16string& caption);

    // New captions; the width follows them.
    void set_Text(const std::u16string& caption);

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release under the pointer reports the id to the parent; a right release goes on to
    // the parent.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    // Hands a right release at (x, y) of the control on to its parent at the same point.
    static void PassRightRelease(Control& control, std::int32_t x, std::int32_t y);

    std::int32_t ButtonId = 0;
    RenderedText* Caption = nullptr;
    RenderedText* HoverCaption = nullptr;
    // Rows of equal length, top first; each '#' is one pixel. Drawn in place of the caption.
    std::vector<std::string> Icon;
    bool Danger = false;
    // Drawn lit while a state it stands for is on (war mode).
    bool Active = false;
    bool Badge = false;
};

} // namespace Game::UI::Controls
