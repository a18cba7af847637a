/*
 * Checks the text form and the value semantics of ItemAbilities, a graphic with its first and
 * second ability. The text gives an ability's name where it has one and its plain number
 * otherwise, and equality and hash go by the three fields.
 */
#include "game/ItemAbilities.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemAbilitiesTest, TextFormNamesTheAbilitiesOrGivesTheirNumber) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((ItemAbilities{0, Ability::ParalyzingBlow, Ability::Disarm}).ToString(),
              "ItemAbilities { Graphic = 0, First = ParalyzingBlow, Second = Disarm }");
    EXPECT_EQ((ItemAbilities{2305, Ability::MovingShot, Ability::InfusedThrow}).ToString(),
              "ItemAbilities { Graphic = 2305, First = MovingShot, Second = InfusedThrow }");
    EXPECT_EQ((ItemAbilities{65535, Ability::ArmorIgnore, Ability::MysticArc}).ToString(),
              "ItemAbilities { Graphic = 65535, First = ArmorIgnore, Second = MysticArc }");
    // Disrobe, the empty slot and 0 have no member name.
    EXPECT_EQ((ItemAbilities{1, static_cast<Ability>(32), static_cast<Ability>(0xFF)}).ToString(),
              "ItemAbilities { Graphic = 1, First = 32, Second = 255 }");
    EXPECT_EQ((ItemAbilities{1, static_cast<Ability>(0), static_cast<Ability>(0)}).ToString(),
              "ItemAbilities { Graphic = 1, First = 0, Second = 0 }");
}

TEST(ItemAbilitiesTest, FieldWiseEqualityAndHash) {
    // Equal records must hash alike, or lookups in hashed containers would miss them. Different
    // hashes for different records are not required and so not tested.
    const std::hash<ItemAbilities> hash;
    const ItemAbilities a{3937, Ability::ArmorIgnore, Ability::ConcussionBlow};
    const ItemAbilities b{3937, Ability::ArmorIgnore, Ability::ConcussionBlow};
    EXPECT_EQ(a, b);
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_NE(a, (ItemAbilities{3936, Ability::ArmorIgnore, Ability::ConcussionBlow}));
    // The order of the two abilities counts: the same pair swapped is another record.
    EXPECT_NE(a, (ItemAbilities{3937, Ability::ConcussionBlow, Ability::ArmorIgnore}));
}

} // namespace
