// VesmarMapMarkersPacket: sub-command 0x524B of the extension channel: markers set, removed or
// cleared.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "features/maps/VesmarMapMarkers.h"

class VesmarMapMarkersPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x524B;

    struct Markers {
        std::vector<VesmarMapMarkers::Marker> List;
        friend bool operator==(const Markers&, const Markers&) = default;
        std::string ToString() const;
    };
    struct Remove {
        std::vector<std::uint32_t> Ids;
        friend bool operator==(const Remove&, const Remove&) = default;
        std::string ToString() const;
    };
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<Markers, Remove, Clear>;

    // Kind 1: a u16 count of markers; kind 2: a u16 count of ids; kind 3: nothing. A list is read
    // whole or not at all.
    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // Applies a body to the markers; an unreadable one changes nothing and is logged once.
    static void OnPacket(VesmarMapMarkers& markers, std::span<const std::uint8_t> body);
};
