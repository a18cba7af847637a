// VesmarQuest: the quest window's saved place, the marks last shown on the world map, and the small
// texts of the quest windows (the category line, the time limit and the countdown).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Point2.h"
#include "features/quests/VesmarTutorial.h"

class Profile;
class UIManager;
class World;

// Main thread. The run's features own one.
class VesmarQuest {
public:
    // `profile` gives the current profile (none: no saved place).
    explicit VesmarQuest(std::function<Profile*()> profile = {});

    // What "Show on map" put on the world map last; a completed login empties it.
    std::vector<VesmarTutorial::MapMark> ShownMarks;

    // The profile's place of the quest window; none without a profile or with a negative coordinate.
    std::optional<Point2> get_LastPosition() const;
    void set_LastPosition(std::optional<Point2> position);

    // "Quest", and " · " with the trimmed category unless it is blank or the word itself.
    static std::u16string Kicker(std::u16string_view category);
    // A time limit in seconds, minutes rounded up: "59 s", "2 min", "1 h", "1 h 05 min".
    static std::u16string Allowed(std::uint32_t seconds);
    // A countdown: "04:09", or "1:02:03" from an hour on.
    static std::u16string Left(std::uint32_t seconds);

    // Keeps the marks, opens the world map (or brings it to the front) and centres it on the first
    // mark, on its facet. Nothing for no marks.
    void ShowOnMap(World& world, const std::vector<VesmarTutorial::MapMark>& marks, UIManager* windows);

private:
    std::function<Profile*()> profile_;
};
