// Outgoing answers to the server's text prompts, the dye reply and the
// character profile request and update.
//
// The prompt value is the 64-bit number the server's prompt packet carried
// (MessageManager keeps it until the prompt is answered); it goes back
// unchanged.
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// Packet 0x9A: the text in code page 1252 and one zero byte; response 0
// when cancelled, else 1.
void Send_ASCIIPromptResponse(NetClient& client, std::uint64_t promptValue, std::u16string_view text,
                              bool cancel);

// Packet 0xC2: the language's first 3 characters zero-filled to 3 and a zero
// byte, then the text as UTF-16 little-endian with no terminator.
void Send_UnicodePromptResponse(NetClient& client, std::uint64_t promptValue, std::u16string_view text,
                                std::u16string_view language, bool cancel);

// Packet 0x95: the hue picked for the server's dye request.
void Send_DyeDataResponse(NetClient& client, std::uint32_t serial, std::uint16_t hue);

// Packet 0xB8, mode 0.
void Send_ProfileRequest(NetClient& client, std::uint32_t serial);

// Packet 0xB8, mode 1: the profile text as UTF-16 big-endian after its
// length in code units.
void Send_ProfileUpdate(NetClient& client, std::uint32_t serial, std::u16string_view text);

} // namespace NetClientExt
