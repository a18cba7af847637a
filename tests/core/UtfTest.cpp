/*
 * Pins text conversion between UTF-8, UTF-16 and Windows-1252, plus the character classes and
 * upper-casing used beside it. The cases fix what happens at the edges: ill-formed input,
 * characters with no counterpart, byte limits and embedded zeros.
 */
#include "core/Utf.h"
#include "base/text/StringHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Utf, RoundTripsAcrossPlanes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    const std::u16string wide = Utf::ToUtf16(text);
    // The emoji lies above U+FFFF, so it needs a pair: 0x1F600 - 0x10000 = 0xF600, whose top ten
    // bits give 0xD83D and low ten bits 0xDE00.
    EXPECT_EQ(wide, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf::ToUtf8(wide), text);
}

TEST(Utf, IllFormedInputBecomesReplacementCharacters) {
    EXPECT_EQ(Utf::ToUtf16("\xC3"), std::u16string(1, 0xFFFD));
    EXPECT_EQ(Utf::ToUtf16("\xC0\x80"), std::u16string(1, 0xFFFD)); // overlong
    EXPECT_EQ(Utf::ToUtf8(std::u16string(1, 0xD800)), "\xEF\xBF\xBD");
}

TEST(Utf, FitBytesNeverCutsInsideACharacter) {
    const std::string text = "ab\xE2\x82\xAC"; // ab€
    EXPECT_EQ(Utf::FitBytes(text, 5), 5u);
    // The euro sign fills bytes 2 to 4, so a limit of 4 falls inside it and the answer drops back
    // to 2.
    EXPECT_EQ(Utf::FitBytes(text, 4), 2u);
    EXPECT_EQ(Utf::FitBytes(text, 3), 2u);
    EXPECT_EQ(Utf::FitBytes(text, 2), 2u);
    EXPECT_EQ(Utf::FitBytes(text, 0), 0u);
}

TEST(Cp1252, CodePointToByte) {
    const struct {
        std::int32_t codePoint;
        std::uint8_t byte;
    } cases[] = {{0x85, 0x3F}, {0xE9, 0xE9}, {0x20AC, 0x80}, {0x2122, 0x99}, {0x4E2D, 0x3F}, {0x41, 0x41}};
    for (const auto& c : cases)
        EXPECT_EQ(StringHelper::UnicodeToCp1252(c.codePoint), c.byte) << std::hex << c.codePoint;
}

TEST(Cp1252, ByteToCodePointKeepsUndefinedBytes) {
    EXPECT_EQ(StringHelper::Cp1252ToUnicode(0x8D), u'\x8D');
    EXPECT_EQ(StringHelper::Cp1252ToUnicode(0x80), u'\x20AC');
    const std::uint8_t bytes[] = {'h', 0, 0x9F};
    // The length is passed in, so the zero in the middle is kept as a character and does not end
    // the string.
    EXPECT_EQ(StringHelper::Cp1252ToString(bytes, 3), (std::u16string{u'h', 0, 0x178}));
}

TEST(Cp1252, StringToBytesCountsPairsAsOneAndHonoursTheLimit) {
    EXPECT_EQ(StringHelper::StringToCp1252Bytes(u"a\U0001F600b"),
              (std::vector<std::uint8_t>{'a', 0x3F, 'b'}));
    EXPECT_EQ(StringHelper::StringToCp1252Bytes(u"abcdef", 3), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    // A lone surrogate throws here, whereas Utf::ToUtf8 replaces one with U+FFFD.
    EXPECT_THROW(StringHelper::StringToCp1252Bytes(std::u16string(1, 0xDC00)), std::invalid_argument);
}

#include "core/Unicode.h"

TEST(Unicode, ClassesAndSimpleCaseMappingIgnoreTheLocale) {
    EXPECT_TRUE(Unicode::IsUpper(U'\u00C9'));
    EXPECT_FALSE(Unicode::IsUpper(U'1'));
    EXPECT_TRUE(Unicode::IsLetter(U'\u00E7'));
    EXPECT_TRUE(Unicode::IsWhiteSpace(U'\u2028'));
    EXPECT_TRUE(Unicode::IsWhiteSpace(U'\u0085'));
    EXPECT_FALSE(Unicode::IsWhiteSpace(U'\u200B'));
    EXPECT_EQ(Unicode::ToUpper(u"\u00e7a\u00e3o i"), u"\u00c7A\u00c3O I"); // never a dotted Turkish I
    EXPECT_EQ(Unicode::ToUpper(U'\u00DF'), U'\u00DF');                     // simple mapping: ß stays
}
