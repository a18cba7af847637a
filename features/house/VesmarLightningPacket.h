// VesmarLightningPacket: sub-command 0x524C of the extension channel: a lightning strike at a map
// position, shown by the sky.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class VesmarSky;
class World;

class VesmarLightningPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x524C;

    struct Strike {
        std::uint8_t Facet = 0;
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::int8_t Z = 0;
        std::uint32_t Seed = 0;
        friend bool operator==(const Strike&, const Strike&) = default;
        std::string ToString() const;
    };

    // Kind 1: facet, x, y, signed z, seed. Anything else is nothing.
    static std::optional<Strike> Parse(std::span<const std::uint8_t> body);
    // A strike goes to the game's sky; what can't be read is dropped without a word (strikes are many
    // and a lost one costs nothing).
    static void OnPacket(VesmarSky& sky, World& world, std::span<const std::uint8_t> body);
};
