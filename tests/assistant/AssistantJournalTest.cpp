// The assistant's journal memory: the two rings and their order, the newest lines, clearing, the
// accent fold and the search that ignores case and accents in both directions.
#include "assistant/AssistantJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf.h"

namespace {

std::u16string LineNumber(int n) {
    return u"line " + Utf::ToUtf16(std::to_string(n)) + u".";
}

// Line n goes to slot (n - 1) modulo 128. After 130 lines the write position is 2, slots 0 and 1
// hold 129 and 130, and the oldest line left is 3, in slot 2.
TEST(AssistantJournalTest, TheLineRingKeepsTheNewest128AndLastGivesThemOldestFirst) {
    AssistantJournal journal;
    for (int n = 1; n <= 130; ++n)
        journal.Add(LineNumber(n));
    EXPECT_EQ(journal.get_LineCount(), 128u);
    EXPECT_EQ(journal.get_LineNext(), 2u) << "lines 129 and 130 took slots 0 and 1";

    // Asking for more than the ring holds gives what there is, not blanks.
    const std::vector<std::u16string> all = journal.Last(200);
    ASSERT_EQ(all.size(), 128u);
    EXPECT_EQ(all.front(), LineNumber(3));
    EXPECT_EQ(all.back(), LineNumber(130));
    EXPECT_FALSE(journal.Contains(LineNumber(1))) << "the first two are gone";
    EXPECT_FALSE(journal.Contains(LineNumber(2)));
    EXPECT_TRUE(journal.Contains(LineNumber(3)));
    // These three lie across the wrap, in slots 127, 0 and 1, so the result shows that order
    // follows age and not the slot.
    EXPECT_EQ(journal.Last(3),
              (std::vector<std::u16string>{LineNumber(128), LineNumber(129), LineNumber(130)}));
    EXPECT_TRUE(journal.Last(0).empty());
    EXPECT_TRUE(journal.Last(-4).empty());
}

TEST(AssistantJournalTest, AnEmptyLineIsIgnoredAndAnEmptyNeedleIsNeverContained) {
    AssistantJournal journal;
    journal.Add(u"");
    EXPECT_EQ(journal.get_LineCount(), 0u);
    // Exactly 128 lines fill each slot once without overwriting any. By ordinary substring rules
    // an empty needle would be found in every one of them, so the refusal has to be explicit.
    for (int n = 0; n < 128; ++n)
        journal.Add(LineNumber(n));
    EXPECT_FALSE(journal.Contains(u"")) << "not even in a full journal";
    EXPECT_TRUE(journal.Contains(u"LINE 127."));
}

TEST(AssistantJournalTest, ContainsFoldsAccentsAndIgnoresCaseInBothDirections) {
    struct Case {
        std::u16string line;
        std::u16string needle;
        bool found;
    };
    const std::vector<Case> cases = {
        {u"\u00C1GUA", u"agua", true},          // ÁGUA holds agua
        {u"agua", u"\u00C1GUA", true},          // and agua holds ÁGUA
        {u"Voc\u00EA pescou", u"Voce", true},   // Você
        {u"VOC\u00CA", u"voce", true},          // VOCÊ
        {u"Tente pescar aqui", u"pesca", true}, // a part of a word
        {u"A\u00C7\u00C3O", u"a\u00E7\u00E3o", true},
        {u"Ma\u00F1ana", u"MANANA", true},
        {u"\u00FFes", u"YES", true},         // ÿ folds to y
        {u"Stra\u00DFe", u"STRASSE", false}, // ß is no letter of the table: it matches only itself
        {u"Stra\u00DFe", u"stra\u00DF", true},
        {u"\u0152uvre", u"OEUVRE", false}, // Œ neither
        {u"You see a rock", u"rocks", false},
        {u"istanbul", u"\u0130STANBUL", false}, // no culture rules: a dotted capital I is not i
    };
    for (const Case& c : cases) {
        // A new journal for each case, so a line from an earlier case cannot satisfy the needle.
        // The unrelated line before it makes the search go past the first slot.
        AssistantJournal journal;
        journal.Add(u"something else");
        journal.Add(c.line);
        EXPECT_EQ(journal.Contains(c.needle), c.found)
            << Utf::ToUtf8(c.line) << " / " << Utf::ToUtf8(c.needle);
    }
}

TEST(AssistantJournalTest, FoldReplacesEveryLetterOfTheTableAndNothingElse) {
    // Fold keeps the case: Á becomes A and á becomes a. Ignoring case is a matter for the search,
    // not for this step.
    EXPECT_EQ(
        AssistantJournal::Fold(u"\u00C1\u00C0\u00C2\u00C3\u00C4\u00C5\u00E1\u00E0\u00E2\u00E3\u00E4\u00E5"
                               u"\u00C9\u00C8\u00CA\u00CB\u00E9\u00E8\u00EA\u00EB"
                               u"\u00CD\u00CC\u00CE\u00CF\u00ED\u00EC\u00EE\u00EF"
                               u"\u00D3\u00D2\u00D4\u00D5\u00D6\u00F3\u00F2\u00F4\u00F5\u00F6"
                               u"\u00DA\u00D9\u00DB\u00DC\u00FA\u00F9\u00FB\u00FC"
                               u"\u00C7\u00E7\u00D1\u00F1\u00DD\u00FD\u00FF"),
        u"AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy");
    EXPECT_EQ(AssistantJournal::Fold(u"plain \u00DF\u0152\u0178 text"), u"plain \u00DF\u0152\u0178 text");
    EXPECT_EQ(AssistantJournal::Fold(u""), u"");
}

TEST(AssistantJournalTest, ClearEmptiesBothRingsSoOnlyWhatCameAfterIsSeen) {
    AssistantJournal journal;
    // With 140 entries both rings have wrapped and would write next at slot 12, so the zeros below
    // prove that Clear resets the positions as well as the counts.
    for (int n = 0; n < 140; ++n) {
        journal.Add(LineNumber(n));
        journal.AddCliloc(500000 + std::uint32_t(n));
    }
    journal.Clear();
    EXPECT_EQ(journal.get_LineCount(), 0u);
    EXPECT_EQ(journal.get_LineNext(), 0u);
    EXPECT_EQ(journal.get_ClilocCount(), 0u);
    EXPECT_EQ(journal.get_ClilocNext(), 0u);
    EXPECT_FALSE(journal.ContainsCliloc(500139));
    EXPECT_FALSE(journal.ContainsCliloc(0)) << "a cleared slot is no message 0";

    journal.Add(u"The ore is gone.");
    EXPECT_EQ(journal.Last(5), std::vector<std::u16string>{u"The ore is gone."});
    EXPECT_TRUE(journal.Contains(u"ore"));
    EXPECT_FALSE(journal.Contains(u"line"));
}

TEST(AssistantJournalTest, TheClilocRingRemembersAnyNumberAndForgetsTheOldest) {
    AssistantJournal journal;
    // Both ends of the 32-bit range are real entries here, so no number can serve as the mark of
    // an empty slot; an unused ring must still deny having seen 1.
    journal.AddCliloc(0);
    EXPECT_TRUE(journal.ContainsCliloc(0)) << "message number 0 is remembered";
    EXPECT_FALSE(journal.ContainsCliloc(1));
    journal.AddCliloc(0xFFFFFFFFu);
    EXPECT_TRUE(journal.ContainsCliloc(0xFFFFFFFFu));

    // Together with the two numbers above this makes 130 entries, so 1127 and 1128 overwrite slots
    // 0 and 1 and the write position ends at 2.
    for (std::uint32_t n = 1; n <= 128; ++n)
        journal.AddCliloc(1000 + n);
    EXPECT_EQ(journal.get_ClilocCount(), 128u);
    EXPECT_EQ(journal.get_ClilocNext(), 2u);
    EXPECT_FALSE(journal.ContainsCliloc(0)) << "the two oldest were overwritten";
    EXPECT_FALSE(journal.ContainsCliloc(0xFFFFFFFFu));
    EXPECT_TRUE(journal.ContainsCliloc(1001));
    EXPECT_TRUE(journal.ContainsCliloc(1128));
}

} // namespace
