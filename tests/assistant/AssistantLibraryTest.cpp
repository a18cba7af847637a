// The ready-made scripts: the eight cards with their options and defaults, the item lists, the hex
// form, every builder's lines, a parse of every script for every combination of answers in both
// languages, and the spell whose name holds a space surviving a save and a new reading.
#include "assistant/script/AssistantLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assistant/script/ScriptProgram.h"
#include "core/Utf.h"
#include "tests/assistant/ScriptTestHost.h"
#include "tests/assistant/TextForms.h"

namespace {

using ScriptTest::S;

// Builds one script by its id, passing the answers on unchecked so that tests can give missing,
// odd or wrongly cased ones. An ASSERT macro cannot be used in a function that returns a value, so
// an unknown id is reported by the expectation and then gives an empty text instead of a null
// dereference.
std::string Build(const std::string& id, const AssistantChoices& answers = {}, bool pt = false) {
    const AssistantLibraryEntry* entry = AssistantLibrary::Entry(Utf::ToUtf16(id));
    EXPECT_TRUE(entry) << id;
    return entry ? S(AssistantLibrary::Script(*entry, answers, pt)) : "";
}

// Line `n` (from 0) of a text.
std::string Line(const std::string& text, std::size_t n) {
    // Steps past one line break for each line skipped. Once no break is left, start stays at npos
    // and the answer is "(none)", which no expected line equals.
    std::size_t start = 0;
    for (std::size_t i = 0; i < n && start != std::string::npos; ++i)
        start = text.find('\n', start) == std::string::npos ? std::string::npos : text.find('\n', start) + 1;
    if (start == std::string::npos)
        return "(none)";
    // On a last line without a break, find gives npos and the length becomes huge; substr cuts it
    // at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

TEST(AssistantLibraryTest, TheEightEntriesHaveTheirIdsOptionsAndDefaults) {
    // Each option is paired with the id of its first choice, since the first choice is the
    // default. Moving a choice to the front of its list therefore changes what players who never
    // answered will run.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> expected = {
        {"lib-bandages", {{"life", "70"}, {"poison", "yes"}, {"wait", "6000"}}},
        {"lib-potions", {{"life", "50"}, {"cure", "yes"}, {"refresh", "0"}}},
        {"lib-magery", {{"spell", "Weaken"}}},
        {"lib-skill", {{"skill", "21"}, {"wait", "6000"}}},
        {"lib-collect", {{"what", "gold"}}},
        {"lib-store", {{"what", "all"}, {"container", "keep"}}},
        {"lib-restock", {{"amount", "50"}, {"container", "keep"}}},
        {"lib-craft", {{"count", "max"}}},
    };
    // The order of the entries is fixed too: this test also picks them by index, such as 7 for the
    // craft script.
    const auto& entries = AssistantLibrary::Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AssistantRoutine& routine = entries[i].Routine;
        EXPECT_EQ(S(routine.Id), expected[i].first);
        // The library leaves the stored text empty because the script is built from the answers
        // each time it is asked for.
        EXPECT_TRUE(routine.Script.empty());
        EXPECT_FALSE(routine.Name.Of(false).empty() || routine.Name.Of(true).empty() || routine.About.Of(true).empty());
        ASSERT_EQ(routine.Options.size(), expected[i].second.size()) << expected[i].first;
        for (std::size_t o = 0; o < routine.Options.size(); ++o) {
            const AssistantOption& option = routine.Options[o];
            EXPECT_EQ(S(option.Id), expected[i].second[o].first);
            EXPECT_EQ(S(option.Choices.at(0).Id), expected[i].second[o].second);
            EXPECT_GE(option.Choices.size(), 2u);
            // The ids of the choices are what gets saved as answers, so each must pass the same
            // check as any saved id. That includes spell names, one of which holds a space.
            for (const AssistantChoice& choice : option.Choices)
                EXPECT_TRUE(AssistantRoutineSet::ValidId(choice.Id)) << "an answer can be saved: " << S(choice.Id);
        }
    }
    // The lookup ignores case and returns a pointer into the list itself, not to a copy; the
    // addresses are compared.
    EXPECT_EQ(AssistantLibrary::Entry(u"LIB-CRAFT"), &entries[7]);
    EXPECT_FALSE(AssistantLibrary::Entry(u"lib-none"));
    EXPECT_EQ(S(entries[2].Routine.Name.Of(true)), "Treinar uma magia");
    EXPECT_EQ(S(entries[0].Routine.Options[1].Choices[1].Name.Of(true)), "Não");
    EXPECT_EQ(S(entries[0].Routine.Options[0].Choices[0].Name.Of(true)), "70%") << "a label given once";
}

TEST(AssistantLibraryTest, KindsAndHex) {
    using G = std::vector<std::uint16_t>;
    EXPECT_EQ(AssistantLibrary::Kinds(u"gold"), G{0x0EED});
    EXPECT_EQ(AssistantLibrary::Kinds(u"valuables").size(), 12u);
    const G loot = AssistantLibrary::Kinds(u"loot");
    // Twenty is the 12 of the valuables plus the 8 of the reagents, with gold at the front.
    ASSERT_EQ(loot.size(), 20u);
    EXPECT_EQ(loot.front(), 0x0EED);
    EXPECT_EQ(loot[1], 0x0F0F);
    EXPECT_EQ(loot.back(), 0x0F8D);
    EXPECT_EQ(AssistantLibrary::Kinds(u"wood"), (G{0x1BDD, 0x1BE0, 0x1BD7, 0x1BDA}));
    EXPECT_EQ(AssistantLibrary::Kinds(u"hides"), (G{0x1078, 0x1079, 0x1081, 0x1082}));
    EXPECT_EQ(AssistantLibrary::Kinds(u"ore").size(), 6u);
    EXPECT_EQ(AssistantLibrary::Kinds(u"reagents").size(), 8u);
    EXPECT_EQ(AssistantLibrary::Kinds(u"gems").size(), 11u);
    for (const char16_t* what : {u"all", u"anything"}) {
        const G all = AssistantLibrary::Kinds(what);
        // The 33 are the reagents, gems, ore, wood and hides checked above: 8 + 11 + 6 + 4 + 4.
        // The reagents come first, so index 8 is the first kind after them.
        ASSERT_EQ(all.size(), 33u);
        EXPECT_EQ(all.front(), 0x0F7A);
        EXPECT_EQ(all[8], 0x19B7);
        EXPECT_EQ(all.back(), 0x0F26);
        EXPECT_EQ(std::count(all.begin(), all.end(), 0x0EED), 0) << "no gold";
    }
    // Four digits are the least, filled up with zeros; a larger number keeps all its digits, as
    // the window id in the craft script needs.
    EXPECT_EQ(AssistantLibrary::Hex(0x0E21), u"0x0E21");
    EXPECT_EQ(AssistantLibrary::Hex(0xA), u"0x000A");
    EXPECT_EQ(AssistantLibrary::Hex(0x52434600), u"0x52434600");
}

TEST(AssistantLibraryTest, BandagesAndPotionsFollowTheirAnswers) {
    // No answers at all, so this is the script of the defaults: 70, poison included, 6000. The
    // timedout branch pauses before the loop tries again, so a bandage that brings up no cursor
    // does not make the script spin.
    EXPECT_EQ(Build("lib-bandages"),
              "# Bandage healing\n"
              "while not dead\n"
              "    if hitspercent < 70 or poisoned\n"
              "        if not findtype 0x0E21\n"
              "            toast \"The bandages ran out.\"\n"
              "            stop\n"
              "        endif\n"
              "        useobject found\n"
              "        waitfortarget 2000\n"
              "        if timedout\n"
              "            pause 1000\n"
              "        else\n"
              "            target self\n"
              "            pause 6000\n"
              "        endif\n"
              "    else\n"
              "        pause 300\n"
              "    endif\n"
              "endwhile\n");
    // The answers are given in another order than the options, which must not matter. The answer
    // "no" drops "or poisoned" from the condition, and 80 is not among the choices for life, so it
    // falls back to 70 and not to the nearest one.
    const std::string pt = Build("lib-bandages", {{u"poison", u"no"}, {u"life", u"80"}, {u"wait", u"4000"}}, true);
    EXPECT_EQ(Line(pt, 0), "# Cura com ataduras");
    EXPECT_EQ(Line(pt, 2), "    if hitspercent < 70") << "80 is no choice: the default";
    EXPECT_EQ(Line(pt, 4), "            toast \"As ataduras acabaram.\"");
    EXPECT_EQ(Line(pt, 13), "            pause 4000");

    // With refresh at its default of 0 the branch is still written, but its test is "stampercent <
    // 0", which a percentage does not meet. Turning an option off changes a condition and not the
    // shape of the script.
    EXPECT_EQ(Build("lib-potions"),
              "# Emergency potions\n"
              "while not dead\n"
              "    if poisoned and findtype 0x0F07\n"
              "        useobject found\n"
              "        pause 1500\n"
              "    elseif hitspercent < 50 and findtype 0x0F0C\n"
              "        useobject found\n"
              "        pause 1500\n"
              "    elseif stampercent < 0 and findtype 0x0F0B\n"
              "        useobject found\n"
              "        pause 1500\n"
              "    else\n"
              "        pause 250\n"
              "    endif\n"
              "endwhile\n");
    // A cure turned off becomes a condition starting with 0, false before findtype counts. The
    // capitals show that answers are matched without regard to case.
    EXPECT_EQ(Line(Build("lib-potions", {{u"cure", u"NO"}}), 2), "    if 0 and findtype 0x0F07");
}

TEST(AssistantLibraryTest, MageryAndSkillTraining) {
    // The answer is in small letters but the script has "Bless": the choice found supplies the
    // spelling, not the answer. The mana test comes from the spell too, 9 here against 4 for the
    // default and 6 for Cure below.
    EXPECT_EQ(Build("lib-magery", {{u"spell", u"bless"}}),
              "# Train a spell\n"
              "while not dead\n"
              "    if mana >= 9\n"
              "        cast \"Bless\"\n"
              "        waitfortarget 4000\n"
              "        if not timedout\n"
              "            target self\n"
              "        endif\n"
              "        pause 1000\n"
              "    else\n"
              "        useskill \"Meditation\"\n"
              "        waituntil mana >= maxmana 60000\n"
              "    endif\n"
              "endwhile\n");
    EXPECT_EQ(Line(Build("lib-magery"), 2), "    if mana >= 4");
    EXPECT_EQ(Line(Build("lib-magery", {{u"spell", u"Cure"}}), 2), "    if mana >= 6");

    // The skill is written as its number, which is why the title line explains where the number
    // comes from. The expected text holds accented letters, so the comparison also covers the
    // conversion to UTF-8.
    EXPECT_EQ(Build("lib-skill", {{u"skill", u"46"}, {u"wait", u"11000"}}, true),
              "# Treinar uma perícia (o número é o da perícia na lista do jogo)\n"
              "while not dead\n"
              "    useskill 46\n"
              "    waitfortarget 1500\n"
              "    if not timedout\n"
              "        target self\n"
              "    endif\n"
              "    pause 11000\n"
              "endwhile\n");
}

TEST(AssistantLibraryTest, TheSpellWithASpaceInItsNameSurvivesASavedAnswer) {
    const AssistantLibraryEntry& magery = *AssistantLibrary::Entry(u"lib-magery");
    // The full round trip: the answer is saved under routine id, dot, option id, read back from
    // that text, narrowed to this routine's options and only then given to the builder.
    const AssistantChoices saved = AssistantRoutineSet::ParseChoices(
        AssistantRoutineSet::SaveChoices({{u"lib-magery.spell", magery.Routine.Options[0].Choices[3].Id}}));
    const std::string script = S(AssistantLibrary::Script(magery, AssistantRoutineSet::ChoicesOf(magery.Routine, &saved), false));
    // A name cut at the space would be no choice, and the builder would fall back to the default
    // spell with 4 mana, so 11 shows that the whole name came through.
    EXPECT_EQ(Line(script, 2), "    if mana >= 11");
    EXPECT_EQ(Line(script, 3), "        cast \"Greater Heal\"");
}

TEST(AssistantLibraryTest, ContainerScriptsAskOnceAndMoveTheirLists) {
    // The alias is dropped at the start, so each run asks again: the corpse or chest is a
    // different one each time. The second findalias catches a cancelled cursor. Each round ignores
    // the item it moved so that the next findtype gives another, and the loop ends after 20 rounds
    // or when none is left.
    EXPECT_EQ(Build("lib-collect"),
              "# Collect from a container\n"
              "unsetalias \"lib-source\"\n"
              "if not findalias \"lib-source\"\n"
              "    sysmsg \"Target the corpse or chest, open and beside you.\"\n"
              "    setalias \"lib-source\"\n"
              "endif\n"
              "if not findalias \"lib-source\"\n"
              "    sysmsg \"Nothing was chosen.\"\n"
              "    stop\n"
              "endif\n"
              "clearignore\n"
              "for 20\n"
              "    if not findtype 0x0EED any \"lib-source\"\n"
              "        break\n"
              "    endif\n"
              "    moveitem found backpack\n"
              "    ignore found\n"
              "    pause 300\n"
              "endfor\n"
              "clearignore\n");
    // With "keep" there is no unsetalias at the top, so the question comes only when the alias
    // cannot be found. After asking, setoption sets the answer to "keep". The search is in the
    // backpack here and the move goes to the container, the reverse of collecting.
    EXPECT_EQ(Build("lib-store", {{u"what", u"gold"}}, true),
              "# Guardar em recipiente\n"
              "if not findalias \"lib-container\"\n"
              "    sysmsg \"Escolha o recipiente onde guardar.\"\n"
              "    setalias \"lib-container\"\n"
              "    setoption \"container\" \"keep\"\n"
              "endif\n"
              "if not findalias \"lib-container\"\n"
              "    sysmsg \"Nenhum recipiente foi escolhido, ou ele não está à vista.\"\n"
              "    stop\n"
              "endif\n"
              "clearignore\n"
              "for 20\n"
              "    if not findtype 0x0EED any backpack\n"
              "        break\n"
              "    endif\n"
              "    moveitem found \"lib-container\"\n"
              "    ignore found\n"
              "    pause 300\n"
              "endfor\n"
              "clearignore\n");
    // With "ask" the script starts by dropping the alias, which forces the question even if a
    // container was kept before.
    const std::string all = Build("lib-store", {{u"container", u"ask"}});
    EXPECT_EQ(Line(all, 1), "unsetalias \"lib-container\"");
    EXPECT_EQ(all.find("0x0EED"), std::string::npos) << "all of these is without gold";
    // One title line, ten for choosing the container (unsetalias and the nine seen above), eight
    // for each of the 33 kinds and the two clearignore lines: 277 in all.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 10 + 33 * 8 + 2);

    // The amount appears twice in each block, as the limit below which to restock and as the
    // number to move.
    const std::string restock = Build("lib-restock", {{u"amount", u"20"}});
    EXPECT_EQ(Line(restock, 2), "    sysmsg \"Target the container with the reagents.\"");
    EXPECT_EQ(Line(restock, 10), "if counttype 0x0F7A < 20 and findtype 0x0F7A any \"lib-container\"");
    EXPECT_EQ(Line(restock, 11), "    moveitem found backpack 20");
    EXPECT_EQ(Line(restock, 12), "    pause 600");
    EXPECT_EQ(Line(restock, 13), "endif");
    // Eight blocks of four lines start after the title and nine lines of asking, so the last one
    // begins at 10 + 7 * 4 = 38. With its four lines the text has 42.
    EXPECT_EQ(Line(restock, 38), "if counttype 0x0F8D < 20 and findtype 0x0F8D any \"lib-container\"");
    EXPECT_EQ(std::count(restock.begin(), restock.end(), '\n'), 1 + 9 + 8 * 4);
}

TEST(AssistantLibraryTest, CraftRepeatsTheLastItemOnceOrUntilTheMaterialRunsOut) {
    // The tool is the last object used, so the script can do nothing until it has been used by
    // hand once. The window is waited for by its id, and the reply names the same id, so a
    // different window cannot be answered by mistake.
    EXPECT_EQ(Build("lib-craft", {{u"count", u"one"}}),
              "# Repeat the last item\n"
              "if not findalias lastobject\n"
              "    sysmsg \"Use the tool by hand once first.\"\n"
              "    stop\n"
              "endif\n"
              "useobject lastobject\n"
              "waitforgump 0x52434600 4000\n"
              "if timedout\n"
              "    sysmsg \"The crafting window did not open.\"\n"
              "    stop\n"
              "endif\n"
              "replygump 21 0x52434600\n");
    // Without an answer the count is "max". The steps are the same as for one item and only the
    // button in the reply changes, from 21 to 91.
    const std::string pt = Build("lib-craft", {}, true);
    EXPECT_EQ(Line(pt, 2), "    sysmsg \"Use a ferramenta à mão uma vez antes.\"");
    EXPECT_EQ(Line(pt, 8), "    sysmsg \"A janela de criação não abriu.\"");
    EXPECT_EQ(Line(pt, 11), "replygump 91 0x52434600");
}

TEST(AssistantLibraryTest, EveryScriptParsesForEveryCombinationOfAnswersInBothLanguages) {
    ScriptTest::FakeHost host;
    int scripts = 0;
    for (const AssistantLibraryEntry& entry : AssistantLibrary::Entries()) {
        const auto& options = entry.Routine.Options;
        // Sets option o to each of its choices in turn and calls itself for the next option; past
        // the last one the answers are complete and the script is built. Nothing has to be undone
        // on the way back, as each option is set again before the end is reached. It is a
        // std::function because a lambda cannot name itself.
        std::function<void(std::size_t, AssistantChoices&)> each = [&](std::size_t o, AssistantChoices& answers) {
            if (o == options.size()) {
                for (const bool pt : {false, true}) {
                    const std::u16string text = AssistantLibrary::Script(entry, answers, pt);
                    // The error is caught for each script, so one that fails is reported with its
                    // id and full text and the remaining combinations are still tried.
                    try {
                        const ScriptProgram program = ScriptProgram::Parse(text, host);
                        EXPECT_FALSE(program.Statements.empty());
                    } catch (const ScriptError& e) {
                        ADD_FAILURE() << S(entry.Routine.Id) << ": " << S(e.Text(false)) << "\n" << S(text);
                    }
                    ++scripts;
                }
                return;
            }
            for (const AssistantChoice& choice : options[o].Choices) {
                answers[options[o].Id] = choice.Id;
                each(o + 1, answers);
            }
        };
        AssistantChoices answers;
        each(0, answers);
    }
    // One factor for each option's number of choices, in the order of the entries: 24 + 24 + 4 +
    // 18 + 3 + 14 + 6 + 2 = 95, times two languages is 190. It proves that no combination was
    // skipped, and has to be changed whenever a choice is added or removed.
    EXPECT_EQ(scripts, 2 * (4 * 2 * 3 + 4 * 2 * 3 + 4 + 6 * 3 + 3 + 7 * 2 + 3 * 2 + 2));
}

} // namespace
