// VesmarSkills: the groups, the shown list and the gains.
#include "features/skills/VesmarSkills.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/Vesmar.h"
#include "core/SaturatingConvert.h"

// Sorts skill indices into themed sections, hides those the received list leaves out, and measures
// gains against a remembered first value. SetShown stores the list and then calls the subscribers,
// which can ask Arrange for new sections; Arrange filters through IsShown. Gains are separate
// state: NoteStart has to run for a player before Gained can return anything but 0.
std::u16string VesmarSkills::Group::Name() const {
    return Vesmar::Text(English, Portuguese);
}

const std::array<VesmarSkills::Group, 8>& VesmarSkills::Groups() {
    static const std::array<Group, 8> groups{{
        {u"Combat", u"Combate", {31, 42, 41, 40, 43, 27, 1, 17, 5, 50, 52, 53, 57}},
        {u"Arcane", u"Arcanos", {25, 16, 46, 26, 23, 32, 49, 51, 54, 55}},
        {u"Crafting", u"Ofícios", {0, 7, 8, 11, 13, 34, 37, 12, 56}},
        {u"Gathering", u"Coleta", {45, 44, 18}},
        {u"Wilderness", u"Natureza", {2, 35, 39, 20, 38, 10}},
        {u"Thieving", u"Furtividade", {21, 47, 33, 28, 24, 48, 14, 30}},
        {u"Bard", u"Bardo", {29, 9, 22, 15}},
        {u"Lore", u"Conhecimento", {4, 3, 36, 19, 6}},
    }};
    return groups;
}

const VesmarSkills::Group& VesmarSkills::Other() {
    static const Group other{u"Other", u"Outras", {}};
    return other;
}

void VesmarSkills::SetShown(std::span<const std::uint8_t> list) {
    // Engages the optional even for an empty list; that is how IsShown tells "nothing shown" from
    // "no list yet".
    shown_.emplace(list.begin(), list.end());
    // Old flags go first, or skills missing from the new list would stay shown. A byte can't
    // exceed 255, so each one fits the table.
    index_.fill(false);
    for (const std::uint8_t skill : list)
        index_[skill] = true;
    // A handler may unsubscribe while it runs.
    const auto handlers = changed_;
    // Runs in order of subscription, as tokens rise. A handler removed during this pass still runs
    // once from the copy.
    for (const auto& [token, handler] : handlers)
        if (handler)
            handler();
}

bool VesmarSkills::IsShown(std::int32_t index) const {
    if (!shown_)
        return true;
    return index >= 0 && index < 256 && index_[std::size_t(index)];
}

std::vector<VesmarSkills::Section> VesmarSkills::Arrange(std::int32_t count) const {
    std::vector<Section> sections;
    std::array<bool, 256> grouped{};
    for (const Group& group : Groups()) {
        Section section{&group, {}};
        for (const std::int32_t skill : group.Skills) {
            // Marked before the filter, so a hidden skill of a fixed group doesn't turn up under
            // Other.
            grouped[std::size_t(skill)] = true;
            if (skill < count && IsShown(skill))
                section.Skills.push_back(skill);
        }
        if (!section.Skills.empty())
            sections.push_back(std::move(section));
    }
    Section other{&Other(), {}};
    // The 256 test must come first, as it guards the lookup in grouped.
    for (std::int32_t skill = 0; skill < count; ++skill)
        if ((skill >= 256 || !grouped[std::size_t(skill)]) && IsShown(skill))
            other.Skills.push_back(skill);
    if (!other.Skills.empty())
        sections.push_back(std::move(other));
    return sections;
}

void VesmarSkills::NoteStart(std::uint32_t serial, std::int32_t index, float value) {
    if (index < 0 || index >= 256)
        return;
    if (!start_ || startOwner_ != serial) {
        start_.emplace();
        // NaN marks a skill not seen yet, since 0 is a real value.
        start_->fill(std::numeric_limits<float>::quiet_NaN());
        startOwner_ = serial;
    }
    float& start = (*start_)[std::size_t(index)];
    if (std::isnan(start))
        start = value;
}

float VesmarSkills::Gained(std::uint32_t serial, std::int32_t index, float value) const {
    if (!start_ || startOwner_ != serial || index < 0 || index >= 256)
        return 0;
    const float start = (*start_)[std::size_t(index)];
    if (std::isnan(start))
        return 0;
    // Rounding whole tenths removes float noise: 50.0 to 50.3 gives nearly 3, then 3, then 0.3.
    return float(SaturatingConvert::RoundToInt32(double(value - start) * 10.0)) / 10.0f;
}

std::int32_t VesmarSkills::add_Changed(std::function<void()> handler) {
    // Tokens start at 1, which leaves 0 free to mean "not subscribed".
    const std::int32_t token = nextToken_++;
    changed_.emplace(token, std::move(handler));
    return token;
}

void VesmarSkills::remove_Changed(std::int32_t token) {
    changed_.erase(token);
}
