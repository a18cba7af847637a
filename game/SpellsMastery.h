// SpellsMastery: the masteries by index, the mastery book's pages, its active abilities and the
// skill heading of each mastery.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/SpellSchool.h"

class SpellsMastery : public SpellSchool<SpellBookType::Mastery> {
public:
    // The mastery indices of the six index pages of the book, in order.
    static const std::array<std::vector<std::int32_t>, 6>& BookPages();
    // Text number -> the mastery indices it makes active.
    static const std::map<std::int32_t, std::vector<std::int32_t>>& AbilitiesByCliloc();

    // The abilities of the first of the text numbers that AbilitiesByCliloc knows; null when none
    // is known or there is no list.
    static const std::vector<std::int32_t>*
    GetActiveMasteryAbilities(const std::vector<std::int32_t>* clilocs);
    // The heading of a mastery's skill; "Provocation" for an index without one.
    static std::u16string GetMasteryGroupByID(std::int32_t index);
};
