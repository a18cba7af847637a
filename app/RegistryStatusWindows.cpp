// RegistryStatusWindows: the status, amount, text entry and tip windows over the window registry.
#include "app/RegistryStatusWindows.h"

#include <limits>

#include "app/GameContext.h"
#include "app/HealthBarWindows.h"
#include "app/WiringKit.h"
#include "features/widgets/VesmarHealthBarParts.h"
#include "features/widgets/VesmarMeter.h"
#include "ui/controls/VesmarVitals.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/GumpType.h"
#include "gumps/SplitMenuGump.h"
#include "gumps/StatusGumpBase.h"
#include "gumps/TextEntryDialogGump.h"
#include "gumps/TipNoticeGump.h"
#include "packets/PacketWindow.h"
#include "packets/WindowRecords.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"
#include "ui/WindowRegistry.h"

namespace {

using Built = std::shared_ptr<Game::UI::Controls::Control>;
using Game::UI::Gumps::SplitMenuGump;
using Game::UI::Gumps::StatusGumpBase;
using Game::UI::Gumps::TextEntryDialogGump;
using Game::UI::Gumps::TipNoticeGump;

// The product's meters and numbers, and the player's health bar and buff window of the run.
class StatusParts : public Game::UI::Gumps::IStatusParts {
public:
    // Only the reference is kept, so the context must outlive these parts and the windows that use
    // them.
    explicit StatusParts(GameContext& context) : context_(context) {}

    std::shared_ptr<Control> MakeMeter(std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height, bool showText) override {
        return std::make_shared<VesmarMeter>(x, y, width, height, showText);
    }
    void SetMeter(Control& meter, std::int32_t value, std::int32_t maximum, std::uint32_t colour) override {
        // The interface passes meters as plain controls, so the type is checked again here; a
        // control that did not come from MakeMeter is left as it is.
        if (auto* bar = dynamic_cast<VesmarMeter*>(&meter))
            bar->Set(value, maximum, colour);
    }
    std::u16string Number(std::int64_t n) const override { return VesmarVitals::Number(n); }
    void OpenPlayerHealthBar(World& world, std::int32_t x, std::int32_t y) override {
        // Health bars are keyed by serial, so without a player, or without the health bar windows,
        // both this call and the closing one do nothing.
        if (HealthBarWindows* bars = context_.HealthBars(); bars && world.Player)
            bars->Open(world, world.Player->Serial, x, y);
    }
    void ClosePlayerHealthBar(World& world) override {
        if (HealthBarWindows* bars = context_.HealthBars(); bars && world.Player)
            bars->Close(world.Player->Serial);
    }
    // The request goes through the context's game windows, so the buff window is opened by the
    // same route as for other callers.
    void OpenBuffs(std::int32_t x, std::int32_t y) override { context_.GameWindows().OpenBuffs(x, y); }

private:
    GameContext& context_;
};

// The amount window's record: the stack and the cursor's offset from it.
struct SplitMenuRecord : RecordWindow {
    // The kind is fixed here, so the record always lands at the SplitMenu factory, which needs
    // this type to get at the offset.
    SplitMenuRecord(std::uint32_t serial, Platform::Point offset)
        : RecordWindow(WindowKind::SplitMenu, serial), Offset(offset) {}
    Platform::Point Offset;
};

// A record closed by a packet closes its window.
void CloseWith(std::function<void()>& closed, const Built& window) {
    // Replaces whatever the callback held before. The window is captured weakly, since the record
    // may outlive it and must not keep it alive.
    closed = [weak = std::weak_ptr<Game::UI::Controls::Control>(window)] {
        if (const Built open = weak.lock())
            open->Dispose();
    };
}

// The server's status changes reach the lock pictures through the record.
void FollowRecord(PacketWindow& record, const std::shared_ptr<StatusGumpBase>& window) {
    // A refresh only marks the contents as stale and leaves the rebuilding to the window.
    record.Refreshed = [weak = std::weak_ptr<StatusGumpBase>(window)] {
        if (const std::shared_ptr<StatusGumpBase> open = weak.lock())
            open->ContentsStale = true;
    };
    // The closing callback is set along with the refreshing one, so a status window followed here
    // needs no separate CloseWith.
    CloseWith(record.Closed, window);
}

} // namespace

// The four factories share one pattern: the record must have the expected type and a world must be
// running, or no window is built. Each then ties the window to its record's Closed callback, so
// that closing the record closes the window.
void RegistryStatusWindows::AddFactories(WindowFactories& factories, GameContext& context) {
    // One parts object serves the status windows this factory builds, and the factory's shared
    // pointer keeps it alive between them.
    const auto parts = std::make_shared<StatusParts>(context);
    factories.Set(WindowKind::Status, [&context, parts](IWindowRegistry::Window& record) -> Built {
        auto* packet = dynamic_cast<PacketWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!packet || !world)
            return nullptr;
        const auto window = StatusGumpBase::AddStatusGump(*world, packet->X, packet->Y, parts);
        FollowRecord(*packet, window);
        return window;
    });
    factories.Set(WindowKind::SplitMenu, [&context](IWindowRegistry::Window& record) -> Built {
        // A plain RecordWindow filed under this kind would carry no offset, so it fails the cast
        // and gets no window.
        auto* split = dynamic_cast<SplitMenuRecord*>(&record);
        World* world = context.CurrentWorld();
        if (!split || !world)
            return nullptr;
        auto window = SplitMenuGump::Create(*world, split->get_LocalSerial(), split->Offset);
        // Create takes the offset but no place, so the place is copied from the record afterwards.
        window->X = split->X;
        window->Y = split->Y;
        CloseWith(split->Closed, window);
        return window;
    });
    factories.Set(WindowKind::TextEntryDialog, [&context](IWindowRegistry::Window& record) -> Built {
        auto* dialog = dynamic_cast<TextEntryDialogWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!dialog || !world)
            return nullptr;
        // A length beyond any text is no limit.
        const std::int32_t maxLength =
            dialog->MaxLength > std::uint32_t(std::numeric_limits<std::int32_t>::max())
                ? -1
                : std::int32_t(dialog->MaxLength);
        // By now the unsigned length has been brought into the signed range: 50 stays 50 and
        // 2147483647 is still kept, but from 2147483648 on it is -1. A bare cast of such a value
        // could turn it into some other negative number.
        auto window = TextEntryDialogGump::Create(*world, dialog->get_LocalSerial(), dialog->X, dialog->Y,
                                                  dialog->Style, maxLength, dialog->Text, dialog->Description,
                                                  dialog->ButtonId, dialog->ParentId);
        window->CanCloseWithRightClick = dialog->CanCloseWithRightClick;
        CloseWith(dialog->Closed, window);
        return window;
    });
    factories.Set(WindowKind::TipNotice, [&context](IWindowRegistry::Window& record) -> Built {
        auto* tip = dynamic_cast<TipNoticeWindow*>(&record);
        World* world = context.CurrentWorld();
        if (!tip || !world)
            return nullptr;
        // The kind is reduced to a yes or no: 0 gives false, while 1, 2 and higher all give true.
        auto window = TipNoticeGump::Create(*world, tip->get_LocalSerial(), tip->Kind != 0, tip->Text);
        window->X = tip->X;
        window->Y = tip->Y;
        CloseWith(tip->Closed, window);
        return window;
    });
}

// Wires the hooks that open the status and amount windows, the manager's search for an open amount
// window, the health bar's access to the status window, and the restoring of a saved one. The
// order matters in one place: the health bar part copies the AddStatus hook, which must be set by
// then.
void RegistryStatusWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<UIManager> windows = kit.windows;
    const std::weak_ptr<WindowRegistry> weakRegistry = registry;
    // Separate from the parts object made in AddFactories. Both hold nothing but the context, so
    // windows made with either behave alike.
    const auto parts = std::make_shared<StatusParts>(context);

    // An open status window is raised instead of opening a second one.
    hooks.AddStatus = [weakRegistry, windows](std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        if (!open)
            return;
        // With a window already open, the asked place is ignored: it comes to the front where it
        // stands. The call ends here even when the manager is gone.
        if (const auto record = open->Find(WindowKind::Status, 0)) {
            if (const std::shared_ptr<UIManager> manager = windows.lock())
                manager->MakeTopMostGump(open->WindowOf(*record).get());
            return;
        }
        auto record = std::make_shared<PacketWindow>(WindowKind::Status, 0);
        // The place goes into the record before Add, because the factory reads it from there while
        // building the window.
        record->X = x;
        record->Y = y;
        open->Add(std::move(record));
    };
    // The amount window follows the pointer until the button is let go.
    hooks.OpenSplitMenu = [weakRegistry, windows](std::uint32_t serial, IGameWindows::Point offset,
                                                  std::int32_t x, std::int32_t y) {
        const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
        if (!open)
            return;
        // The offset arrives as the game interface's own point type and is rebuilt as the
        // platform's, which the record and the window use.
        auto record = std::make_shared<SplitMenuRecord>(serial, Platform::Point{offset.X, offset.Y});
        record->X = x;
        record->Y = y;
        // The record is passed as a copy of the pointer and not moved, as it is needed again on
        // the next line to find the window just built.
        open->Add(record);
        const Built window = open->WindowOf(*record);
        // There may be no window, for instance when the factory found no world; then there is
        // nothing to drag.
        if (const std::shared_ptr<UIManager> manager = windows.lock(); manager && window)
            manager->AttemptDragControl(window, true);
    };

    // Dragging the item again while its amount window is open drags that window instead.
    if (const std::shared_ptr<UIManager> manager = windows.lock())
        manager->set_FindSplitMenu([weakRegistry](std::uint32_t serial) -> Built {
            // The search goes by the item's serial, so an amount window open for another item is
            // not picked up. Null means that none is open for this one.
            const std::shared_ptr<WindowRegistry> open = weakRegistry.lock();
            const auto record = open ? open->Find(WindowKind::SplitMenu, serial) : nullptr;
            return record ? open->WindowOf(*record) : nullptr;
        });

    // The status window is wired only when the health bars use the product's parts. With other
    // parts, or with no health bars, this step is skipped.
    if (HealthBarWindows* bars = context.HealthBars())
        if (auto* product = dynamic_cast<VesmarHealthBarParts*>(bars->get_Parts().get())) {
            VesmarHealthBarParts::StatusWindow status;
            status.Has = [windows] {
                // Asks the manager for an actual window and not the registry for a record.
                const std::shared_ptr<UIManager> manager = windows.lock();
                return manager && StatusGumpBase::GetStatusGump(*manager) != nullptr;
            };
            // This is a copy of the hook as it stands now. Moving this block above the assignment
            // of AddStatus would copy an empty function, and calling it would throw. A hook
            // replaced later is not seen here either.
            status.Open = [add = hooks.AddStatus](World&, std::int32_t x, std::int32_t y) { add(x, y); };
            // Closing goes through the registry under serial 0, the key both AddStatus and the
            // restored window use, so the record goes together with its window.
            status.Close = [weakRegistry] {
                if (const std::shared_ptr<WindowRegistry> open = weakRegistry.lock())
                    open->Close(WindowKind::Status, 0);
            };
            product->set_StatusWindow(std::move(status));
        }

    // A saved status window is found by the packets like an opened one.
    GumpKinds::Kind kind;
    kind.Create = [weakRegistry, parts](World& world) -> Built {
        // The window is made at 0, 0, as this call is given no place for it.
        const auto window = StatusGumpBase::AddStatusGump(world, 0, 0, parts);
        if (const std::shared_ptr<WindowRegistry> open = weakRegistry.lock()) {
            auto record = std::make_shared<PacketWindow>(WindowKind::Status, 0);
            FollowRecord(*record, window);
            // Track is used and not Add because the window already exists; Add would have the
            // factory build a second one. The callbacks are set beforehand, as the record is moved
            // away here.
            open->Track(std::move(record), window);
        }
        // The window is returned even when the registry is gone; it is then simply not tracked,
        // and status changes do not reach it through a record.
        return window;
    };
    GumpKinds::Shared().Register(static_cast<std::int32_t>(GumpType::Status), std::move(kind));
}
