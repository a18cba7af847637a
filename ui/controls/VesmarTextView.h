// VesmarTextView: a fixed-size, wrapped HTML text that scrolls with the wheel and a thin strip.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarTextView : public Control {
public:
    VesmarTextView(std::int32_t width, std::int32_t height, const std::u16string& text);

    // Back to the top.
    void set_Text(const std::u16string& text);
    std::int32_t get_MaxScroll() const;
    std::int32_t get_ThumbHeight() const;
    std::int32_t ThumbY() const;
    // The scroll offset a thumb top at y gives.
    std::int32_t ScrollFor(std::int32_t y) const;

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;
    void Dispose() override;

    static constexpr std::int32_t StripWidth = 9;
    static constexpr std::int32_t WheelStep = 18;

    RenderedText* Text = nullptr;
    std::int32_t Scroll = 0;
    bool Dragging = false;
    std::int32_t DragStartY = 0;
    std::int32_t DragStartScroll = 0;

private:
    std::int32_t TextHeight() const;
};

} // namespace Game::UI::Controls
