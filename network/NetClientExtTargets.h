// Outgoing text entry reply, rename and name requests, tip request and the
// three forms of the target reply.
//
// Texts are code page 1252, one byte per character ("?" for what the code
// page cannot hold); length limits count UTF-16 code units.
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// The name field of the rename request, in bytes.
constexpr std::int32_t RenameNameLength = 30;

// Packet 0xAC. The text field is n + 1 bytes for a text of n code units:
// its bytes, then zeros (more of them when surrogate pairs shrink it).
void Send_TextEntryDialogResponse(NetClient& client, std::uint32_t serial, std::uint8_t parentId,
                                  std::uint8_t buttonId, std::u16string_view text, bool code);

// Packet 0x75: the first 30 code units of the name, zero-filled to 30.
void Send_RenameRequest(NetClient& client, std::uint32_t serial, std::u16string_view name);

// Packet 0x98.
void Send_NameRequest(NetClient& client, std::uint32_t serial);

// Packet 0xA7: direction 0 for the previous tip, 1 for the next.
void Send_TipRequest(NetClient& client, std::uint16_t tipNumber, std::uint8_t direction);

// Packet 0x6C, target kind 0. z goes out sign-extended to 16 bits.
void Send_TargetObject(NetClient& client, std::uint32_t serial, std::uint16_t graphic, std::uint16_t x,
                       std::uint16_t y, std::int8_t z, std::uint32_t cursorId, std::uint8_t flags);

// Packet 0x6C, target kind 1: a location, serial 0.
void Send_TargetXYZ(NetClient& client, std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int8_t z,
                    std::uint32_t cursorId, std::uint8_t flags);

// Packet 0x6C answering the open cursor with nothing: x and y 0xFFFF.
void Send_TargetCancel(NetClient& client, std::uint8_t targetKind, std::uint32_t cursorId,
                       std::uint8_t flags);

} // namespace NetClientExt
