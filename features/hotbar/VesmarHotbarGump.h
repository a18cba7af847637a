// VesmarHotbarGump: the window of one hotbar: a dark panel, the grip and the grid of slots, kept
// inside the game window without moving the bar's saved place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/hotbar/HotbarBar.h"
#include "gumps/Gump.h"
#include "platform/Point.h"

class VesmarHotbar;
class VesmarHotbarGrip;
class VesmarHotbarSlotControl;

class VesmarHotbarGump : public Game::UI::Gumps::Gump {
public:
    struct Layout {
        std::int32_t Count = 0;
        std::int32_t Lines = 0;
        bool Vertical = false;
        bool Locked = false;
        bool operator==(const Layout&) const = default;
    };
    static constexpr std::int32_t GridTop = 26;

    VesmarHotbarGump(::World& world, std::shared_ptr<VesmarHotbar> model, std::shared_ptr<HotbarBar> bar);
    // Built, since its children need the window shared.
    static std::shared_ptr<VesmarHotbarGump> Create(::World& world, std::shared_ptr<VesmarHotbar> model,
                                                    std::shared_ptr<HotbarBar> bar);

    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;

    Layout get_CurrentLayout() const;
    void Rebuild();
    void Fit();
    // Rebuilds only when the layout changed.
    void Invalidate();
    bool SlotAt(Platform::Point screen, std::int32_t& index) const;
    void Flash(std::int32_t index);
    void ToggleLock();
    // The bar menu at the pointer.
    void ShowBarMenu();

    std::shared_ptr<HotbarBar> Bar;
    std::array<std::shared_ptr<VesmarHotbarSlotControl>, HotbarBar::MaxSlots> SlotControls{};
    std::shared_ptr<VesmarHotbarGrip> Grip;
    std::int32_t GridX = 0;
    std::int32_t GridY = GridTop;
    Platform::Point LastBounds;
    Layout ShownLayout;
    const std::shared_ptr<VesmarHotbar>& get_Model() const { return model_; }

private:
    std::shared_ptr<VesmarHotbar> model_;
};
