// VesmarShop: the product vendor window's state for the run.
#include "features/shop/VesmarShop.h"

#include "features/shop/VesmarShopGump.h"
#include "game/World.h"

// Keeps weak references to the open vendor windows, so the list never keeps one alive. Open drops
// expired entries before adding the new window, and Find skips disposed ones that are still
// referenced.
std::shared_ptr<VesmarShopGump> VesmarShop::Open(World& world, std::uint32_t vendorSerial, bool isBuy) {
    auto window = VesmarShopGump::Create(world, vendorSerial, isBuy, shared_from_this());
    std::erase_if(windows_, [](const std::weak_ptr<VesmarShopGump>& open) { return open.expired(); });
    windows_.push_back(window);
    return window;
}

std::shared_ptr<VesmarShopGump> VesmarShop::Find(std::uint32_t vendorSerial) {
    for (const std::weak_ptr<VesmarShopGump>& weak : windows_)
        if (const auto open = weak.lock();
            open && !open->get_IsDisposed() && open->LocalSerial == vendorSerial)
            return open;
    return nullptr;
}

void VesmarShop::OnGoldPacket(World& world, std::span<const std::uint8_t> body) {
    const VesmarShopGold::Figures figures = VesmarShopGold::Parse(body);
    // The figures are recorded first, so they are kept even when no buy window for that vendor is
    // open to take them.
    Gold.OnPacket(figures, world.Services().Now());
    if (const auto open = Find(figures.Serial); open && figures.Serial != 0 && open->get_IsBuyGump())
        open->TakeServerGold(figures.BankPays, figures.Amount);
}
