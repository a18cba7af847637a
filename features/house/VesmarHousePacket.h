// VesmarHousePacket: sub-command 0x5250 of the extension channel: the house the player stands in,
// and the press of the house button sent back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

class NetClient;
class VesmarHouse;

class VesmarHousePacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5250;

    struct Outside {
        friend bool operator==(const Outside&, const Outside&) = default;
        std::string ToString() const;
    };
    struct Inside {
        std::uint32_t Serial = 0;
        std::uint8_t Role = 0; // 1..3
        std::u16string Name;
        friend bool operator==(const Inside&, const Inside&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<Outside, Inside>;

    // Kind 0 outside; kind 1 a serial, a role 1..3 and a name. Anything else is nothing.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // Applies a body to the house; an unreadable one changes nothing and is logged once.
    static void OnPacket(VesmarHouse& house, std::span<const std::uint8_t> body);

    // BF 00 0A 52 50 02 and the house's serial.
    static std::array<std::uint8_t, 10> Pressed(std::uint32_t serial);
    // Sends the press when the house's throttle lets it through at `now`; whether it went.
    static bool SendPressed(VesmarHouse& house, NetClient& client, std::uint32_t now);
};
