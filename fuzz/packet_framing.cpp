// Fuzz target: the framing and dispatch of received packets, frame by frame, with a plug-in filter.
#include "base/io/StackDataReader.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "tests/network/FakeTransport.h"

#include <cstring>
#include <sstream>

namespace {

// What is left in a ring after a pass is never a whole packet: either no header yet or fewer
// bytes than the header asks for.
bool HoldsNoWholePacket(PacketHandlers::Ring& ring, const PacketsTable& table) {
    CircularBuffer& buffer = ring.buffer;
    std::uint8_t id = 0;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    if (!PacketHandlers::GetPacketInfo(&table, &buffer, buffer.get_Length(), id, offset, length))
        return true;
    return buffer.get_Length() < length;
}

} // namespace

// Parts: the choice (bit 0 a plug-in filter that follows the input's bytes, bit 1 the packet log
// on), then one part per frame of server bytes; a part that starts with 0xFF 0xFE is injected as
// a plug-in's instead.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();

    const Fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte(0);
    const bool filter = (choice & 1) != 0;
    const bool logged = (choice & 2) != 0;

    Fuzz::FuzzLog log;
    NetClient client;
    FakeTransport* transport = nullptr;
    client.SetTransportFactory([&transport](int kind, std::chrono::milliseconds) {
        auto made = std::make_unique<FakeTransport>(kind);
        transport = made.get();
        return made;
    });
    client.Load(0x07003200, 0);
    client.Connect("127.0.0.1", 2593);
    client.CollectAvailableData();
    Fuzz::Require(transport != nullptr && client.IsConnected(), "the fake transport connects");
    const std::shared_ptr<const PacketsTable> table = client.PacketsTable();

    NullWorldServices services;
    World world(services, client);
    PacketLogger logger;
    std::ostringstream dumps;
    logger.SetOutput(&dumps);
    logger.set_Enabled(logged);
    PacketHandlers handlers(nullptr, &logger);

    // Every id without a handler gets one that reads to the end; all count what reaches them.
    std::int64_t dispatched = 0;
    for (int id = 0; id < 256; ++id) {
        const bool ignored = handlers.HasHandler(static_cast<std::uint8_t>(id));
        handlers.Add(static_cast<std::uint8_t>(id), [&dispatched, ignored](World&, StackDataReader& reader) {
            ++dispatched;
            if (ignored)
                return;
            while (!reader.IsFailed())
                (void)reader.ReadUInt32BE();
        });
    }

    // The filter's moves come from the choice part's later bytes, one per offered packet.
    const Fuzz::FuzzInput::Bytes& moves = input.Part(0);
    std::size_t move = 1;
    if (filter) {
        NetClientExt::SetPluginReceiveHook(client, [&](std::span<std::uint8_t> packet, std::int32_t& length) {
            const std::uint8_t next = move < moves.size() ? moves[move++] : 0;
            switch (next % 8) {
            case 1:
                return false;
            case 2:
                length = next % (length + 1);
                break;
            case 3:
                length += next; // past what it holds: dropped
                break;
            case 4:
                packet[0] = next;
                break;
            case 5:
                handlers.Append(packet.subspan(0, std::min<std::size_t>(packet.size(), next % 16)), true);
                break;
            default:
                break;
            }
            return true;
        });
    }

    std::int64_t fed = 0;
    std::int64_t handled = 0;
    for (std::size_t p = 1; p < input.Count(); ++p) {
        const Fuzz::FuzzInput::Bytes& part = input.Part(p);
        if (part.size() >= 2 && part[0] == 0xFF && part[1] == 0xFE) {
            handlers.Append(std::span(part).subspan(2), true);
            fed += static_cast<std::int64_t>(part.size() - 2);
            continue;
        }
        if (!client.IsConnected())
            break; // a broken stream ended the connection
        log.Clear();
        const std::int64_t before = dispatched;
        const int count = handlers.ParsePackets(client, world, part);
        fed += static_cast<std::int64_t>(part.size());
        handled += count;
        // A packet a plug-in cut to nothing counts without reaching a handler.
        Fuzz::Require(filter ? count >= dispatched - before : count == dispatched - before,
                      "the count is the packets dispatched");
        Fuzz::Require(HoldsNoWholePacket(handlers.ServerRing(), *table),
                      "a pass leaves no whole server packet");
        Fuzz::Require(HoldsNoWholePacket(handlers.PluginRing(), *table),
                      "a pass leaves no whole plug-in packet");
        // One framing warning a ring at most (beside the one line of each packet cut short);
        // the filter warns once for each packet it lengthens.
        if (!filter)
            Fuzz::Require(log.Count("Warning") - log.Containing("bytes, shorter than its fields") <= 2,
                          "a pass warns at most once a ring");
        Fuzz::Require(log.Count("Error") == 0, "no handler here fails");
    }
    if (!filter)
        Fuzz::Require(handled <= fed, "every packet takes at least its id byte");
    NetClientExt::SetPluginReceiveHook(client, {});
    client.Disconnect();
    return 0;
}
