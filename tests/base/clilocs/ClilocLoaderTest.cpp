/*
 * Tests how numbered texts are loaded, looked up and filled with arguments. Load lays its sources
 * over each other, later ones winning: the English file, the file of the chosen language, the
 * translation source and Clilocs.txt. Tests write the files to a scratch folder and set the
 * sources before Load, then ask for texts by number or by English name. Loading also makes the
 * loader the shared source of the Vesmar functions, so the fixture withdraws it after each test.
 */
#include "base/clilocs/ClilocLoader.h"
#include "base/ClientVersion.h"
#include "base/data/EOFileManager.h"
#include "base/text/PortuguesePlural.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using T = TestSupport::TextDataWriter;

using Lines = std::vector<std::u16string>;

// Language and lines are captured by value, so the function stays usable after the arguments are
// gone. For another language it returns nullopt, which means no source, not an empty list.
ClilocLoader::TextSource Source(std::string language, Lines lines) {
    return [language, lines](std::string_view asked) -> std::optional<Lines> {
        if (asked != language)
            return std::nullopt;
        return lines;
    };
}

bool HasLine(const LogCapture& log, const std::string& level, const std::string& text) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.text == text)
            return true;
    return false;
}

class ClilocTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TestSupport::ScratchDir("clilocs"); }
    // The source is shared by the whole process; without this reset a later test could see the
    // loader of an earlier one.
    void TearDown() override { Vesmar::SetClilocSource(nullptr); }

    void WriteEnglish(const std::vector<T::Cliloc>& entries) {
        GameDataWriter::WriteFile(dir_ / "Cliloc.enu", T::ClilocFile(entries));
    }
    std::unique_ptr<EOFileManager> Manager() {
        return std::make_unique<EOFileManager>(V7050, dir_, EOFilesOverrideMap(""));
    }

    std::filesystem::path dir_;
};

TEST_F(ClilocTest, PortugueseWithoutItsFileRollsBackToEnglishAndLaysTheProductTextsOver) {
    WriteEnglish({{1025000, "sword"}, {1020000, "torch"}, {500000, "Hello"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    // The first line is a comment and isn't counted, which leaves two translations. 2100000 isn't
    // in the English file, so a translation can add a number, and the backslash and n in it become
    // a line break.
    clilocs.set_TranslationSource(
        Source("PTB", {u"# comment", u"1025000\tespada", u"2100000\tMenu\\nVesmar"}));
    // {} stands for the rest of the name and [o|a] for an ending that agrees with it: espada takes
    // the a, giving pequena.
    clilocs.set_ItemNameSource(Source("PTB", {u"small {}\t{} pequen[o|a]"}));
    LogCapture log;
    clilocs.Load("PTB");

    EXPECT_TRUE(HasLine(log, "Trace", "searching for: 'Cliloc.PTB'"));
    EXPECT_TRUE(HasLine(log, "Warning", "'Cliloc.PTB' not found. Rolled back to Cliloc.enu"));
    EXPECT_TRUE(HasLine(log, "Trace", "2 translated cliloc string(s) for 'PTB'"));
    EXPECT_EQ(clilocs.get_FileName(), "Cliloc.enu");
    EXPECT_EQ(clilocs.get_Language(), "PTB");
    EXPECT_EQ(clilocs.GetString(500000), u"Hello");
    EXPECT_EQ(clilocs.GetString(1025000), u"espada");
    EXPECT_EQ(clilocs.GetString(2100000), u"Menu\nVesmar");
    EXPECT_TRUE(clilocs.get_TranslatedNumbers().contains(1025000));
    EXPECT_FALSE(clilocs.get_TranslatedNumbers().contains(1020000));
    EXPECT_EQ(clilocs.TranslatedName(u"sword"), u"espada");
    ASSERT_NE(clilocs.get_ItemNames(), nullptr);
    EXPECT_EQ(clilocs.get_ItemNames()->Translate(u"Small Sword"), u"Espada pequena");

    // The product texts see the loaded table.
    EXPECT_EQ(Vesmar::TranslatedItemName(5000), u"espada");
    // 1025000 was found as 1020000 + 5000, so 0 leads to 1020000, which has only its English text
    // and therefore gives no value.
    EXPECT_FALSE(Vesmar::TranslatedItemName(0));
}

TEST_F(ClilocTest, AnotherLanguageReadsEnglishFirstAndTheFileNameKeepsItsSpelling) {
    WriteEnglish({{1, "one"}, {2, "two"}});
    GameDataWriter::WriteFile(dir_ / "Cliloc.deu", T::ClilocFile({{2, "zwei"}}));
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    // Number 1 is missing from the German file and falls through to English; number 2 is in both,
    // and the later file wins.
    clilocs.Load("deu");
    EXPECT_EQ(clilocs.get_FileName(), "Cliloc.deu");
    EXPECT_EQ(clilocs.GetString(1), u"one");
    EXPECT_EQ(clilocs.GetString(2), u"zwei");
    EXPECT_EQ(clilocs.get_ItemNames(), nullptr);
}

TEST_F(ClilocTest, RecordsCutAtNulAndPackedFilesAreExpandedFirst) {
    // The explicit length 5 keeps the bytes after the NUL. The reader has to step over all five to
    // find record 11, though only ab is kept as the text.
    std::string withNul("ab\0cd", 5);
    const std::vector<T::Cliloc> entries = {
        {10, withNul}, {11, "next"}, {12, ""}, {13, "~1_val~ and ~2_val~"}};
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        GameDataWriter::WriteFile(dir_ / "Cliloc.enu",
                                  packed ? T::PackedClilocFile(entries) : T::ClilocFile(entries));
        auto manager = Manager();
        ClilocLoader& clilocs = *manager->get_Clilocs();
        clilocs.Load("enu");
        EXPECT_EQ(clilocs.GetString(10), u"ab");
        EXPECT_EQ(clilocs.GetString(11), u"next");
        EXPECT_EQ(clilocs.GetString(12), u"");
        EXPECT_EQ(clilocs.GetString(13), u"~1_val~ and ~2_val~");
        EXPECT_EQ(clilocs.get_Entries().size(), 4u);
    }
}

TEST_F(ClilocTest, ShortAndCutFilesReadWhatIsThere) {
    struct Case {
        const char* what;
        GameDataWriter::Bytes bytes;
        std::size_t entries;
    };
    GameDataWriter::Bytes cut = T::ClilocFile({{7, "seven"}, {8, "eight"}});
    // The last record still claims five characters but only two remain, so it is read as ei and
    // not dropped.
    cut.resize(cut.size() - 3);
    GameDataWriter::Bytes negative = T::ClilocFile({{9, "x"}});
    // Six header bytes come first; the length sits at offsets 5 and 6 of the record, and 0xFFFF is
    // -1 as a signed 16-bit value.
    negative[6 + 5] = 0xFF; // length -1: the rest of the data
    negative[6 + 6] = 0xFF;
    const Case cases[] = {
        {"two bytes", {1, 2}, 0},
        {"header only", T::ClilocFile({}), 0},
        {"last text cut", cut, 2},
        {"negative length", negative, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter::WriteFile(dir_ / "Cliloc.enu", c.bytes);
        auto manager = Manager();
        manager->get_Clilocs()->Load("enu");
        EXPECT_EQ(manager->get_Clilocs()->get_Entries().size(), c.entries);
    }
    GameDataWriter::WriteFile(dir_ / "Cliloc.enu", cut);
    auto manager = Manager();
    manager->get_Clilocs()->Load("enu");
    EXPECT_EQ(manager->get_Clilocs()->GetString(8), u"ei");
}

TEST_F(ClilocTest, APackedFileThatDoesNotUnpackIsLoggedAndAddsNothing) {
    const GameDataWriter::Bytes broken = {0x00, 0x00, 0x00, 0x8E, 0x01, 0x02};
    WriteEnglish({{5, "five"}});
    // Over a good English file the broken one costs only an error in the log; a broken English
    // file, tried further down, leaves the table empty.
    GameDataWriter::WriteFile(dir_ / "Cliloc.deu", broken);
    {
        auto manager = Manager();
        LogCapture log;
        manager->get_Clilocs()->Load("deu");
        EXPECT_EQ(manager->get_Clilocs()->GetString(5), u"five");
        EXPECT_EQ(manager->get_Clilocs()->get_Entries().size(), 1u);
        EXPECT_EQ(log.Texts("Error").size(), 1u);
    }
    GameDataWriter::WriteFile(dir_ / "Cliloc.enu", broken);
    auto manager = Manager();
    manager->get_Clilocs()->Load("enu");
    EXPECT_TRUE(manager->get_Clilocs()->get_Entries().empty());
}

TEST_F(ClilocTest, NoClilocFileLogsAnErrorAndEveryNumberIsMissing) {
    auto manager = Manager();
    LogCapture log;
    manager->get_Clilocs()->Load("enu");
    EXPECT_TRUE(HasLine(log, "Error", "cliloc not found: '" + (dir_ / "Cliloc.enu").string() + "'"));
    // The default text for a missing number has placeholders of its own, so Translate can still
    // show the arguments: a and b fill them and c has no place. A fallback passed in, even
    // nullopt, replaces that text.
    EXPECT_EQ(manager->get_Clilocs()->GetString(3), u"ReraVedoda: missing 3 [~1_val~] [~2_val~]");
    EXPECT_EQ(manager->get_Clilocs()->GetString(3, u"fallback"), u"fallback");
    EXPECT_EQ(manager->get_Clilocs()->GetString(3, std::nullopt), std::nullopt);
    EXPECT_EQ(manager->get_Clilocs()->Translate(3, u"a\tb\tc"), u"ReraVedoda: missing 3 [a] [b]");
}

TEST_F(ClilocTest, OwnClilocsFileOverridesEverythingAndSkipsBadLines) {
    WriteEnglish({{100, "game"}, {101, "game too"}});
    // The text is trimmed, but backslash sequences stay as written, unlike in the translation
    // source. A space may separate number and text as well as a TAB. The comment, the blank line,
    // abc and the number without text are skipped, which leaves four.
    GameDataWriter::WriteText(dir_ / "Clilocs.txt", "# ours\n"
                                                    "\n"
                                                    "100\t  ours with \\n no escape  \n"
                                                    "  101 spaced out\r\n"
                                                    "\t102 starts with a tab\n"
                                                    "abc\tnot a number\n"
                                                    "103\n"
                                                    "104\tnumber four\n");
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.set_TranslationSource(Source("enu", {u"100\ttranslated"}));
    LogCapture log;
    clilocs.Load("enu");
    EXPECT_EQ(clilocs.GetString(100), u"ours with \\n no escape");
    EXPECT_EQ(clilocs.GetString(101), u"spaced out");
    // Trimming comes first, so a leading TAB does not hide the number.
    EXPECT_EQ(clilocs.GetString(102), u"starts with a tab");
    EXPECT_EQ(clilocs.get_Entries().count(103), 0u);
    EXPECT_EQ(clilocs.GetString(104), u"number four");
    EXPECT_TRUE(HasLine(log, "Trace", "4 cliloc string(s) of our own from Clilocs.txt"));
}

TEST(ClilocStaticTest, UnescapeRankAndMany) {
    // An unknown sequence such as \q loses its backslash, while a lone backslash at the end is
    // kept.
    EXPECT_EQ(ClilocLoader::Unescape(u"a\\nb\\tc\\\\d\\qe\\"), u"a\nb\tc\\dqe\\");
    // The lower rank is preferred when two numbers share a name. The first stretch holds 16384
    // numbers from 1020000 on, so 1036383 is its last.
    EXPECT_EQ(ClilocLoader::Rank(1020000), 0);
    EXPECT_EQ(ClilocLoader::Rank(1036383), 0);
    EXPECT_EQ(ClilocLoader::Rank(1036384), 1);
    EXPECT_EQ(ClilocLoader::Rank(1095256), 0);
    EXPECT_EQ(ClilocLoader::Rank(1144408), 1);
    // Only a number above 1, after trimming, counts as many. A word such as five does not, and
    // index 0 refuses even 5.
    EXPECT_TRUE(ClilocLoader::Many(u"", u" 2 ", 1));
    EXPECT_FALSE(ClilocLoader::Many(u"", u"1", 1));
    EXPECT_FALSE(ClilocLoader::Many(u"", u"", 1));
    EXPECT_FALSE(ClilocLoader::Many(u"", u"5", 0));
    EXPECT_FALSE(ClilocLoader::Many(u"", u"five", 1));
}

TEST_F(ClilocTest, NameKeysPreferTheItemRangeAndSkipLongOrTildeTexts) {
    const std::string longText(81, 'x');
    // Keys are trimmed and in lower case, so the Hat with its trailing space is found as hat.
    // 500100 is read before 1020100, yet the latter has the better rank and takes the key lamp.
    WriteEnglish({{500100, "lamp"},
                  {1020100, "lamp"},
                  {500200, "Hat "},
                  {500300, longText},
                  {500400, "with ~1~ tilde"},
                  {1020300, "box"},
                  {1020301, "box"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.set_TranslationSource(
        Source("PTB", {u"500100\tlâmpada fora", u"1020100\tlâmpada", u"500200\tchapéu", u"500300\tlongo",
                       u"500400\ttil", u"1020300\tcaixa", u"1020301\tcaixa dois"}));
    clilocs.Load("PTB");
    const auto& keys = clilocs.get_NameNumbers();
    EXPECT_EQ(keys.at(u"lamp"), 1020100);
    EXPECT_EQ(keys.at(u"hat"), 500200);
    EXPECT_EQ(keys.at(u"box"), 1020300); // equal ranks: the first read wins
    EXPECT_FALSE(keys.contains(Utf::ToUtf16(longText)));
    EXPECT_FALSE(keys.contains(u"with ~1~ tilde"));
    EXPECT_EQ(clilocs.TranslatedName(u"lamp"), u"lâmpada");
    EXPECT_EQ(clilocs.TranslatedName(u"none"), std::nullopt);
}

TEST_F(ClilocTest, TranslateFillsPlaceholders) {
    WriteEnglish({
        {1, "~1_val~ and ~2_val~"},
        {2, "[~1_a~][~2_b~][~3_c~]"},
        {3, "x~val~y"},
        {4, "~1~ then ~2~"},
        {5, "no placeholders"},
        {6, "~1_a~ ~2_b~ ~3_c~ end"},
        {7, "one tilde ~1_a"},
        {500000, "looked up"},
        {1025000, "sword"},
    });
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.Load("enu");
    struct Case {
        std::int32_t number;
        std::u16string arguments;
        std::u16string expected;
    };
    // Arguments are split at TABs after a leading TAB is dropped, so \ta\t\tb gives a, nothing and
    // b. Missing arguments are empty and surplus ones ignored. A # has its number looked up, but
    // #abc is no number and stays. 500000 without # is looked up as the second argument and kept
    // as digits when it comes first.
    const Case cases[] = {
        {1, u"3\t#1025000", u"3 and sword"},
        {1, u"", u" and "},
        {1, u"\t", u" and "},
        {1, u"\t\t\t", u" and "},
        {2, u"\ta\t\tb", u"[a][][b]"},
        {2, u"a\tb", u"[a][b][]"},
        {2, u"a\tb\t", u"[a][b][]"},
        {1, u"#abc\tz", u"#abc and z"},
        {1, u"5\t500000", u"5 and looked up"},
        {1, u"500000", u"500000 and "},
        {1, u"#99\tz", u"ReraVedoda: missing 99 [~1_val~] [~2_val~] and z"},
        {3, u"a", u"ReraVedoda: error for 3"},
        {4, u"~1~\t~2~", u"~1~ then ~2~"},
        {5, u"a\tb", u"no placeholders"},
        {6, u"a\tb", u"a b  end"},
        {7, u"a", u"one tilde ~1_a"},
    };
    // Inserted text isn't scanned again: ~1~ as an argument and the placeholders in the text for
    // missing 99 stay as they are. A placeholder without a number gives the error text, and one
    // that is never closed is ordinary text.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.arguments));
        EXPECT_EQ(Utf::ToUtf8(clilocs.Translate(c.number, c.arguments)), Utf::ToUtf8(c.expected));
    }
    // Capitals are applied to the finished text, so the template's own "and" changes too.
    EXPECT_EQ(clilocs.Translate(1, u"big\tred box", true), u"Big And Red Box");
}

// Thousands of placeholders times a long server argument made a result of
// millions of characters: it is cut at MaxTranslatedLength.
TEST_F(ClilocTest, ATranslatedTextIsCutAtItsLimit) {
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many += "~1_x~";
    WriteEnglish({{1, many}, {2, "a ~1_x~ b"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.Load("enu");
    // Uncut, the result would have 2000 × 34000 = 68 million characters.
    const std::u16string argument(34000, u'w');
    const std::u16string cut = clilocs.Translate(1, argument);
    EXPECT_EQ(cut.size(), ClilocLoader::MaxTranslatedLength);
    EXPECT_EQ(cut, std::u16string(ClilocLoader::MaxTranslatedLength, u'w'));
    // Below the limit the text is whole, with its tail.
    EXPECT_EQ(clilocs.Translate(2, std::u16string(100, u'z')), u"a " + std::u16string(100, u'z') + u" b");
}

TEST_F(ClilocTest, ItemWordsAndPortuguesePlurals) {
    WriteEnglish({{1050039, "~1_NUMBER~ ~2_ITEMNAME~"}, {1042971, "~1_NOTHING~"}, {1025000, "sword"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.set_TranslationSource(Source("PTB", {u"1025000\tespada longa"}));
    clilocs.set_ItemNameSource(Source("PTB", {u"small {}\t{} pequen[o|a]", u"dragon\tdragão"}));
    clilocs.Load("PTB");
    struct Case {
        std::int32_t number;
        std::u16string arguments;
        std::u16string expected;
    };
    // The expected plurals come from PortuguesePlural itself, so this test checks when a plural is
    // used and not how it is formed.
    const std::u16string plural = PortuguesePlural::Of(u"espada longa");
    // A count of 3 before the item makes it plural and 1 doesn't. In small sword the pattern
    // handles small, while sword becomes espada longa through the clilocs, with the adjective
    // placed behind it. Dragon keeps its capital as Dragão.
    const Case cases[] = {
        {1050039, u"3\t#1025000", u"3 " + plural},
        {1050039, u"1\t#1025000", u"1 espada longa"},
        {1050039, u"3\tdragon", u"3 " + PortuguesePlural::Of(u"dragão")},
        {1050039, u"1\tsmall sword", u"1 espada longa pequena"},
        {1042971, u"Dragon", u"Dragão"},
        {1042971, u"unknown thing", u"unknown thing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.arguments));
        EXPECT_EQ(Utf::ToUtf8(clilocs.Translate(c.number, c.arguments)), Utf::ToUtf8(c.expected));
    }
}

TEST_F(ClilocTest, ReloadStartsAfreshAndClearResourcesWithdrawsTheSource) {
    WriteEnglish({{1, "one"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    clilocs.set_TranslationSource(Source("PTB", {u"1\tum", u"2100000\tpróprio"}));
    clilocs.Load("PTB");
    EXPECT_EQ(clilocs.GetString(2100000), u"próprio");
    clilocs.Load("enu");
    // Without Reload the old texts stay under the new ones.
    EXPECT_EQ(clilocs.GetString(2100000), u"próprio");
    // Reload empties the table and repeats the last load, here enu, for which the source returns
    // nothing, so the text added for PTB is gone.
    clilocs.Reload();
    EXPECT_EQ(clilocs.get_Entries().count(2100000), 0u);
    EXPECT_EQ(clilocs.GetString(1), u"one");
    EXPECT_EQ(Vesmar::ClilocSource().get(), &clilocs);
    // Dispose empties the loader and withdraws it as source, but the loader itself lives on with
    // the manager, so the reference can still be read below.
    manager->Dispose();
    EXPECT_EQ(Vesmar::ClilocSource(), nullptr);
    EXPECT_TRUE(clilocs.get_Entries().empty());
}

TEST_F(ClilocTest, AHeldCopyOfTheProductTextsSourceStaysReadableAfterItsManagerGoes) {
    WriteEnglish({{1, "one"}});
    auto manager = Manager();
    manager->get_Clilocs()->Load("enu");
    // This shared pointer keeps the loader alive. Destroying the manager withdraws the source
    // without emptying the table, unlike Dispose.
    const std::shared_ptr<const VesmarClilocSource> held = Vesmar::ClilocSource();
    ASSERT_NE(held, nullptr);
    manager.reset();
    // Withdrawn with its manager, but the copy a reader took still holds the loader.
    EXPECT_EQ(Vesmar::ClilocSource(), nullptr);
    EXPECT_EQ(held->GetString(1), u"one");
}

TEST_F(ClilocTest, TheEmbeddedProductTextsLoadOverTheGameFile) {
    WriteEnglish({{1044060, "Alchemy"}});
    auto manager = Manager();
    ClilocLoader& clilocs = *manager->get_Clilocs();
    // The embedded texts take the place of the small test sources. The English file has only
    // 1044060, so 2100000 must come from them.
    clilocs.set_TranslationSource(&Vesmar::Clilocs);
    clilocs.set_ItemNameSource(&Vesmar::Names);
    clilocs.Load("PTB");
    EXPECT_EQ(clilocs.GetString(1044060), u"Alquimia");
    EXPECT_EQ(clilocs.GetString(2100000), u"Menu Vesmar");
    ASSERT_NE(clilocs.get_ItemNames(), nullptr);
    EXPECT_EQ(clilocs.get_ItemNames()->Material(u"Iron"), u"Lingotes de ferro");
}

} // namespace
