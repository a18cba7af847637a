// The common form of every outgoing packet, shared by the builder groups.
#include "network/NetClientExt.h"

#include "core/Log.h"
#include "network/NetClient.h"

#include <fmt/format.h>

namespace NetClientExt {

std::optional<int> GetPacketLength(NetClient& client, std::uint8_t id) {
    const auto table = client.PacketsTable();
    if (!table)
        return std::nullopt;
    return table->GetPacketLength(id);
}

void Hand(NetClient& client, std::span<const std::uint8_t> bytes, const SendOptions& options) {
    client.Send(bytes, options.ignorePluginFilter, options.skipEncryption);
}

void WarnNoLengthTable(std::uint8_t id) {
    Log::Warn(fmt::format("Outgoing packet 0x{:02X} built before the packet length table: not sent", id));
}

StackDataWriter BeginPacket(std::uint8_t id, int length, const SendOptions& options) {
    // Sized from the table so that fixed packets never grow; an id without
    // an entry rents nothing until its first write.
    StackDataWriter writer(length < 0 ? VariableStartCapacity : length, options.clearBuffer);
    writer.WriteUInt8(id);
    if (length < 0)
        writer.WriteUInt16BE(0);
    return writer;
}

bool SealPacket(StackDataWriter& writer, int length) {
    const std::int32_t written = writer.get_BytesWritten();
    if (length < 0) {
        if (written > MaxVariableLength)
            return false;
        writer.Seek(1, 0);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(written));
    } else if (length > written) {
        writer.Seek(0, 2);
        writer.WriteZero(length - written);
    }
    return true;
}

void FinishPacket(NetClient& client, StackDataWriter& writer, int length, const SendOptions& options) {
    if (!SealPacket(writer, length)) {
        // Only the id and the size: the content may be a secret.
        Log::Warn(fmt::format("Outgoing packet 0x{:02X} of {} bytes does not fit its length field: not sent",
                              writer.get_BufferWritten()[0], writer.get_BytesWritten()));
        writer.Dispose();
        return;
    }
    Hand(client, writer.get_BufferWritten(), options);
    writer.Dispose();
}

} // namespace NetClientExt
