/*
 * Checks that names sort the way a reader expects, with the same result for an empty or malformed
 * culture tag.
 */
#include "base/text/CultureOrder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(CultureOrderTest, SortsByReaderOrderIgnoringCaseWithOrdinalTies) {
    for (const std::string culture : {"", "pt-BR", "en-US", "not a tag!"}) {
        std::vector<std::u16string> names{u"zebra", u"Ávila", u"avila", u"Avila", u"bola", u"água"};
        std::sort(names.begin(), names.end(), CultureOrder(culture));
        // Accents count at the second level; case only breaks ties, ordinally.
        const std::vector<std::u16string> expected{u"água", u"Avila", u"avila", u"Ávila", u"bola", u"zebra"};
        EXPECT_EQ(names, expected) << culture;
    }
    const CultureOrder order("pt-BR");
    // Compare itself treats these two as equal; only the call operator used by std::sort breaks
    // the tie, which keeps the sorted order fixed.
    EXPECT_EQ(order.Compare(u"Casa", u"casa"), 0);
    EXPECT_LT(order.Compare(u"casa", u"cása"), 0);
    EXPECT_GT(order.Compare(u"b", u"A"), 0);
}
