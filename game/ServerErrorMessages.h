// ServerErrorMessages: the texts of the one-byte failure codes of the item-move refusal, login
// error, login rejection and character deletion packets.
#pragma once

#include <cstdint>
#include <string>

class ClilocLoader;

class ServerErrorMessages {
public:
    // The text of a code of packet 0x27, 0x53, 0x82 or 0x85; the empty text for any other id.
    // The cliloc text wins when the table has it; without a table (null) the resource text is used.
    static std::u16string GetError(const ClilocLoader* clilocs, std::uint8_t packetId, std::uint8_t code,
                                   std::uint64_t extra = 0);
    // Packet 0x53. Codes 13 and 14 fill their cliloc with the low and the high 32 bits of extra.
    static std::u16string GetLoginError(const ClilocLoader* clilocs, std::uint8_t code, std::uint64_t extra);
    // Builds the tables (with the resource texts of the interface language of this moment); later
    // calls do nothing.
    static void StaticInit();
};
