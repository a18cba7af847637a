// VesmarToolWindows: the debug overlay and the network statistics window toggles.
#include "features/tools/VesmarToolWindows.h"

#include "ui/UIManager.h"

using Game::UI::Gumps::DebugGump;
using Game::UI::Gumps::NetworkStatsGump;

// Shows, hides or creates two tool windows along one shared path. Each public toggle gives Toggle
// a window type and a maker, and Toggle asks the manager source for the current UIManager on every
// call instead of keeping a pointer. The remembered places are shared with each new window, which
// is how one window can open where the last was left.
VesmarToolWindows::VesmarToolWindows(ManagerSource windows, DebugGump::SceneSource scene)
    : windows_(std::move(windows)), scene_(std::move(scene)) {}

std::shared_ptr<DebugGump> VesmarToolWindows::NewDebug(World& world, std::int32_t x, std::int32_t y) const {
    return DebugGump::Create(world, x, y, debugPlace_, scene_);
}

std::shared_ptr<NetworkStatsGump> VesmarToolWindows::NewNetStats(World& world, std::int32_t x,
                                                                 std::int32_t y) const {
    return NetworkStatsGump::Create(world, x, y, statsPlace_);
}

template <typename Window, typename Make>
void VesmarToolWindows::Toggle(Make make) {
    UIManager* manager = windows_ ? windows_() : nullptr;
    if (!manager)
        return;
    // The lookup by type is what keeps a second toggle from stacking another copy of the window.
    if (const std::shared_ptr<Window> open = manager->GetGump<Window>()) {
        open->IsVisible = !open->IsVisible;
        manager->ShowInView(*open);
        return;
    }
    // The maker runs only on this path, so no window is built just to be thrown away.
    manager->Add(make(), true);
}

void VesmarToolWindows::ToggleDebug(World& world) {
    Toggle<DebugGump>([&] { return NewDebug(world, DefaultPlace, DefaultPlace); });
}

void VesmarToolWindows::ToggleNetStats(World& world) {
    Toggle<NetworkStatsGump>([&] { return NewNetStats(world, DefaultPlace, DefaultPlace); });
}
