// SessionPackets: the session packets: entering the world, the login's completion and logout, the server's
// version, feature, season, view-range and ping answers, the login-phase packets handed to the login scene,
// and the walking packets that feed the player's walker.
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
class SessionPackets {
public:
    SessionPackets(const PacketServiceSlot<ISessionPacketServices>& session,
                   const PacketServiceSlot<IProductPacketServices>& product);
    SessionPackets(const SessionPackets&) = delete;
    SessionPackets& operator=(const SessionPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void EnterWorld(World& world, StackDataReader& reader);
    void LoginComplete(World& world, StackDataReader& reader);
    void Logout(World& world, StackDataReader& reader);
    void Ping(World& world, StackDataReader& reader);
    void ClientVersion(World& world, StackDataReader& reader);
    void EnableLockedFeatures(World& world, StackDataReader& reader);
    void Season(World& world, StackDataReader& reader);
    void ClientViewRange(World& world, StackDataReader& reader);
    void ServerListReceived(World& world, StackDataReader& reader);
    void ReceiveServerRelay(World& world, StackDataReader& reader);
    void UpdateCharacterList(World& world, StackDataReader& reader);
    void ReceiveCharacterList(World& world, StackDataReader& reader);
    void LoginDelay(World& world, StackDataReader& reader);
    void ReceiveLoginRejection(World& world, StackDataReader& reader);
    void DenyWalk(World& world, StackDataReader& reader);
    void ConfirmWalk(World& world, StackDataReader& reader);
    void MovePlayer(World& world, StackDataReader& reader);
    void Pathfinding(World& world, StackDataReader& reader);
    // The body-conversion mask of the locked-feature flags.
    static std::uint32_t BodyConversionMask(std::uint32_t flags);

private:
    ISessionPacketServices& SessionServices() const { return *session_; }
    IProductPacketServices& ProductServices() const { return *product_; }

    const PacketServiceSlot<ISessionPacketServices>& session_;
    const PacketServiceSlot<IProductPacketServices>& product_;
};
