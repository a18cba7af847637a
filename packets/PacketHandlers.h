// PacketHandlers: the received bytes cut into packets, logged, offered to the plug-ins and handed to
// one handler per packet id.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "network/CircularBuffer.h"
#include "packets/CustomHousePackets.h"
#include "packets/EffectPackets.h"
#include "packets/ExtendedPackets.h"
#include "packets/IObjectPacketServices.h"
#include "packets/IProductPacketServices.h"
#include "packets/IServerGumpKit.h"
#include "packets/ISessionPacketServices.h"
#include "packets/IgnoredPackets.h"
#include "packets/ItemMovementPackets.h"
#include "packets/PacketServiceSlot.h"
#include "packets/PropertyPackets.h"
#include "packets/ServerGumpPackets.h"
#include "packets/SessionPackets.h"
#include "packets/SpeechPackets.h"
#include "packets/StagedWindowRegistry.h"
#include "packets/StatusPackets.h"
#include "packets/VendorPackets.h"
#include "packets/WindowPackets.h"
#include "packets/WorldObjectPackets.h"

class Entity;
class House;
class Item;
class NetClient;
class PacketLogger;
class PacketsTable;
class StackDataReader;
class World;

// A packet handler: the reader spans exactly one packet, from its id byte,
// and stands after its header (1, or 3 when the length travels in the
// packet). The bytes are the dispatcher's: a handler that keeps any copies
// them.
using OnPacketBufferReader = std::function<void(World& world, StackDataReader& reader)>;

// Each game's context holds one (Handler views the current one); tests make their own. The frame
// loop parses on the main thread; plug-in threads only Append to the
// plug-in ring. Each ring has its own lock, held by Append and by a whole
// pass over that ring, so handlers run with it held. The lock is recursive:
// a handler of an injected packet may make a plug-in inject again.
class PacketHandlers {
public:
    static constexpr std::int32_t InitialBufferSize = 4096;
    static constexpr std::size_t TableSize = 256;

    // One receive ring with its lock.
    struct Ring {
        std::recursive_mutex lock;
        CircularBuffer buffer{InitialBufferSize};
        // While a handler reads a packet in place, appends wait here (the ring must not move).
        bool lent = false;
        std::vector<std::uint8_t> deferred;
    };

    // Null arguments mean the current packet log (PacketLogger::Shared) and no window manager.
    explicit PacketHandlers(IWindowRegistry* windows = nullptr, PacketLogger* logger = nullptr);
    ~PacketHandlers();
    PacketHandlers(const PacketHandlers&) = delete;
    PacketHandlers& operator=(const PacketHandlers&) = delete;

    // The table of the current game (its context sets it); std::logic_error without one.
    static PacketHandlers& Handler();
    static void set_Current(PacketHandlers* handlers);

    // The frame's bytes: appended to the server ring, whose packets are offered to the plug-ins,
    // then the plug-in ring's, which are not. The packets handled in both.
    int ParsePackets(NetClient& client, World& world, std::span<const std::uint8_t> data);
    // One pass over a ring; the packets taken out and not dropped by a plug-in.
    int ParsePackets(NetClient& client, World& world, Ring& ring, bool pluginFilterOn);
    // Any thread. Nothing for no bytes.
    void Append(std::span<const std::uint8_t> data, bool fromPlugins);

    // Reads the header at the ring's head without taking anything: false (and id 0xFF, offset 0,
    // length 0) without a ring, table or bytes; false also for a length field not yet arrived.
    static bool GetPacketInfo(const PacketsTable* table, const CircularBuffer* ring, std::int32_t available,
                              std::uint8_t& id, std::int32_t& offset, std::int32_t& length);
    // Hands one packet to its handler. A handler that throws loses its packet (logged at Error)
    // and the windows it opened. A packet shorter than the fields its handler read is logged once,
    // at Warning, after the handler; handlers themselves stay quiet about it.
    void AnalyzePacket(World& world, std::span<const std::uint8_t> packet, std::int32_t offset);

    // Registers a handler for an id; a later one replaces it. Main thread, between frames.
    void Add(std::uint8_t id, OnPacketBufferReader handler);
    // The same for a handler of a group; the group outlives the table.
    template <typename Group>
    void Add(std::uint8_t id, Group& group, void (Group::*handler)(World&, StackDataReader&)) {
        Add(id,
            [&group, handler](World& world, StackDataReader& reader) { (group.*handler)(world, reader); });
    }
    bool HasHandler(std::uint8_t id) const { return static_cast<bool>(handlers_[id]); }

    // The windows as handlers reach them: what a handler opens waits for its return.
    IWindowRegistry& Windows() { return windows_; }
    void set_Windows(IWindowRegistry* windows);

    // The cursor, actions, target cursor and scene as the object handlers reach them; null: none.
    IObjectPacketServices& ObjectServices() { return *objectServices_; }
    void set_ObjectServices(IObjectPacketServices* services);

    // The scenes, controller and program data as the session and status handlers reach them;
    // null: none.
    ISessionPacketServices& SessionServices() { return *sessionServices_; }
    void set_SessionServices(ISessionPacketServices* services);
    // The shard's own features as those handlers reach them; null: none.
    IProductPacketServices& ProductServices() { return *productServices_; }
    void set_ProductServices(IProductPacketServices* services);

    Ring& ServerRing() { return serverRing_; }
    Ring& PluginRing() { return pluginRing_; }
    std::size_t PacketBufferSize() const { return packetBuffer_.size(); }

    // Property-list requests, kept by the property group.
    void AddReraVedodaRequest(std::uint32_t serial) { properties_.AddReraVedodaRequest(serial); }
    void SendReraVedodaRequests(World& world) { properties_.SendReraVedodaRequests(world); }
    const std::vector<std::uint32_t>& get_ReraVedodaRequests() const {
        return properties_.get_ReraVedodaRequests();
    }

    // The handler groups, one per registration group.
    IgnoredPackets& Ignored() { return ignored_; }
    WorldObjectPackets& WorldObjects() { return worldObjects_; }
    ItemMovementPackets& ItemMovement() { return itemMovement_; }
    SpeechPackets& Speech() { return speech_; }
    CustomHousePackets& CustomHouses() { return customHouses_; }
    WindowPackets& StandardWindows() { return standardWindows_; }
    ExtendedPackets& Extended() { return extended_; }
    SessionPackets& Session() { return session_; }
    StatusPackets& Status() { return status_; }
    ServerGumpPackets& ServerGumps() { return serverGumps_; }
    EffectPackets& Effects() { return effects_; }
    PropertyPackets& Properties() { return properties_; }
    VendorPackets& Vendors() { return vendors_; }

private:
    // The plug-ins' verdict on the packet (they may change its bytes); may shorten it.
    bool OfferToPlugins(NetClient& client, std::uint8_t id, std::span<std::uint8_t> packet,
                        std::int32_t& length);

    std::array<OnPacketBufferReader, TableSize> handlers_;
    std::vector<std::uint8_t> packetBuffer_;
    Ring serverRing_;
    Ring pluginRing_;
    std::unique_ptr<IWindowRegistry> nullWindows_;
    // The null services stand in for the unset slots.
    std::unique_ptr<IObjectPacketServices> nullObjects_;
    std::unique_ptr<ISessionPacketServices> nullSession_;
    std::unique_ptr<IProductPacketServices> nullProduct_;
    PacketServiceSlot<IObjectPacketServices> objectServices_{*nullObjects_};
    PacketServiceSlot<ISessionPacketServices> sessionServices_{*nullSession_};
    PacketServiceSlot<IProductPacketServices> productServices_{*nullProduct_};
    StagedWindowRegistry windows_;
    PacketLogger& logger_;

    // After the services they reach, in the order they register.
    IgnoredPackets ignored_;
    WorldObjectPackets worldObjects_{windows_, objectServices_};
    ItemMovementPackets itemMovement_{windows_, objectServices_, worldObjects_};
    SpeechPackets speech_{windows_, objectServices_, sessionServices_};
    CustomHousePackets customHouses_{windows_, sessionServices_};
    WindowPackets standardWindows_{windows_, objectServices_, sessionServices_};
    PropertyPackets properties_{windows_, objectServices_};
    ExtendedPackets extended_{windows_, objectServices_, sessionServices_, productServices_,
                              properties_.CustomHouseRequests};
    SessionPackets session_{sessionServices_, productServices_};
    StatusPackets status_{windows_, sessionServices_, productServices_};
    ServerGumpPackets serverGumps_{objectServices_};
    EffectPackets effects_{objectServices_, sessionServices_};
    VendorPackets vendors_{windows_, objectServices_, sessionServices_};
};
