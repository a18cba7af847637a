/*
 * Checks the language layer that the other text classes build on: storing the language setting,
 * choosing between English and Portuguese text, and reading the embedded cliloc and names files.
 * ApplyLanguage turns a setting into a culture, and Text then consults that culture on each call.
 * Item and skill names come from the cliloc source instead, which a test has to set first.
 */
#include "base/text/Vesmar.h"
#include "FakeClilocs.h"
#include "core/Utf.h"
#include "base/text/VesmarResources.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

// Restores the process-wide interface culture and cliloc source after each test.
class VesmarTest : public ::testing::Test {
protected:
    void TearDown() override {
        Vesmar::SetInterfaceCulture("");
        Vesmar::SetClilocSource(nullptr);
    }
};

// ApplyLanguage rewrites the string passed to it. Empty, blank and "ivl" settings become PTB,
// known codes become upper case, and a code such as DEU is kept but leaves the culture empty,
// which means English texts.
TEST_F(VesmarTest, ApplyLanguageNormalisesTheSettingAndSetsTheCulture) {
    struct Case {
        const char* setting;
        const char* stored;
        const char* culture;
    };
    const Case cases[] = {
        {"ptb", "PTB", "pt-BR"}, {"PTB", "PTB", "pt-BR"},  {"enu", "ENU", ""},      {"ENU", "ENU", ""},
        {"", "PTB", "pt-BR"},    {"  \t", "PTB", "pt-BR"}, {"ivl", "PTB", "pt-BR"}, {"DEU", "DEU", ""},
    };
    for (const auto& c : cases) {
        // Starts each row from a culture that no row expects, so a call that leaves the culture
        // alone cannot pass.
        Vesmar::SetInterfaceCulture("pt-PT");
        std::string language = c.setting;
        Vesmar::ApplyLanguage(language);
        EXPECT_EQ(language, c.stored) << c.setting;
        EXPECT_EQ(Vesmar::get_InterfaceCulture(), c.culture) << c.setting;
    }
    EXPECT_EQ(Vesmar::get_DefaultLanguage(), "PTB");
    ASSERT_EQ(Vesmar::Languages().size(), 2u);
    EXPECT_EQ(Vesmar::Languages()[0].DisplayName, "Portugu\xC3\xAAs");
}

TEST_F(VesmarTest, TextPicksPortugueseOnlyForPtBr) {
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(Vesmar::Text(u"Cancel", u"Cancelar"), u"Cancelar");
    EXPECT_EQ(Vesmar::Text(std::string_view("Cancel"), std::string_view("Cancelar")), "Cancelar");
    // An empty Portuguese text is returned as it is, without falling back to English.
    EXPECT_EQ(Vesmar::Text(u"Cancel", u""), u"");
    // The culture is compared exactly, so even "PT-BR" in capitals selects English.
    for (const char* other : {"pt-PT", "", "en-US", "PT-BR"}) {
        Vesmar::SetInterfaceCulture(other);
        EXPECT_EQ(Vesmar::Text(u"Cancel", u"Cancelar"), u"Cancel") << other;
    }
}

TEST_F(VesmarTest, CultureIsReadSafelyFromOtherThreads) {
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            const std::u16string t = Vesmar::Text(u"a", u"b");
            // The writer may switch at any moment, so either text is right. A failed ASSERT
            // returns from the lambda and so ends the reader thread, not the test body.
            ASSERT_TRUE(t == u"a" || t == u"b");
            (void)Vesmar::get_InterfaceCulture();
        }
    });
    for (int i = 0; i < 2000; ++i)
        Vesmar::SetInterfaceCulture(i % 2 ? "pt-BR" : "");
    // Must come before join, because the reader loops until it sees the flag.
    stop = true;
    reader.join();
}

TEST_F(VesmarTest, ProfessionNames) {
    // The lookup ignores case and outer blanks. A profession without a Portuguese name, such as
    // "bard", gets the capitalised form that English uses.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(Vesmar::ProfessionName(u"  MAGE "), u"Mago");
    EXPECT_EQ(Vesmar::ProfessionName(u"warrior"), u"Guerreiro");
    EXPECT_EQ(Vesmar::ProfessionName(u"bard"), u"Bard");
    EXPECT_EQ(Vesmar::ProfessionName(u""), u"");
    Vesmar::SetInterfaceCulture("");
    EXPECT_EQ(Vesmar::ProfessionName(u"  MAGE "), u"Mage");
    EXPECT_EQ(Vesmar::ProfessionName(u"BLACKSMITH"), u"Blacksmith");
    EXPECT_EQ(Vesmar::ProfessionName(u"bard"), u"Bard");
    EXPECT_EQ(Vesmar::ProfessionName(u"dark knight"), u"Dark Knight");
}

TEST_F(VesmarTest, EmbeddedFilesByLanguage) {
    // The language code is accepted in lower case too.
    const auto english = Vesmar::Clilocs("enu");
    ASSERT_TRUE(english);
    // The file holds 25 entries after two lines without one, so the first entry, 2100000, sits at
    // index 2.
    EXPECT_EQ(english->size(), 27u);
    EXPECT_EQ((*english)[2], u"2100000\tVesmar Menu");
    // English has no names file, and a language without embedded files gives no value instead of
    // an empty list.
    EXPECT_FALSE(Vesmar::Names("ENU"));
    EXPECT_TRUE(Vesmar::Names("ptb"));
    EXPECT_FALSE(Vesmar::Clilocs("DEU"));
    EXPECT_FALSE(Vesmar::Names("DEU"));
    EXPECT_FALSE(Vesmar::Embedded("nothing", "PTB"));
}

// Every cliloc file line is a comment or "id TAB text", ids ascending, and
// both languages carry the same product ids 2100000 to 2100024.
TEST_F(VesmarTest, EmbeddedClilocFilesAreWellFormed) {
    std::map<std::string, std::map<long, std::u16string>> ids;
    for (const char* language : {"ENU", "PTB"}) {
        const auto lines = Vesmar::Clilocs(language);
        ASSERT_TRUE(lines);
        // Starts again for each language. Ids must be strictly greater than the one before, which
        // also rules out duplicates within a file.
        long previous = 0;
        for (const std::u16string& line : *lines) {
            if (line.empty() || line[0] == u'#')
                continue;
            const std::size_t tab = line.find(u'\t');
            ASSERT_NE(tab, std::u16string::npos) << Utf::ToUtf8(line);
            const long id = std::stol(Utf::ToUtf8(line.substr(0, tab)));
            EXPECT_GT(id, previous) << language;
            previous = id;
            EXPECT_FALSE(line.substr(tab + 1).empty());
            ids[language][id] = line.substr(tab + 1);
        }
    }
    for (long id = 2100000; id <= 2100024; ++id) {
        EXPECT_EQ(ids["ENU"].count(id), 1u) << id;
        EXPECT_EQ(ids["PTB"].count(id), 1u) << id;
    }
    // English carries nothing beyond the 25 product ids, while Portuguese adds the 58 skill names
    // from 1044060 to 1044117.
    EXPECT_EQ(ids["ENU"].size(), 25u);
    EXPECT_EQ(ids["PTB"][2100000], u"Menu Vesmar");
    for (long id = 1044060; id <= 1044117; ++id)
        EXPECT_EQ(ids["PTB"].count(id), 1u) << "skill cliloc " << id;
}

TEST_F(VesmarTest, NamesFileLinesHaveBothSides) {
    const auto lines = Vesmar::Names("PTB");
    ASSERT_TRUE(lines);
    int entries = 0;
    for (const std::u16string& line : *lines) {
        if (line.empty() || line[0] == u'#')
            continue;
        const std::size_t tab = line.find(u'\t');
        ASSERT_NE(tab, std::u16string::npos) << Utf::ToUtf8(line);
        // With the check below, this demands text on both sides of the tab.
        EXPECT_GT(tab, 0u);
        EXPECT_LT(tab + 1, line.size());
        EXPECT_EQ(line.find(u"{}") == std::u16string::npos,
                  line.substr(tab).find(u"{}") == std::u16string::npos)
            << "a pattern needs {} on both sides: " << Utf::ToUtf8(line);
        ++entries;
    }
    // A file of comments alone would pass the loop unnoticed, so a minimum number of entries is
    // required.
    EXPECT_GT(entries, 40);
}

// The members that the renaming needs: Index leads to the cliloc, and name receives the result.
struct SkillDouble {
    int Index;
    std::u16string name;
};

// Stands in for the skills loader: Rename falls back to the file's name.
struct SkillsLoaderDouble {
    std::vector<SkillDouble> skills{{0, u"Alchemy"}, {2, u"Animal Lore"}};
    // A template, so that it takes whatever callable TranslateSkills passes, provided its result
    // converts to an optional text.
    template <typename F>
    void Rename(F function) {
        for (SkillDouble& s : skills) {
            const std::optional<std::u16string> n = function(s);
            // Without a translation the original name is written back, not the current one, so a
            // name from an earlier language does not stick.
            s.name = n ? *n : (s.Index == 0 ? u"Alchemy" : u"Animal Lore");
        }
    }
};

TEST_F(VesmarTest, TranslatedItemAndSkillNamesComeFromTheLoadedClilocs) {
    EXPECT_FALSE(Vesmar::TranslatedItemName(0x0EED)); // no game data yet
    auto source = std::make_shared<FakeClilocs>();
    // An item's cliloc is 1020000 plus its id: 0x0EED is 3821, which gives 1023821. A skill's is
    // 1044060 plus its Index, here 1044062.
    source->texts[1020000 + 0x0EED] = u"moeda de ouro";
    source->texts[1044060 + 2] = u"Conhecimento Animal";
    Vesmar::SetClilocSource(source);
    EXPECT_EQ(Vesmar::TranslatedItemName(0x0EED), u"moeda de ouro");
    EXPECT_FALSE(Vesmar::TranslatedItemName(0x0EEE));

    SkillsLoaderDouble loader;
    Vesmar::TranslateSkills(loader);
    // Alchemy has no text in the source, so it keeps the file's name while its neighbour is
    // translated.
    EXPECT_EQ(loader.skills[0].name, u"Alchemy");
    EXPECT_EQ(loader.skills[1].name, u"Conhecimento Animal");
    Vesmar::SetClilocSource(std::make_shared<FakeClilocs>()); // English reload: nothing translated
    Vesmar::TranslateSkills(loader);
    // The same loader is used again on purpose: the translated name from the first pass has to
    // give way to the original.
    EXPECT_EQ(loader.skills[1].name, u"Animal Lore");
}

} // namespace
