// Outgoing packets through which the player speaks: 0x03 and 0xAD.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class NetClient;

namespace NetClientExt {

// Packet 0x03, for clients below 2.0.0.0: the text in code page 1252 and a
// zero byte. It never carries keywords, so the type goes out as given.
void Send_ASCIISpeechRequest(NetClient& client, std::u16string_view text, std::uint8_t type,
                             std::uint8_t font, std::uint16_t hue);

// Packet 0xAD. `keywords` are the ids the speech table finds in the text
// (SpeechesLoader::GetKeywords, ascending); with any, the type gains 0xC0,
// a block of packed 12-bit values precedes the text and the text is UTF-8
// with one zero byte; without, the text is UTF-16 big-endian with two.
// The language field is the first four characters, zero-filled.
void Send_UnicodeSpeechRequest(NetClient& client, std::u16string_view text, std::uint8_t type,
                               std::uint8_t font, std::uint16_t hue, std::u16string_view language,
                               std::span<const std::uint16_t> keywords);

} // namespace NetClientExt
