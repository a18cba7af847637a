// RegistryWorldWindows: the world's window calls over the window registry.
#include "app/RegistryWorldWindows.h"

#include "app/HealthBarWindows.h"
#include "packets/PacketWindow.h"
#include "ui/IWindowRegistry.h"

void RegistryWorldWindows::RefreshContainer(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::Container, serial);
}

void RegistryWorldWindows::RefreshGridLoot(std::uint32_t serial) {
    if (IWindowRegistry* registry = registry_ ? registry_() : nullptr)
        registry->Refresh(WindowKind::GridLoot, serial);
}

void RegistryWorldWindows::UpdateMiniMap() {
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
    for (const WindowKind kind : {WindowKind::Container, WindowKind::Spellbook, WindowKind::Map,
                                  WindowKind::BulletinBoard, WindowKind::SplitMenu})
        registry->Close(kind, serial);
    if (corpse)
        registry->Close(WindowKind::GridLoot, serial);
}

void RegistryWorldWindows::DisposeHealthBar(std::optional<std::uint32_t> serial) {
    if (HealthBarWindows* bars = Bars())
        bars->Close(serial);
}

void RegistryWorldWindows::CloseHealthBarOnDeath(std::uint32_t serial) {
    World* world = world_ ? world_() : nullptr;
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
