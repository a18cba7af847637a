// StatusPackets: the status packets: full and short status, hits, mana and stamina, health-bar flags, names,
// skills with their definitions, damage, the death screen, the swing turn, war mode and the attack target.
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
class StatusPackets {
public:
    StatusPackets(IWindowRegistry& windows, const PacketServiceSlot<ISessionPacketServices>& session,
                  const PacketServiceSlot<IProductPacketServices>& product);
    StatusPackets(const StatusPackets&) = delete;
    StatusPackets& operator=(const StatusPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void CharacterStatus(World& world, StackDataReader& reader);
    void NewHealthbarUpdate(World& world, StackDataReader& reader);
    void MobileAttributes(World& world, StackDataReader& reader);
    void UpdateHitpoints(World& world, StackDataReader& reader);
    void UpdateMana(World& world, StackDataReader& reader);
    void UpdateStamina(World& world, StackDataReader& reader);
    void UpdateName(World& world, StackDataReader& reader);
    void UpdateSkills(World& world, StackDataReader& reader);
    void Damage(World& world, StackDataReader& reader);
    void DeathScreen(World& world, StackDataReader& reader);
    void Swing(World& world, StackDataReader& reader);
    void Warmode(World& world, StackDataReader& reader);
    void AttackCharacter(World& world, StackDataReader& reader);

private:
    IWindowRegistry& Windows() const { return windows_; }
    ISessionPacketServices& SessionServices() const { return *session_; }
    IProductPacketServices& ProductServices() const { return *product_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
    const PacketServiceSlot<IProductPacketServices>& product_;
};
