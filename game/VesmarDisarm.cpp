// VesmarDisarm: the hand-layer table.
#include "game/VesmarDisarm.h"

namespace {

constexpr std::uint8_t TwoHanded[] = {2};
constexpr std::uint8_t OneHanded[] = {1};
constexpr std::uint8_t BothHands[] = {1, 2};

} // namespace

std::span<const std::uint8_t> VesmarDisarm::Layers(std::int32_t subType) {
    // The spans point at constant tables with static lifetime, so callers may keep them. An
    // unknown sub-type yields an empty span, which loops zero times.
    switch (subType) {
    case 57:
        return TwoHanded;
    case 58:
        return OneHanded;
    case 242:
        return BothHands;
    default:
        return {};
    }
}
