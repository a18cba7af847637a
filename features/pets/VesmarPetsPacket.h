// VesmarPetsPacket: the pet bar sub-command: the server's list of the player's pets, and the pet
// command buttons sent back over it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class NetClient;
class VesmarPets;

class VesmarPetsPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x524F;
    static constexpr std::uint8_t ListingKind = 1;
    static constexpr std::uint8_t ButtonKind = 2;
    static constexpr std::uint8_t FlagDowned = 0x04;
    static constexpr std::uint8_t FlagGhost = 0x10;
    // Buttons: 1 attack, 2 follow, 3 guard, 4 stay, 6 the pet's sheet.
    static constexpr std::uint8_t Attack = 1, Follow = 2, Guard = 3, Stay = 4, Sheet = 6;

    struct Row {
        std::uint32_t Serial = 0;
        std::uint8_t Level = 0;
        std::uint8_t Experience = 0;
        std::uint16_t Picks = 0;
        std::uint8_t Stage = 0;
        std::uint8_t Flags = 0;
        std::uint8_t Hits = 0;
        std::u16string Name;
        bool Downed() const { return (Flags & FlagDowned) != 0; }
        bool Ghost() const { return (Flags & FlagGhost) != 0; }
        friend bool operator==(const Row&, const Row&) = default;
    };
    struct Listing {
        std::vector<Row> Rows;
    };

    static std::optional<Listing> Parse(std::span<const std::uint8_t> body);
    // A listing goes to the pets; an unreadable body warns and changes nothing.
    static void OnPacket(VesmarPets& pets, std::span<const std::uint8_t> body);
    // BF 00 0B 52 4F 02, the serial, the button.
    static std::array<std::uint8_t, 11> Button(std::uint32_t serial, std::uint8_t button);
    // Sends the button when the pets accept the press at `now`; whether it did.
    static bool SendButton(NetClient& client, VesmarPets& pets, std::uint32_t serial, std::uint8_t button,
                           std::uint32_t now);
};
