// VesmarRadio: one choice of a product option group: a box with a diamond when selected and a caption.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarRadio : public Control {
public:
    explicit VesmarRadio(const std::u16string& caption);

    using Token = ControlEvent<std::monostate>::Token;
    Token add_Selected(ControlEvent<std::monostate>::Handler handler) {
        return Selected.Add(std::move(handler));
    }

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release under the pointer on a radio not yet selected raises Selected; the owning
    // window sets IsSelected.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    // The height of a box-and-caption control: the caption's, 14 when it is below 15.
    static std::int32_t RowHeight(const RenderedText* caption);

    bool IsSelected = false;
    RenderedText* Caption = nullptr;
    RenderedText* SelectedCaption = nullptr;
    ControlEvent<std::monostate> Selected;
};

} // namespace Game::UI::Controls
