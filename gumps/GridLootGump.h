// GridLootGump: the lootable items of a corpse as a paged grid of cells, each with an amount
// slider, beside or instead of the corpse's container window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"

class Item;

namespace Game::UI::Controls {
class AlphaBlendControl;
class HSliderBar;
class HitBox;
class Label;
class NiceButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class GridLootGump : public Gump {
public:
    static constexpr std::int32_t CellSize = 50;
    static constexpr std::uint16_t MessageHue = 946;
    static constexpr std::int32_t ReachDistance = 3;

    // One item of the grid: its picture on a translucent square, the amount to take above it, and
    // a click that takes that amount into the grab bag.
    class GridLootItem : public Controls::Control {
    public:
        static constexpr std::int32_t SliderHeight = 15;

        // The cell, built; disposed at once when the world has no item of the serial.
        static std::shared_ptr<GridLootItem> Create(GridLootGump& window, std::uint32_t serial, std::int32_t size);
        // Not built yet: Create builds it.
        GridLootItem(GridLootGump& window, std::uint32_t serial);

        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        std::shared_ptr<Controls::HSliderBar> get_Slider() const { return slider_; }
        std::shared_ptr<Controls::HitBox> get_HitArea() const { return hit_; }

    private:
        void Build(std::int32_t size);

        GridLootGump& window_;
        std::shared_ptr<Controls::HSliderBar> slider_;
        std::shared_ptr<Controls::HitBox> hit_;
    };

    // Where every loot grid of the run opens and what it leaves behind when it closes; each run
    // (the game scene's windows) keeps one.
    struct RememberedPosition {
        bool Set = false;
        Platform::Point Position;
    };

    // The grid of the corpse, built; disposed at once when the world has no such item.
    static std::shared_ptr<GridLootGump> Create(::World& world, std::uint32_t corpseSerial,
                                                std::shared_ptr<RememberedPosition> remembered);
    // Not built yet: Create builds it.
    GridLootGump(::World& world, std::uint32_t corpseSerial, std::shared_ptr<RememberedPosition> remembered);

    std::int32_t CurrentPage = 1;
    std::int32_t PageCount = 1;
    bool HideIfEmpty = false;

    void UpdateContents() override;
    void OnButtonClick(std::int32_t buttonId) override;
    std::u16string GetCorpseName() const;

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;
    void Dispose() override;

    std::vector<std::shared_ptr<GridLootItem>> get_Cells() const;
    std::shared_ptr<Controls::NiceButton> get_PreviousButton() const { return previous_; }
    std::shared_ptr<Controls::NiceButton> get_NextButton() const { return next_; }
    std::shared_ptr<Controls::Label> get_PageLabel() const { return pageLabel_; }

private:
    void Build();
    Item* Corpse() const;
    void ShowPage();

    std::shared_ptr<RememberedPosition> remembered_;
    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::shared_ptr<Controls::NiceButton> setLootBag_;
    std::shared_ptr<Controls::NiceButton> previous_;
    std::shared_ptr<Controls::NiceButton> next_;
    std::shared_ptr<Controls::Label> pageLabel_;
    std::shared_ptr<Controls::Label> corpseName_;
};

} // namespace Game::UI::Gumps
