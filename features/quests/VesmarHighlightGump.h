// VesmarHighlightGump: the pulsing frame drawn around the part of the interface the tutorial's
// current step is about (the paperdoll, the backpack, the skills, war mode or the world map), or
// the top bar's button for it while that window is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "features/quests/VesmarTutorial.h"
#include "gumps/Gump.h"

class UIManager;

// Main thread. At most one is open; it has no size and takes no input.
class VesmarHighlightGump : public Game::UI::Gumps::Gump {
public:
    // The run's tutorial (gone: the overlay closes), the window manager it searches and the frame
    // clock its pulse follows.
    struct Services {
        std::weak_ptr<VesmarTutorial> Tutorial;
        std::weak_ptr<UIManager> Manager;
        std::function<std::uint32_t()> Now;
    };

    static constexpr std::uint32_t PulsePeriod = 1100;

    VesmarHighlightGump(::World& world, Services services);

    // Opens the overlay in front when the current step highlights something and none is open.
    static std::shared_ptr<VesmarHighlightGump> Ensure(::World& world, const Services& services);

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The control the kind frames now, or none.
    std::shared_ptr<Game::UI::Controls::Control> Find(std::uint8_t kind) const;
    // The top bar's button for the kind, when the bar is open and the button shown.
    std::shared_ptr<Game::UI::Controls::Control> TopBar(std::uint8_t kind) const;
    // Not disposed, shown, and so is its window.
    static bool Visible(const Game::UI::Controls::Control* control);
    // 0..1, one pulse every 1.1 s of the frame clock.
    static float get_Pulse(std::uint32_t now);

private:
    Services services_;
};
