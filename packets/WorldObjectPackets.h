// WorldObjectPackets: the world-object packets: items, mobiles and their equipment, the player's position,
// removal, death and corpses, boats and the object list; with the shared object, container and clearing
// operations.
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
class WorldObjectPackets {
public:
    WorldObjectPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects);
    WorldObjectPackets(const WorldObjectPackets&) = delete;
    WorldObjectPackets& operator=(const WorldObjectPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void UpdateGameObject(World& world, std::uint32_t serial, std::uint16_t graphic,
                          std::uint8_t graphicIncrement, std::uint16_t amount, std::uint16_t x,
                          std::uint16_t y, std::int8_t z, std::uint8_t direction, std::uint16_t hue,
                          std::uint8_t flags, std::uint16_t secondAmount, std::uint8_t kind);
    // Only for the player's serial.
    void UpdatePlayer(World& world, std::uint32_t serial, std::uint16_t graphic,
                      std::uint8_t graphicIncrement, std::uint16_t hue, std::uint8_t flags, std::uint16_t x,
                      std::uint16_t y, std::int8_t z, std::uint16_t reserved, std::uint8_t direction);
    // Refused with a warning when the container is the item or lies inside it.
    void AddItemToContainer(World& world, std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount,
                            std::uint16_t x, std::uint16_t y, std::uint16_t hue,
                            std::uint32_t containerSerial);
    static void ClearContainerAndRemoveItems(World& world, Entity* container, bool keepLayered);
    // The death action of a body of this animation type and these flags.
    static std::uint8_t DeathAction(std::int32_t type, std::uint32_t flags, bool running);

    void UpdateItem(World& world, StackDataReader& reader);
    void DeleteObject(World& world, StackDataReader& reader);
    void UpdatePlayer(World& world, StackDataReader& reader);
    void UpdateContainedItem(World& world, StackDataReader& reader);
    void EquipItem(World& world, StackDataReader& reader);
    void UpdateContainedItems(World& world, StackDataReader& reader);
    void UpdateCharacter(World& world, StackDataReader& reader);
    void UpdateObject(World& world, StackDataReader& reader);
    void CorpseEquipment(World& world, StackDataReader& reader);
    void DisplayDeath(World& world, StackDataReader& reader);
    void UpdateItemE8(World& world, StackDataReader& reader);
    void BoatMoving(World& world, StackDataReader& reader);
    void PacketList(World& world, StackDataReader& reader);
    // The corpse whose loot grid was asked for and waits for its first item; 0 for none.
    std::uint32_t RequestedGridLoot = 0;

private:
    // The 0xF3 record at the reader; `inList` when a 0xF7 list carries it.
    void ReadItemE8(World& world, StackDataReader& reader, bool inList);
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
};
