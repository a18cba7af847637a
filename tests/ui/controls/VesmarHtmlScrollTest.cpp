// Scrolling or cutting an HTML text, and the cut with "...".
#include <gtest/gtest.h>

#include "ui/controls/VesmarHtmlScroll.h"

using Game::UI::Controls::VesmarHtmlScroll;

namespace {

// The tests feed literal strings and sizes to the static functions of VesmarHtmlScroll, with no
// window or batcher. They cover trimming invisible tails, choosing between scrolling and cutting,
// shortening text without losing tags, and flattening markup to plain text. This pair of input and
// expected output serves the tests whose function takes only a string.
struct TextCase {
    std::u16string in;
    std::u16string out;
};

TEST(VesmarHtmlScrollTest, VisibleDropsTrailingSpaceAndTailTags) {
    const std::vector<TextCase> cases = {
        {u"word<br> </p>  ", u"word"},
        {u"word </B></CENTER>", u"word"},
        {u"a <b>word</b> more", u"a <b>word</b> more"},
        {u"<br />", u""},
        {u"", u""},
        {u"x</p>y", u"x</p>y"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(VesmarHtmlScroll::Visible(c.in), c.out);
}

TEST(VesmarHtmlScrollTest, SmallAreasThatOverflowAreCutAndLargerOnesScroll) {
    struct Case {
        bool scrollable;
        int text, area;
        bool framed, needs, cuts;
    };
    // No row both scrolls and cuts. Unframed, an area of 30 is cut and one of 40 scrolls, yet text
    // of 36 in 30 is tolerated. Framed, 48 fits in 50 and 49 does not.
    const std::vector<Case> cases = {
        {false, 100, 50, true, true, false},  {false, 100, 30, false, false, true},
        {false, 100, 40, false, true, false}, {false, 48, 50, true, false, false},
        {false, 49, 50, true, true, false},   {true, 100, 50, true, false, false},
        {true, 100, 30, false, false, false}, {false, 36, 30, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VesmarHtmlScroll::Needs(c.scrollable, c.text, c.area, c.framed), c.needs)
            << c.text << "/" << c.area;
        EXPECT_EQ(VesmarHtmlScroll::Cuts(c.scrollable, c.text, c.area, c.framed), c.cuts)
            << c.text << "/" << c.area;
    }
}

TEST(VesmarHtmlScrollTest, CutKeepsEveryTagAndEndsTheShownTextWithDots) {
    struct Case {
        std::u16string in;
        int count;
        std::u16string out;
    };
    // The count covers shown characters, not tags. Cutting "ab cd" at 3 leaves "ab ", whose
    // trailing space goes before the dots; a count of 5 covers everything, so no dots are added.
    // With 0 the dots come first and the later tags remain.
    const std::vector<Case> cases = {
        {u"<b>Hello world</b>", 5, u"<b>Hello...</b>"},
        {u"ab cd", 3, u"ab..."},
        {u"ab cd", 5, u"ab cd"},
        {u"ab<i>cd</i>", 0, u"...<i></i>"},
        {u"", 2, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VesmarHtmlScroll::Cut(c.in, c.count), c.out) << c.count;
    EXPECT_EQ(VesmarHtmlScroll::ShownLength(u"<b>Hello</b> x"), 7);
    // An unclosed tag hides the rest of the text.
    EXPECT_EQ(VesmarHtmlScroll::ShownLength(u"ab<unclosed"), 2);
}

TEST(VesmarHtmlScrollTest, FitFindsTheLongestCutThatFits) {
    const auto shorterThan = [](std::size_t n) {
        return [n](const std::u16string& text) { return text.size() < n; };
    };
    EXPECT_EQ(VesmarHtmlScroll::Fit(u"abcdefgh", shorterThan(9)), u"abcdefgh");
    // "abc..." has 6 characters and passes the limit of under 7; one more letter would make 7.
    EXPECT_EQ(VesmarHtmlScroll::Fit(u"abcdefgh", shorterThan(7)), u"abc...");
    EXPECT_EQ(VesmarHtmlScroll::Fit(u"<b>abcdefgh</b>", shorterThan(15)), u"<b>abcd...</b>");
    // The dots alone are returned even though the predicate rejects them.
    EXPECT_EQ(VesmarHtmlScroll::Fit(u"abcdefgh", shorterThan(1)), u"...") << "nothing fits";
}

TEST(VesmarHtmlScrollTest, PlainDropsTagsAndTurnsLineBreaksIntoSpaces) {
    // Breaks become spaces and the ends are trimmed. In the second row the break sits between two
    // spaces and adds no third.
    const std::vector<TextCase> cases = {
        {u"a<br>b<BR/>c<i>d</i>", u"a b cd"},
        {u"<br>a <br> b", u"a  b"},
        {u"  <b>x</b>  ", u"x"},
        {u"ab<c", u"ab"},
        {u"", u""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(VesmarHtmlScroll::Plain(c.in), c.out);
}

} // namespace
