// HealthBarWindows: the health bars, name plates, filter panel and inspector of the program.
#include "app/HealthBarWindows.h"

#include "config/CRVEnviroment.h"
#include "core/IClipboard.h"
#include "game/AudioManager.h"
#include "game/Entity.h"
#include "game/World.h"
#include "gumps/HealthBarGump.h"
#include "gumps/InspectorGump.h"
#include "gumps/NameOverheadGump.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"

using Game::UI::Gumps::HealthBarGump;
using Game::UI::Gumps::InspectorGump;
using Game::UI::Gumps::NameOverheadGump;
using Game::UI::Gumps::NameOverHeadHandlerGump;

namespace {

// A bar as the packets and the actions find it in the window registry.
class BarRecord : public IWindowRegistry::Window {
public:
    explicit BarRecord(const std::shared_ptr<HealthBarGump>& bar) : bar_(bar) {}
    WindowKind get_Kind() const override { return WindowKind::BaseHealthBar; }
    std::uint32_t get_LocalSerial() const override {
        // A destroyed bar answers with serial 0, so a record that outlives its bar no longer
        // matches the bar's former serial.
        const auto bar = bar_.lock();
        return bar ? bar->LocalSerial : 0;
    }
    void RequestUpdateContents() override {
        if (const auto bar = bar_.lock())
            bar->ContentsStale = true;
    }
    void Dispose() override {
        // Set even when the bar is already gone, so the record stays disposed. The check below
        // keeps a bar that was closed another way from being disposed twice.
        disposed_ = true;
        if (const auto bar = bar_.lock(); bar && !bar->get_IsDisposed())
            bar->Dispose();
    }
    bool get_IsDisposed() const override {
        const auto bar = bar_.lock();
        // Three ways to end: through this record, by destruction of the bar, or by a Dispose on
        // the bar itself, as Close and CloseAll do.
        return disposed_ || !bar || bar->get_IsDisposed();
    }

private:
    // Weak, so that a record kept in the registry does not keep a closed bar alive.
    std::weak_ptr<HealthBarGump> bar_;
    bool disposed_ = false;
};

// Every open bar, front to back.
std::vector<std::shared_ptr<HealthBarGump>> OpenBars(const UIManager& manager) {
    // The result is a separate list that shares ownership of the bars, so callers can dispose bars
    // while walking it without touching the manager's own list.
    std::vector<std::shared_ptr<HealthBarGump>> bars;
    for (const auto& window : manager.get_Gumps())
        if (auto bar = std::dynamic_pointer_cast<HealthBarGump>(window); bar && !bar->get_IsDisposed())
            bars.push_back(std::move(bar));
    return bars;
}

} // namespace

// The window manager and the registry are held weakly and can go away first, which is why methods
// lock them on each call and handle a null result.
HealthBarWindows::HealthBarWindows(std::weak_ptr<UIManager> windows, std::weak_ptr<WindowRegistry> registry,
                                   std::shared_ptr<Game::UI::Gumps::IHealthBarParts> parts,
                                   std::shared_ptr<AudioManager> audio, ViewSource view)
    : windows_(std::move(windows)), registry_(std::move(registry)), parts_(std::move(parts)),
      audio_(std::move(audio)), view_(std::move(view)) {}

Point2 HealthBarWindows::Size() const {
    const Platform::Rectangle bounds = HealthBarGump::get_SingleBounds();
    return {bounds.width, bounds.height};
}

void HealthBarWindows::Track(const std::shared_ptr<HealthBarGump>& bar) {
    if (const std::shared_ptr<WindowRegistry> registry = registry_.lock())
        registry->Track(std::make_shared<BarRecord>(bar), bar);
}

std::shared_ptr<HealthBarGump> HealthBarWindows::Find(std::uint32_t serial) const {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return nullptr;
    for (auto& bar : OpenBars(*manager))
        if (bar->LocalSerial == serial)
            return bar;
    return nullptr;
}

// Does not look for a bar the serial already has: two calls give two bars. Drag avoids that by
// closing one first.
std::shared_ptr<HealthBarGump> HealthBarWindows::Open(World& world, std::uint32_t serial, std::int32_t x,
                                                      std::int32_t y) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return nullptr;
    auto bar = HealthBarGump::Create(world, serial, parts_);
    // A bar can come back from Create already disposed; it is then neither added nor tracked, and
    // the caller gets null.
    if (bar->get_IsDisposed())
        return nullptr;
    bar->X = x;
    bar->Y = y;
    manager->Add(bar, true);
    Track(bar);
    return bar;
}

void HealthBarWindows::Drag(World& world, Entity& entity, std::int32_t x, std::int32_t y) {
    // Has to come before Open: Close takes the frontmost match, which could otherwise be the new
    // bar.
    Close(entity.Serial);
    const std::shared_ptr<UIManager> manager = Manager();
    if (const auto bar = Open(world, entity.Serial, x, y); bar && manager)
        manager->AttemptDragControl(bar, true);
}

void HealthBarWindows::AddSnapped(World& world, Entity& entity, std::int32_t x, std::int32_t y, bool anchor) {
    const std::shared_ptr<UIManager> manager = Manager();
    const auto bar = Open(world, entity.Serial, x, y);
    if (!bar || !manager)
        return;
    if (anchor) {
        AnchorManager& anchors = manager->get_AnchorManager();
        // Without an overlapping control the bar simply stays at x, y, unanchored.
        if (const auto closest = anchors.ClosestOverlappingControl(bar)) {
            // The place is worked out and set before DropControl joins the bar to the group.
            bar->set_OwnPlace(anchors.GetCandidateDropLocation(bar, closest));
            anchors.DropControl(bar, closest);
        }
    }
}

// Closes one bar at most. With bars for 5, 7 and 7 from front to back, Close(7) disposes the
// second and leaves the third, while a call without a serial disposes the first.
void HealthBarWindows::Close(std::optional<std::uint32_t> serial) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    for (const auto& bar : OpenBars(*manager)) {
        if (!serial || bar->LocalSerial == *serial) {
            bar->Dispose();
            return;
        }
    }
}

std::vector<Platform::Rectangle> HealthBarWindows::Bounds() const {
    std::vector<Platform::Rectangle> bounds;
    if (const std::shared_ptr<UIManager> manager = Manager())
        for (const auto& bar : OpenBars(*manager))
            bounds.push_back({bar->X, bar->Y, bar->Width, bar->Height});
    return bounds;
}

void HealthBarWindows::CloseAll(std::uint32_t player, bool inactiveOnly) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    // The player's own bar survives in both modes. With inactiveOnly, bars that are still active
    // stay as well.
    for (const auto& bar : OpenBars(*manager))
        if (bar->LocalSerial != player && (!inactiveOnly || bar->get_IsInactive()))
            bar->Dispose();
}

void HealthBarWindows::Rebuild(std::uint32_t serial) {
    // Only sets a flag on the frontmost open bar of the serial; nothing is rebuilt during this
    // call.
    if (const auto bar = Find(serial))
        bar->ContentsStale = true;
}

void HealthBarWindows::CloseOnDeath(World& world, std::uint32_t serial) {
    HealthBarGump::CloseOnDeath(world, serial, parts_.get());
}

// Unlike Open, this gives the bar no serial or position and does not add it to the window manager;
// that is left to the caller. It is tracked at once, and the record reads the serial from the bar
// whenever asked, so one set later is found too.
std::shared_ptr<HealthBarGump> HealthBarWindows::MakeRestored(World& world) {
    auto bar = std::make_shared<HealthBarGump>(world, parts_);
    Track(bar);
    return bar;
}

void HealthBarWindows::OpenNameOverhead(World& world, std::uint32_t serial) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    NameOverheadGump::Host host;
    // The plate keeps these callbacks and can outlive this object, so they hold it weakly and do
    // nothing once it is gone. The world is captured by reference and must outlive the plate.
    const std::weak_ptr<HealthBarWindows> self = weak_from_this();
    host.DragHealthBar = [self, &world](Entity& entity, std::int32_t x, std::int32_t y) {
        if (const auto bars = self.lock()) {
            const Point2 size = bars->Size();
            // Centres the new bar on the given point: with a size of 100 by 60, the point 300, 200
            // puts its corner at 250, 170.
            bars->Drag(world, entity, x - size.X / 2, y - size.Y / 2);
        }
    };
    host.OpenInspector = [self, &world](GameObject& object) {
        if (const auto bars = self.lock())
            bars->OpenInspector(world, object);
    };
    // Holds its own share of the audio manager, so sounds do not depend on this object still
    // existing. Without one the plate is silent.
    host.PlaySound = [audio = audio_](std::int32_t sound) {
        if (audio)
            audio->PlaySound(sound);
    };
    host.View = view_;
    host.CloseStatusWindow = [parts = parts_] {
        if (parts)
            parts->CloseStatusWindow();
    };
    manager->Add(NameOverheadGump::Create(world, serial, std::move(host)), true);
}

void HealthBarWindows::SetAllNamesOpen(World& world, bool open) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    std::shared_ptr<NameOverHeadHandlerGump> panel = manager->GetGump<NameOverHeadHandlerGump>();
    // The panel is made even when open is false; it is then added hidden and disabled, ready for a
    // later call.
    if (!panel || panel->get_IsDisposed()) {
        panel = NameOverHeadHandlerGump::Create(world, panelPosition_);
        manager->Add(panel, true);
    }
    panel->IsVisible = open;
    panel->IsEnabled = open;
}

void HealthBarWindows::SetPanelVisible(bool visible) {
    const std::shared_ptr<UIManager> manager = Manager();
    const auto panel = manager ? manager->GetGump<NameOverHeadHandlerGump>() : nullptr;
    // Never makes a panel, unlike SetAllNamesOpen: with none open, the call has no effect.
    if (!panel || panel->get_IsDisposed())
        return;
    panel->IsVisible = visible;
    panel->IsEnabled = visible;
}

// Each call adds another inspector; one already open for the same object is not looked up.
void HealthBarWindows::OpenInspector(World& world, GameObject& object) {
    if (const std::shared_ptr<UIManager> manager = Manager())
        manager->Add(
            InspectorGump::Create(world, object, IClipboard::Current(), CRVEnviroment::ProgramFolder()),
            true);
}
