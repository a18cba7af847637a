// The info bar: infobar.xml read and written and its default entries.
#include <gtest/gtest.h>

#include "ProfileListFixture.h"
#include "game/managers/InfoBarManager.h"

namespace {

class InfoBarManagerTest : public ProfileListTest::Fixture {
protected:
    InfoBarManager& Manager() { return *world->InfoBarManager; }
    std::filesystem::path Path() const { return File("infobar.xml"); }
};

TEST_F(InfoBarManagerTest, AMissingFileGivesTheDefaultBarAndItsFileReadsBackTheSame) {
    Manager().Load();
    const std::vector<std::tuple<std::u16string, InfoBarVars, std::uint16_t>> expected = {
        {u"", InfoBarVars::NameNotoriety, 978},
        {u"Hits", InfoBarVars::HP, 438},
        {u"Mana", InfoBarVars::Mana, 493},
        {u"Stam", InfoBarVars::Stamina, 558},
        {u"Weight", InfoBarVars::Weight, 978}};
    // No Save is called in between: Load itself writes the default file when there is none. The
    // var column is the number behind the enum name, so NameNotoriety appears as 23 and HP as 0;
    // renumbering the enum would change the meaning of saved files.
    EXPECT_EQ(
        Read(Path()),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<infos>\n"
        "\t<info text=\"\" var=\"23\" hue=\"978\" />\n\t<info text=\"Hits\" var=\"0\" hue=\"438\" />\n"
        "\t<info text=\"Mana\" var=\"1\" hue=\"493\" />\n\t<info text=\"Stam\" var=\"2\" hue=\"558\" />\n"
        "\t<info text=\"Weight\" var=\"3\" hue=\"978\" />\n</infos>\n");
    // A second manager with no entries of its own shows that the list comes from the file and not
    // from memory.
    InfoBarManager reloaded(*world);
    reloaded.Load();
    for (const InfoBarManager* manager : {&Manager(), &reloaded}) {
        ASSERT_EQ(manager->Items.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(manager->Items[i].Text, std::get<0>(expected[i]));
            EXPECT_EQ(manager->Items[i].Var, std::get<1>(expected[i]));
            EXPECT_EQ(manager->Items[i].Hue, std::get<2>(expected[i]));
        }
    }
}

TEST_F(InfoBarManagerTest, EntriesAreReadUntilTheFirstFaultAndTheFileIsKeptThen) {
    // A valid entry without a text attribute, which reads as an empty text. It leads each case, so
    // the entries before a fault can be seen to survive it.
    const std::string first = R"(<info var="5" hue="12" />)";
    struct Case {
        const char* what;
        std::string body;
        std::size_t entries;
        bool inFull;
    };
    // Var accepts any number, even one without an enum member, while hue must fit in 16 bits:
    // 65535 passes, 70000 and -1 do not. In the second case a good entry follows the bad one and
    // is still not read.
    const Case cases[] = {
        {"no text, any var", first + R"(<info text="x" var="-3" hue="65535" />)", 2, true},
        {"hue too large", first + R"(<info text="x" var="1" hue="70000" />)" + first, 1, false},
        {"hue negative", first + R"(<info text="x" var="1" hue="-1" />)", 1, false},
        {"var missing", first + R"(<info text="x" hue="1" />)", 1, false},
        {"var not a number", first + R"(<info var="HP" hue="1" />)", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Document("infos", c.body);
        Write(Path(), text);
        Manager().Load();
        ASSERT_EQ(Manager().Items.size(), c.entries);
        EXPECT_EQ(Manager().Items[0].Text, u"");
        EXPECT_EQ(Manager().Items[0].Var, InfoBarVars::Gold);
        EXPECT_EQ(Manager().Items[0].Hue, 12);
        EXPECT_EQ(Manager().get_ReadInFull(), c.inFull);
        Manager().AutoSave();
        // AutoSave writes just after a full read. Otherwise it would replace the file with the
        // shortened list and lose the entries behind the fault. A written file differs from the
        // hand-made text in its layout.
        EXPECT_EQ(Read(Path()) == text, !c.inFull);
    }
}

TEST_F(InfoBarManagerTest, AnotherRootEmptiesTheListAndMalformedXmlKeepsIt) {
    Manager().Load();
    Write(Path(), "<infos><info");
    Manager().Load();
    // The five entries are the defaults of the first Load: malformed XML is reported once and the
    // list stays as it was, but the read no longer counts as full.
    EXPECT_EQ(Manager().Items.size(), 5u);
    EXPECT_FALSE(Manager().get_ReadInFull());
    EXPECT_EQ(log.Texts("Error").size(), 1u);

    const std::string text = Document("bar", R"(<info var="5" hue="12" />)");
    Write(Path(), text);
    Manager().Load();
    // Well-formed XML with a foreign root takes the other path: the list is emptied, yet AutoSave
    // below still leaves the file alone.
    EXPECT_TRUE(Manager().Items.empty());
    Manager().AutoSave();
    EXPECT_EQ(Read(Path()), text);
    // An explicit Save ignores the state of the last read. The empty list it writes reads back as
    // an empty bar, not as the defaults, which are for a missing file.
    Manager().Save();
    InfoBarManager reloaded(*world);
    reloaded.Load();
    EXPECT_TRUE(reloaded.Items.empty());
    EXPECT_TRUE(reloaded.get_ReadInFull());
}

} // namespace
