// ItemMovementPackets: the item-movement packets: containers, spellbooks and vendors opened, drag answers,
// target and placement cursors, and the secure trade.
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
class WorldObjectPackets;

// The handlers of one registration group; they reach only the services below.
class ItemMovementPackets {
public:
    ItemMovementPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects,
                        WorldObjectPackets& worldObjects);
    ItemMovementPackets(const ItemMovementPackets&) = delete;
    ItemMovementPackets& operator=(const ItemMovementPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void OpenContainer(World& world, StackDataReader& reader);
    void DenyMoveItem(World& world, StackDataReader& reader);
    void EndDraggingItem(World& world, StackDataReader& reader);
    void DropItemAccepted(World& world, StackDataReader& reader);
    void TargetCursor(World& world, StackDataReader& reader);
    void MultiPlacement(World& world, StackDataReader& reader);
    void SecureTrading(World& world, StackDataReader& reader);

private:
    // The large form of a container art when the profile asks for it and the art exists.
    std::uint16_t LargeContainerArt(World& world, std::uint16_t art);
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
    WorldObjectPackets& worldObjects_;
};
