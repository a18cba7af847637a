// HotbarRequirement: what a spell slot needs: the mana of its circle, the reagents' item graphics
// and the check that dims a slot (1 not enough mana, 2 missing reagents).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/Reagents.h"

class HotbarRequirement {
public:
    static constexpr std::int32_t Usable = 0, NoMana = 1, NoReagents = 2;

    // Spells 1..64 cost their circle's mana whatever the definition says.
    static std::int32_t ManaCost(std::int32_t spellId, std::int32_t definitionCost);
    // The item graphic of a reagent kind; 0 for any other value.
    static std::uint16_t ReagentGraphic(std::int32_t kind);
    static std::int32_t Check(std::int32_t mana, std::int32_t cost, const std::vector<Reagents>* reagents,
                              const std::function<std::int32_t(Reagents)>& countOf);
};
