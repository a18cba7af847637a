// Outgoing packets of the login sequence: seeds, logins, server and character choice.
//
// Account names and passwords are written into wiped buffers and never logged.
// The local address is NetClient::get_LocalIP (first octet in the least
// significant byte) written big-endian, so 127.0.0.1 goes out as 01 00 00 7F.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NetClient;

namespace NetClientExt {

// The character being created, as the creation steps built it.
struct NewCharacter {
    struct SkillValue {
        std::int32_t index = 0;
        std::uint16_t value = 0; // the stored value: the chosen points
    };
    struct WornItem {
        std::uint8_t layer = 0;
        std::uint16_t graphic = 0;
        std::uint16_t hue = 0;
        bool destroyed = false;
    };
    static constexpr std::uint32_t FemaleFlag = 0x02;
    // Layers whose items the packet describes.
    static constexpr std::uint8_t PantsLayer = 4;
    static constexpr std::uint8_t ShirtLayer = 5;
    static constexpr std::uint8_t HairLayer = 11;
    static constexpr std::uint8_t BeardLayer = 16;

    std::u16string name;
    std::uint32_t flags = 0;
    std::uint8_t race = 1; // 1 human, 2 elf, 3 gargoyle
    std::uint16_t strength = 0;
    std::uint16_t dexterity = 0;
    std::uint16_t intelligence = 0;
    std::vector<SkillValue> skills; // in the skill list's order
    std::uint16_t hue = 0;
    std::vector<WornItem> items; // the character's children
};

// Character creation becomes packet 0xF8 with four skills from this version.
constexpr std::int32_t CreateCharacterF8Version = 0x07001000; // 7.0.16.0

// 0xEF, 21 bytes, unfiltered and unenciphered.
void Send_Seed(NetClient& client, std::uint32_t seed, std::uint8_t major, std::uint8_t minor,
               std::uint8_t build, std::uint8_t revision);
// The seed alone, 4 bytes with no id, unfiltered and unenciphered.
void Send_Seed_Old(NetClient& client, std::uint32_t seed);
// 0x80, 62 bytes.
void Send_FirstLogin(NetClient& client, std::u16string_view account, std::u16string_view password);
// 0xA0, 3 bytes.
void Send_SelectServer(NetClient& client, std::uint8_t serverIndex);
// 0x91, 65 bytes.
void Send_SecondLogin(NetClient& client, std::u16string_view account, std::u16string_view password,
                      std::uint32_t key);
// 0x00 (104 bytes) below 7.0.16.0, 0xF8 (106 bytes) from it. The server
// index is not part of the packet.
void Send_CreateCharacter(NetClient& client, const NewCharacter& character, std::uint16_t cityIndex,
                          std::uint32_t localIp, std::uint8_t serverIndex, std::uint16_t slot,
                          std::uint8_t profession, std::int32_t clientVersion, std::uint32_t protocolFlags);
// 0x83, 39 bytes; never carries a password.
void Send_DeleteCharacter(NetClient& client, std::uint8_t characterIndex, std::uint32_t localIp);
// 0x5D, 73 bytes.
void Send_SelectCharacter(NetClient& client, std::uint32_t characterIndex, std::u16string_view name,
                          std::uint32_t localIp, std::uint32_t protocolFlags);

} // namespace NetClientExt
