/*
 * Pins the text form, equality and hash of AbilityDefinition, using values that differ from a base
 * definition in one field at a time.
 */
#include "game/AbilityDefinition.h"

#include <gtest/gtest.h>

namespace {

TEST(AbilityDefinitionTest, TextFormAndFieldWiseEquality) {
    const AbilityDefinition armorIgnore{1, u"Armor Ignore", 20992};
    EXPECT_EQ(armorIgnore.ToString(), "AbilityDefinition { Index = 1, Name = Armor Ignore, Icon = 20992 }");
    EXPECT_EQ((AbilityDefinition{32, u"Disrobe", 21023}).ToString(),
              "AbilityDefinition { Index = 32, Name = Disrobe, Icon = 21023 }");

    const std::hash<AbilityDefinition> hash;
    const AbilityDefinition same{1, u"Armor Ignore", 20992};
    EXPECT_EQ(armorIgnore, same);
    // Equal values must hash alike, or unordered containers would miss them.
    EXPECT_EQ(hash(armorIgnore), hash(same));
    EXPECT_NE(armorIgnore, (AbilityDefinition{2, u"Armor Ignore", 20992}));
    // Only the case of one letter differs, so names compare exactly.
    EXPECT_NE(armorIgnore, (AbilityDefinition{1, u"Armor ignore", 20992}));
    EXPECT_NE(armorIgnore, (AbilityDefinition{1, u"Armor Ignore", 20993}));
}

} // namespace
