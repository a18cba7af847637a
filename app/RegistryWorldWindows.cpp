// RegistryWorldWindows: the world's window calls over the window registry.
#include "app/RegistryWorldWindows.h"

#include "app/HealthBarWindows.h"
#include "gumps/ContainerGump.h"
#include "gumps/MapGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/ShopGumpBase.h"
#include "gumps/SpellbookGump.h"
#include "gumps/TradingGump.h"
#include "packets/PacketWindow.h"
#include "ui/IWindowRegistry.h"
#include "ui/UIManager.h"

namespace {

using Kind = IWorldWindows::ObjectWindow::Kind;
namespace Gumps = Game::UI::Gumps;

// The kind of a window that shows a world object; none for the others.
std::optional<Kind> KindOf(const Game::UI::Controls::Control& window) {
    // The tests run in turn and the first match wins, so a class that passed two of them would get
    // the earlier kind. A cast also accepts derived classes.
    if (dynamic_cast<const Gumps::PaperDollGump*>(&window))
        return Kind::PaperDoll;
    if (dynamic_cast<const MapGump*>(&window))
        return Kind::Map;
    if (dynamic_cast<const Gumps::SpellbookGump*>(&window))
        return Kind::Spellbook;
    if (dynamic_cast<const Gumps::TradingGump*>(&window))
        return Kind::Trading;
    // The product's vendor window too.
    if (dynamic_cast<const Gumps::ShopGumpBase*>(&window))
        return Kind::Shop;
    if (dynamic_cast<const Gumps::ContainerGump*>(&window))
        return Kind::Container;
    return std::nullopt;
}

} // namespace

// The registry is asked for on each call and never stored. An empty source is tested first,
// because calling an empty std::function throws; with no source or no registry the call does
// nothing.
void RegistryWorldWindows::RefreshPaperDoll(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::PaperDoll, serial);
}

void RegistryWorldWindows::ClosePaperDoll(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Close(WindowKind::PaperDoll, serial);
}

std::vector<IWorldWindows::ObjectWindow> RegistryWorldWindows::ListObjectWindows() const {
    // Cleared before the manager is checked, so ids from the previous listing stop working even
    // when there is nothing to list now. The list is mutable because this const method refills it.
    listed_.clear();
    std::vector<ObjectWindow> windows;
    UIManager* manager = manager_ ? manager_() : nullptr;
    if (!manager)
        return windows;
    for (const std::shared_ptr<Game::UI::Controls::Control>& window : manager->get_Gumps()) {
        if (!window || window->get_IsDisposed())
            continue;
        if (const std::optional<Kind> kind = KindOf(*window)) {
            // The id is the index the window is about to get in listed_, so it must be taken
            // before the push below. With a container, an unrelated window and a map open, the
            // container gets 0 and the map 1; the skipped window uses up no id.
            windows.push_back({*kind, window->LocalSerial, std::uint32_t(listed_.size())});
            listed_.push_back(window);
        }
    }
    return windows;
}

// Takes an id from the latest ListObjectWindows. An id past the end, or a window that has closed
// since, is ignored. The entry stays in listed_, so closing one window doesn't shift the ids of
// the others and a caller can close several from one listing.
void RegistryWorldWindows::CloseObjectWindow(std::uint32_t id) {
    if (id >= listed_.size())
        return;
    if (const std::shared_ptr<Game::UI::Controls::Control> window = listed_[id].lock();
        window && !window->get_IsDisposed())
        window->Dispose();
}

void RegistryWorldWindows::RefreshContainer(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::Container, serial);
}

void RegistryWorldWindows::RefreshGridLoot(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::GridLoot, serial);
}

void RegistryWorldWindows::UpdateMiniMap() {
    // The minimap has no object behind it, so its record is addressed with serial 0; the party
    // window does the same.
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::MiniMap, 0);
}

void RegistryWorldWindows::RefreshMiniMap() {
    UpdateMiniMap();
}

void RegistryWorldWindows::DisposeItemWindows(std::uint32_t serial, bool corpse) {
    IWindowRegistry* registry = registry_ ? registry_() : nullptr;
    if (!registry)
        return;
    // Nothing here tells which windows the item has open, so each kind is closed by serial in
    // turn. The loot grid is added for corpses only: five closes for a plain item, six for a
    // corpse.
    for (const WindowKind kind : {WindowKind::Container, WindowKind::Spellbook, WindowKind::Map,
                                  WindowKind::BulletinBoard, WindowKind::SplitMenu})
        registry->Close(kind, serial);
    if (corpse)
        registry->Close(WindowKind::GridLoot, serial);
}

void RegistryWorldWindows::DisposeHealthBar(std::optional<std::uint32_t> serial) {
    // The optional serial goes on unchanged, so the meaning of an empty one is settled by the
    // health bar windows.
    if (HealthBarWindows* bars = Bars())
        bars->Close(serial);
}

void RegistryWorldWindows::CloseHealthBarOnDeath(std::uint32_t serial) {
    World* world = world_ ? world_() : nullptr;
    // Both the bars and the world are needed. The bars and world sources are optional in the
    // constructor, and leaving either out turns this call into a no-op.
    if (HealthBarWindows* bars = Bars(); bars && world)
        bars->CloseOnDeath(*world, serial);
}

void RegistryWorldWindows::UpdateHealthBar(std::uint32_t serial) {
    if (HealthBarWindows* bars = Bars())
        bars->Rebuild(serial);
}

void RegistryWorldWindows::OpenNameOverhead(std::uint32_t serial) {
    World* world = world_ ? world_() : nullptr;
    if (HealthBarWindows* bars = Bars(); bars && world)
        bars->OpenNameOverhead(*world, serial);
}

void RegistryWorldWindows::UpdatePartyGump() {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::Party, 0);
}

void RegistryWorldWindows::OpenPartyInvite(std::uint32_t) {
    // The window reads the inviter from the world's party, which has just set it.
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Add(std::make_shared<PacketWindow>(WindowKind::PartyInvite, 0));
}
