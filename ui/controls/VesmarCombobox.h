// VesmarCombobox: the product's drop-down; its list opens as a modal window in front of all others.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Point.h"
#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarCombobox : public Control {
public:
    VesmarCombobox(std::int32_t width, std::vector<std::u16string> items, std::int32_t selectedIndex,
                   std::u16string placeholder, std::int32_t maxListHeight);

    // Selects the index (-1: none) and shows its item, or the placeholder when there is none.
    void Show(std::int32_t index);
    // The top-left corner of a list listHeight high for a box at (x, y), height high.
    static Platform::Point ListPlace(std::int32_t x, std::int32_t y, std::int32_t height,
                                     std::int32_t listHeight, std::int32_t clientHeight);

    using Token = ControlEvent<std::int32_t>::Token;
    Token add_OnOptionSelected(ControlEvent<std::int32_t>::Handler handler) {
        return OnOptionSelected.Add(std::move(handler));
    }
    Token add_BeforeOpen(ControlEvent<std::monostate>::Handler handler) {
        return BeforeOpen.Add(std::move(handler));
    }

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Opens the list (after BeforeOpen) when enabled, with items, inside a window.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    std::vector<std::u16string> Items;
    std::u16string Placeholder;
    RenderedText* Caption = nullptr;
    ControlEvent<std::int32_t> OnOptionSelected;
    ControlEvent<std::monostate> BeforeOpen;
    std::int32_t MaxListHeight = 0;
    std::int32_t SelectedIndex = -1;
};

} // namespace Game::UI::Controls
