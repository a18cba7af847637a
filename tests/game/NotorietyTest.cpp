/*
 * Pins down the hue number and the HTML colour tag that belong to notoriety values, both in and
 * out of the known range. A single table drives GetHue and GetHTMLHue together, and a second test
 * swaps the set of hues to show which result depends on it.
 */
#include "game/Notoriety.h"

#include <gtest/gtest.h>

namespace {

// Distinct hues, so that each value shows which one it took.
constexpr NotorietyHues Hues{
    .InnocentHue = 101,
    .FriendHue = 102,
    .CanAttackHue = 103,
    .CriminalHue = 104,
    .EnemyHue = 105,
    .MurdererHue = 106,
};

TEST(NotorietyTest, HuesAndColoursOfEveryValue) {
    struct Case {
        int value;
        std::uint16_t hue;
        std::u16string tag;
    };
    // Values 3 and 4 share the gray tag but keep separate hues, 103 and 104. Value 7 expects 52,
    // which is in no field of Hues.
    const Case cases[] = {
        {0, 0, u""},
        {1, 101, u"<basefont color=\"cyan\">"},
        {2, 102, u"<basefont color=\"lime\">"},
        {3, 103, u"<basefont color=\"gray\">"},
        {4, 104, u"<basefont color=\"gray\">"},
        {5, 105, u"<basefont color=\"orange\">"},
        {6, 106, u"<basefont color=\"red\">"},
        {7, 52, u"<basefont color=\"yellow\">"},
        {8, 0, u""},
        {0xED, 0, u""},
        {255, 0, u""},
    };
    for (const Case& c : cases) {
        // The cast lets numbers such as 8, 0xED and 255 through; they must give hue 0 and an empty
        // tag.
        const auto value = static_cast<NotorietyFlag>(c.value);
        EXPECT_EQ(Notoriety::GetHue(value, Hues), c.hue) << c.value;
        EXPECT_EQ(Notoriety::GetHTMLHue(value), c.tag) << c.value;
    }
}

TEST(NotorietyTest, InvulnerableIsFixedWhateverTheProfileSays) {
    const NotorietyHues other{.InnocentHue = 1,
                              .FriendHue = 2,
                              .CanAttackHue = 3,
                              .CriminalHue = 4,
                              .EnemyHue = 5,
                              .MurdererHue = 6};
    EXPECT_EQ(Notoriety::GetHue(NotorietyFlag::Invulnerable, other), 52);
    // This shows that the passed set is really in use, so the 52 above is not a leftover of other
    // hues.
    EXPECT_EQ(Notoriety::GetHue(NotorietyFlag::Murderer, other), 6);
}

} // namespace
