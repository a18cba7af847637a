// PropertyPackets: property lists: the request queue and its per-frame flush (with the house design
// requests), the revision answer 0xDC and the list 0xD6 with its colour wrappers and side numbers.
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
class PropertyPackets {
public:
    PropertyPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects);
    PropertyPackets(const PropertyPackets&) = delete;
    PropertyPackets& operator=(const PropertyPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    // Property lists: the request queue (each serial once, in order) flushed once a frame, the
    // custom-house design requests flushed with it, and the two answers.
    void AddReraVedodaRequest(std::uint32_t serial);
    void SendReraVedodaRequests(World& world);
    const std::vector<std::uint32_t>& get_ReraVedodaRequests() const { return reraVedodaRequests_; }
    // House serials whose design is asked for at the next flush.
    std::vector<std::uint32_t> CustomHouseRequests;
    // Whether the built-in assistant holds background traffic; none: never.
    std::function<bool()> AssistantBackgroundHeld;
    void OPLInfo(World& world, StackDataReader& reader);
    void ReraVedoda(World& world, StackDataReader& reader);

private:
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }

    std::vector<std::uint32_t> reraVedodaRequests_;

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
};
