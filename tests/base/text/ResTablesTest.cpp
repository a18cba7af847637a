/*
 * Checks the three resource tables for error messages, general texts and gumps, both as raw
 * entries and through their getters. The getters pick English or Portuguese from the interface
 * culture that Vesmar holds, so tests switch that culture and the fixture puts it back. The texts
 * are also passed through Format::Composite, to show that their placeholders and the arguments fit
 * together.
 */
#include "Utf8Text.h"
#include "VesmarBuildInfo.h"
#include "base/text/Format.h"
#include "base/text/ResErrorMessages.h"
#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "core/Utf.h"
#include "base/text/Vesmar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Resets the interface culture after each test, since it outlives the fixture and a leftover
// "pt-BR" would turn the English expectations of a later test wrong.
class ResTablesTest : public ::testing::Test {
protected:
    void TearDown() override { Vesmar::SetInterfaceCulture(""); }
};

TEST_F(ResTablesTest, TablesHoldEveryKeyInBothLanguages) {
    const ResTable* tables[] = {&ResErrorMessages::get_ResourceManager(), &ResGeneral::get_ResourceManager(),
                                &ResGumps::get_ResourceManager()};
    // The counts stand in the same order as the tables above. Adding or removing a key means
    // changing the matching number here.
    const std::size_t sizes[] = {31, 148, 518};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(tables[t]->Entries().size(), sizes[t]) << tables[t]->Name();
        for (const ResEntry& e : tables[t]->Entries()) {
            EXPECT_FALSE(e.english.empty()) << U8(std::u16string(e.key));
            EXPECT_FALSE(e.portuguese.empty()) << U8(std::u16string(e.key));
        }
    }
    // The addresses are compared, not the contents: repeated calls must hand out the same table
    // object, as the pointers and references taken in these tests rely on.
    EXPECT_EQ(&ResGumps::get_ResourceManager(), &ResGumps::get_ResourceManager());
}

// Every composite text formats in both languages with enough arguments.
TEST_F(ResTablesTest, CompositeTextsFormatInBothLanguages) {
    for (const ResTable* table : {&ResErrorMessages::get_ResourceManager(),
                                  &ResGeneral::get_ResourceManager(), &ResGumps::get_ResourceManager()}) {
        for (const ResEntry& e : table->Entries()) {
            // {power} is a name and not an argument number, so entries that hold it are left out
            // of the composite check.
            if (e.english.find(u"{power}") != std::u16string_view::npos)
                continue;
            // Four arguments cover the placeholders {0} to {3}, and a text may use fewer. A new
            // text that reaches {4} needs a fifth argument here.
            for (std::u16string_view text : {e.english, e.portuguese})
                EXPECT_NO_THROW(Format::Composite(text, 1, 2, 3, 4)) << U8(std::u16string(e.key));
        }
    }
}

TEST_F(ResTablesTest, GettersFollowTheInterfaceCulture) {
    EXPECT_EQ(ResGumps::get_Cancel(), u"Cancel");
    EXPECT_EQ(ResGumps::get_ResourceManager().GetString(u"Cancel"), u"Cancel");
    // An unknown key gives a result that tests false, not the key itself or an empty text.
    EXPECT_FALSE(ResGumps::get_ResourceManager().GetString(u"NoSuchKey"));
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(ResGumps::get_Cancel(), u"Cancelar");
    EXPECT_EQ(ResGumps::get_ThatSCorvane(), u"Isso é Vesmar Shard!");
    EXPECT_EQ(ResGeneral::get_QuitPrompt(), u"Sair do\nVesmar Shard?");
    EXPECT_EQ(ResErrorMessages::get_IncorrectPassword(), u"Senha incorreta");
    // Another Portuguese culture gets the English text: the tables react to "pt-BR" and do not
    // fall back by language.
    Vesmar::SetInterfaceCulture("pt-PT");
    EXPECT_EQ(ResGumps::get_Cancel(), u"Cancel");
}

TEST_F(ResTablesTest, QuotedTextsAreExact) {
    // Spacing is part of the text, so the two blanks after "world." must stay.
    EXPECT_EQ(
        ResErrorMessages::get_AnotherCharacterOnline(),
        u"Another character from this account is currently online in this world.  You must either log in "
        u"as that character or wait for it to time out.");
    EXPECT_EQ(ResGumps::get_Alliance(), u"[Alliance]: ");
    EXPECT_EQ(ResGumps::get_Prompt(), u"[Prompt]:");
    EXPECT_EQ(ResGumps::get_TellEmpty(), u"[Tell] []: ");
    // Each backslash is escaped in the literal, so the text itself holds two of them in a row.
    EXPECT_EQ(ResGumps::get_UseAdditionalButtonsToActivateChat(),
              u"Use additional buttons to activate chat: ! ; : / \\\\ , . [ | -");
    EXPECT_EQ(ResGumps::get_PermanentlyDelete0(), u"Permanently delete character \"{0}\"?");
    EXPECT_EQ(ResGumps::get_LocationGoExamples(),
              u"Examples:\n 1639, 1532\n 100o25'S,40o04'E\n 9 14'N 91 37'W");
    EXPECT_EQ(ResGeneral::get_VirtueSeekerOf(), u"Seeker of ");
    EXPECT_EQ(ResGeneral::get_Unidentified(), u"[Unidentified");
    // %1 is plain text to Format::Composite, whose placeholders are written in braces.
    EXPECT_EQ(ResGeneral::get_HasChosenToIgnoreYou(),
              u"%1 has chosen to ignore you. None of your messages to them will get through.");
}

TEST_F(ResTablesTest, FormattedTextsFormatAsShown) {
    EXPECT_EQ(Format::Composite(ResGeneral::get_YourSkillIn0Has1By2ItIsNow3(), u"Magery",
                                ResGeneral::get_Increased(), 0.1, 75.3),
              u"Your skill in Magery has increased by 0.1.  It is now 75.3.");
    // The placeholders pad to two digits, so 1, 5 and 9 become 01:05:09.
    EXPECT_EQ(Format::Composite(ResGumps::get_TimeLeft(), u"Buff", 1, 5, 9), u"Buff\nTime left: 01:05:09");
    EXPECT_EQ(Format::Composite(ResGumps::get_Upkeep0Mana1MinSkill2(), 2, 10, 90),
              u"Upkeep Cost: 2\nMana cost: 10\nMin. Skill: 90");
    EXPECT_EQ(Format::Composite(ResGeneral::get_ReconnectPleaseWait01(), 3, u"Timed Out"),
              u"Reconnect, please wait...`3`\n`Timed Out`");
    // 75.25 has an exact binary form, so rounding to one decimal meets a true tie, and the
    // expected result is 75.2 and not 75.3.
    EXPECT_EQ(Format::Composite(ResGeneral::get_Name0Val1(), u"Magery", 75.25), u"Name: Magery - 75.2");
    // Getters read the culture when they are called, so texts fetched from here on are Portuguese,
    // including the word from get_Increased that is passed as an argument below.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(Format::Composite(ResGumps::get_Upkeep0Mana1MinSkill2(), 2, 10, 90),
              u"Custo de manutenção: 2\nCusto de mana: 10\nSkill mín.: 90");
    // Numbers stay invariant in Portuguese texts.
    EXPECT_EQ(Format::Composite(ResGeneral::get_YourSkillIn0Has1By2ItIsNow3(), u"Magia",
                                ResGeneral::get_Increased(), 0.1, 75.3),
              u"Sua habilidade em Magia foi aumentada em 0.1.  Agora é 75.3.");
}

TEST_F(ResTablesTest, LinkTextsEndInTheConfiguredWebAddress) {
    // The address comes from the build configuration, so the test builds its expectation from the
    // same macro and holds for any configured value.
    const std::u16string url = Utf::ToUtf16(VESMAR_WEB_URL);
    for (bool portuguese : {false, true}) {
        Vesmar::SetInterfaceCulture(portuguese ? "pt-BR" : "");
        for (const std::u16string& text :
             {ResGeneral::get_YourEOClientVersionIsInvalid(), ResGeneral::get_YourEODirectoryIsInvalid()}) {
            // The link must be the very end of the text, after one blank line, in both languages.
            EXPECT_TRUE(text.ends_with(u"\n\nLink: " + url)) << U8(text);
        }
    }
}

} // namespace
