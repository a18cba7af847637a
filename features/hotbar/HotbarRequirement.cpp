// HotbarRequirement: the circle costs, the reagent graphics and the requirement check.
#include "features/hotbar/HotbarRequirement.h"

#include <algorithm>
#include <array>
#include <map>

// Answers what a spell costs and whether it can be paid for, without keeping state. ManaCost and
// ReagentGraphic look values up in fixed tables, and Check weighs a cost and a reagent list
// against the caller's mana and counting function.
std::int32_t HotbarRequirement::ManaCost(std::int32_t spellId, std::int32_t definitionCost) {
    static constexpr std::array<std::int32_t, 8> CircleCost{4, 6, 9, 11, 14, 20, 40, 50};
    // Eight spells share a circle: id 8 gives (8 - 1) / 8 = 0 and costs 4, id 9 gives 1 and costs
    // 6.
    if (spellId >= 1 && spellId <= 64)
        return CircleCost[std::size_t((spellId - 1) / 8)];
    return std::max(definitionCost, 0);
}

std::uint16_t HotbarRequirement::ReagentGraphic(std::int32_t kind) {
    static constexpr std::array<std::uint16_t, 21> Graphics{3962, 3963, 3972, 3973, 3974, 3976, 3980,
                                                            3981, 3960, 3983, 3965, 3982, 3978, 3966,
                                                            3969, 3970, 3968, 3961, 3964, 3967, 3971};
    return kind >= 0 && kind < std::int32_t(Graphics.size()) ? Graphics[std::size_t(kind)] : 0;
}

std::int32_t HotbarRequirement::Check(std::int32_t mana, std::int32_t cost,
                                      const std::vector<Reagents>* reagents,
                                      const std::function<std::int32_t(Reagents)>& countOf) {
    // Mana is tested first, so a spell short of both reports NoMana.
    if (mana < cost)
        return NoMana;
    if (!reagents || reagents->empty())
        return Usable;
    // Repeated entries add up: a list naming a reagent twice needs a count of 2.
    std::map<Reagents, std::int32_t> needed;
    for (const Reagents reagent : *reagents)
        if (reagent != Reagents::None)
            ++needed[reagent];
    for (const auto& [reagent, count] : needed)
        if (!countOf || countOf(reagent) < count)
            return NoReagents;
    return Usable;
}
