// VesmarSlider: the product's horizontal slider with its value label; paired sliders share a
// total by moving their partners against each change.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarSlider : public Control {
public:
    VesmarSlider(std::int32_t barWidth, std::int32_t minimum, std::int32_t maximum, std::int32_t value,
                 std::uint16_t captionHue);

    std::int32_t get_Value() const { return value_; }
    // Clamped into the range; a change moves the partners and raises ValueChanged. Throws when
    // the maximum is below the minimum.
    void set_Value(std::int32_t value);
    // Every slider becomes a partner of every other one.
    static void Pair(const std::vector<std::shared_ptr<VesmarSlider>>& sliders);
    // The value a pointer at x (relative to the slider) asks for.
    std::int32_t ValueAt(std::int32_t x) const;
    // The thumb's left edge relative to the slider.
    std::int32_t ThumbOffset() const;

    using Token = ControlEvent<std::monostate>::Token;
    Token add_ValueChanged(ControlEvent<std::monostate>::Handler handler) {
        return ValueChanged.Add(std::move(handler));
    }

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;
    void Dispose() override;

    ControlEvent<std::monostate> ValueChanged;
    std::int32_t BarWidth;
    std::int32_t Minimum;
    std::int32_t Maximum;
    bool Dragging = false;
    RenderedText* Label = nullptr;

private:
    void ShowValue();
    // Hands |change| steps against the change to the partners, round-robin.
    void ShiftPartners(std::int64_t change);

    std::vector<std::weak_ptr<VesmarSlider>> partners_;
    std::int32_t value_;
    // The constructor's value always applies.
    bool hasValue_ = false;
};

} // namespace Game::UI::Controls
