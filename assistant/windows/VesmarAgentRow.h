// VesmarAgentRow: one entry of a buy or sell agent list in the assistant window: the item's
// picture, its name and an amount field; it selects on a left click.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assistant/macros/AssistantVendorList.h"
#include "ui/Control.h"

class VesmarShopArt;
class VesmarShopField;

namespace Game::UI::Controls {
class Label;
}

class VesmarAgentRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 28;
    static constexpr std::int32_t MaxDigits = 5;
    using AmountChanged = std::function<void(const std::u16string& text)>;

    // Made through Create: the children join once the row is in shared ownership.
    static std::shared_ptr<VesmarAgentRow> Create(const AssistantVendorRow& entry, std::int32_t width,
                                                  AmountChanged amountChanged,
                                                  std::function<void()> fieldLeft);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseEnter(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;

    // The name as shown: the display form of the entry's name, or its graphic in hexadecimal.
    static std::u16string NameOf(const AssistantVendorRow& entry);

    AssistantVendorRow Entry;
    bool Selected = false;
    bool Hovered = false;
    std::function<void()> Click;
    std::shared_ptr<VesmarShopArt> Art;
    std::shared_ptr<Game::UI::Controls::Label> NameLabel;
    std::shared_ptr<VesmarShopField> Amount;

private:
    VesmarAgentRow() = default;

    AmountChanged amountChanged_;
    std::function<void()> fieldLeft_;
};
