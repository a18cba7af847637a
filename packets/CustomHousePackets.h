// CustomHousePackets: the custom house design packet 0xD8: planes of zlib-compressed tile records placed as
// the house's custom components, then the designer, the mini map, the roof limits and the boat steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "packets/IObjectPacketServices.h"
#include "packets/IProductPacketServices.h"
#include "packets/IServerGumpKit.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketServiceSlot.h"

class Entity;
class House;
class IWindowRegistry;
class Item;
class PacketHandlers;
class StackDataReader;
class World;

// The handlers of one registration group; they reach only the services below.
class CustomHousePackets {
public:
    CustomHousePackets(IWindowRegistry& windows, const PacketServiceSlot<ISessionPacketServices>& session);
    CustomHousePackets(const CustomHousePackets&) = delete;
    CustomHousePackets& operator=(const CustomHousePackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void CustomHouse(World& world, StackDataReader& reader);
    // Places one plane's records as custom components of the house.
    void ReadUnsafeCustomHouseData(World& world, std::span<const std::uint8_t> block,
                                   std::int32_t inflatedLength, std::int32_t level, std::int32_t mode,
                                   std::int32_t minX, std::int32_t minY, std::int32_t maxY, Item& item,
                                   House& house);

private:
    IWindowRegistry& Windows() const { return windows_; }
    ISessionPacketServices& SessionServices() const { return *session_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
};
