// SpellsMastery: the masteries by index, the mastery book's pages, its active abilities and the
// skill heading of each mastery.
#include "game/SpellsMastery.h"

#include <string_view>

// Serves fixed lookup data for the mastery school, with no state beyond two tables that are built
// on first use and then only read. BookPages and GetMasteryGroupByID work on mastery indices,
// while AbilitiesByCliloc leads from a text number to such indices. GetActiveMasteryAbilities
// searches that map and hands out a pointer into it. The pages hold the indices 1 to 45 once each,
// so an index added to one table must be matched in the others by hand.
const std::array<std::vector<std::int32_t>, 6>& SpellsMastery::BookPages() {
    static const std::array<std::vector<std::int32_t>, 6> pages = {{
        {1, 2, 3, 4, 5, 6, 7, 8},
        {9, 10, 11, 12, 13, 14, 19, 20},
        {17, 21, 22, 25, 26, 34, 35, 36},
        {27, 28, 29, 32, 37, 38, 40, 41},
        {23, 24, 30, 31, 43, 44},
        {15, 16, 18, 33, 39, 42, 45},
    }};
    return pages;
}

// Where an entry has three indices, the first is the one headed "Passive" or the last of its
// skill's group. 15, 18 and 33 are shared: 33 leads five entries, among them 1155778 and 1155786.
const std::map<std::int32_t, std::vector<std::int32_t>>& SpellsMastery::AbilitiesByCliloc() {
    static const std::map<std::int32_t, std::vector<std::int32_t>> abilities = {
        {1151946, {1, 2}},       {1151947, {3, 4}},       {1151945, {5, 6}},       {1155771, {15, 7, 8}},
        {1155772, {15, 9, 10}},  {1155773, {15, 11, 12}}, {1155774, {15, 13, 14}}, {1155775, {18, 16, 17}},
        {1155776, {18, 19, 20}}, {1155777, {18, 21, 22}}, {1155778, {33, 25, 26}}, {1155779, {33, 27, 28}},
        {1155780, {33, 29, 30}}, {1155781, {33, 31, 32}}, {1155782, {36, 34, 35}}, {1155783, {39, 37, 38}},
        {1155784, {42, 40, 41}}, {1155785, {45, 43, 44}}, {1155786, {33, 23, 24}},
    };
    return abilities;
}

// The caller's order decides, not the map's: {1151947, 1155771} yields {3, 4}. The pointer leads
// into the static map, so it stays valid until program exit and must not be freed. An empty list
// gives null.
const std::vector<std::int32_t>*
SpellsMastery::GetActiveMasteryAbilities(const std::vector<std::int32_t>* clilocs) {
    if (clilocs == nullptr)
        return nullptr;
    const auto& abilities = AbilitiesByCliloc();
    for (const std::int32_t cliloc : *clilocs) {
        const auto found = abilities.find(cliloc);
        if (found != abilities.end())
            return &found->second;
    }
    return nullptr;
}

std::u16string SpellsMastery::GetMasteryGroupByID(std::int32_t index) {
    std::u16string_view heading = u"Provocation";
    switch (index) {
    case 3:
    case 4:
        heading = u"Peacemaking";
        break;
    case 5:
    case 6:
        heading = u"Discordance";
        break;
    case 7:
    case 8:
        heading = u"Magery";
        break;
    case 9:
    case 10:
        heading = u"Mysticism";
        break;
    case 11:
    case 12:
        heading = u"Necromancy";
        break;
    case 13:
    case 14:
        heading = u"Spellweaving";
        break;
    // These three indices lead the ability lists of several skills, so they get a common heading.
    // 36, 39, 42 and 45 belong to one list each and are headed by that skill.
    case 15:
    case 18:
    case 33:
        heading = u"Passive";
        break;
    case 16:
    case 17:
        heading = u"Bushido";
        break;
    case 19:
    case 20:
        heading = u"Chivalry";
        break;
    case 21:
    case 22:
        heading = u"Ninjitsu";
        break;
    case 23:
    case 24:
        heading = u"Archery";
        break;
    case 25:
    case 26:
        heading = u"Fencing";
        break;
    case 27:
    case 28:
        heading = u"Mace Fighting";
        break;
    case 29:
    case 30:
        heading = u"Swordmanship";
        break;
    case 31:
    case 32:
        heading = u"Throwing";
        break;
    case 34:
    case 35:
    case 36:
        heading = u"Parrying";
        break;
    case 37:
    case 38:
    case 39:
        heading = u"Poisoning";
        break;
    case 40:
    case 41:
    case 42:
        heading = u"Wrestling";
        break;
    case 43:
    case 44:
    case 45:
        heading = u"Animal Taming";
        break;
    default:
        break; // 1, 2 and every index without a heading
    }
    return std::u16string(heading);
}
