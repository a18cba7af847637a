/*
 * Exercises the text helpers of StringHelper: code page conversion, capitalising, abbreviating
 * numbers, plural markers, clipboard text and ASCII-only case and trimming. Most tests compare a
 * pure function with literal results. The clipboard tests differ, as they depend on the installed
 * IClipboard, which they replace with a fake or with nothing.
 */
#include "base/text/StringHelper.h"

#include "support/FakeClipboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(StringHelperTest, EveryDefinedCp1252ByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        // Windows-1252 assigns no character to these five bytes, so no round trip is asked of
        // them.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        EXPECT_EQ(StringHelper::UnicodeToCp1252(StringHelper::Cp1252ToUnicode(static_cast<std::uint8_t>(b))),
                  b);
    }
    // 0x3F is the question mark, given for a value that has no Windows-1252 byte, whether it is
    // negative or beyond 16 bits.
    EXPECT_EQ(StringHelper::UnicodeToCp1252(-1), 0x3F);
    EXPECT_EQ(StringHelper::UnicodeToCp1252(0x1F600), 0x3F);
    // A high surrogate with nothing after it throws instead of turning into a question mark.
    EXPECT_THROW(StringHelper::StringToCp1252Bytes(u"a\xD800"), std::invalid_argument); // pair cut at the end
}

TEST(StringHelperTest, Capitalize) {
    EXPECT_EQ(StringHelper::CapitalizeFirstCharacter(u""), u"");
    EXPECT_EQ(StringHelper::CapitalizeFirstCharacter(u"éclair big"), u"Éclair big");
    EXPECT_EQ(StringHelper::CapitalizeAllWords(u""), u"");
    EXPECT_EQ(StringHelper::CapitalizeAllWords(u"hello  big world"), u"Hello  Big World");
    // Tab, no-break space and line separator each start a new word. The rest of a word is kept as
    // it is, so "xY" becomes "XY" and not "Xy".
    EXPECT_EQ(StringHelper::CapitalizeAllWords(u"a\tb\u00A0c\u2028d xY"), u"A\tB\u00A0C\u2028D XY");
}

TEST(StringHelperTest, AddSpaceBeforeCapital) {
    struct Case {
        std::u16string text;
        bool keepAcronyms;
        std::u16string expected;
    };
    // A capital after a lower-case letter gets a blank. In a run of capitals the flag decides:
    // with it, the T of "HTMLText" is split off because a lower-case letter follows, while the
    // final D of "ItemID" stays with its run. Text of blanks alone gives an empty string.
    const Case cases[] = {
        {u"ItemID", false, u"Item ID"},
        {u"ItemID", true, u"Item ID"},
        {u"HTMLText", false, u"HTMLText"},
        {u"HTMLText", true, u"HTML Text"},
        {u"already Spaced", false, u"already Spaced"},
        {u"   ", true, u""},
        {u"", true, u""},
        {u"x", true, u"x"},
        {u"aB", true, u"a B"},
        {u"ÉtéÀ", false, u"Été À"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHelper::AddSpaceBeforeCapital(c.text, c.keepAcronyms), c.expected);
}

TEST(StringHelperTest, RemoveUpperLowerChars) {
    // With true the capitals and the blanks between them remain; with false the capitals go and
    // the rest stays, digits included.
    EXPECT_EQ(StringHelper::RemoveUpperLowerChars(u"Black Pearl, Blood Moss", true), u"B P B M");
    EXPECT_EQ(StringHelper::RemoveUpperLowerChars(u"Black Pearl2", false), u"lack earl2");
    EXPECT_EQ(StringHelper::RemoveUpperLowerChars(u" \t ", true), u"");
}

TEST(StringHelperTest, IntToAbbreviatedString) {
    // Division cuts toward zero and never rounds up, so 999999 gives 999K+ and -1500 gives -1K+.
    // INT32_MIN is listed because its positive counterpart does not fit in 32 bits, so simply
    // negating it would overflow.
    const std::pair<std::int32_t, std::u16string> cases[] = {
        {0, u"0"},
        {999, u"999"},
        {-999, u"-999"},
        {1000, u"1K+"},
        {999999, u"999K+"},
        {1000000, u"1M+"},
        {-1500, u"-1K+"},
        {-1000000, u"-1M+"},
        {INT32_MAX, u"2147M+"},
        {INT32_MIN, u"-2147M+"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(StringHelper::IntToAbbreviatedString(value), text) << value;
}

TEST(StringHelperTest, ClipboardTextLosesCarriageReturnsAndTabs) {
    // The fake starts without text, which is reported as nullopt and not as an empty string.
    TestSupport::FakeClipboard::Scope clipboard;
    EXPECT_EQ(StringHelper::GetClipboardText(false), std::nullopt);
    clipboard->text = "a\r\nb\tc";
    // The carriage return is dropped and the tab becomes three blanks. The flag decides about the
    // line feed: false turns it into one blank, true keeps it.
    EXPECT_EQ(StringHelper::GetClipboardText(false), u"a b   c");
    EXPECT_EQ(StringHelper::GetClipboardText(true), u"a\nb   c");
    // An empty clipboard text counts as no text, the same as an unset one.
    clipboard->text = "";
    EXPECT_EQ(StringHelper::GetClipboardText(true), std::nullopt);
    clipboard->text = "ação";
    EXPECT_EQ(StringHelper::GetClipboardText(true), u"ação");
}

TEST(StringHelperTest, ClipboardWithNothingInstalledHoldsNoText) {
    // Current() must still give a usable object after nullptr is installed: reading finds no text
    // and SetText reports failure.
    IClipboard::Install(nullptr);
    EXPECT_EQ(StringHelper::GetClipboardText(true), std::nullopt);
    EXPECT_FALSE(IClipboard::Current()->SetText("x"));
}

TEST(StringHelperTest, PluralMarkers) {
    struct Case {
        std::u16string text;
        std::u16string singular;
        std::u16string plural;
    };
    // The percent signs cut the text into a stem, an ending and a tail, and a slash in the ending
    // parts plural from singular: "loa%ves/f%" is "loa" plus "ves" or "f". A leading sign opens no
    // ending, so in "%s%x" the stem is "s". "%only%" yields a single piece and stays whole, and
    // with five pieces those after the second are dropped.
    const Case cases[] = {
        {u"apple%s%", u"apple", u"apples"},
        {u"loa%ves/f%", u"loaf", u"loaves"},
        {u"%s%x", u"s", u"sx"},
        {u"pile%s% of logs", u"pile of logs", u"piles of logs"},
        {u"no marker", u"no marker", u"no marker"},
        {u"%only%", u"%only%", u"%only%"},
        {u"a%b/%", u"a", u"ab"},
        {u"a%/c%", u"ac", u"a"},
        {u"a%b%c%d%e", u"a", u"ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringHelper::GetPluralAdjustedString(c.text, false), c.singular);
        EXPECT_EQ(StringHelper::GetPluralAdjustedString(c.text, true), c.plural);
    }
}


TEST(StringHelperTest, AsciiCaseTouchesOnlyTheAsciiLetters) {
    // The signs @ [ ` { are the direct neighbours of A, Z, a and z in ASCII, so a range that is
    // off by one shows up here.
    EXPECT_EQ(StringHelper::AsciiToLower("Cliloc.ENU @[`{ 09"), "cliloc.enu @[`{ 09");
    EXPECT_EQ(StringHelper::AsciiToUpper("en_us-\xC3\xA9z"), "EN_US-\xC3\xA9Z") << "UTF-8 bytes pass through";
    EXPECT_EQ(StringHelper::AsciiToLower(u'\u00C9'), u'\u00C9');
    EXPECT_EQ(StringHelper::AsciiToUpper(u'\u0131'), u'\u0131') << "no Turkish dotless i rules";
    EXPECT_EQ(StringHelper::AsciiToUpper(u'q'), u'Q');

    EXPECT_TRUE(StringHelper::EqualsIgnoreAsciiCase("PTB", "ptb"));
    EXPECT_FALSE(StringHelper::EqualsIgnoreAsciiCase("ptb", "ptbr"));
    EXPECT_FALSE(StringHelper::EqualsIgnoreAsciiCase("@", "`"))
        << "0x40 and 0x60 differ by 32 but are no letters";
    EXPECT_TRUE(StringHelper::EqualsIgnoreAsciiCase(u"HREF", u"href"));
    // É and é count as different here, because case is folded for A to Z alone.
    EXPECT_FALSE(StringHelper::EqualsIgnoreAsciiCase(u"\u00C9", u"\u00E9"));
}

TEST(StringHelperTest, AsciiTrimTakesBlankAndTabToCarriageReturnOnly) {
    EXPECT_EQ(StringHelper::TrimAsciiWhiteSpace(" \t\n\v\f\r 12 \r\n"), "12");
    // The literal is split in two because a hex escape takes as many hex digits as follow; written
    // as one, the 12 would become part of it.
    EXPECT_EQ(StringHelper::TrimAsciiWhiteSpace("\x1C"
                                                "12"),
              "\x1C"
              "12");
    // The no-break space is outside ASCII and stays, while the ordinary blank at the end goes.
    EXPECT_EQ(StringHelper::TrimAsciiWhiteSpace(u"\u00A012 "), u"\u00A012");
    EXPECT_EQ(StringHelper::TrimAsciiWhiteSpace(U"  7.0.50  "), U"7.0.50");
    EXPECT_EQ(StringHelper::TrimAsciiWhiteSpace("   "), "");
}

} // namespace
