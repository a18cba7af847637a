// RegistrySkillsWindows: wiring the product skills window.
#include "app/RegistrySkillsWindows.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "features/VesmarFeatures.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/skills/VesmarSkillsGump.h"
#include "gumps/GumpType.h"
#include "packets/PacketWindow.h"
#include "ui/GumpKinds.h"
#include "ui/WindowFactories.h"

namespace {

// A window restored from gumps.xml, handed to the registry once.
class RestoredSkills : public PacketWindow {
public:
    // Uses the key Skills with serial 0, so the record passes for an ordinary skills record while
    // it carries a finished window.
    explicit RestoredSkills(std::shared_ptr<Game::UI::Controls::Control> window)
        : PacketWindow(WindowKind::Skills, 0), window_(std::move(window)) {}
    // Moves the pointer out, so the record no longer owns the window afterwards and a second call
    // gives null.
    std::shared_ptr<Game::UI::Controls::Control> Take() { return std::move(window_); }

private:
    std::shared_ptr<Game::UI::Controls::Control> window_;
};

} // namespace

// Prepares one way to make the skills window and uses it twice: in the registry's factory, and in
// the kind that gumps.xml restores from.
void RegistrySkillsWindows::Install(const WiringKit& kit) {
    WindowFactories& factories = *kit.factories;
    GameContext& context = kit.context;
    std::shared_ptr<VesmarFeatures> features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::function<void(bool)> holdWorldDrag = kit.holdWorldDrag;
    // The run's skills are looked up when a window is made: gumps.xml's kinds outlive a run.
    VesmarSkillsGump::Services services;
    // False covers several cases alike: the features are gone, there is no hotbar, or the hotbar
    // did not take the skill at that point.
    services.DropSkill = [weak = std::weak_ptr<VesmarFeatures>(features)](std::int32_t skill, Platform::Point at) {
        const std::shared_ptr<VesmarFeatures> open = weak.lock();
        return open && open->Hotbar && open->Hotbar->TryDropSkill(skill, at);
    };
    services.HoldWorldDrag = std::move(holdWorldDrag);
    // Without a controller the client counts as exactly one window wide.
    services.ClientWidth = [&context] {
        GameController* game = context.Game();
        return game ? game->get_ClientBounds().width : VesmarSkillsGump::WindowWidth;
    };
    services.Manager = std::move(windows);
    // The prepared services are copied for each window, so moving the copy into Create leaves the
    // original whole for the next one. The skills are a plain pointer into the features and do not
    // keep them alive.
    const auto make = [services, weak = std::weak_ptr<VesmarFeatures>(features)](World& world) {
        VesmarSkillsGump::Services made = services;
        const std::shared_ptr<VesmarFeatures> open = weak.lock();
        made.Skills = open ? &open->Skills : nullptr;
        return VesmarSkillsGump::Create(world, std::move(made));
    };

    factories.Set(WindowKind::Skills, [&context, make](IWindowRegistry::Window& record)
                                          -> std::shared_ptr<Game::UI::Controls::Control> {
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!packet || !world)
            return nullptr;
        std::shared_ptr<VesmarSkillsGump> window;
        // A restored record brings its own window, which is taken over and not built again. As
        // Take empties the record, running the factory twice on the same record gives no window
        // the second time.
        if (auto* restored = dynamic_cast<RestoredSkills*>(packet))
            window = std::dynamic_pointer_cast<VesmarSkillsGump>(restored->Take());
        else
            window = make(*world);
        if (!window)
            return nullptr;
        // A refresh of the record only tells the window that its values changed. The weak
        // reference lets the record outlive the window.
        packet->Refreshed = [weak = std::weak_ptr<VesmarSkillsGump>(window)] {
            if (const std::shared_ptr<VesmarSkillsGump> open = weak.lock())
                open->MarkValuesChanged();
        };
        return window;
    });

    GumpKinds::Kind kind;
    // Restoring uses the world it is given, while the factory above asks the context for the
    // current one. The window made here is not in the registry yet; Adopt puts it there.
    kind.Create = [make](World& world) -> std::shared_ptr<Game::UI::Controls::Control> { return make(world); };
    GumpKinds::Shared().Register(std::int32_t(GumpType::VesmarSkills), std::move(kind));
}

bool RegistrySkillsWindows::Adopt(const std::shared_ptr<Game::UI::Controls::Control>& window,
                                  IWindowRegistry& registry) {
    // The type is tested first, so a window of another kind returns false before anything is
    // closed.
    if (!std::dynamic_pointer_cast<VesmarSkillsGump>(window))
        return false;
    // Closes open skills windows so that the restored one takes their place. The loop ends when
    // the registry finds no more; the break covers a disposed window that is still listed, which
    // would otherwise be found again and again.
    while (const auto open = registry.FindFirst(WindowKind::Skills)) {
        if (open->get_IsDisposed())
            break;
        open->Dispose();
    }
    // Adding the record runs the Skills factory, which unpacks this very window and hooks up its
    // refresh, so an adopted window behaves like one the registry opened.
    registry.Add(std::make_shared<RestoredSkills>(window));
    return true;
}
