// VesmarShopCartRow: one entry of the product vendor window's cart: name, minus, the typed
// quantity, plus, Max. and the entry's total.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "features/shop/VesmarShopLine.h"
#include "ui/Control.h"

class VesmarShopButton;
class VesmarShopField;

namespace Game::UI::Controls {
class Label;
}

class VesmarShopCartRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 28;
    static constexpr std::int32_t RowWidth = 588;

    static std::shared_ptr<VesmarShopCartRow> Create(const VesmarShopLine& line);

    // Writes the quantity into the field without raising the typed action.
    void ShowQuantity(std::int32_t quantity);
    // Places the parts for a total column `totalWidth` wide.
    void Layout(std::int32_t totalWidth);

    VesmarShopLine Line;
    std::shared_ptr<Game::UI::Controls::Label> NameLabel;
    std::shared_ptr<VesmarShopButton> Minus;
    std::shared_ptr<VesmarShopField> Quantity;
    std::shared_ptr<VesmarShopButton> Plus;
    std::shared_ptr<VesmarShopButton> Max;
    std::shared_ptr<Game::UI::Controls::Label> TotalLabel;

    std::function<void(VesmarShopCartRow&, const std::u16string& text)> Typed;
    std::function<void(VesmarShopCartRow&)> MinusClicked;
    std::function<void(VesmarShopCartRow&)> PlusClicked;
    std::function<void(VesmarShopCartRow&)> MaxClicked;
    std::function<void(VesmarShopCartRow&)> LeftField;

private:
    VesmarShopCartRow() = default;
    bool updating_ = false;
};
