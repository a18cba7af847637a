// VesmarDisarm: the equipment layers that each hand of the Disarm macro action takes off.
#pragma once

#include <cstdint>
#include <span>

class VesmarDisarm {
public:
    // In order: left hand (57) the two-handed layer 2, right hand (58) the one-handed layer 1, both
    // hands (242) 1 then 2; empty for any other sub-type.
    static std::span<const std::uint8_t> Layers(std::int32_t subType);
};
