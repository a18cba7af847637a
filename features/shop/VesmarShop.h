// VesmarShop: the product vendor window's state for the run: the shard's gold figures, the tab
// switch, the assistant's agents, and the open product windows that the figures reach.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "features/shop/IVesmarShopAgents.h"
#include "features/shop/VesmarShopGold.h"
#include "features/shop/VesmarShopSwitch.h"

class VesmarShopGump;
class World;

class VesmarShop : public std::enable_shared_from_this<VesmarShop> {
public:
    VesmarShop() : Agents(std::make_shared<NullVesmarShopAgents>()) {}

    // A product window for the vendor and mode, kept track of; the caller adds it.
    std::shared_ptr<VesmarShopGump> Open(World& world, std::uint32_t vendorSerial, bool isBuy);
    // 0xBF 0x5246: stores the figures and gives them to the open buy window of that vendor.
    void OnGoldPacket(World& world, std::span<const std::uint8_t> body);
    // The open product window of the vendor; none without one.
    std::shared_ptr<VesmarShopGump> Find(std::uint32_t vendorSerial);

    VesmarShopGold Gold;
    VesmarShopSwitch Switch;
    // The assistant's agents; until it fills them, unavailable.
    std::shared_ptr<IVesmarShopAgents> Agents;

private:
    std::vector<std::weak_ptr<VesmarShopGump>> windows_;
};
