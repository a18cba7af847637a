// PacketHandlers: the received bytes cut into packets, logged, offered to the plug-ins and handed to
// one handler per packet id.
#include "packets/PacketHandlers.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

#include "base/io/StackDataReader.h"
#include "core/Log.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "network/SocketErrors.h"
#include "packets/NullObjectPacketServices.h"
#include "packets/NullProductPacketServices.h"
#include "packets/NullSessionPacketServices.h"
#include "packets/PacketLogger.h"
#include "ui/NullWindowRegistry.h"

namespace {

constexpr std::int32_t FixedHeader = 1;
constexpr std::int32_t VariableHeader = 3;

// A packet still arriving at a frame's end is common: its warning is formatted without the heap.
void WarnIncomplete(const char* what, std::uint8_t id, std::int32_t offset, std::int32_t length,
                    std::int32_t held) {
    char text[128];
    const auto written = fmt::format_to_n(
        text, sizeof text, "{}: {:02X} | off: {} | len: {} | stream.pos: {}", what, id, offset, length, held);
    Log::Warn(std::string_view(text, std::min(written.size, sizeof text)));
}

// Lends the ring's front packet to the handlers for one iteration, and takes it back however the
// iteration ends: the packet leaves the ring, and what was appended meanwhile joins it.
struct LentPacket {
    LentPacket(PacketHandlers::Ring& ring, bool lend, std::int32_t length)
        : ring(ring), held(lend), length(length) {
        if (held)
            ring.lent = true;
    }
    LentPacket(const LentPacket&) = delete;
    LentPacket& operator=(const LentPacket&) = delete;
    ~LentPacket() {
        if (!held)
            return;
        ring.lent = false;
        ring.buffer.Discard(length);
        if (!ring.deferred.empty()) {
            ring.buffer.Enqueue(ring.deferred, 0, static_cast<std::int32_t>(ring.deferred.size()));
            ring.deferred.clear();
        }
    }
    PacketHandlers::Ring& ring;
    bool held;
    std::int32_t length;
};

// A view only: the table belongs to the game's context.
PacketHandlers* currentHandlers = nullptr;

} // namespace

PacketHandlers::PacketHandlers(IWindowRegistry* windows, PacketLogger* logger)
    : packetBuffer_(InitialBufferSize), nullWindows_(std::make_unique<NullWindowRegistry>()),
      nullObjects_(std::make_unique<NullObjectPacketServices>()),
      nullSession_(std::make_unique<NullSessionPacketServices>()),
      nullProduct_(std::make_unique<NullProductPacketServices>()),
      windows_(windows ? *windows : *nullWindows_), logger_(logger ? *logger : PacketLogger::Shared()) {
    ignored_.Register(*this);
    worldObjects_.Register(*this);
    itemMovement_.Register(*this);
    speech_.Register(*this);
    customHouses_.Register(*this);
    standardWindows_.Register(*this);
    extended_.Register(*this);
    session_.Register(*this);
    status_.Register(*this);
    serverGumps_.Register(*this);
    effects_.Register(*this);
    properties_.Register(*this);
    vendors_.Register(*this);
}

PacketHandlers::~PacketHandlers() = default;

PacketHandlers& PacketHandlers::Handler() {
    if (!currentHandlers)
        throw std::logic_error("PacketHandlers: no game context holds a handler table");
    return *currentHandlers;
}

void PacketHandlers::set_Current(PacketHandlers* handlers) {
    currentHandlers = handlers;
}

void PacketHandlers::set_Windows(IWindowRegistry* windows) {
    windows_.set_Target(windows ? *windows : *nullWindows_);
}

void PacketHandlers::set_ObjectServices(IObjectPacketServices* services) {
    objectServices_.Set(services);
}

void PacketHandlers::set_SessionServices(ISessionPacketServices* services) {
    sessionServices_.Set(services);
}

void PacketHandlers::set_ProductServices(IProductPacketServices* services) {
    productServices_.Set(services);
}

void PacketHandlers::Add(std::uint8_t id, OnPacketBufferReader handler) {
    handlers_[id] = std::move(handler);
}

int PacketHandlers::ParsePackets(NetClient& client, World& world, std::span<const std::uint8_t> data) {
    Append(data, false);
    const int fromServer = ParsePackets(client, world, serverRing_, true);
    const int fromPlugins = ParsePackets(client, world, pluginRing_, false);
    return fromServer + fromPlugins;
}

void PacketHandlers::Append(std::span<const std::uint8_t> data, bool fromPlugins) {
    if (data.empty())
        return;
    Ring& ring = fromPlugins ? pluginRing_ : serverRing_;
    std::lock_guard guard(ring.lock);
    // A handler is reading a packet in place: growing the ring now would move it.
    if (ring.lent) {
        ring.deferred.insert(ring.deferred.end(), data.begin(), data.end());
        return;
    }
    ring.buffer.Enqueue(data, 0, static_cast<std::int32_t>(data.size()));
}

bool PacketHandlers::GetPacketInfo(const PacketsTable* table, const CircularBuffer* ring,
                                   std::int32_t available, std::uint8_t& id, std::int32_t& offset,
                                   std::int32_t& length) {
    if (!table || !ring || available <= 0) {
        id = 0xFF;
        offset = 0;
        length = 0;
        return false;
    }
    id = ring->get_Item(0);
    length = table->GetPacketLength(id);
    offset = FixedHeader;
    if (length != PacketsTable::Variable)
        return true;
    if (available < VariableHeader)
        return false;
    length = ring->get_Item(1) << 8 | ring->get_Item(2);
    offset = VariableHeader;
    return true;
}

int PacketHandlers::ParsePackets(NetClient& client, World& world, Ring& ring, bool pluginFilterOn) {
    std::lock_guard guard(ring.lock);
    CircularBuffer& buffer = ring.buffer;
    if (buffer.get_Length() == 0)
        return 0;
    // Null before the connection loads its version: the bytes wait.
    const std::shared_ptr<const PacketsTable> table = client.PacketsTable();
    if (!table)
        return 0;

    int count = 0;
    while (buffer.get_Length() > 0) {
        std::uint8_t id = 0;
        std::int32_t offset = 0;
        std::int32_t length = 0;
        if (!GetPacketInfo(table.get(), &buffer, buffer.get_Length(), id, offset, length)) {
            WarnIncomplete("Invalid ID", id, offset, length, buffer.get_Length());
            break;
        }
        if (offset == VariableHeader && length < VariableHeader) {
            // Shorter than its own header: nothing after it can be framed again.
            Log::Warn(fmt::format("Packet 0x{:02X} gives a length of {}, shorter than its header: the stream "
                                  "is broken",
                                  id, length));
            buffer.Clear();
            if (&ring == &serverRing_)
                client.Drop(SocketErrors::NotASocketError);
            break;
        }
        if (buffer.get_Length() < length) {
            WarnIncomplete("need more data ID", id, offset, length, buffer.get_Length());
            break;
        }

        // A packet that lies whole in the ring is handled where it lies; only one that wraps round
        // the ring's end (or arrives while an outer pass lends the ring) is copied out first.
        std::span<std::uint8_t> packet = ring.lent ? std::span<std::uint8_t>() : buffer.Front(length);
        LentPacket lent(ring, !packet.empty(), length);
        if (!lent.held) {
            while (packetBuffer_.size() < static_cast<std::size_t>(length))
                packetBuffer_.resize(packetBuffer_.size() * 2);
            buffer.Dequeue(packetBuffer_, 0, length);
            packet = std::span<std::uint8_t>(packetBuffer_.data(), static_cast<std::size_t>(length));
        }

        logger_.Log(packet, false);

        std::int32_t kept = length;
        if (pluginFilterOn && !OfferToPlugins(client, id, packet, kept))
            continue;

        AnalyzePacket(world, packet.first(static_cast<std::size_t>(kept)), offset);
        ++count;
    }
    return count;
}

bool PacketHandlers::OfferToPlugins(NetClient& client, std::uint8_t id, std::span<std::uint8_t> packet,
                                    std::int32_t& length) {
    const std::shared_ptr<const NetClientExt::PluginReceiveHook> current =
        NetClientExt::GetPluginReceiveHook(client);
    const NetClientExt::PluginReceiveHook& hook = *current;
    if (!hook)
        return true;
    std::int32_t changed = length;
    if (!hook(packet.first(static_cast<std::size_t>(length)), changed))
        return false;
    if (changed < 0 || changed > length) {
        // The bytes past the packet are not the plug-in's: they belong to earlier packets.
        Log::Warn(
            fmt::format("Packet 0x{:02X}: a plug-in gave it a length of {} bytes, outside the {} it holds; "
                        "dropped",
                        id, changed, length));
        return false;
    }
    length = changed;
    return true;
}

void PacketHandlers::AnalyzePacket(World& world, std::span<const std::uint8_t> packet, std::int32_t offset) {
    if (packet.empty())
        return;
    const std::uint8_t id = packet[0];
    const OnPacketBufferReader& handler = handlers_[id];
    if (!handler)
        return;

    StackDataReader reader(packet);
    reader.Seek(offset);
    const std::size_t mark = windows_.Begin();
    try {
        handler(world, reader);
    } catch (const std::exception& error) {
        windows_.Discard(mark);
        Log::Error(fmt::format("Packet 0x{:02X}: {}", id, error.what()));
        return;
    } catch (...) {
        windows_.Discard(mark);
        throw;
    }
    windows_.Commit(mark);
    // The reader gave defaults past the end: the one report of a packet cut short, whichever
    // handler read it.
    if (reader.IsFailed())
        Log::Warn(fmt::format("Packet 0x{:02X}: {} bytes, shorter than its fields", id, packet.size()));
}
