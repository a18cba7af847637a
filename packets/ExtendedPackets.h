// ExtendedPackets: the extended command 0xBF: the standard sub-commands, and the shard's own sub-commands
// handed unread to their receivers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
class ExtendedPackets {
public:
    ExtendedPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects,
                    const PacketServiceSlot<ISessionPacketServices>& session,
                    const PacketServiceSlot<IProductPacketServices>& product,
                    std::vector<std::uint32_t>& customHouseRequests);
    ExtendedPackets(const ExtendedPackets&) = delete;
    ExtendedPackets& operator=(const ExtendedPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    // A sub-command: the reader stands after the sub-command number.
    using ExtendedSubCommand = std::function<void(World& world, StackDataReader& reader)>;
    // A shard feature's sub-command: the bytes after the sub-command number, valid only during the
    // call.
    using ProductSubCommand = std::function<void(World& world, std::span<const std::uint8_t> rest)>;

    // Adds a sub-command to the table; a later one replaces it, an empty one removes it. A number
    // not in the table is logged as unhandled. Main thread, between frames.
    void AddSubCommand(std::uint16_t sub, ExtendedSubCommand handler);
    void AddProductSubCommand(std::uint16_t sub, ProductSubCommand receiver);
    bool HasSubCommand(std::uint16_t sub) const { return subCommands_.contains(sub); }

    // Looks the sub-command up in the table.
    void ExtendedCommand(World& world, StackDataReader& reader);
    void ItemInformation(World& world, StackDataReader& reader);
    void ExtendedStats(World& world, StackDataReader& reader);
    void SpellbookContents(World& world, StackDataReader& reader);
    void HouseRevision(World& world, StackDataReader& reader);
    // Replies (a button other than 0) or remembers the place of every server window of the id, and
    // closes it.
    void CloseServerWindows(std::uint32_t id, std::int32_t button);

private:
    void AddStandardSubCommands();
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }
    ISessionPacketServices& SessionServices() const { return *session_; }
    IProductPacketServices& ProductServices() const { return *product_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
    const PacketServiceSlot<IProductPacketServices>& product_;
    // The property group's design requests, flushed with the property lists.
    std::vector<std::uint32_t>& customHouseRequests_;
    std::map<std::uint16_t, ExtendedSubCommand> subCommands_;
};
