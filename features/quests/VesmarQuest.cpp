// VesmarQuest: the quest texts, the saved place and showing quest marks on the world map.
#include "features/quests/VesmarQuest.h"

#include <cstdio>

#include "core/Unicode.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/World.h"
#include "gumps/WorldMapGump.h"
#include "ui/UIManager.h"

namespace {

// Formats the quest windows' short texts, keeps the window's place in the current profile and
// sends quest marks to the world map. Trim serves Kicker and returns a view into its argument, so
// the text behind it must outlive the result; a blank text gives an empty view. Allowed and Left
// both turn seconds into text through Format, but Allowed rounds minutes up while Left is exact.
// The place is read and written through profile_, which is asked at each call, so a change of
// profile takes effect at once.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && Unicode::IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Unicode::IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The format may use fewer than the three numbers; printf ignores the rest. Text beyond 47
// characters would be cut.
std::u16string Format(const char* format, std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, unsigned(a), unsigned(b), unsigned(c));
    return Utf::ToUtf16(buffer);
}

} // namespace

VesmarQuest::VesmarQuest(std::function<Profile*()> profile) : profile_(std::move(profile)) {}

std::optional<Point2> VesmarQuest::get_LastPosition() const {
    const Profile* profile = profile_ ? profile_() : nullptr;
    if (!profile || profile->VesmarQuestPosition.X < 0 || profile->VesmarQuestPosition.Y < 0)
        return std::nullopt;
    return profile->VesmarQuestPosition;
}

void VesmarQuest::set_LastPosition(std::optional<Point2> position) {
    // No position is stored as -1, -1, which get_LastPosition reads back as none. Without a
    // profile the call does nothing.
    if (Profile* profile = profile_ ? profile_() : nullptr)
        profile->VesmarQuestPosition = position.value_or(Point2{-1, -1});
}

std::u16string VesmarQuest::Kicker(std::u16string_view category) {
    std::u16string word = Vesmar::Text(u"Quest", u"Missão");
    const std::u16string_view trimmed = Trim(category);
    // Both languages' words are compared, so a category sent in the other language isn't repeated
    // after the word either.
    if (trimmed.empty() || trimmed == u"Quest" || trimmed == u"Missão")
        return word;
    return word + u" · " + std::u16string(trimmed);
}

std::u16string VesmarQuest::Allowed(std::uint32_t seconds) {
    if (seconds < 60)
        return Format("%u s", seconds);
    // Adding 59 rounds up: 61 s gives 2 min. The sum is 64-bit so that it can't wrap near the top
    // of the range.
    const std::uint64_t m = (std::uint64_t(seconds) + 59) / 60;
    if (m < 60)
        return Format("%u min", std::uint32_t(m));
    // The same rounded value feeds the hours: 3541 s is 60 min and reads "1 h", 3601 s is 61 min
    // and reads "1 h 01 min".
    const std::uint64_t h = (std::uint64_t(seconds) + 59) / 3600;
    if (m == 60 * h)
        return Format("%u h", std::uint32_t(h));
    return Format("%u h %02u min", std::uint32_t(h), std::uint32_t(m % 60));
}

std::u16string VesmarQuest::Left(std::uint32_t seconds) {
    const std::uint32_t s = seconds % 60;
    const std::uint32_t m = seconds / 60 % 60;
    if (seconds < 3600)
        return Format("%02u:%02u", m, s);
    return Format("%u:%02u:%02u", seconds / 3600, m, s);
}

void VesmarQuest::ShowOnMap(World& world, const std::vector<VesmarTutorial::MapMark>& marks, UIManager* windows) {
    if (marks.empty())
        return;
    // The marks are stored before the map is opened, so they stay even when no map window is
    // found.
    ShownMarks = marks;
    GameActions::OpenWorldMap(world);
    const std::shared_ptr<WorldMapGump> map = windows ? windows->GetGump<WorldMapGump>() : nullptr;
    if (!map)
        return;
    const VesmarTutorial::MapMark& first = marks.front();
    // The facet is changed before centring, so the coordinates are used on the mark's own map.
    // With no current map, -1 is compared.
    if (first.Map != (world.Map ? world.Map->Index : -1))
        map->ChangeMap(first.Map);
    map->GoToMarker(first.X, first.Y, false);
}
