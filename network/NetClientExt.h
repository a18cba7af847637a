// The common form of every outgoing packet, shared by the builder groups.
//
// A packet is its id byte; for a variable-length packet (table entry -1) a
// big-endian 16-bit length of the whole packet in bytes 1-2; then its fields,
// big-endian. A fixed-length packet is zero-filled up to its table length
// and never cut when a builder writes more. An id whose entry is 0 goes out
// exactly as written. Builders keep no state and report nothing; the
// connection decides whether anything reaches the wire.
#pragma once

#include "base/io/StackDataWriter.h"
#include "core/ArrayPool.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

class NetClient;

namespace NetClientExt {

// The length field is 16 bits: a variable packet longer than this is not sent.
constexpr std::int32_t MaxVariableLength = 0xFFFF;
// First capacity of a variable packet's writer; most need no growth.
constexpr std::int32_t VariableStartCapacity = 64;

// How the bytes are handed to NetClient::Send.
struct SendOptions {
    bool ignorePluginFilter = false;
    bool skipEncryption = false;
    // Wipe the pooled buffer when it goes back (account and password).
    ArrayPool<std::uint8_t>::Clear clearBuffer = ArrayPool<std::uint8_t>::Clear::No;
};

// The length table's entry for the id: > 0 fixed, -1 variable, 0 unknown;
// nothing before NetClient::Load has built the table.
std::optional<int> GetPacketLength(NetClient& client, std::uint8_t id);

// One Warning: a packet was built before the length table existed.
void WarnNoLengthTable(std::uint8_t id);

// Hands finished bytes to NetClient::Send.
void Hand(NetClient& client, std::span<const std::uint8_t> bytes, const SendOptions& options);

// A writer holding the id and, for a variable length, the placeholder.
StackDataWriter BeginPacket(std::uint8_t id, int length, const SendOptions& options);

// Sets the length field or pads to the fixed length; false (the bytes left
// as they are) for a variable packet that does not fit its length field.
bool SealPacket(StackDataWriter& writer, int length);

// Seals the packet, or refuses one that does not fit (one Warning naming
// the id and size); hands the bytes over and returns the buffer to the pool.
void FinishPacket(NetClient& client, StackDataWriter& writer, int length, const SendOptions& options);

// One packet of `id` with the length `length` (the entry of another id, for
// a builder whose two forms share one entry); `writeFields` writes what
// follows the id and the length field.
template <typename WriteFields>
void SendPacket(NetClient& client, std::uint8_t id, int length, WriteFields&& writeFields,
                const SendOptions& options = {}) {
    StackDataWriter writer = BeginPacket(id, length, options);
    std::forward<WriteFields>(writeFields)(writer);
    FinishPacket(client, writer, length, options);
}

// One packet of `id` with its own entry in the length table. Without a
// table its length is unknown, so nothing is sent.
template <typename WriteFields>
void SendPacket(NetClient& client, std::uint8_t id, WriteFields&& writeFields,
                const SendOptions& options = {}) {
    if (const auto length = GetPacketLength(client, id))
        SendPacket(client, id, *length, std::forward<WriteFields>(writeFields), options);
    else
        WarnNoLengthTable(id);
}

// The extended command 0xBF: its 16-bit sub-command, then what `writeFields` writes.
constexpr std::uint8_t ExtendedCommand = 0xBF;
template <typename WriteFields>
void SendExtended(NetClient& client, std::uint16_t subCommand, WriteFields&& writeFields) {
    SendPacket(client, ExtendedCommand, [&](StackDataWriter& writer) {
        writer.WriteUInt16BE(subCommand);
        std::forward<WriteFields>(writeFields)(writer);
    });
}

} // namespace NetClientExt
