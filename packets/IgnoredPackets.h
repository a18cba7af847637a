// IgnoredPackets: the packets the client takes and ignores: each read to its end and dropped.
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

// Declares a group of packet handlers that hold no state and have no effect on the world. Register
// puts them in the handler table, and from then on they are reached through the table by packet
// id.
class Entity;
class House;
class IWindowRegistry;
class Item;
class PacketHandlers;
class StackDataReader;
class World;

// The handlers of one registration group; they reach only the services below.
class IgnoredPackets {
public:
    IgnoredPackets() = default;
    // A class that cannot be copied cannot be moved either, so the table can hold no copy of the
    // object that Register passes. That object has to live as long as the table may call its
    // handlers.
    IgnoredPackets(const IgnoredPackets&) = delete;
    IgnoredPackets& operator=(const IgnoredPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    // The handlers share one signature, which lets Register pass each of them to the same Add
    // call.
    void ClientTalk(World& world, StackDataReader& reader);
    void FollowR(World& world, StackDataReader& reader);
    void Unknown_0x32(World& world, StackDataReader& reader);
    void Help(World& world, StackDataReader& reader);
    void EldmoorMessengerR(World& world, StackDataReader& reader);
    void AssistVersion(World& world, StackDataReader& reader);
    void Semivisible(World& world, StackDataReader& reader);
    void InvalidMapEnable(World& world, StackDataReader& reader);
    void GetUserServerPingGodClientR(World& world, StackDataReader& reader);
    void GlobalQueCount(World& world, StackDataReader& reader);
    void ConfigurationFileR(World& world, StackDataReader& reader);
    void GenericE5CommandsR(World& world, StackDataReader& reader);
    void CharacterTransferLog(World& world, StackDataReader& reader);
    // The one handler here whose read length depends on the packet's content.
    void UpdateMobileStatus(World& world, StackDataReader& reader);
    void K2EncryptionResponse(World& world, StackDataReader& reader);
    void FreeshardListR(World& world, StackDataReader& reader);
};
