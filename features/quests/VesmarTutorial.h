// VesmarTutorial: what the quests and the world map share with the tutorial: a place on a facet.
#pragma once

#include <cstdint>
#include <string>

class VesmarTutorial {
public:
    // Map coordinates (from u16 each) and the facet's index (from a byte).
    struct MapMark {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Map = 0;
        friend bool operator==(const MapMark&, const MapMark&) = default;
        std::string ToString() const;
    };
};
