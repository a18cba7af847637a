// The assistant's texts in both languages as the player reads them: names of action kinds and
// features, the rules' origin and description, notices, stop and recording texts, the strips and
// durations.
#include "assistant/AssistantTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/AssistantAction.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantPolicy.h"
#include "assistant/script/ScriptError.h"
#include "core/Utf.h"

namespace {

using Lines = std::vector<std::u16string>;
using A = AssistantAction;

// Turns a result into UTF-8 so it can be compared with plain narrow literals, accents included,
// and so a failed comparison prints readable text.
std::string U8(const std::u16string& text) {
    return Utf::ToUtf8(text);
}

// Each case in both languages.
struct Both {
    // Filled by position as {english, portuguese}. Both fields have the same type, so a swapped
    // pair compiles and shows up as two failed comparisons.
    std::string english;
    std::string portuguese;
};

TEST(AssistantTextsTest, EveryActionKindHasItsNameAndOthersAreOtherActions) {
    // The kind is a plain int here, so values outside the named range can be passed too. 14, -1
    // and 255 must all fall back to the same name instead of failing or giving an empty text.
    const std::vector<std::pair<int, Both>> names = {
        {0, {"All actions", "Ações ao todo"}},
        {1, {"Walk requests", "Pedidos de passo"}},
        {2, {"Using objects", "Usar objetos"}},
        {3, {"Using skills", "Usar habilidades"}},
        {4, {"Casting spells", "Lançar magias"}},
        {5, {"Picking up items", "Pegar itens"}},
        {6, {"Picking up after a pile", "Pegar itens depois de uma pilha"}},
        {7, {"Dropping and equipping items", "Soltar e equipar itens"}},
        {8, {"Targeting", "Escolher alvos"}},
        {9, {"Speech", "Falar"}},
        {10, {"Answering windows", "Responder janelas"}},
        {11, {"Looking at items and characters", "Consultar itens e personagens"}},
        {12, {"Attacking", "Atacar"}},
        {13, {"Buying and selling", "Comprar e vender"}},
        {14, {"Other actions", "Outras ações"}},
        {-1, {"Other actions", "Outras ações"}},
        {255, {"Other actions", "Outras ações"}},
    };
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(U8(AssistantTexts::ActionName(kind, false)), name.english) << kind;
        EXPECT_EQ(U8(AssistantTexts::ActionName(kind, true)), name.portuguese) << kind;
    }
}

TEST(AssistantTextsTest, FeatureNamesNameTheFiveBitsAndNothingElse) {
    // A name exists for exactly one known bit. The mask 3 is hotkeys and macros together and gives
    // an empty text, not a joined list, so a caller that wants several names has to ask bit by
    // bit.
    const std::vector<std::pair<std::uint32_t, Both>> names = {
        {1, {"hotkeys", "teclas"}},
        {2, {"macros", "macros"}},
        {4, {"scripts", "scripts"}},
        {8, {"routines", "rotinas"}},
        {16, {"walking by itself", "andar sozinho"}},
        {32, {"", ""}},
        {3, {"", ""}},
        {0, {"", ""}},
    };
    for (const auto& [bit, name] : names) {
        EXPECT_EQ(U8(AssistantTexts::FeatureName(bit, false)), name.english) << bit;
        EXPECT_EQ(U8(AssistantTexts::FeatureName(bit, true)), name.portuguese) << bit;
    }
}

TEST(AssistantTextsTest, SecondsRoundToTheHundredthAndUseTheLanguagesSeparator) {
    // The value is rounded to hundredths with halves going up, then trailing zeros are dropped. 4
    // ms gives 0 and 5 ms gives 0.01; 2005 ms is 200.5 hundredths, so 201 and "2.01"; 999 ms
    // becomes 100 hundredths and reads "1". Negative times read as 0, and large ones get no
    // thousands separator.
    const std::vector<std::pair<std::int64_t, Both>> cases = {
        {0, {"0", "0"}},
        {4, {"0", "0"}},
        {5, {"0.01", "0,01"}},
        {50, {"0.05", "0,05"}},
        {333, {"0.33", "0,33"}},
        {433, {"0.43", "0,43"}},
        {500, {"0.5", "0,5"}},
        {999, {"1", "1"}},
        {1500, {"1.5", "1,5"}},
        {2005, {"2.01", "2,01"}},
        {5000, {"5", "5"}},
        {-20, {"0", "0"}},
        {123456789, {"123456.79", "123456,79"}},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(U8(AssistantTexts::Seconds(ms, false)), text.english) << ms;
        EXPECT_EQ(U8(AssistantTexts::Seconds(ms, true)), text.portuguese) << ms;
    }
}

TEST(AssistantTextsTest, TheSourceTellsServerRulesFromTheBuiltInOnes) {
    AssistantPolicy server = AssistantPolicy::Default();
    // Both policies hold the same default rules and differ in this flag, so the sentence has to
    // come from the flag and not from the values.
    server.FromServer = true;
    EXPECT_EQ(U8(AssistantTexts::Source(server, false)), "Rules received from the server at login.");
    EXPECT_EQ(U8(AssistantTexts::Source(server, true)), "Regras recebidas do servidor ao entrar.");
    EXPECT_EQ(U8(AssistantTexts::Source(AssistantPolicy::Default(), false)),
              "The server sent no rules: Vesmar's standard rules apply.");
    EXPECT_EQ(U8(AssistantTexts::Source(AssistantPolicy::Default(), true)),
              "O servidor não enviou regras: valem as regras padrão da Vesmar.");
}

// Keeps the lines in the order they were produced. The tests compare whole vectors, so a missing,
// extra or moved line fails as well as a changed word.
std::vector<std::string> RulesOf(const AssistantPolicy& rules, bool pt) {
    std::vector<std::string> lines;
    for (const std::u16string& line : AssistantTexts::Rules(rules, pt))
        lines.push_back(U8(line));
    return lines;
}

TEST(AssistantTextsTest, TheBuiltInRulesReadInTheirLineOrder) {
    // A limit reads in one of two forms: "up to N every T" for a count within a window, and "one
    // every T" for a smallest gap, as with the two pickup lines. Dropping and equipping, looking,
    // and buying and selling have names but no line here. Walking is covered by the steps line.
    EXPECT_EQ(
        RulesOf(AssistantPolicy::Default(), false),
        (std::vector<std::string>{
            "Steps: running, up to 10 a second mounted and 5 on foot; walking, half that. The client holds "
            "back a step the server would refuse.",
            "All actions: up to 300 every 5 s.",
            "Using objects: up to 20 every 2 s.",
            "Using skills: up to 10 every 2 s.",
            "Casting spells: up to 10 every 2 s.",
            "Picking up items: one every 0.33 s.",
            "Picking up after a pile: one every 0.43 s.",
            "Targeting: up to 20 every 2 s.",
            "Speech: up to 12 every 4 s.",
            "Answering windows: up to 20 every 2 s.",
            "Attacking: up to 20 every 2 s.",
            "Away: no rule. Skills rise even while you are away from the keyboard.",
        }));
    // The same twelve lines in the same order. The gaps also show that the rules use the
    // language's decimal separator, 0,33 and 0,43 instead of 0.33 and 0.43.
    EXPECT_EQ(
        RulesOf(AssistantPolicy::Default(), true),
        (std::vector<std::string>{
            "Passos: correndo, até 10 por segundo montado e 5 a pé; andando, a metade. O cliente segura um "
            "passo que o servidor recusaria.",
            "Ações ao todo: até 300 a cada 5 s.",
            "Usar objetos: até 20 a cada 2 s.",
            "Usar habilidades: até 10 a cada 2 s.",
            "Lançar magias: até 10 a cada 2 s.",
            "Pegar itens: um a cada 0,33 s.",
            "Pegar itens depois de uma pilha: um a cada 0,43 s.",
            "Escolher alvos: até 20 a cada 2 s.",
            "Falar: até 12 a cada 4 s.",
            "Responder janelas: até 20 a cada 2 s.",
            "Atacar: até 20 a cada 2 s.",
            "Ausência: sem regra. As habilidades sobem mesmo com você longe do teclado.",
        }));
}

TEST(AssistantTextsTest, ServerRulesNameWhatIsOffTheirLimitsAndTheAwayAndRepetitionRules) {
    // The fields are action kind, count, window in ms and smallest gap in ms. Speech has a rate
    // and a gap, joined by a semicolon: 12 in 4000 ms, and 500 ms apart. Vendor has a window but
    // no count, so its rate is dropped and the 1250 ms gap remains. Use and Attack end up with
    // nothing to say and must leave no line.
    const std::vector<AssistantLimit> limits = {
        {A::Speech, 12, 4000, 500},
        {A::Use, 0, 0, 0},    // neither rate nor gap: no line
        {A::Attack, 5, 0, 0}, // a count without a window is no rate
        {A::Vendor, 0, 1000, 1250},
    };
    // The first four arguments are the features, the seconds until away, and the repetition count
    // with its lowest percentage. With features 0 all five parts are listed as off; 61 s reads as
    // 2 min; 5 and 50 give the repetition line. The two zeros after them lead to the line saying
    // that step speed is not checked.
    const AssistantPolicy rules(0, 61, 5, 50, 0, 0, false, limits, true);
    EXPECT_EQ(
        RulesOf(rules, false),
        (std::vector<std::string>{
            "Turned off by the server: hotkeys, macros, scripts, routines, walking by itself.",
            "Steps: the server does not check their speed.",
            "Speech: up to 12 every 4 s; one every 0.5 s.",
            "Buying and selling: one every 1.25 s.",
            "Away: after 2 min without playing, skills do not rise.",
            "Repetition: the same action on the same target pays less after 5 times, down to 50% of the "
            "chance.",
        }));
    EXPECT_EQ(RulesOf(rules, true),
              (std::vector<std::string>{
                  "Desligado pelo servidor: teclas, macros, scripts, rotinas, andar sozinho.",
                  "Passos: o servidor não confere a velocidade.",
                  "Falar: até 12 a cada 4 s; um a cada 0,5 s.",
                  "Comprar e vender: um a cada 1,25 s.",
                  "Ausência: depois de 2 min sem jogar, as habilidades não sobem.",
                  "Repetição: a mesma ação no mesmo alvo rende menos depois de 5 vezes, até 50% da chance.",
              }));
}

TEST(AssistantTextsTest, TheFeaturesLineListsOnlyTheMissingPartsAndNeverStateReports) {
    // 31 has all five named bits set and 63 has one more; neither may produce a turned-off line.
    // In the last case the state reports bit is set beside hotkeys and walking, and the line names
    // just the three missing parts.
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {31, ""},
        {63, ""},
        {AssistantFeatures::AllParts & ~AssistantFeatures::Walking,
         "Turned off by the server: walking by itself."},
        {AssistantFeatures::Hotkeys | AssistantFeatures::Walking | AssistantFeatures::StateReports,
         "Turned off by the server: macros, scripts, routines."},
    };
    for (const auto& [features, line] : cases) {
        // Away and repetition are 0 and there are no limits, so the turned-off line, when there is
        // one, and the steps line can be checked by position.
        const AssistantPolicy rules(features, 0, 0, 0, 1500, 25, false, {}, true);
        const std::vector<std::string> lines = RulesOf(rules, false);
        // front() on an empty vector is undefined behaviour, so the test has to stop here if no
        // line came back.
        ASSERT_FALSE(lines.empty());
        // With nothing turned off the steps line comes first. rfind with position 0 can match at
        // the very start of the text and nowhere else, so it works as a starts-with check.
        if (line.empty())
            EXPECT_EQ(lines.front().rfind("Steps:", 0), 0u) << features;
        else
            EXPECT_EQ(lines.front(), line) << features;
        // The turned-off line, when present, takes index 0 and pushes the steps line to index 1.
        EXPECT_EQ(lines[line.empty() ? 0 : 1],
                  "Steps: running, up to 10 a second mounted and 5 on foot. The client holds back a step the "
                  "server would refuse.")
            << "without the walking check the step line ends after the running rates";
    }
}

TEST(AssistantTextsTest, TheAwayRuleReadsSecondsBelowAMinuteAndRoundsMinutesUp) {
    // Below 60 the number is shown in seconds. From 60 on it is minutes rounded up, so the text
    // never promises less time than the rule gives: 60 is 1 min, 61 is already 2 min, 900 is 15
    // min and 901 is 16 min.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {1, "1 s"}, {59, "59 s"}, {60, "1 min"}, {61, "2 min"}, {900, "15 min"}, {901, "16 min"},
    };
    for (const auto& [seconds, time] : cases) {
        const AssistantPolicy rules(31, seconds, 0, 0, 1500, 25, true, {}, true);
        // The away line is last because the repetition arguments are 0. With a repetition rule,
        // that line would follow it and back() would return the wrong one.
        EXPECT_EQ(RulesOf(rules, false).back(),
                  "Away: after " + time + " without playing, skills do not rise.")
            << seconds;
        EXPECT_EQ(RulesOf(rules, true).back(),
                  "Ausência: depois de " + time + " sem jogar, as habilidades não sobem.")
            << seconds;
    }
}

TEST(AssistantTextsTest, NoticesGiveTheRulesSentenceAndWhileRunningWhatTheAssistantDoes) {
    struct Case {
        // The rule picks the first sentence and the action picks the second. The seconds appear in
        // the second sentence for actions 1 and 2, while action 3 has no duration.
        int rule, action;
        std::uint32_t seconds;
        bool running;
        Both text;
    };
    // Rules 9 and 0 have no sentence of their own and get the general notice. Actions 0 and 7 add
    // nothing even while running. When nothing runs, the second sentence is left out whatever the
    // action and seconds are, as the case with 65535 and the last two show.
    const std::vector<Case> cases = {
        {1,
         1,
         30,
         true,
         {"The server asked for slower steps. The Assistant goes slower for 30 s.",
          "O servidor pediu passos mais lentos. O Assistente vai mais devagar por 30 s."}},
        {2,
         2,
         5,
         true,
         {"The server got too many actions in a short time. The Assistant paused for 5 s.",
          "O servidor recebeu ações demais em pouco tempo. O Assistente pausou por 5 s."}},
        {3,
         3,
         0,
         true,
         {"The server asked for slower item pickups. The Assistant stopped everything.",
          "O servidor pediu mais calma ao pegar itens. O Assistente parou tudo."}},
        {4,
         0,
         10,
         true,
         {"This spot's resources have run out for now.", "Os recursos deste lugar acabaram por enquanto."}},
        {5,
         7,
         10,
         true,
         {"Repeating the same action on the same target is paying less.",
          "Repetir a mesma ação no mesmo alvo está rendendo menos."}},
        {6,
         1,
         65535,
         false,
         {"Away for a while: skills are not rising.",
          "Sem jogar há algum tempo: as habilidades não estão subindo."}},
        {9,
         2,
         12,
         true,
         {"A notice from the server to the Assistant. The Assistant paused for 12 s.",
          "Aviso do servidor ao Assistente. O Assistente pausou por 12 s."}},
        {9, 2, 12, false, {"A notice from the server to the Assistant.", "Aviso do servidor ao Assistente."}},
        {0, 3, 0, false, {"A notice from the server to the Assistant.", "Aviso do servidor ao Assistente."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(AssistantTexts::Notice(c.rule, c.action, c.seconds, c.running, false)), c.text.english)
            << c.rule << "/" << c.action;
        EXPECT_EQ(U8(AssistantTexts::Notice(c.rule, c.action, c.seconds, c.running, true)), c.text.portuguese)
            << c.rule << "/" << c.action;
    }
}

// The text is a head with the kind and the quoted name, followed by an ending chosen by the
// reason. The routine flag changes more than the noun: a refusal by the server speaks of scripts
// or of routines, and the Portuguese participle agrees in gender, "parado" for a script and
// "parada" for a routine.
TEST(AssistantTextsTest, StopTextsNameTheScriptOrRoutineAndTheReason) {
    using S = AssistantStop;
    struct Case {
        S reason;
        bool routine;
        Both text;
    };
    // An Error stop without an error object ends in "stopped. " with the space kept, because the
    // error's own text would be appended there. Left, None and the unknown value 42 have no
    // ending, so the bare head comes back without a full stop.
    const std::vector<Case> cases = {
        {S::Finished, false, {"Script \"Mine\" finished.", "Script \"Mine\" terminou."}},
        {S::Finished, true, {"Routine \"Mine\" finished.", "Rotina \"Mine\" terminou."}},
        {S::Player, false, {"Script \"Mine\" stopped.", "Script \"Mine\" parado."}},
        {S::Player, true, {"Routine \"Mine\" stopped.", "Rotina \"Mine\" parada."}},
        {S::Error, false, {"Script \"Mine\" stopped. ", "Script \"Mine\" parou. "}},
        {S::Death,
         true,
         {"Routine \"Mine\" stopped: the character died.", "Rotina \"Mine\" parou: o personagem morreu."}},
        {S::SwitchedOff,
         false,
         {"Script \"Mine\" stopped: the Assistant was switched off.",
          "Script \"Mine\" parou: o Assistente foi desligado."}},
        {S::NotAllowed,
         false,
         {"Script \"Mine\" stopped: this server does not allow scripts.",
          "Script \"Mine\" parou: este servidor não permite scripts."}},
        {S::NotAllowed,
         true,
         {"Routine \"Mine\" stopped: this server does not allow routines.",
          "Rotina \"Mine\" parou: este servidor não permite rotinas."}},
        {S::Server,
         false,
         {"Script \"Mine\" stopped: the server asked.", "Script \"Mine\" parou: o servidor pediu."}},
        {S::LowHealth,
         true,
         {"Routine \"Mine\" stopped: the character's life fell below the limit set in the settings.",
          "Rotina \"Mine\" parou: a vida do personagem caiu abaixo do limite escolhido nos ajustes."}},
        {S::Left, false, {"Script \"Mine\"", "Script \"Mine\""}},
        {S::None, true, {"Routine \"Mine\"", "Rotina \"Mine\""}},
        {S(42), false, {"Script \"Mine\"", "Script \"Mine\""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(AssistantTexts::Stopped(c.reason, u"Mine", nullptr, false, c.routine)), c.text.english)
            << int(c.reason) << " " << c.routine;
        EXPECT_EQ(U8(AssistantTexts::Stopped(c.reason, u"Mine", nullptr, true, c.routine)), c.text.portuguese)
            << int(c.reason) << " " << c.routine;
    }
}

TEST(AssistantTextsTest, AnErrorStopCarriesTheErrorsTextInTheLanguage) {
    const ScriptError atLine(u"unknown command \"jump\"", u"comando desconhecido \"jump\"", 3);
    EXPECT_EQ(U8(AssistantTexts::Stopped(AssistantStop::Error, u"Fish", &atLine, false, false)),
              "Script \"Fish\" stopped. Line 3: unknown command \"jump\"");
    EXPECT_EQ(U8(AssistantTexts::Stopped(AssistantStop::Error, u"Fish", &atLine, true, false)),
              "Script \"Fish\" parou. Linha 3: comando desconhecido \"jump\"");
    const ScriptError called(u"a condition is missing", u"falta a condição", 7, u"helper");
    EXPECT_EQ(U8(AssistantTexts::Stopped(AssistantStop::Error, u"Fish", &called, true, true)),
              "Rotina \"Fish\" parou. \"helper\", linha 7: falta a condição");
}

TEST(AssistantTextsTest, RecordingTextsCountStepsInSingularAndPlural) {
    struct Case {
        int reason, steps;
        Both text;
    };
    // Just 1 takes the singular; 0 is plural in both languages. Reasons 1 and 7 add no cause, so
    // an unknown reason still gives a complete sentence. A step count of -1 stands for a failed
    // write and wins over the reason: the last case has the reason for a death but does not
    // mention it.
    const std::vector<Case> cases = {
        {1, 1, {"Recording stopped. 1 step in \"Loot\".", "Gravação parada. 1 passo em \"Loot\"."}},
        {1, 0, {"Recording stopped. 0 steps in \"Loot\".", "Gravação parada. 0 passos em \"Loot\"."}},
        {7, 12, {"Recording stopped. 12 steps in \"Loot\".", "Gravação parada. 12 passos em \"Loot\"."}},
        {2,
         3,
         {"Recording stopped: the character died. 3 steps in \"Loot\".",
          "Gravação parada: o personagem morreu. 3 passos em \"Loot\"."}},
        {3,
         1,
         {"Recording stopped: you left the game. 1 step in \"Loot\".",
          "Gravação parada: você saiu do jogo. 1 passo em \"Loot\"."}},
        {4,
         2,
         {"Recording stopped: the Assistant was switched off. 2 steps in \"Loot\".",
          "Gravação parada: o Assistente foi desligado. 2 passos em \"Loot\"."}},
        {5,
         2,
         {"Recording stopped: this server does not allow macros. 2 steps in \"Loot\".",
          "Gravação parada: este servidor não permite macros. 2 passos em \"Loot\"."}},
        {2,
         -1,
         {"The recording could not be written to the disk.", "Não foi possível gravar a gravação no disco."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(AssistantTexts::RecordStopped(c.reason, c.steps, u"Loot", false)), c.text.english)
            << c.reason;
        EXPECT_EQ(U8(AssistantTexts::RecordStopped(c.reason, c.steps, u"Loot", true)), c.text.portuguese)
            << c.reason;
    }

    // While recording, the count follows the same singular and plural rule as the stop text. These
    // lines have no full stop, since they are a status line and not a message.
    EXPECT_EQ(U8(AssistantTexts::Recording(u"Loot", 1, false)), "Recording \"Loot\" · 1 step");
    EXPECT_EQ(U8(AssistantTexts::Recording(u"Loot", 1, true)), "Gravando \"Loot\" · 1 passo");
    EXPECT_EQ(U8(AssistantTexts::Recording(u"Loot", 0, false)), "Recording \"Loot\" · 0 steps");
    EXPECT_EQ(U8(AssistantTexts::Recording(u"Loot", 25, true)), "Gravando \"Loot\" · 25 passos");
}

TEST(AssistantTextsTest, TheRunningStripShowsTheTimeWithoutWrappingHoursAndTheRunsState) {
    struct Case {
        // 64 bits wide, because the longest case, 3,600,000,000 ms, does not fit in a signed
        // 32-bit integer.
        std::int64_t ms;
        bool byServer, paused;
        Both text;
    };
    // 90,061,000 ms is 90,061 s: 25 hours take 90,000 s, and the remaining 61 s are 1 minute and 1
    // second. Hours go on past 24 and past two digits, up to 1000 here. Fractions are cut and not
    // rounded, so 59,999 ms stays at 59 s, and negative times show as zero. The last part is the
    // line, unless the run is paused; the player's pause wins over the server's when both are set.
    const std::vector<Case> cases = {
        {90'061'000, false, false, {"Fish · 25:01:01 · line 4", "Fish · 25:01:01 · linha 4"}},
        {90'061'999,
         true,
         false,
         {"Fish · 25:01:01 · paused by the server", "Fish · 25:01:01 · pausado pelo servidor"}},
        {59'999, true, true, {"Fish · 00:00:59 · paused", "Fish · 00:00:59 · pausado"}},
        {-5'000, false, false, {"Fish · 00:00:00 · line 4", "Fish · 00:00:00 · linha 4"}},
        {3'600'000'000, false, false, {"Fish · 1000:00:00 · line 4", "Fish · 1000:00:00 · linha 4"}},
    };
    for (const Case& c : cases) {
        // Three flags are passed and the language sits between the two pause flags. They are all
        // bool, so a mixed-up order would still compile.
        EXPECT_EQ(U8(AssistantTexts::Running(u"Fish", c.ms, 4, c.byServer, false, c.paused)), c.text.english)
            << c.ms;
        EXPECT_EQ(U8(AssistantTexts::Running(u"Fish", c.ms, 4, c.byServer, true, c.paused)),
                  c.text.portuguese)
            << c.ms;
    }
}

TEST(AssistantTextsTest, ScriptErrorTextsAddTheLineAndTheCalledScriptWhenKnown) {
    // The message itself contains quotes and a bracket, which must pass through unchanged beside
    // the quotes that are put around a script's name.
    const std::u16string en = u"a \")\" is missing", pt = u"falta um \")\"";
    EXPECT_EQ(ScriptError(en, pt).Text(false), en);
    // A line number that is not positive counts as unknown. The name "x" is then left out as well,
    // because it appears together with a line.
    EXPECT_EQ(ScriptError(en, pt, -2, u"x").Text(true), pt);
    EXPECT_EQ(ScriptError(en, pt, 12).Text(false), u"Line 12: " + en);
    EXPECT_EQ(ScriptError(en, pt, 12).Text(true), u"Linha 12: " + pt);
    EXPECT_EQ(ScriptError(en, pt, 1, u"walk home").Text(false), u"\"walk home\", line 1: " + en);
    EXPECT_EQ(ScriptError(en, pt, 1, u"walk home").Text(true), u"\"walk home\", linha 1: " + pt);
    EXPECT_STREQ(ScriptError(en, pt, 12).what(), "a \")\" is missing");
}

} // namespace
