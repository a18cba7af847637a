// Macro step names: every verb of the step list described in English and Portuguese, the thing and
// kind words, the shown spell and skill names, the ready-made kinds, and the seconds shown with the
// Portuguese comma and read back within 0 to 3600 s with half-to-even rounding.
#include "assistant/macros/AssistantMacroNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/macros/AssistantMacro.h"
#include "core/Utf.h"
#include "tests/assistant/TextForms.h"

namespace {

using ScriptTest::U;

// Parses the line and returns its description as UTF-8. The parse result is dereferenced
// unchecked, so the line must not be blank. Without namers, spell and skill names appear as
// written.
std::string Describe(const std::string& line, bool pt, const AssistantMacroNames::Namer& spells = {},
                     const AssistantMacroNames::Namer& skills = {}) {
    return Utf::ToUtf8(AssistantMacroNames::Describe(*MacroStep::Parse(U(line)), pt, spells, skills));
}

TEST(AssistantMacroNamesTest, EveryVerbIsDescribedInBothLanguages) {
    struct Case {
        std::string line, english, portuguese;
    };
    // A thing is shown by the name in its item note, or else by its token, but a known word such
    // as backpack wins over the note. A wait without a time shows its 5 s default, and in
    // "waitforgump 0x10 1500" the time is the second number, giving 1.5 s. The on of warmode is
    // matched by exact case, so ON reads as toggle. Missing arguments shorten the text, and verbs
    // with no description, such as sysmsg or walk, give the whole line back with its comment.
    const std::vector<Case> cases{
        {"# take a break", "Note: take a break", "Nota: take a break"},
        {"say \"Hello\" 2", "Say: Hello", "Falar: Hello"},
        {"yell \"Hi\"", "Yell: Hi", "Gritar: Hi"},
        {"emote \"waves\"", "Emote: waves", "Gesto: waves"},
        {"whisper \"psst\"", "Whisper: psst", "Sussurrar: psst"},
        {"say", "Say: ", "Falar: "},
        {"cast \"Heal\"", "Cast: Heal", "Lançar: Heal"},
        {"useskill 21", "Use skill: 21", "Usar perícia: 21"},
        {"pause 1234", "Pause (1.23 s)", "Pausa (1,23 s)"},
        {"pause 1000", "Pause (1 s)", "Pausa (1 s)"},
        {"waitfortarget", "Wait for target (5 s)", "Esperar alvo (5 s)"},
        {"waitforgump 0x10 1500", "Wait for window (1.5 s)", "Esperar janela (1,5 s)"},
        {"waitforjournal \"You see\"", "Wait for the journal: You see", "Esperar no diário: You see"},
        {"canceltarget", "Cancel target", "Cancelar alvo"},
        {"useobject 0x40001234  # item 0x0F3F 0 0x40001234 arrows", "Use: arrows", "Usar: arrows"},
        {"useobject 0x40001234", "Use: 0x40001234", "Usar: 0x40001234"},
        {"useobject BACKPACK", "Use: the backpack", "Usar: a mochila"},
        {"useobject backpack  # item 0x0E75 0 0x40000001 pack", "Use: the backpack", "Usar: a mochila"},
        {"attack last", "Attack: the last target", "Atacar: o último alvo"},
        {"target self", "Target: me", "Alvo: em mim"},
        {"equip righthand", "Equip: the right hand", "Equipar: a mão direita"},
        {"usetype 0x0F3F", "Use any: graphic 0x0F3F", "Usar qualquer: gráfico 0x0F3F"},
        {"targettype 0x0190 0  # item 0x0190 0 0x5 a rat", "Target any: a rat", "Alvo em qualquer: a rat"},
        {"equiptype 0x1B72", "Equip any: graphic 0x1B72", "Equipar qualquer: gráfico 0x1B72"},
        {"moveitem 0x40001234 backpack 5", "Move: 0x40001234 to the backpack", "Mover: 0x40001234 para a mochila"},
        {"moveitem 0x40001234 ground  # item 0x0F3F 0 0x40001234 arrows", "Move: arrows to the ground",
         "Mover: arrows para o chão"},
        {"moveitem found", "Move: what was found to", "Mover: o que foi achado para"},
        {"moveitem 0x1 0x40000009", "Move: 0x1 to 0x40000009", "Mover: 0x1 para 0x40000009"},
        {"warmode on", "War mode: on", "Modo de guerra: ligado"},
        {"warmode 0", "War mode: off", "Modo de guerra: desligado"},
        {"warmode ON", "War mode: toggle", "Modo de guerra: alternar"},
        {"warmode", "War mode: toggle", "Modo de guerra: alternar"},
        {"replygump 7 0x1234", "Window: button 7", "Janela: botão 7"},
        {"replygump", "Window: button", "Janela: botão"},
        {"contextmenu self", "Context menu", "Menu de contexto"},
        {"contextmenu bank 3", "Menu of the bank box: entry 3", "Menu de a caixa do banco: opção 3"},
        {"targettile 100", "Target: the tile", "Alvo: o lugar"},
        {"targettile 100 200 0 3", "Target: the ground at (100, 200)", "Alvo: o chão em (100, 200)"},
        {"targetrelative", "Target: the ground", "Alvo: o chão"},
        {"targetrelative 1 -2", "Target: the ground (1, -2)", "Alvo: o chão (1, -2)"},
        {"sysmsg \"hi\"", "sysmsg \"hi\"", "sysmsg \"hi\""},
        {"toast \"x\"  # why", "toast \"x\"  # why", "toast \"x\"  # why"},
        {"call \"other\"", "call \"other\"", "call \"other\""},
        {"walk north", "walk north", "walk north"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.line, false), c.english) << c.line;
        EXPECT_EQ(Describe(c.line, true), c.portuguese) << c.line;
    }
}

TEST(AssistantMacroNamesTest, SpellAndSkillNamesAreShownAsTheGameNamesThem) {
    // A namer gets the name as written and returns the game's name, or nothing when it doesn't
    // know it.
    const AssistantMacroNames::Namer spells = [](std::u16string_view written) -> std::optional<std::u16string> {
        if (written == u"Heal")
            return u"Curar";
        return std::nullopt;
    };
    // This one answers with an empty text, which must count as no answer, so Hiding below is shown
    // as written.
    const AssistantMacroNames::Namer skills = [](std::u16string_view) { return std::optional<std::u16string>(u""); };
    EXPECT_EQ(Describe("cast \"Heal\"", true, spells, skills), "Lançar: Curar");
    // The number is passed to the namer as it stands. It knows only Heal, so the token 29 is
    // shown.
    EXPECT_EQ(Describe("cast 29", true, spells, skills), "Lançar: 29");
    EXPECT_EQ(Describe("useskill \"Hiding\"", false, spells, skills), "Use skill: Hiding");
}

TEST(AssistantMacroNamesTest, WordsAndThingsFallBackToTheToken) {
    // Known words are matched without regard to case, while an alias of the player's own comes
    // back unchanged in either language.
    EXPECT_EQ(AssistantMacroNames::Word(u"LastTarget", false), u"the last target");
    EXPECT_EQ(AssistantMacroNames::Word(u"lastobject", true), u"o último item usado");
    EXPECT_EQ(AssistantMacroNames::Word(u"LeftHand", true), u"a mão esquerda");
    EXPECT_EQ(AssistantMacroNames::Word(u"MyAlias", true), u"MyAlias");
    // The note has its three numbers but no name, so the thing falls back to its token and the
    // kind to its graphic number.
    const MacroStep noted = *MacroStep::Parse(u"target 0x5  # item 0x0190 0 0x5");
    EXPECT_EQ(AssistantMacroNames::Thing(noted, u"0x5", false), u"0x5");
    EXPECT_EQ(AssistantMacroNames::KindOfThing(noted, u"0x0190", true), u"gráfico 0x0190");
}

TEST(AssistantMacroNamesTest, TheReadyMadeKindsAreStepsInTheEditorsOrder) {
    const auto kinds = AssistantMacroNames::Kinds();
    // The checks below index up to 12, so a wrong count has to end the test here.
    ASSERT_EQ(kinds.size(), 13u);
    EXPECT_EQ(kinds[0], (AssistantMacroNames::Kind{u"Pause", u"Pausa", u"pause 1000"}));
    EXPECT_EQ(kinds[3].Line, u"cast \"Magic Arrow\"");
    EXPECT_EQ(kinds[12].Portuguese, u"Nota");
    EXPECT_EQ(kinds[0].ToString(), u"Kind { English = Pause, Portuguese = Pausa, Line = pause 1000 }");
    // Equal kinds must hash alike, so a copy is hashed against its source; the next line checks
    // that the hash also tells two kinds apart.
    EXPECT_EQ(kinds[0].Hash(), AssistantMacroNames::Kind(kinds[0]).Hash());
    EXPECT_NE(kinds[0].Hash(), kinds[1].Hash());
    // Collects every ready-made step in one macro, to show that together they survive being
    // written and read again.
    AssistantMacro macro;
    for (const auto& kind : kinds) {
        const auto step = MacroStep::Parse(kind.Line);
        ASSERT_TRUE(step) << Utf::ToUtf8(kind.Line);
        // The ready-made lines must already be in the form that get_Line writes, or a step would
        // change its text the first time it is saved.
        EXPECT_EQ(step->get_Line(), kind.Line);
        // An index past the end is clamped to it, so 99 appends each step and keeps the order of
        // the kinds.
        EXPECT_GE(macro.Insert(99, *step), 0);
    }
    AssistantMacro back;
    EXPECT_TRUE(AssistantMacro::TryParse(macro.ToText(), back));
    EXPECT_EQ(back.Steps, macro.Steps);
}

TEST(AssistantMacroNamesTest, SecondsAreShownAndReadBackWithinTheirRange) {
    // At most two decimals are shown and trailing zeros are dropped, so 1500 ms is 1.5 s and 3000
    // ms is 3 s.
    EXPECT_EQ(AssistantMacroNames::Seconds(1500, false), u"1.5 s");
    EXPECT_EQ(AssistantMacroNames::Seconds(1500, true), u"1,5 s");
    EXPECT_EQ(AssistantMacroNames::Seconds(3000, true), u"3 s");
    // The field form leaves out the unit, as its text is meant to be read back as a number: 1234
    // ms is 1.234 s and shows as 1,23, and 1235 ms shows as 1.24.
    EXPECT_EQ(AssistantMacroNames::SecondsField(1234, true), u"1,23");
    EXPECT_EQ(AssistantMacroNames::SecondsField(1235, false), u"1.24");
    EXPECT_EQ(AssistantMacroNames::SecondsField(0, false), u"0");

    struct Case {
        std::string text;
        bool ok;
        std::int32_t ms;
    };
    // Comma and point both work as the decimal mark, but only one may appear, so "1,5,0" fails.
    // Halves go to the even millisecond: 0.0025 s is 2.5 ms and gives 2, while 0.0035 s is 3.5 ms
    // and gives 4. The top of 3600 s is included, and a value outside the range is refused rather
    // than clamped.
    const std::vector<Case> cases{
        {"1,5", true, 1500},      {" 1.5 ", true, 1500},   {"0", true, 0},         {"3600", true, 3600000},
        {"1e1", true, 10000},     {"0.0025", true, 2},     {"0.0035", true, 4},     {"+2", true, 2000},
        {"-1", false, 0},         {"3600.5", false, 0},    {"abc", false, 0},       {"", false, 0},
        {"NaN", false, 0},        {"1,5,0", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a success that left the value unset would show up. After a
        // failure the value is not checked.
        std::int32_t ms = -7;
        EXPECT_EQ(AssistantMacroNames::TryParseSeconds(U(c.text), ms), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
}

} // namespace
