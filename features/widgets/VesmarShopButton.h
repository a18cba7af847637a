// VesmarShopButton: the product's small buttons: a caption, a plus, a minus or a sort header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Control.h"

class RenderedText;

class VesmarShopButton : public Game::UI::Controls::Control {
public:
    enum Kind : std::int32_t { Text = 0, Plus = 1, Minus = 2, SortHeader = 3 };
    static constexpr std::int32_t ButtonHeight = 22;

    // The caption serves kinds 0 and 3 only.
    VesmarShopButton(std::int32_t kind, const std::u16string& caption = {});

    // Ahead of the row under it.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    // Taken, and nothing happens.
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    std::int32_t ButtonKind;
    // Run on a left click of the enabled button.
    std::function<void()> Click;
    // Of a sort header: above 0 ascending, else descending.
    std::int32_t Direction = 1;
    // A sort header of the sort column.
    bool Active = false;
    RenderedText* NormalText = nullptr;
    RenderedText* HoverText = nullptr;
};
