// RegistryTutorialWindows: wiring the tutorial's panel and highlight.
#include "app/RegistryTutorialWindows.h"

#include "app/WiringKit.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/quests/VesmarHighlightGump.h"
#include "features/quests/VesmarTutorialGump.h"

// Fills the services of the tutorial's panel and of its highlight, then installs one Ensure hook
// that offers the world to both, the panel first. Profile and clock are read through functions, so
// each call sees the current values.
void RegistryTutorialWindows::Install(const WiringKit& kit) {
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    // The windows see the run's tutorial weakly: the features own the hook that opens them.
    const std::weak_ptr<VesmarTutorial> tutorial = std::shared_ptr<VesmarTutorial>(features, &features->Tutorial);
    // The panel copies the window manager's pointer; the highlight, filled later, takes it by
    // move. Swapping those two steps would leave the panel with an empty pointer.
    VesmarTutorialGump::Services panel;
    panel.Tutorial = tutorial;
    panel.CurrentProfile = [] { return ProfileManager::Current.get(); };
    panel.Manager = windows;
    VesmarHighlightGump::Services highlight;
    highlight.Tutorial = tutorial;
    highlight.Manager = std::move(windows);
    highlight.Now = [] { return FrameClock::Now; };
    // The hook keeps its own copies of both service sets, since the locals end with Install.
    features->Tutorial.Ensure = [panel, highlight](World& world) {
        VesmarTutorialGump::Ensure(world, panel);
        VesmarHighlightGump::Ensure(world, highlight);
    };
}
