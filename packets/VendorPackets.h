// VendorPackets: vendor buy and sell lists and their closing, buffs and debuffs, the quest arrow, waypoints
// and the party and guild positions of the special packet 0xF0.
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
class VendorPackets {
public:
    VendorPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects,
                  const PacketServiceSlot<ISessionPacketServices>& session);
    VendorPackets(const VendorPackets&) = delete;
    VendorPackets& operator=(const VendorPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void BuyList(World& world, StackDataReader& reader);
    void SellList(World& world, StackDataReader& reader);
    void CloseVendorInterface(World& world, StackDataReader& reader);
    void BuffDebuff(World& world, StackDataReader& reader);
    void DisplayQuestArrow(World& world, StackDataReader& reader);
    void DisplayWaypoint(World& world, StackDataReader& reader);
    void RemoveWaypoint(World& world, StackDataReader& reader);
    void ClientSpecial(World& world, StackDataReader& reader);

private:
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }
    ISessionPacketServices& SessionServices() const { return *session_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
};
