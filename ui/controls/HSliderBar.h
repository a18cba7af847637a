// HSliderBar: the standard horizontal slider, optionally paired with others so that their values
// share a total.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class HSliderBar : public Control {
public:
    enum class HSliderBarStyle : std::int32_t { MetalWidgetRecessedBar = 0, BlueWidgetNoBar = 1 };

    HSliderBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t min, std::int32_t max,
               std::int32_t value, HSliderBarStyle style, bool hasText = false, std::uint8_t font = 0,
               std::uint16_t hue = 0, bool isUnicode = true, bool textAbove = false);

    std::int32_t get_Value() const { return value_; }
    // Clamped to the range; moves the paired sliders against the change; raises ValueChanged
    // unless the value asked for is the current one.
    void set_Value(std::int32_t value);

    using Token = ControlEvent<std::monostate>::Token;
    Token add_ValueChanged(ControlEvent<std::monostate>::Handler handler) {
        return ValueChanged.Add(std::move(handler));
    }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;
    void Dispose() override;

    // Windows pair sliders by adding each to the others' lists.
    std::vector<std::weak_ptr<HSliderBar>> Paired;
    RenderedText* Text = nullptr;
    ControlEvent<std::monostate> ValueChanged;
    std::int32_t KnobX = 0;
    HSliderBarStyle Style = HSliderBarStyle::MetalWidgetRecessedBar;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t BarWidth = 0;
    float Percent = 0;
    bool Dragging = false;
    bool TextAbove = false;

private:
    std::int32_t KnobWidth() const;
    void CalculateOffset();
    void CalculateNew(std::int32_t x);
    void ModifyPairedValues(std::int64_t delta);
    void ShowValue();

    std::int32_t value_ = -1;
};

} // namespace Game::UI::Controls
