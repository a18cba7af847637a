// The buy and sell agents: the list's text form with its bounds, skipped lines and duplicates, the
// cleaned names, purchase plans within the gold (cut from the last pick back, never a free pick),
// sale plans, and the reports with digit grouping in both languages.
#include "assistant/macros/AssistantVendorAgents.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utf.h"
#include "tests/assistant/TextForms.h"

namespace {

using ScriptTest::U;

// Checks the list and the planners on plain values, without a world or a window. Parse, Write and
// Add keep a list whose rows are told apart by graphic and hue together; the planners match such
// rows with a vendor's offers and return picks of serial, amount and price. Most cases are small
// enough to work out by hand, so a changed rule shows up as a changed number.
TEST(AssistantVendorListTest, TheTextFormReadsItsRowsAndSkipsWhatDoesNotRead) {
    // Three rows survive. Graphic 0, the amount -1, a row of only three fields, the twin of 3821,
    // a graphic that is no number and the hue 70000 are each skipped without ending the reading.
    // An amount that is too large is kept and lowered, 99999 to 65535, and further bars in a name
    // become spaces.
    const AssistantVendorList list = AssistantVendorList::Parse(
        U(" on \n3821|0|5|gold  coin\r\n0|0|5|x\n3821|0|-1|x\n3821|0|5\n3821|0|7|twin\n3822|1|99999|a|b|c\n"
          "x|0|1|y\n3823|70000|1|z\n3824|2|007|"));
    EXPECT_TRUE(list.Enabled);
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0], (AssistantVendorRow{3821, 0, 5, u"gold coin"}));
    EXPECT_EQ(list.Rows[1], (AssistantVendorRow{3822, 1, 65535, u"a b c"}));
    EXPECT_EQ(list.Rows[2], (AssistantVendorRow{3824, 2, 7, u""}));
    // Writing gives the tidy form, such as 7 for 007, and reading that again yields the same rows.
    EXPECT_EQ(list.Write(), u"on\n3821|0|5|gold coin\n3822|1|65535|a b c\n3824|2|7|");
    EXPECT_EQ(AssistantVendorList::Parse(list.Write()).Rows, list.Rows);

    // The switch is read by its exact lower-case word. "ON" leaves the list off, but the rows
    // after it are still read.
    EXPECT_FALSE(AssistantVendorList::Parse(U("ON\n1|0|1|x")).Enabled);
    EXPECT_EQ(AssistantVendorList::Parse(U("ON\n1|0|1|x")).Rows.size(), 1u);
    EXPECT_FALSE(AssistantVendorList::Parse(std::nullopt).Enabled);
    EXPECT_EQ(AssistantVendorList::Parse(u"").Write(), u"off");
}

TEST(AssistantVendorListTest, AListHoldsAtMostOneHundredRowsWithoutTwins) {
    std::string text = "off";
    for (int i = 1; i <= 150; ++i)
        text += "\n" + std::to_string(i) + "|0|1|n";
    AssistantVendorList list = AssistantVendorList::Parse(U(text));
    ASSERT_EQ(list.Rows.size(), AssistantVendorList::MaxRows);
    // Row n has graphic n, so the last one kept out of 150 is 100: the first hundred stay and
    // later ones are dropped.
    EXPECT_EQ(list.Rows.back().Graphic, 100);
    std::ptrdiff_t index = 0;
    // A refused Add tells its reason through index: -1 when the list is full, or the place of the
    // twin. Graphic 7 is at place 6 and is reported although the list is full, so the twin counts
    // before the limit.
    EXPECT_FALSE(list.Add({500, 0, 1, u"x"}, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(list.Add({7, 0, 9, u"x"}, index));
    EXPECT_EQ(index, 6);
    list.Rows.pop_back();
    // With one row gone, 99 are left, and the new one goes to the end at place 99.
    EXPECT_TRUE(list.Add({500, 3, 1, u"x"}, index));
    EXPECT_EQ(index, 99);
    EXPECT_EQ(list.IndexOf(500, 3), 99);
    EXPECT_EQ(list.IndexOf(500, 4), -1);
}

TEST(AssistantVendorListTest, NamesAreCleanedToSingleSpacesAndSixtyCharacters) {
    // The bar must not stay in a name because it separates the fields of a written row.
    EXPECT_EQ(AssistantVendorList::CleanName(u"bolt|of  cloth\t"), u"bolt of cloth");
    EXPECT_EQ(AssistantVendorList::CleanName(u"\x7F\x85 a\x01\x02 b"), u"a b");
    EXPECT_EQ(AssistantVendorList::CleanName(std::u16string(70, u'x')), std::u16string(60, u'x'));
    EXPECT_EQ(AssistantVendorList::CleanName(std::nullopt), u"");
    // A cut that ends on a space or inside a character leaves neither.
    EXPECT_EQ(AssistantVendorList::CleanName(std::u16string(59, u'x') + u" yz"), std::u16string(59, u'x'));
    // This character takes two UTF-16 units, the 60th and 61st. A cut between them would leave
    // half of it, so it goes as a whole.
    EXPECT_EQ(AssistantVendorList::CleanName(std::u16string(59, u'x') + u"\U0001F600"), std::u16string(59, u'x'));
}

TEST(AssistantVendorAgentsTest, APurchaseBuysWhatIsMissingWithinTheGold) {
    const std::vector<AssistantVendorRow> want{{100, 0, 100, u"arrows"}};
    const std::vector<VendorOffer> two{{1, 100, 0, 50, 2}, {2, 100, 0, 50, 2}, {3, 100, 1, 50, 2}};
    // Makes a counting function that gives the same stock for every row.
    const auto have = [](std::int64_t n) { return [n](const AssistantVendorRow&) { return n; }; };
    // With 30 of 100 in stock, 70 are missing: 50 from the first offer and 20 from the second. The
    // third has another hue and is not touched.
    EXPECT_EQ(AssistantVendorAgents::PlanBuy(want, two, have(30), 1000),
              (std::vector<VendorPick>{{1, 50, 2}, {2, 20, 2}}));
    const std::vector<VendorOffer> one{{1, 100, 0, 10, 2}};
    EXPECT_EQ(AssistantVendorAgents::PlanBuy(want, one, have(40), 1000), (std::vector<VendorPick>{{1, 10, 2}}));
    EXPECT_TRUE(AssistantVendorAgents::PlanBuy(want, one, have(100), 1000).empty());
    // A negative stock does no harm to the plan, which still ends at the 10 on offer.
    EXPECT_EQ(AssistantVendorAgents::PlanBuy(want, one, have(-5), 1000), (std::vector<VendorPick>{{1, 10, 2}}));

    // A then B with 250 gp: B gives way entirely, then A one unit.
    const std::vector<AssistantVendorRow> rows{{1, 0, 3, u"A"}, {2, 0, 2, u"B"}};
    const std::vector<VendorOffer> offers{{10, 1, 0, 9, 100}, {20, 2, 0, 9, 50}};
    // The full plan costs 3 x 100 + 2 x 50 = 400. Without B it is 300, and with one A less 200.
    // The 50 left over is not spent on B again.
    EXPECT_EQ(AssistantVendorAgents::PlanBuy(rows, offers, have(0), 250), (std::vector<VendorPick>{{10, 2, 100}}));
    EXPECT_TRUE(AssistantVendorAgents::PlanBuy(rows, offers, have(0), -7).empty());
}

TEST(AssistantVendorAgentsTest, CuttingToTheGoldNeverCutsAFreePick) {
    std::vector<VendorPick> picks{{1, 4, 10}, {2, 3, 0}, {3, 1, 4000000000u}};
    // The third pick alone is far above 25 and goes entirely. The second costs nothing, so cutting
    // it would save nothing. The first then falls from 4 to 2, for 20.
    AssistantVendorAgents::Afford(picks, 25);
    EXPECT_EQ(picks, (std::vector<VendorPick>{{1, 2, 10}, {2, 3, 0}}));
    EXPECT_LE(AssistantVendorAgents::Total(picks), 25);
    EXPECT_EQ(AssistantVendorAgents::Units(picks), 5);
    // The sum is far beyond 32 bits, so each product has to be formed in 64 bits.
    EXPECT_EQ(AssistantVendorAgents::Total(std::vector<VendorPick>{{1, 65535, 4000000000u}, {2, 2, 3}}),
              std::int64_t(65535) * 4000000000 + 6);
}

TEST(AssistantVendorAgentsTest, ASaleOffersEveryMatchingItemOrUpToItsAmount) {
    const std::vector<VendorOffer> offers{{1, 7, 0, 3, 5}, {2, 7, 0, 4, 5}, {3, 8, 0, 2, 1}, {4, 7, 0, 0, 5}};
    // Amount 0 means no limit when selling, so both full stacks are offered. The fourth offer
    // matches too, but has no units and makes no pick.
    EXPECT_EQ(AssistantVendorAgents::PlanSell(std::vector<AssistantVendorRow>{{7, 0, 0, u""}}, offers),
              (std::vector<VendorPick>{{1, 3, 5}, {2, 4, 5}}));
    // A limit of 5 runs across the stacks: 3 from the first and 2 of the 4 in the second.
    EXPECT_EQ(AssistantVendorAgents::PlanSell(std::vector<AssistantVendorRow>{{7, 0, 5, u""}, {8, 0, 0, u""}}, offers),
              (std::vector<VendorPick>{{1, 3, 5}, {2, 2, 5}, {3, 2, 1}}));
}

TEST(AssistantVendorAgentsTest, ReportsGroupTheirDigitsInBothLanguages) {
    // The first argument chooses between purchase and sale, the last one the language. A count of
    // 1 takes the singular.
    EXPECT_EQ(AssistantVendorAgents::Report(true, 1, 1234567, false), u"Assistant: bought 1 item for 1,234,567 gp.");
    EXPECT_EQ(AssistantVendorAgents::Report(true, 2, 1234567, true), u"Assistente: comprou 2 itens por 1.234.567 gp.");
    EXPECT_EQ(AssistantVendorAgents::Report(false, 3, 90, true),
              u"Assistente: ofereceu 3 itens ao vendedor, por até 90 gp.");
    EXPECT_EQ(AssistantVendorAgents::Report(false, 1, 1000, false),
              u"Assistant: offered 1 item to the vendor, for up to 1,000 gp.");
}

} // namespace
