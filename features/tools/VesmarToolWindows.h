// VesmarToolWindows: the debug overlay and the network statistics window as the options window
// toggles them, and the places both remember for the run.
#pragma once

#include <functional>
#include <memory>

#include "gumps/DebugGump.h"
#include "gumps/NetworkStatsGump.h"

class UIManager;
class World;

// Main thread. The production wiring owns one for the run.
class VesmarToolWindows {
public:
    using ManagerSource = std::function<UIManager*()>;

    // Where a tool window opens when none was left anywhere yet.
    static constexpr std::int32_t DefaultPlace = 100;

    VesmarToolWindows(ManagerSource windows, Game::UI::Gumps::DebugGump::SceneSource scene);

    // An open window is shown or hidden and pulled back into the screen; otherwise a new one opens
    // at (100, 100) in front.
    void ToggleDebug(World& world);
    void ToggleNetStats(World& world);

    // New windows at (x, y), or where the last one of the run was left.
    std::shared_ptr<Game::UI::Gumps::DebugGump> NewDebug(World& world, std::int32_t x, std::int32_t y) const;
    std::shared_ptr<Game::UI::Gumps::NetworkStatsGump> NewNetStats(World& world, std::int32_t x,
                                                                   std::int32_t y) const;

private:
    template <typename Window, typename Make>
    void Toggle(Make make);

    ManagerSource windows_;
    Game::UI::Gumps::DebugGump::SceneSource scene_;
    std::shared_ptr<Game::UI::Gumps::DebugGump::RememberedPosition> debugPlace_ =
        std::make_shared<Game::UI::Gumps::DebugGump::RememberedPosition>();
    std::shared_ptr<Game::UI::Gumps::NetworkStatsGump::RememberedPosition> statsPlace_ =
        std::make_shared<Game::UI::Gumps::NetworkStatsGump::RememberedPosition>();
};
