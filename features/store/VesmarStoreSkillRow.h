// VesmarStoreSkillRow: one skill on sale in the store's Skills tab: its check square, name, current
// value and price; picked or not, and locked while the cart is full.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
}

class VesmarStoreSkillRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 24;

    // Made through Create: the labels join the row once it is in shared ownership.
    static std::shared_ptr<VesmarStoreSkillRow> Create(std::uint8_t skill, const std::u16string& name,
                                                       const std::u16string& now, const std::u16string& price);

    void set_Locked(bool locked);
    bool get_Locked() const { return Locked; }
    void Layout(std::int32_t width, std::int32_t nowRight, std::int32_t priceRight);
    // Whether a click may flip the pick: never on a locked row that is not picked.
    bool get_Pickable() const { return !Locked || Picked; }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseEnter(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;

    std::uint8_t Skill = 0;
    bool Picked = false;
    bool Locked = false;
    bool Hovered = false;
    std::function<void(VesmarStoreSkillRow&)> Toggled;
    std::shared_ptr<Game::UI::Controls::Label> NameLabel;
    std::shared_ptr<Game::UI::Controls::Label> NowLabel;
    std::shared_ptr<Game::UI::Controls::Label> PriceLabel;

private:
    VesmarStoreSkillRow() = default;
    void Shade();
};
