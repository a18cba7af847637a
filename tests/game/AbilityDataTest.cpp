/*
 * Checks the static ability tables of AbilityData: the ordered list of 32 definitions, the map
 * from weapon graphic to ability pair, and the default pair. Groups() holds the expected map
 * turned round, one row per pair with its graphics, built with Range and Join. The map test walks
 * those rows, looks each graphic up and compares sizes at the end, so missing and extra entries
 * both fail. The last test ties a few graphics to named enumerators, which the numeric casts in
 * the map test can't do.
 */
#include "game/AbilityData.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Position fixes both the number and the icon: entry i has Index i + 1 and Icon 20992 + i. The
// first is therefore 1 with 20992 and Disrobe, at i = 31, is 32 with 21023. Moving a name in this
// list shifts both values for it.
TEST(AbilityDataTest, ThirtyTwoDefinitionsInNumberOrder) {
    const std::u16string names[] = {
        u"Armor Ignore",     u"Bleed Attack",    u"Concussion Blow",    u"Crushing Blow",
        u"Disarm",           u"Dismount",        u"Double Strike",      u"Infecting",
        u"Mortal Strike",    u"Moving Shot",     u"Paralyzing Blow",    u"Shadow Strike",
        u"Whirlwind Attack", u"Riding Swipe",    u"Frenzied Whirlwind", u"Block",
        u"Defense Mastery",  u"Nerve Strike",    u"Talon Strike",       u"Feint",
        u"Dual Wield",       u"Double Shot",     u"Armor Pierce",       u"Bladeweave",
        u"Force Arrow",      u"Lightning Arrow", u"Psychic Attack",     u"Serpent Arrow",
        u"Force of Nature",  u"Infused Throw",   u"Mystic Arc",         u"Disrobe",
    };
    const auto& abilities = AbilityData::Abilities();
    // Has to be an ASSERT: the loop is bounded by abilities.size() and indexes names with the same
    // i, so a longer table would read past the array.
    ASSERT_EQ(abilities.size(), std::size(names));
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i + 1);
        EXPECT_EQ(abilities[i], (AbilityDefinition{index, names[i], static_cast<std::uint16_t>(20992 + i)}));
    }
}

// One expected ability pair and the graphics that carry it. The abilities are 1-based numbers, the
// Index values of the first test, and are cast to Ability when compared. Their order counts: {3,
// 4} and {4, 3} are separate rows with different graphics.
struct Group {
    int first;
    int second;
    std::vector<int> graphics;
};

// Both ends are included, so Range(3570, 3573) gives four graphics. A from above to gives an empty
// list.
std::vector<int> Range(int from, int to) {
    std::vector<int> list;
    for (int g = from; g <= to; ++g)
        list.push_back(g);
    return list;
}

// Concatenates in the order given and keeps duplicates, so a graphic repeated inside a row still
// reaches the duplicate check in the map test.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> list;
    for (const auto& part : parts)
        list.insert(list.end(), part.begin(), part.end());
    return list;
}

// By the two abilities, as the weapon table groups them.
const std::vector<Group>& Groups() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // braced list here means elements, not a size: {5112} is a single graphic, not 5112 zeros.
    // Graphic 0 has a row too, {11, 5}, which is the default pair.
    static const std::vector<Group> groups = {
        {1, 2, Range(5039, 5040)},
        {1, 3, Range(3936, 3937)},
        {1, 5, Join({{2307}, Range(3907, 3908), {16494}})},
        {1, 6, {9917, 9927}},
        {1, 8, Join({{5121}, Range(18620, 18621)})},
        {1, 9, Join({{2314}, Range(5180, 5181), {16491, 16502}})},
        {1, 10, {9922, 9932}},
        {1, 11, Join({{2304}, Range(3938, 3939), {16497}})},
        {2, 3, Join({Range(3911, 3912), {18608}})},
        {2, 5, Join({Range(5124, 5125), Range(18622, 18623)})},
        {2, 6, Range(3719, 3720)},
        {2, 8, Join({Range(3778, 3779), {18606}})},
        {2, 9, Join({{2316}, Range(3909, 3910)})},
        {2, 11, Join({{2302, 9914, 9924, 16498}, Range(18628, 18629)})},
        {2, 12, Range(5184, 5185)},
        {2, 13, {41611, 41619}},
        {3, 4, {11556, 11568}},
        {3, 5, Range(3932, 3933)},
        {3, 9, Range(3919, 3920)},
        {3, 11, Range(18616, 18617)},
        {3, 13, {41609, 41617}},
        {3, 29, {5112}},
        {4, 1, Range(3934, 3935)},
        {4, 3, {2315, 16500}},
        {4, 5, Range(3713, 3714)},
        {4, 6, Join({{2310}, Range(3913, 3914), Range(18610, 18611)})},
        {4, 9, Join({Range(5126, 5127), {9916, 9926}})},
        {4, 12, {4021, 5091}},
        {4, 14, {10146, 10221}},
        {5, 4, {11560, 11572}},
        {5, 11, {10154, 10229}},
        {5, 24, {11555, 11558, 11567, 11570}},
        {6, 3, Join({{9920, 9930}, Range(18634, 18635)})},
        {6, 5, Range(3570, 3573)},
        {7, 1, Join({{5119}, Range(18618, 18619), {44709, 44724, 44739, 44754}})},
        {7, 3, Join({Range(3721, 3722), Range(5178, 5179), Range(18626, 18627)})},
        {7, 5, Join({{2308}, Range(3717, 3718), {16493}})},
        {7, 8, {2301, 9919, 9929, 16488}},
        {7, 9, {2309, 9921, 9931}},
        {7, 10, {9923, 9933}},
        {7, 11, Range(5046, 5048)},
        {7, 12, Range(5186, 5187)},
        {7, 13, Join({Range(3915, 3916), {44708, 44723, 44738, 44753}})},
        {8, 5, Join({{5110}, Range(18614, 18615)})},
        {8, 12, Join({{2306}, Range(3921, 3922), {11553, 11565}})},
        {10, 6, {5117}},
        {10, 30, {2305, 16492}},
        {11, 4, Range(5049, 5050)},
        {11, 5, {0}},
        {11, 6, Join({Range(3917, 3918), Range(18612, 18613)})},
        {11, 8, Join({{9918, 9928}, Range(18632, 18633)})},
        {11, 9, Join({Range(5041, 5042), {9915, 9925}, Range(18630, 18631)})},
        {12, 2, Range(3780, 3781)},
        {12, 6, Range(5043, 5044)},
        {12, 9, Range(5122, 5123)},
        {13, 2, {5115}},
        {13, 3, Range(5182, 5183)},
        {13, 4, Join({{1153}, Range(5176, 5177), {18624}})},
        {13, 5, Range(9934, 9935)},
        {13, 6, {2312, 16501}},
        {13, 11, Range(3568, 3569)},
        {13, 17, {10157, 10232}},
        {13, 24, {11559, 11571}},
        {15, 4, {10150, 10225}},
        {15, 7, {10148, 10223}},
        {16, 20, {10158, 10233}},
        {16, 23, {10159, 10234}},
        {16, 29, {11557, 11569}},
        {17, 15, {10151, 10226}},
        {17, 24, {11561, 11573}},
        {20, 1, {11554, 11566}},
        {20, 7, Join({{10153, 10228}, Range(18640, 18641)})},
        {20, 16, Join({{10147, 10222}, Range(18636, 18637)})},
        {20, 18, {10152, 10227}},
        {21, 19, Join({{10155, 10230}, Range(18638, 18639)})},
        {23, 13, {41610, 41618}},
        {23, 22, {10149, 10224}},
        {25, 28, {11550, 11562}},
        {26, 27, {11551, 11563}},
        {27, 2, {11552, 11564}},
        {31, 3, {2303, 16487}},
    };
    return groups;
}

TEST(AbilityDataTest, EveryWeaponGraphicHasItsTwoAbilitiesAndNothingElseIsListed) {
    const auto& map = AbilityData::GraphicToAbilitiesMap();
    std::set<int> listed;
    for (const Group& group : Groups()) {
        for (int graphic : group.graphics) {
            SCOPED_TRACE(graphic);
            // The second member is false when the graphic was inserted before, which catches one
            // listed in two rows or twice in one.
            EXPECT_TRUE(listed.insert(graphic).second);
            const auto it = map.find(static_cast<std::uint16_t>(graphic));
            // Stops the test before the iterator is dereferenced; the trace above names the
            // graphic that was not found.
            ASSERT_NE(it, map.end());
            EXPECT_EQ(it->second,
                      (ItemAbilities{static_cast<std::uint16_t>(graphic), static_cast<Ability>(group.first),
                                     static_cast<Ability>(group.second)}));
        }
    }
    // Each listed graphic was found in the map, so equal sizes leave no room for a map entry that
    // the rows lack. Adding a weapon means a new graphic in a row and both counts raised.
    EXPECT_EQ(listed.size(), 225u);
    EXPECT_EQ(map.size(), 225u);
    for (const auto& [graphic, abilities] : map)
        EXPECT_EQ(abilities.Graphic, graphic);
}

TEST(AbilityDataTest, ExamplesAndTheDefault) {
    const auto& map = AbilityData::GraphicToAbilitiesMap();
    // Graphic 3937 comes from row {1, 3}, so this also pins enumerator ArmorIgnore to 1 and
    // ConcussionBlow to 3.
    EXPECT_EQ(map.at(3937), (ItemAbilities{3937, Ability::ArmorIgnore, Ability::ConcussionBlow}));
    EXPECT_EQ(map.at(3938), (ItemAbilities{3938, Ability::ArmorIgnore, Ability::ParalyzingBlow}));
    EXPECT_EQ(map.at(2304), (ItemAbilities{2304, Ability::ArmorIgnore, Ability::ParalyzingBlow}));
    EXPECT_EQ(map.at(2305), (ItemAbilities{2305, Ability::MovingShot, Ability::InfusedThrow}));
    // The map has a real entry for graphic 0, equal to the default; at() would throw if the key
    // were absent.
    EXPECT_EQ(map.at(0), AbilityData::DefaultItemAbilities);
    EXPECT_EQ(AbilityData::DefaultItemAbilities,
              (ItemAbilities{0, Ability::ParalyzingBlow, Ability::Disarm}));
}

} // namespace
