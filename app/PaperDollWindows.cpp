// PaperDollWindows: the paperdoll windows of the running client.
#include "app/PaperDollWindows.h"

#include "app/GameContext.h"
#include "app/TrackedWindows.h"
#include "app/WiringKit.h"
#include "features/widgets/VesmarWindowParts.h"
#include "gumps/PaperDollGump.h"
#include "packets/WindowRecords.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"
#include "ui/WindowRegistry.h"

using Game::UI::Gumps::PaperDollGump;

namespace {

// The window takes the record's title, lift right and raise requests as the packets change them.
void FollowRecord(PaperDollGump& window, PaperdollWindow& record) {
    // The lambda starts from the record's present values, so only later changes count. It compares
    // for difference, so several changes between two calls are handled once: TitleUpdates going
    // from 2 to 5 sets the title a single time. The record is held by reference and must outlive
    // the calls of Follow.
    window.Follow = [&record, titles = record.TitleUpdates, requests = record.UpdateRequests,
                     raised = record.Raised](PaperDollGump& open) mutable {
        if (record.TitleUpdates != titles) {
            titles = record.TitleUpdates;
            // A changed CanLift is noticed only together with a title update. The rebuild comes
            // before the title, so the new title lands on the rebuilt window.
            if (open.CanLift != record.CanLift) {
                open.CanLift = record.CanLift;
                open.BuildGump();
            }
            open.UpdateTitle(record.Title);
        }
        if (record.UpdateRequests != requests) {
            requests = record.UpdateRequests;
            // Only marks the contents; nothing is rebuilt at this point.
            open.ContentsStale = true;
        }
        if (record.Raised != raised) {
            // Noted before the manager is looked up, so a raise that arrives while there is no
            // current manager is used up and not repeated later.
            raised = record.Raised;
            if (const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current())) {
                manager->ShowInView(open);
                manager->MakeTopMostGump(&open);
            }
        }
    };
}

// The own paperdoll of the open-windows file: once restored, the registry finds it like a packet's.
class RestoredPaperDoll : public PaperDollGump {
public:
    RestoredPaperDoll(::World& world, std::weak_ptr<WindowRegistry> registry)
        : PaperDollGump(world, std::make_shared<VesmarWindowParts>()), registry_(std::move(registry)) {}

    // The base restore runs first because the record below takes its serial and title from the
    // window. A window that disposed itself during that restore is not tracked.
    void Restore(const pugi::xml_node& element) override {
        PaperDollGump::Restore(element);
        const std::shared_ptr<WindowRegistry> registry = registry_.lock();
        if (get_IsDisposed() || !registry)
            return;
        auto record = std::make_shared<PaperdollWindow>(LocalSerial);
        record->Title = get_Title();
        // Must come before Track, where the record pointer is moved away. The reference kept by
        // Follow stays valid, since moving the pointer leaves the record itself in place.
        FollowRecord(*this, *record);
        registry->Track(std::move(record), shared_from_this());
    }

private:
    std::weak_ptr<WindowRegistry> registry_;
};

} // namespace

void PaperDollWindows::AddFactory(WindowFactories& factories, GameContext& context) {
    factories.Set(WindowKind::PaperDoll, [&context](IWindowRegistry::Window& record)
                                             -> std::shared_ptr<Game::UI::Controls::Control> {
        auto* paperdoll = dynamic_cast<PaperdollWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!paperdoll || !world)
            return nullptr;
        auto window = std::make_shared<PaperDollGump>(*world, std::make_shared<VesmarWindowParts>());
        window->UpdateTitle(paperdoll->Title);
        window->LocalSerial = paperdoll->get_LocalSerial();
        // Set before BuildGump, because a later change of this value needs a rebuild to show, as
        // in FollowRecord.
        window->CanLift = paperdoll->CanLift;
        window->set_OwnPlace({paperdoll->X, paperdoll->Y});
        window->BuildGump();
        FollowRecord(*window, *paperdoll);
        return window;
    });
}

void PaperDollWindows::Install(const WiringKit& kit) {
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<WindowRegistry> weak = registry;
    // Rebuilds the window of this serial at once, where a record's update request only marks it
    // stale. Without such a window nothing happens.
    hooks.RebuildPaperDoll = [weak](std::uint32_t serial) {
        if (const auto window = TrackedWindows::Find<PaperDollGump>(weak, WindowKind::PaperDoll, serial))
            window->BuildGump();
    };
    GumpKinds::Kind kind;
    // Tracking waits for Restore, because the record needs the serial that the window has only by
    // then.
    kind.Create = [weak](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        return std::make_shared<RestoredPaperDoll>(world, weak);
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::PaperDoll), std::move(kind));
}
