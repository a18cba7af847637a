// VesmarTutorial: the tutorial's current step (title, category, objectives with counters, places on
// the world map, what to highlight), its Next and Previous presses, whether its panel is folded, and
// the place on a facet that the quests and the world map share with it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Profile;
class World;

// Main thread. The run's features own one.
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
    struct Objective {
        Objective() = default;
        // Done at least 0, Needed at least 1.
        Objective(std::u16string text, std::int32_t done, std::int32_t needed);
        std::u16string Text;
        std::int32_t Done = 0;
        std::int32_t Needed = 1;
        bool Complete() const { return Done >= Needed; }
        friend bool operator==(const Objective&, const Objective&) = default;
    };
    struct Step {
        std::u16string Title;
        std::u16string Category;
        std::vector<Objective> Objectives;
        std::vector<MapMark> Marks;
        std::uint32_t Quest = 0;
        std::int32_t Count = 0;
        std::uint8_t Highlight = 0;
        // At least one objective, all complete.
        bool Complete() const;
        // Complete when the player has one quest to step through, otherwise always.
        bool CanGoNext() const { return Count == 1 ? Complete() : true; }
        friend bool operator==(const Step&, const Step&) = default;
    };

    std::optional<Step> Current;
    std::function<void()> Next;
    std::function<void()> Previous;
    bool Collapsed = false;
    // Moved by every change of the fields above; windows rebuild when it differs from their build's.
    std::int32_t Version = 0;
    // What a shown step opens (the panel and the highlight); none shows nothing more.
    std::function<void(World&)> Ensure;

    void Show(World& world, Step step);
    void Close();
    // A completed login: no step, unfolded, no presses.
    void Reset();
    // Takes the profile's folded state when it differs.
    void RestoreCollapsed(const Profile* profile);
};
