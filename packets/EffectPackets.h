// EffectPackets: the effect packets: graphic and drag effects, server animations of mobiles, sounds, music,
// the overall and personal light, the server's clock and the weather.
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
class EffectPackets {
public:
    EffectPackets(const PacketServiceSlot<IObjectPacketServices>& objects,
                  const PacketServiceSlot<ISessionPacketServices>& session);
    EffectPackets(const EffectPackets&) = delete;
    EffectPackets& operator=(const EffectPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void GraphicEffect(World& world, StackDataReader& reader);
    void DragAnimation(World& world, StackDataReader& reader);
    void CharacterAnimation(World& world, StackDataReader& reader);
    void NewCharacterAnimation(World& world, StackDataReader& reader);
    void PlaySoundEffect(World& world, StackDataReader& reader);
    void PlayMusic(World& world, StackDataReader& reader);
    void LightLevel(World& world, StackDataReader& reader);
    void PersonalLightLevel(World& world, StackDataReader& reader);
    void SetTime(World& world, StackDataReader& reader);
    void SetWeather(World& world, StackDataReader& reader);

private:
    IObjectPacketServices& ObjectServices() const { return *objects_; }
    ISessionPacketServices& SessionServices() const { return *session_; }

    const PacketServiceSlot<IObjectPacketServices>& objects_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
};
