// VesmarHotbarSlotControl: one 40-pixel slot of a bar window (or the ghost's preview): its icon,
// name lines, key label and count, click to use, drag to move, drops of held items.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "features/hotbar/HotbarBar.h"
#include "features/hotbar/VesmarHotbar.h"
#include "platform/Point.h"
#include "ui/Control.h"

class RenderedText;
class VesmarHotbarGhost;
class World;

class VesmarHotbarSlotControl : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t DragDistance = 6;

    // A slot of a bar window.
    VesmarHotbarSlotControl(World& world, std::shared_ptr<VesmarHotbar> model, std::shared_ptr<HotbarBar> bar,
                            std::int32_t index, std::int32_t size);
    // A stand-alone action shown by the ghost.
    VesmarHotbarSlotControl(World& world, std::shared_ptr<VesmarHotbar> model, const HotbarSlot& preview,
                            std::int32_t size);

    // As the button controls: ahead of the panel under it.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    const HotbarSlot& get_Slot() const;
    // Remakes the texts when the action, the key or the shown state changed (or when forced).
    void Sync(bool force);
    // The drop of a slot drag at the pointer: off every unlocked bar empties the slot, onto
    // another slot swaps the two actions.
    void EndDrag(Platform::Point screen);
    void DestroyTexts();
    void Flash();

    std::int32_t get_Index() const { return index_; }
    bool get_Dragging() const { return dragging_; }
    const VesmarHotbar::SlotState& get_State() const { return state_; }
    RenderedText* get_KeyText() const { return keyText_; }
    RenderedText* get_CountText() const { return countText_; }
    RenderedText* get_NameLine1() const { return nameLine1_; }
    // How many times the texts were made (an idle frame makes none).
    std::int32_t get_TextBuilds() const { return textBuilds_; }
    std::uint32_t get_FlashUntil() const { return flashUntil_; }

private:
    bool DropHighlight(std::int32_t x, std::int32_t y) const;
    void GiveBackHeldItem();
    void StartDrag();

    World& world_;
    std::shared_ptr<VesmarHotbar> model_;
    std::shared_ptr<HotbarBar> bar_;
    std::int32_t index_ = -1;
    std::optional<HotbarSlot> preview_;
    std::int32_t size_ = 40;

    HotbarSlot shown_;
    bool shownAny_ = false;
    std::int32_t shownRefresh_ = -1;
    VesmarHotbar::SlotState state_;
    std::int32_t shownCount_ = -1;
    RenderedText* nameLine1_ = nullptr;
    RenderedText* nameLine2_ = nullptr;
    RenderedText* keyText_ = nullptr;
    RenderedText* countText_ = nullptr;
    std::int32_t textBuilds_ = 0;

    std::uint32_t flashUntil_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    Platform::Point pressPoint_;
    std::shared_ptr<VesmarHotbarGhost> ghost_;
};
