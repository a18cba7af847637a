// The hue and the HTML colour of a notoriety value.
#include "game/Notoriety.h"

#include "config/Profile.h"

#include <array>
#include <string_view>

namespace {

struct Entry {
    // The profile's hue, or none for the fixed hue.
    std::uint16_t NotorietyHues::*profileHue;
    std::uint16_t fixedHue;
    std::u16string_view colour;
};

// By value; values past the end have no hue and no colour.
constexpr std::array<Entry, 8> Entries = {{
    {nullptr, 0, u""},
    {&NotorietyHues::InnocentHue, 0, u"cyan"},
    {&NotorietyHues::FriendHue, 0, u"lime"},
    {&NotorietyHues::CanAttackHue, 0, u"gray"},
    {&NotorietyHues::CriminalHue, 0, u"gray"},
    {&NotorietyHues::EnemyHue, 0, u"orange"},
    {&NotorietyHues::MurdererHue, 0, u"red"},
    {nullptr, Notoriety::InvulnerableHue, u"yellow"},
}};

const Entry* Find(NotorietyFlag value) {
    const auto index = static_cast<std::size_t>(value);
    return index < Entries.size() ? &Entries[index] : nullptr;
}

} // namespace

std::uint16_t Notoriety::GetHue(NotorietyFlag value, const NotorietyHues& hues) {
    const Entry* entry = Find(value);
    if (entry == nullptr)
        return 0;
    return entry->profileHue != nullptr ? hues.*(entry->profileHue) : entry->fixedHue;
}

std::u16string Notoriety::GetHTMLHue(NotorietyFlag value) {
    const Entry* entry = Find(value);
    if (entry == nullptr || entry->colour.empty())
        return {};
    std::u16string tag = u"<basefont color=\"";
    tag += entry->colour;
    tag += u"\">";
    return tag;
}

NotorietyHues Notoriety::ProfileHues(const Profile* profile) {
    if (!profile)
        return {};
    return {profile->InnocentHue, profile->FriendHue, profile->CanAttackHue,
            profile->CriminalHue, profile->EnemyHue,  profile->MurdererHue};
}
