// VesmarMacroActions: which macro actions and sub-codes this client offers and runs.
#include "game/VesmarMacroActions.h"

#include <algorithm>
#include <array>

#include "game/MacroObject.h"

namespace {

// Shortens the tables below. The cast does not check that the number names an enumerator, so each
// number must be a real sub-code.
constexpr MacroSubType S(int value) {
    return static_cast<MacroSubType>(value);
}

// Both ends are included, hence the + 1: Range<1, 8>() holds eight values, 1 in slot 0 and 8 in
// slot 7.
template <int First, int Last>
constexpr std::array<MacroSubType, Last - First + 1> Range() {
    std::array<MacroSubType, Last - First + 1> values{};
    for (int i = First; i <= Last; ++i)
        values[static_cast<std::size_t>(i - First)] = S(i);
    return values;
}

constexpr auto WalkSubs = Range<1, 8>();
// Lists like this one are written out because their codes have gaps. Their order is the order
// SubTypes hands out, so sorting one changes what the editor shows.
constexpr MacroSubType OpenSubs[] = {S(9),  S(10), S(11), S(12), S(13), S(15),
                                     S(16), S(17), S(18), S(20), S(27), S(29)};
constexpr MacroSubType CloseSubs[] = {S(9),  S(10), S(11), S(12), S(13), S(14), S(22), S(23),
                                      S(25), S(26), S(28), S(30), S(17), S(18), S(16), S(20)};
constexpr MacroSubType FoldSubs[] = {S(10), S(11), S(12), S(14), S(22), S(23),
                                     S(25), S(26), S(28), S(30), S(17), S(16)};
// 33 to 56 without Imbuing (44).
constexpr auto SkillSubs = [] {
    // 33 to 56 is 24 codes, less the one left out makes 23. A larger array would end in a zero
    // sub-code that Works would then accept.
    std::array<MacroSubType, 23> values{};
    std::size_t n = 0;
    // The slot is counted apart from the code so that the skip leaves no hole: 43 goes to slot 10
    // and 45 to slot 11.
    for (int i = 33; i <= 56; ++i)
        if (i != 44)
            values[n++] = S(i);
    return values;
}();
constexpr auto SpellSubs = Range<62, 204>();
constexpr MacroSubType DisarmSubs[] = {S(242), S(57), S(58)};
constexpr auto VirtueSubs = Range<59, 61>();
constexpr auto SelectSubs = Range<205, 209>();
constexpr auto ZoomSubs = Range<223, 225>();
constexpr auto PotionSubs = Range<216, 222>();
constexpr MacroSubType LookSubs[] = {S(240), S(241)};

} // namespace

// The range check comes first because the switch offers whatever it does not name. An action added
// up to PetBarToggle is therefore offered unless it is listed here, and one added after it is
// refused until the bound moves.
bool VesmarMacroActions::Offered(MacroType code) {
    const auto value = static_cast<std::int32_t>(code);
    if (value < 0 || value > static_cast<std::int32_t>(MacroType::PetBarToggle))
        return false;
    switch (code) {
    case MacroType::KillGumpOpen:
    case MacroType::PrimaryAbility:
    case MacroType::SecondaryAbility:
    case MacroType::EquipLastWeapon:
    case MacroType::ToggleGargoyleFly:
    case MacroType::INVALID:
    case MacroType::RerivMacro:
    case MacroType::UseObject:
        return false;
    default:
        return true;
    }
}

bool VesmarMacroActions::IsAssistant(MacroType code) {
    return code >= MacroType::AssistantRunScript && code <= MacroType::AssistantToggle;
}

// Two passes over the same range move the assistant's actions to the end while each group keeps
// its code order.
std::vector<MacroType> VesmarMacroActions::Actions() {
    std::vector<MacroType> actions;
    const auto last = static_cast<std::int32_t>(MacroType::PetBarToggle);
    for (std::int32_t value = 0; value <= last; ++value)
        if (const auto code = static_cast<MacroType>(value); Offered(code) && !IsAssistant(code))
            actions.push_back(code);
    for (std::int32_t value = 0; value <= last; ++value)
        if (const auto code = static_cast<MacroType>(value); Offered(code) && IsAssistant(code))
            actions.push_back(code);
    return actions;
}

// The spans point at constant tables with static lifetime, so callers may keep them.
std::span<const MacroSubType> VesmarMacroActions::SubTypes(MacroType code) {
    switch (code) {
    case MacroType::Walk:
        return WalkSubs;
    case MacroType::Open:
        return OpenSubs;
    case MacroType::Close:
        return CloseSubs;
    case MacroType::Minimize:
    case MacroType::Maximize:
        return FoldSubs;
    case MacroType::UseSkill:
        return SkillSubs;
    case MacroType::CastSpell:
        return SpellSubs;
    case MacroType::ArmDisarm:
        return DisarmSubs;
    case MacroType::InvokeVirtue:
        return VirtueSubs;
    case MacroType::SelectNext:
    case MacroType::SelectPrevious:
    case MacroType::SelectNearest:
        return SelectSubs;
    case MacroType::Zoom:
        return ZoomSubs;
    case MacroType::UsePotion:
        return PotionSubs;
    case MacroType::LookAtMouse:
        return LookSubs;
    default:
        return {};
    }
}

// An empty list means the action takes no choice, so its sub-code is ignored. Walk runs with 8 but
// not with 9, and UseSkill refuses 44.
bool VesmarMacroActions::Works(MacroType code, MacroSubType subCode) {
    if (!Offered(code))
        return false;
    const std::span<const MacroSubType> subs = SubTypes(code);
    return subs.empty() || std::find(subs.begin(), subs.end(), subCode) != subs.end();
}

bool VesmarMacroActions::Works(const MacroObject* step) {
    return step && Works(step->Code, step->SubCode);
}
