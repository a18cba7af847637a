// VesmarShopListRow: one line of the product vendor window's list: picture, name, price, the stock
// left and a plus button; it selects on a click and adds one on a double click or the plus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "features/shop/VesmarShopLine.h"
#include "ui/Control.h"

class VesmarShopArt;
class VesmarShopButton;

namespace Game::UI::Controls {
class Label;
}

class VesmarShopListRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 28;

    // Made through Create: the children join once the row is in shared ownership.
    static std::shared_ptr<VesmarShopListRow> Create(const VesmarShopLine& line, bool animated);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // The product list rows' highlight: a dark blue fill, opaque with a gold bar at the left edge
    // when selected, else at 0.55 (hovered).
    static void QueueHighlight(IUIRenderLists& lists, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, bool selected, float depth);
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseEnter(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;

    // Shows the stock left: dimmed at 0, when the plus and the picture are off too.
    void SetRemaining(std::int32_t remaining);

    VesmarShopLine Line;
    std::shared_ptr<VesmarShopArt> Art;
    std::shared_ptr<Game::UI::Controls::Label> NameLabel;
    std::shared_ptr<Game::UI::Controls::Label> PriceLabel;
    std::shared_ptr<Game::UI::Controls::Label> StockLabel;
    std::shared_ptr<VesmarShopButton> Plus;
    std::function<void(VesmarShopListRow&)> Select;
    std::function<void(VesmarShopListRow&)> AddOne;
    bool Selected = false;
    bool Hovered = false;
    std::int32_t StockRight = 0;

private:
    VesmarShopListRow() = default;
};
