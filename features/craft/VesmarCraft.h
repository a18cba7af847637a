// VesmarCraft: what the crafting windows share: the recipe search's folding and matching, the
// favourite recipes kept in the profile, the number and lock texts, the skill names and the
// crafting window's place for the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "config/Point2.h"

class Profile;
class SkillsLoader;

// Main thread. The run's features own one.
class VesmarCraft {
public:
    using Favorites = std::set<std::u16string>;

    // What the favourites and the skill names reach; a missing one gives no profile, no folder, no
    // write and no skills.
    struct Host {
        std::function<std::shared_ptr<Profile>()> CurrentProfile;
        std::function<std::filesystem::path()> ProfileFolder;
        // Throws on a failed write.
        std::function<void(const Profile&, const std::filesystem::path&)> WriteProfile;
        std::function<const SkillsLoader*()> Skills;
    };

    VesmarCraft() = default;
    explicit VesmarCraft(Host host) : host_(std::move(host)) {}
    void set_Host(Host host) { host_ = std::move(host); }

    // Lower case (ASCII, then the invariant simple mapping above 127), accents folded to their
    // base letter, trimmed.
    static std::u16string Normalize(std::u16string_view text);
    // Every space-separated piece of the folded query occurs in the folded name; an empty query
    // matches everything.
    static bool Matches(std::u16string_view name, std::u16string_view query);
    // "<book>|<graphic>|<row>".
    static std::u16string Key(std::u16string_view bookName, std::int32_t graphic, std::u16string_view rowName);
    // The keys of a stored value: one a line, empty lines dropped.
    static Favorites Read(std::u16string_view text);

    // The current profile's favourites, read anew when the profile object changed.
    const Favorites& get_Favorites();
    // Adds or removes the key; with a profile, stores the sorted keys and saves at once. A failed
    // save is logged and the change stands.
    void ToggleFavorite(const std::u16string& key);

    // "85.5" / "85,5".
    static std::u16string Tenths(std::int32_t value, bool portuguese);
    // Tenths of a percent, clamped to 0..1000: "45%", "45.5%".
    static std::u16string Percent(std::int32_t value, bool portuguese);
    // The name with " (amount)" unless the name already shows the amount.
    static std::u16string WithCount(std::u16string_view name, std::uint32_t amount);
    // "10.0 to 45.5" in the interface language.
    static std::u16string Band(std::int32_t min, std::int32_t max);
    // A lock reason's short and long texts; empty for 0, 7 and unknown reasons.
    static std::u16string LockShort(std::int32_t lock);
    static std::u16string LockLong(std::int32_t lock);
    // The game data's name of the skill; empty out of range or without the skills.
    std::u16string SkillName(std::int32_t index) const;

    // The crafting window's place for the run; a completed login forgets it.
    const std::optional<Point2>& get_LastPosition() const { return lastPosition_; }
    void set_LastPosition(std::optional<Point2> position) { lastPosition_ = position; }

private:
    Host host_;
    Favorites favorites_;
    bool cached_ = false;
    std::weak_ptr<Profile> cachedFrom_;
    bool cachedWithoutProfile_ = false;
    std::optional<Point2> lastPosition_;
};
