/*
 * Checks two text loaders: SpeechesLoader, which finds the keyword entries that match a spoken
 * sentence, and StringDictionaryLoader, which unpacks a list of texts from an archive. Speech is
 * tested in stages, from splitting an entry at its asterisks, through matching one entry, to
 * loading a file and collecting matches sorted by id. Both loaders accept a missing file as empty,
 * and in these tests a repeated Load reads the file again.
 */
#include "base/clilocs/SpeechesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/clilocs/StringDictionaryLoader.h"
#include "core/Utf.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using T = TestSupport::TextDataWriter;

TEST(SpeechEntryTest, KeywordsAndFreeEnds) {
    // An asterisk at an end leaves that side free, so the keyword need not touch the start or end
    // of the sentence.
    const SpeechEntry both(1, u"*bank*");
    EXPECT_EQ(both.Keywords, (std::vector<std::u16string>{u"bank"}));
    EXPECT_TRUE(both.CheckStart);
    EXPECT_TRUE(both.CheckEnd);
    // The double asterisk produces no empty keyword, and because the last character is "c" the end
    // is not free.
    const SpeechEntry several(2, u"*a**b*c");
    EXPECT_EQ(several.Keywords, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_FALSE(several.CheckEnd);
    // An empty text has no first or last character to test, so both flags must be settled without
    // reading one.
    const SpeechEntry empty(3, u"");
    EXPECT_TRUE(empty.Keywords.empty());
    EXPECT_FALSE(empty.CheckStart);
}

TEST(SpeechesLoaderTest, KeywordsMatchOnLetterBoundaries) {
    struct Case {
        std::u16string entry;
        std::u16string sentence;
        bool matches;
    };
    const Case cases[] = {
        {u"*balance*", u"I want my balance", true}, {u"*balance*", u"balance!", true},
        {u"*balance*", u"BALANCE", true},           {u"*balance*", u"imbalance", false},
        {u"*balance*", u"balanced", false},         {u"*balance*", u"imbalance or balance", true},
        {u"*balance*", u"2balance3", true},         {u"*balance*", u"xbalanceé", false},
        {u"vendor buy", u"Vendor Buy", true},       {u"vendor buy", u"vendor buy now", false},
        {u"vendor buy", u"hey vendor buy", false},  {u"guards*", u"guards help", true},
        {u"guards*", u"help guards", false},        {u"*bank*sell*", u"I sell", true},
        {u"*bank*sell*", u"banker", false},         {u"*bank*", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.entry + u" / " + c.sentence));
        EXPECT_EQ(SpeechesLoader::IsMatch(c.sentence, SpeechEntry(1, c.entry)), c.matches);
    }
}

TEST(SpeechesLoaderTest, LoadsRecordsAndSortsMatchesById) {
    const auto dir = TestSupport::ScratchDir("speech");
    GameDataWriter::WriteFile(dir / "speech.mul", T::SpeechFile({{0x0010, "*buy*"},
                                                                 {0x0003, ""},
                                                                 {0x0002, "*balance*"},
                                                                 {0xFFFF, "*bank*"},
                                                                 {0x0010, "*purchase*"},
                                                                 {0x0030, "guards*"},
                                                                 {0x0031, "ção*"}}));
    // Two neighbouring versions load the same file. The entries are read for both; only
    // GetKeywords depends on the version.
    for (const std::int32_t version : {0x03000564, 0x03000563}) {
        SCOPED_TRACE(version);
        EOFileManager manager(version, dir, EOFilesOverrideMap(""));
        SpeechesLoader& speech = *manager.get_Speeches();
        speech.Load();
        ASSERT_EQ(speech.get_Speech().size(), 6u); // the empty record gives no entry
        EXPECT_EQ(speech.get_Speech()[1].KeywordID, 2);
        // Ids are signed 16-bit values, so 0xFFFF reads as -1 and sorts before 2 in the matches
        // below.
        EXPECT_EQ(speech.get_Speech()[2].KeywordID, -1);
        EXPECT_EQ(speech.get_Speech()[5].Keywords[0], u"ção");
        const auto found = speech.GetKeywords(u"  bank balance buy  ");
        if (version < SpeechesLoader::FirstKeywordVersion) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found[0].KeywordID, -1);
        EXPECT_EQ(found[1].KeywordID, 2);
        EXPECT_EQ(found[2].KeywordID, 0x10);
        // Spaces are trimmed before matching, so "guards" stands at the start as "guards*"
        // demands. A tab is not trimmed, and the next sentence therefore fails.
        EXPECT_EQ(speech.GetKeywords(u"  guards now").size(), 1u);
        EXPECT_TRUE(speech.GetKeywords(u"\tguards now").empty());
        // Both entries with id 0x10 are returned; equal ids are not merged.
        EXPECT_EQ(speech.GetKeywords(u"buy and purchase").size(), 2u);
    }
}

TEST(SpeechesLoaderTest, MissingOrCutFilesGiveWhatIsThere) {
    const auto dir = TestSupport::ScratchDir("speech-cut");
    EOFileManager manager(0x07003200, dir, EOFilesOverrideMap(""));
    manager.get_Speeches()->Load();
    EXPECT_TRUE(manager.get_Speeches()->get_Speech().empty());
    GameDataWriter::Bytes bytes = T::SpeechFile({{1, "*one*"}, {2, "*two*"}});
    // Cuts "o*" off the last record, so its stored length promises more than the file holds. The
    // remaining "*tw" still gives an entry.
    bytes.resize(bytes.size() - 2);
    GameDataWriter::WriteFile(dir / "speech.mul", bytes);
    manager.get_Speeches()->Load();
    ASSERT_EQ(manager.get_Speeches()->get_Speech().size(), 2u);
    EXPECT_EQ(manager.get_Speeches()->get_Speech()[1].Keywords[0], u"tw");
}

TEST(StringDictionaryLoaderTest, ReadsTheTextsAndFillsShortDataWithEmptyOnes) {
    const auto dir = TestSupport::ScratchDir("dictionary");
    EOFileManager manager(0x07003200, dir, EOFilesOverrideMap(""));
    StringDictionaryLoader& dictionary = *manager.get_StringDictionary();
    dictionary.Load();
    EXPECT_TRUE(dictionary.get_Strings().empty());

    T::WriteStringDictionary(dir / "string_dictionary.eop", {"first", "segundo ç"});
    dictionary.Load();
    EXPECT_EQ(dictionary.get_Strings(), (std::vector<std::u16string>{u"first", u"segundo ç"}));

    // The count says 3 but only two texts follow; the third place is filled with an empty text.
    T::WriteStringDictionary(dir / "string_dictionary.eop", {"a", "b"}, 3);
    dictionary.Load();
    EXPECT_EQ(dictionary.get_Strings(), (std::vector<std::u16string>{u"a", u"b", u""}));

    // A count far beyond what the bytes can hold (2^24 texts in a few bytes
    // reserved 512 MiB) is refused before reserving, with one error.
    for (const std::int64_t count : {std::int64_t{4}, std::int64_t{1} << 24}) {
        T::WriteStringDictionary(dir / "string_dictionary.eop", {"a", "b"}, count);
        // A new capture for each count, made just before Load, so that exactly one error belongs
        // to this load.
        TestSupport::LogCapture log;
        dictionary.Load();
        EXPECT_TRUE(dictionary.get_Strings().empty()) << count;
        EXPECT_EQ(log.Texts("Error").size(), 1u) << count;
    }

    // Not a zlib stream: the dictionary stays empty.
    GameDataWriter::EopItem broken;
    broken.name = "build/stringdictionary/string_dictionary.bin";
    broken.stored = {1, 2, 3, 4};
    // A length of 64 is plausible for four stored bytes, so this case gets as far as unpacking and
    // fails there.
    broken.decompressedLength = 64;
    broken.compression = CompressionType::Zlib;
    GameDataWriter::EopBuilder().Add(broken).Write(dir / "string_dictionary.eop");
    dictionary.Load();
    EXPECT_TRUE(dictionary.get_Strings().empty());

    // An unpacked length no deflate stream of that size can reach is refused
    // before anything is allocated for it.
    broken.decompressedLength = 0x7FFFFFFF;
    GameDataWriter::EopBuilder().Add(broken).Write(dir / "string_dictionary.eop");
    TestSupport::LogCapture log;
    dictionary.Load();
    EXPECT_TRUE(dictionary.get_Strings().empty());
    EXPECT_EQ(log.Texts("Error").size(), 1u);
}

} // namespace
