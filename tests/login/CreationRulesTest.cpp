/*
 * Pins the rules for a new character's name, the messages for a refused one and the skills on
 * offer. Two rule sets meet here: ValidName takes letters and single inner spaces, while Validate
 * also lets some symbols through, depends on the version and answers with a number, zero for
 * accepted. ValidateCharacter refuses names that fail either one and hands its message to a
 * callback. Tests that compare text in two languages set the culture before the call.
 */
#include "login/CreateCharAppearanceGump.h"
#include "login/VesmarCreationRules.h"

#include <gtest/gtest.h>

#include "core/Utf.h"
#include "base/text/Vesmar.h"
#include "support/LogCapture.h"
#include "support/ScopedCulture.h"

namespace {

using Game::UI::Gumps::CreateCharAppearanceGump;

// Each part of the version fills one byte, 50 being 0x32, so versions compare in order as plain
// integers. Older sits just below Version5, on the other side of the limit for reserved words.
constexpr std::uint32_t Version7 = 0x07003200; // 7.0.50.0
constexpr std::uint32_t Version5 = 0x05000200; // 5.0.2.0
constexpr std::uint32_t Older = 0x05000109;    // 5.0.1.9
// Validate gives this for names of zero or one character; a name that is too long gets NotAllowed
// instead.
constexpr std::uint32_t TooShort = 3000612;
constexpr std::uint32_t NotAllowed = 3000611;

using Culture = TestSupport::ScopedCulture;

TEST(CreationRulesTest, ValidNameAllowsOnlyAsciiLettersAndSingleInnerSpaces) {
    // The limits are 2 and 16 characters: the name ending in p has 16 and passes, the one ending
    // in q has 17 and fails.
    const std::pair<std::u16string, bool> cases[] = {
        {u"Al", true},         {u"Bob Smith", true},          {u"Abcdefghijklmnop", true}, {u"A", false},
        {u"", false},          {u"Abcdefghijklmnopq", false}, {u"Bob  Smith", false},      {u" Bob", false},
        {u"Bob ", false},      {u"Bob-Smith", false},         {u"O'Neil", false},          {u"Bob1", false},
        {u"Jos\u00E9", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(VesmarCreationRules::ValidName(name), valid) << Utf::ToUtf8(name);
}

TEST(CreationRulesTest, ValidateFollowsTheNameVerification) {
    struct Case {
        std::u16string name;
        std::uint32_t version;
        std::uint32_t result;
    };
    // A space counts as a symbol next to another one, so "Mr. Bob" fails on its dot and space,
    // while "Mr.Guard" fails on the reserved word. A symbol may end a name, a space may not.
    // "Overlord" passes because Lord is barred only at the start.
    const Case cases[] = {
        {u"", Version7, TooShort},
        {u"A", Version7, TooShort},
        {u"Al", Version7, 0},
        {u"Abcdefghijklmnopq", Version7, NotAllowed},
        {u" Bob", Version7, NotAllowed},
        {u"Bob ", Version7, NotAllowed},
        {u"Bob\t", Version7, NotAllowed},
        // Symbols: never first, never two in a row.
        {u"Bob-Smith", Version7, 0},
        {u"O'Neil", Version7, 0},
        {u"Mr. Bob", Version7, NotAllowed},
        {u"Bob  Smith", Version7, NotAllowed},
        {u"-Bob", Version7, NotAllowed},
        {u"Bob-", Version7, 0},
        {u"Bob1", Version7, NotAllowed},
        {u"Bob_", Version7, NotAllowed},
        {u"Jos\u00E9", Version7, NotAllowed},
        // A reserved word counts only as a whole word, in any case.
        {u"Sir Master", Version7, NotAllowed},
        {u"MASTER", Version7, NotAllowed},
        {u"Master-Bob", Version7, NotAllowed},
        {u"Mr.Guard", Version7, NotAllowed},
        {u"Mastery", Version7, 0},
        {u"Guardian Bob", Version7, 0},
        // Every occurrence counts, not only the first.
        {u"Masters Master", Version7, NotAllowed},
        // The reserved words start at 5.0.2.0; the beginnings always apply.
        {u"Sir Master", Version5, NotAllowed},
        {u"Sir Master", Older, 0},
        {u"Lordan", Version7, NotAllowed},
        {u"Lord", Older, NotAllowed},
        {u"Adminus", Version7, NotAllowed},
        {u"Overlord", Version7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateCharAppearanceGump::Validate(c.name, c.version), c.result)
            << Utf::ToUtf8(c.name) << " at " << std::hex << c.version;
}

TEST(CreationRulesTest, ValidateCharacterShowsWhyInTheInterfaceLanguage) {
    struct Case {
        std::u16string name;
        const char* culture;
        std::u16string message;
    };
    // One name for each rule set: "Bob-Smith" passes Validate but not ValidName, and "Sir Master"
    // does the reverse, so each message belongs to one check.
    const Case cases[] = {
        {u"Bob-Smith", "",
         u"A name has 2 to 16 letters, with no accents, digits or symbols, and one space at most between "
         u"words."},
        {u"Bob-Smith", "pt-BR",
         u"O nome deve ter de 2 a 16 letras, sem acentos, n\u00FAmeros nem s\u00EDmbolos, e no m\u00E1ximo "
         u"um "
         u"espa\u00E7o entre as palavras."},
        {u"Sir Master", "", u"That name is not allowed. Choose another one."},
        {u"Sir Master", "pt-BR", u"Esse nome n\u00E3o \u00E9 permitido. Escolha outro."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.name) + " " + c.culture);
        Culture culture(c.culture);
        std::vector<std::u16string> shown;
        EXPECT_FALSE(CreateCharAppearanceGump::ValidateCharacter(
            c.name, Version7, [&](const std::u16string& m) { shown.push_back(m); }));
        // Comparing the whole list also rules out a second message for the same name.
        EXPECT_EQ(shown, std::vector<std::u16string>{c.message});
    }

    // Created after the loop, so the refused names cannot add to the trace compared below.
    TestSupport::LogCapture log;
    std::vector<std::u16string> shown;
    EXPECT_TRUE(CreateCharAppearanceGump::ValidateCharacter(
        u"Bob Smith", Version7, [&](const std::u16string& m) { shown.push_back(m); }));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.Texts("Trace"), std::vector<std::string>{"Creating character 'Bob Smith'"});
}

TEST(CreationRulesTest, RefusedNamesTheTrimmedCharacterOrTheCharacter) {
    struct Case {
        std::u16string name;
        const char* culture;
        std::u16string text;
    };
    // Starts with the full stop because the name, or the phrase that replaces it, ends the first
    // sentence.
    const std::u16string english =
        u".\n\nLog in again and try another name. If it happens again, tell the staff";
    const std::u16string portuguese =
        u".\n\nEntre de novo e tente com outro nome. Se acontecer outra vez, avise a equipe";
    // Spaces and tabs go from the ends only, and a name with nothing left gets the generic phrase.
    const Case cases[] = {
        {u"  Bob Smith \t", "", u"The server did not accept the creation of Bob Smith" + english},
        {u"", "", u"The server did not accept the creation of the character" + english},
        {u"   ", "", u"The server did not accept the creation of the character" + english},
        // The name is never read as a format.
        {u"{1}", "", u"The server did not accept the creation of {1}" + english},
        {u" Bob", "pt-BR", u"O servidor n\u00E3o aceitou a cria\u00E7\u00E3o de Bob" + portuguese},
        {u"", "pt-BR", u"O servidor n\u00E3o aceitou a cria\u00E7\u00E3o de o personagem" + portuguese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.name) + " " + c.culture);
        Culture culture(c.culture);
        EXPECT_EQ(VesmarCreationRules::Refused(c.name), c.text);
    }
}

TEST(CreationRulesTest, SkillsRuleAndOfferedSkills) {
    EXPECT_EQ(VesmarCreationRules::SkillsRule(3), u"Escolha 3 per\u00EDcias diferentes.");
    // True does not mean that the skill exists: -1 passes too, so this check cannot stand in for a
    // range check.
    const std::pair<int, bool> cases[] = {{0, true},   {48, true},  {49, false}, {50, true}, {51, false},
                                          {54, false}, {57, false}, {58, true},  {-1, true}};
    for (const auto& [skill, offered] : cases)
        EXPECT_EQ(VesmarCreationRules::OffersSkill(skill), offered) << skill;
}

} // namespace
