// PacketHandlers: the received bytes cut into packets, logged, offered to the plug-ins and handed to
// one handler per packet id.
#include "packets/PacketHandlers.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <utility>

#include "core/Log.h"
#include "base/io/StackDataReader.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "network/SocketErrors.h"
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

std::unique_ptr<PacketHandlers>& Instance() {
    static std::unique_ptr<PacketHandlers> instance;
    return instance;
}

} // namespace

PacketHandlers::PacketHandlers(IWindowRegistry* windows, PacketLogger* logger)
    : packetBuffer_(InitialBufferSize), nullWindows_(std::make_unique<NullWindowRegistry>()),
      windows_(windows ? *windows : *nullWindows_), logger_(logger ? *logger : PacketLogger::Shared()) {
    RegisterIgnoredPackets();
    RegisterWorldObjectPackets();
    RegisterItemMovementPackets();
    RegisterSpeechPackets();
    RegisterCustomHousePackets();
    RegisterWindowPackets();
    RegisterExtendedPackets();
    RegisterSessionPackets();
    RegisterStatusPackets();
    RegisterServerGumpPackets();
    RegisterEffectPackets();
    RegisterPropertyPackets();
    RegisterVendorPackets();
}

PacketHandlers::~PacketHandlers() = default;

void PacketHandlers::StaticInit() {
    if (!Instance())
        Instance() = std::make_unique<PacketHandlers>();
}

PacketHandlers& PacketHandlers::Handler() {
    StaticInit();
    return *Instance();
}

void PacketHandlers::set_Windows(IWindowRegistry* windows) {
    windows_.set_Target(windows ? *windows : *nullWindows_);
}

void PacketHandlers::set_ObjectServices(IObjectPacketServices* services) {
    objectServices_ = services ? services : &nullObjectServices_;
}

void PacketHandlers::set_SessionServices(ISessionPacketServices* services) {
    sessionServices_ = services ? services : &nullSessionServices_;
}

void PacketHandlers::set_ProductServices(IProductPacketServices* services) {
    productServices_ = services ? services : &nullProductServices_;
}

void PacketHandlers::Add(std::uint8_t id, OnPacketBufferReader handler) {
    handlers_[id] = std::move(handler);
}

void PacketHandlers::Add(std::uint8_t id, void (PacketHandlers::*handler)(World&, StackDataReader&)) {
    Add(id, [this, handler](World& world, StackDataReader& reader) { (this->*handler)(world, reader); });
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

        while (packetBuffer_.size() < static_cast<std::size_t>(length))
            packetBuffer_.resize(packetBuffer_.size() * 2);
        buffer.Dequeue(packetBuffer_, 0, length);

        logger_.Log(std::span<const std::uint8_t>(packetBuffer_.data(), static_cast<std::size_t>(length)),
                    false);

        if (pluginFilterOn && !OfferToPlugins(id, length))
            continue;

        AnalyzePacket(world,
                      std::span<const std::uint8_t>(packetBuffer_.data(), static_cast<std::size_t>(length)),
                      offset);
        ++count;
    }
    return count;
}

bool PacketHandlers::OfferToPlugins(std::uint8_t id, std::int32_t& length) {
    const std::shared_ptr<const NetClientExt::PluginReceiveHook> current =
        NetClientExt::GetPluginReceiveHook();
    const NetClientExt::PluginReceiveHook& hook = *current;
    if (!hook)
        return true;
    std::int32_t changed = length;
    if (!hook(std::span<std::uint8_t>(packetBuffer_.data(), static_cast<std::size_t>(length)), changed))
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
}

// ---------------------------------------------------------------------------
// Packets the client takes and ignores.

void PacketHandlers::RegisterIgnoredPackets() {
    Add(0x03, &PacketHandlers::ClientTalk);
    Add(0x15, &PacketHandlers::FollowR);
    Add(0x32, &PacketHandlers::Unknown_0x32);
    Add(0xB7, &PacketHandlers::Help);
    Add(0xBB, &PacketHandlers::EldmoorMessengerR);
    Add(0xBE, &PacketHandlers::AssistVersion);
    Add(0xC4, &PacketHandlers::Semivisible);
    Add(0xC6, &PacketHandlers::InvalidMapEnable);
    Add(0xCA, &PacketHandlers::GetUserServerPingGodClientR);
    Add(0xCB, &PacketHandlers::GlobalQueCount);
    Add(0xD0, &PacketHandlers::ConfigurationFileR);
    Add(0xD7, &PacketHandlers::GenericE5CommandsR);
    Add(0xDB, &PacketHandlers::CharacterTransferLog);
    Add(0xDE, &PacketHandlers::UpdateMobileStatus);
    Add(0xE3, &PacketHandlers::K2EncryptionResponse);
    Add(0xF1, &PacketHandlers::FreeshardListR);
}

void PacketHandlers::ClientTalk(World&, StackDataReader& reader) {
    (void)reader.ReadUInt8();
}

void PacketHandlers::FollowR(World&, StackDataReader& reader) {
    (void)reader.ReadUInt32BE();
    (void)reader.ReadUInt32BE();
}

void PacketHandlers::Unknown_0x32(World&, StackDataReader&) {}
void PacketHandlers::Help(World&, StackDataReader&) {}
void PacketHandlers::EldmoorMessengerR(World&, StackDataReader&) {}
void PacketHandlers::AssistVersion(World&, StackDataReader&) {}
void PacketHandlers::Semivisible(World&, StackDataReader&) {}
void PacketHandlers::InvalidMapEnable(World&, StackDataReader&) {}
void PacketHandlers::GetUserServerPingGodClientR(World&, StackDataReader&) {}
void PacketHandlers::GlobalQueCount(World&, StackDataReader&) {}
void PacketHandlers::ConfigurationFileR(World&, StackDataReader&) {}
void PacketHandlers::GenericE5CommandsR(World&, StackDataReader&) {}
void PacketHandlers::CharacterTransferLog(World&, StackDataReader&) {}

void PacketHandlers::UpdateMobileStatus(World&, StackDataReader& reader) {
    (void)reader.ReadUInt32BE(); // serial
    if (reader.ReadUInt8() == 1)
        (void)reader.ReadUInt32BE();
}

void PacketHandlers::K2EncryptionResponse(World&, StackDataReader&) {}
void PacketHandlers::FreeshardListR(World&, StackDataReader&) {}
