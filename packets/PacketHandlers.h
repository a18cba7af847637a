// PacketHandlers: the received bytes cut into packets, logged, offered to the plug-ins and handed to
// one handler per packet id.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "network/CircularBuffer.h"
#include "packets/StagedWindowRegistry.h"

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

// One instance serves the run (Handler); tests make their own. The frame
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
    };

    // Null arguments mean the shared packet log and no window manager.
    explicit PacketHandlers(IWindowRegistry* windows = nullptr, PacketLogger* logger = nullptr);
    ~PacketHandlers();
    PacketHandlers(const PacketHandlers&) = delete;
    PacketHandlers& operator=(const PacketHandlers&) = delete;

    // Makes the instance of the run with its handler table; later calls keep it.
    static void StaticInit();
    static PacketHandlers& Handler();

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
    // and the windows it opened.
    void AnalyzePacket(World& world, std::span<const std::uint8_t> packet, std::int32_t offset);

    // Registers a handler for an id; a later one replaces it. Main thread, between frames.
    void Add(std::uint8_t id, OnPacketBufferReader handler);
    // The same for a handler of this class.
    void Add(std::uint8_t id, void (PacketHandlers::*handler)(World&, StackDataReader&));
    bool HasHandler(std::uint8_t id) const { return static_cast<bool>(handlers_[id]); }

    // The windows as handlers reach them: what a handler opens waits for its return.
    IWindowRegistry& Windows() { return windows_; }
    void set_Windows(IWindowRegistry* windows);

    Ring& ServerRing() { return serverRing_; }
    Ring& PluginRing() { return pluginRing_; }
    std::size_t PacketBufferSize() const { return packetBuffer_.size(); }

    // Packets the client takes and ignores.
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
    void UpdateMobileStatus(World& world, StackDataReader& reader);
    void K2EncryptionResponse(World& world, StackDataReader& reader);
    void FreeshardListR(World& world, StackDataReader& reader);

private:
    void RegisterIgnoredPackets();
    // The plug-ins' verdict on the packet in the buffer; may shorten it.
    bool OfferToPlugins(std::uint8_t id, std::int32_t& length);

    std::array<OnPacketBufferReader, TableSize> handlers_;
    std::vector<std::uint8_t> packetBuffer_;
    Ring serverRing_;
    Ring pluginRing_;
    std::unique_ptr<IWindowRegistry> nullWindows_;
    StagedWindowRegistry windows_;
    PacketLogger& logger_;
};
