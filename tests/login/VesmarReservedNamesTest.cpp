/*
 * Checks the list of reserved names in two ways: the list that ships is tested for its counts,
 * repeats and letters, and a small text is parsed to show how sections, comments and stray lines
 * are treated.
 */
#include "login/VesmarReservedNames.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"

namespace {

TEST(VesmarReservedNamesTest, ShippedListHoldsSeventyFiveWordsAndSixBeginningsInLowerCase) {
    const VesmarReservedNames& names = VesmarReservedNames::Current();
    EXPECT_EQ(names.Words.size(), 75u);
    EXPECT_EQ(names.Beginnings.size(), 6u);
    for (const auto* list : {&names.Words, &names.Beginnings}) {
        // A set drops repeats, so the sizes agree only when the entries all differ.
        EXPECT_EQ(std::set<std::u16string>(list->begin(), list->end()).size(), list->size())
            << "repeated entry";
        for (const std::u16string& entry : *list) {
            EXPECT_FALSE(entry.empty());
            for (char16_t c : entry)
                EXPECT_TRUE(c >= u'a' && c <= u'z') << "not a lower-case letter in an entry";
        }
    }
}

TEST(VesmarReservedNamesTest, ParseReadsSectionsSkipsCommentsAndWarnsAboutStrayLines) {
    TestSupport::LogCapture log;
    // Spaces and the \r are trimmed and letters lowered, so "  Alpha \r" becomes "alpha".
    const VesmarReservedNames names = VesmarReservedNames::Parse(
        "stray\n# comment\n\n[words]\n  Alpha \r\nbeta\n[beginnings]\nGamma\n#x\n");
    EXPECT_EQ(names.Words, (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(names.Beginnings, (std::vector<std::u16string>{u"gamma"}));
    EXPECT_EQ(log.Texts("Warning"),
              (std::vector<std::string>{"Vesmar: reserved names, line 1 is outside a section"}));
}

} // namespace
