// VesmarQuestMock: sample quest windows (an offer, a quest under way and handed in, a choice, the
// journal) and a tracker step, for the snapshot scenes.
#pragma once

#include <optional>
#include <string_view>

#include "features/quests/VesmarQuestPacket.h"
#include "features/quests/VesmarTutorial.h"

class VesmarQuestMock {
public:
    // The sample quests' numbers: the delivery, the hunt and the journey.
    static constexpr std::uint32_t Delivery = 403;
    static constexpr std::uint32_t Hunt = 404;
    static constexpr std::uint32_t Journey = 405;

    // The window of a quest scene, by its exact name; none for any other name.
    static std::optional<VesmarQuestPacket::Window> For(std::string_view scene);
    // A tracker step with two objectives.
    static VesmarTutorial::Step Tracker();
};
