// The script manual in both languages: its ten headings in order, the lines every manual must hold,
// every word of the language, the example script, and the sentence about the shard's resources.
#include "assistant/AssistantTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/Utf.h"

namespace {

// getline drops the newline and adds no empty entry after a final one. A carriage return would
// stay at the end of its line and make the whole-line comparisons below fail.
std::vector<std::string> LinesOf(const std::u16string& text) {
    std::vector<std::string> lines;
    std::istringstream in(Utf::ToUtf8(text));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The whole line must be equal, so a rule with one extra word or blank does not count as found.
bool Holds(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

// The lines from the heading to the next blank line or the end.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading) {
    // The flag is raised after the push, so the heading itself is left out and collecting begins
    // with the line below it. Blank lines before the heading do not stop the search. A heading
    // that is not there gives an empty result, which callers must check before they use back().
    std::vector<std::string> section;
    bool in = false;
    for (const std::string& line : lines) {
        if (in && line.empty())
            break;
        if (in)
            section.push_back(line);
        in = in || line == heading;
    }
    return section;
}

// Converts to UTF-8 because the expected texts in these tests are narrow strings, accents
// included.
std::string Manual(bool pt, std::vector<std::u16string> resources = {}) {
    return Utf::ToUtf8(AssistantTexts::Reference(pt, resources));
}

// What one language's manual must contain. The headings stand in manual order and the example must
// stay last, because the example test takes its section from headings.back(). Each rule is
// compared with a complete line, while a phrase may stand anywhere inside one.
struct Language {
    bool pt;
    std::vector<std::string> headings;
    std::vector<std::string> rules;
    // Phrases the manual's own lines must hold (the percent range, the route and place words).
    std::vector<std::string> phrases;
};

const std::vector<Language>& Languages() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Neighbouring string pieces without a comma between them join into one rule. A comma added in
    // the middle would split it into two rules, and neither half would match a full line.
    static const std::vector<Language> languages = {
        {false,
         {"HOW IT WORKS", "BLOCKS", "WAITS", "ACTIONS", "GATHERING", "ROUTES", "THINGS",
          "READS, for if, while and waituntil", "MACROS", "EXAMPLE"},
         {"One command a line. # starts a comment. Texts go in quotes.",
          "The pace is the server's: every command that sends something waits for its own turn, so no script "
          "needs pauses to stay within the rules.",
          "With no time they wait 5000 ms (waituntil waits with no limit). After one, timedout says whether "
          "the "
          "time ran out.",
          "ignore thing, clearignore: findtype and findmobile skip what was ignored",
          "They join with and, or, not and parentheses, and compare with == != < <= > >=.",
          "A macro is an ordinary script of steps only, with #macro on its first line."},
         {"from 0 to 100", "routedistance gives 999 when the route does not exist",
          "onroute looks within 8 tiles by default",
          "Among several routes of one name, the one that starts nearest",
          "ground is the ground (as a source, up to 2 steps from you)",
          "as a source any is the backpack and then the ground", "as a hue any is any hue",
          "the Repeat button puts the steps between while 1 and endwhile"}},
        {true,
         {"COMO FUNCIONA", "BLOCOS", "ESPERAS", "AÇÕES", "COLETA", "ROTAS", "COISAS",
          "LEITURAS, para if, while e waituntil", "MACROS", "EXEMPLO"},
         {"Um comando por linha. # começa um comentário. Textos vão entre aspas.",
          "O ritmo é o do servidor: cada comando que envia algo espera a sua vez sozinho, então nenhum "
          "script "
          "precisa de pausas para não ser barrado.",
          "Sem tempo, esperam 5000 ms (waituntil espera sem limite). Depois, timedout diz se o tempo acabou.",
          "ignore coisa, clearignore: findtype e findmobile pulam o que foi ignorado",
          "Elas se juntam com and, or, not e parênteses, e comparam com == != < <= > >=.",
          "Uma macro é um script comum, só de passos, com #macro na primeira linha."},
         {"de 0 a 100", "routedistance dá 999 quando a rota não existe", "onroute procura a até 8 quadrados",
          "Entre várias rotas de um mesmo nome, vale a que começa mais perto",
          "ground é o chão (como origem, até 2 passos de você)",
          "como origem, any é a mochila e depois o chão", "como cor, any é qualquer cor",
          "o botão Repetir põe os passos entre while 1 e endwhile"}},
    };
    return languages;
}

TEST(AssistantManualTest, BothManualsHoldTheTenHeadingsInOrderAndEveryRuleLine) {
    for (const Language& language : Languages()) {
        const std::string manual = Manual(language.pt);
        // Called without resources, so the checks in this loop hold for the manual of a shard that
        // has named none.
        const std::vector<std::string> lines = LinesOf(AssistantTexts::Reference(language.pt));
        // Each search begins at the heading found last, which is what proves the order: were
        // MACROS placed before THINGS, the search for it would start too late and reach the end.
        // The headings differ from one another, so starting on the found line instead of after it
        // cannot match the same line twice.
        std::size_t at = 0;
        for (const std::string& heading : language.headings) {
            const auto found = std::find(lines.begin() + std::ptrdiff_t(at), lines.end(), heading);
            // This stops the test at once, because the next line turns the iterator into an index
            // and every later search would start from a wrong place.
            ASSERT_NE(found, lines.end()) << heading << " (in order)";
            at = std::size_t(found - lines.begin());
        }
        // Rules and phrases use expectations that let the loop go on, so one run names everything
        // that is missing.
        for (const std::string& rule : language.rules)
            EXPECT_TRUE(Holds(lines, rule)) << rule;
        for (const std::string& phrase : language.phrases)
            EXPECT_NE(manual.find(phrase), std::string::npos) << phrase;
        // The size is in UTF-8 bytes, not letters, so an accented letter of the Portuguese text
        // counts as two. The bound catches a manual that was cut short.
        EXPECT_GT(manual.size(), 4500u) << "about five and a half thousand characters";
        // The marker has to be replaced even when no resource is given, since a sentence of its
        // own covers that case.
        EXPECT_EQ(manual.find("{resources}"), std::string::npos);
    }
}

TEST(AssistantManualTest, BothManualsNameEveryCommandReadingAndKeywordOfTheLanguage) {
    // The command words are the same in both languages, so one list serves both manuals. A word
    // added to the language belongs here too, or the manuals could leave it out unnoticed. Case
    // counts: the heading WAITS would not satisfy a wanted waits.
    const std::vector<std::string> words = {
        // Keywords.
        "if",
        "elseif",
        "else",
        "endif",
        "while",
        "endwhile",
        "for",
        "endfor",
        "break",
        "continue",
        "stop",
        "pause",
        "call",
        "waitfortarget",
        "waitforgump",
        "waitforjournal",
        "waitforcliloc",
        "waituntil",
        "timedout",
        "and",
        "or",
        "not",
        // The 38 commands.
        "say",
        "emote",
        "whisper",
        "yell",
        "sysmsg",
        "toast",
        "cast",
        "useskill",
        "useobject",
        "usetype",
        "target",
        "targettype",
        "targettile",
        "targetrelative",
        "canceltarget",
        "attack",
        "warmode",
        "moveitem",
        "movetype",
        "equip",
        "equiptype",
        "walk",
        "run",
        "walkto",
        "recordroute",
        "endroute",
        "walkroute",
        "forgetroute",
        "setoption",
        "ignoretile",
        "replygump",
        "contextmenu",
        "clearjournal",
        "setalias",
        "unsetalias",
        "settimer",
        "ignore",
        "clearignore",
        // The 55 readings.
        "hits",
        "maxhits",
        "diffhits",
        "mana",
        "maxmana",
        "diffmana",
        "stam",
        "maxstam",
        "diffstam",
        "hitspercent",
        "manapercent",
        "stampercent",
        "weightpercent",
        "weight",
        "maxweight",
        "diffweight",
        "str",
        "dex",
        "int",
        "gold",
        "followers",
        "dead",
        "hidden",
        "poisoned",
        "paralyzed",
        "mounted",
        "war",
        "x",
        "y",
        "z",
        "walking",
        "holding",
        "skill",
        "findtype",
        "findmobile",
        "graphic",
        "counttype",
        "findalias",
        "amount",
        "distance",
        "distanceto",
        "targeting",
        "targetexists",
        "gumpexists",
        "injournal",
        "incliloc",
        "timer",
        "findtile",
        "tiledistance",
        "lastuse",
        "container",
        "findroute",
        "onroute",
        "routedistance",
        "option",
        // The thing and direction words.
        "self",
        "backpack",
        "bank",
        "lefthand",
        "righthand",
        "last",
        "lastobject",
        "found",
        "routeend",
        "ground",
        "any",
        "north",
        "northeast",
        "east",
        "southeast",
        "south",
        "southwest",
        "west",
        "northwest",
        "n",
        "ne",
        "e",
        "se",
        "s",
        "sw",
        "w",
        "nw",
        "tile",
        "back",
        "start",
        "end",
        "on",
        "off",
        "toggle",
    };
    for (const bool pt : {false, true}) {
        // Every word of the manual, split at blanks and the punctuation around the words.
        std::vector<std::string> seen;
        // Collects the letters and digits of the current word. A word is stored only when a
        // separator follows it, so a blank is added to the manual to bring out the last one.
        std::string word;
        for (const char c : Manual(pt) + " ") {
            // Only ASCII letters and digits belong to a word. Each byte of an accented letter
            // falls outside these ranges and acts as a separator: AÇÕES comes out as A and ES.
            // That does no harm, because every wanted word is plain ASCII.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                word += c;
            } else if (!word.empty()) {
                // Storing only non-empty words keeps runs of blanks and punctuation, such as a
                // comma and a blank, from adding empty entries.
                seen.push_back(word);
                word.clear();
            }
        }
        // Whole words are compared, so walk is not satisfied by walkto, nor hits by maxhits. Each
        // missing word is reported with its language.
        for (const std::string& wanted : words)
            EXPECT_NE(std::find(seen.begin(), seen.end(), wanted), seen.end())
                << wanted << (pt ? " (pt)" : "");
    }
}

TEST(AssistantManualTest, TheExampleCastsWhileManaAllowsAndMeditatesOtherwise) {
    // One entry for each line of the script, read from left to right, without indentation. The
    // commands are not translated, so both languages must give exactly this list.
    const std::vector<std::string> example = {
        "while not dead", "if mana >= 20", "cast \"Magic Arrow\"",    "waitfortarget 3000",
        "target self",    "else",          "useskill \"Meditation\"", "waituntil mana >= maxmana 60000",
        "endif",          "endwhile",
    };
    for (const Language& language : Languages()) {
        // The example has to be free of blank lines, because the section ends at the first one and
        // the rest would be missing from the comparison.
        std::vector<std::string> lines =
            Section(LinesOf(AssistantTexts::Reference(language.pt)), language.headings.back());
        // Removes the indentation of the manual and of the nested blocks, so that a change of
        // indent does not matter. What follows the first non-blank character must still match
        // exactly.
        for (std::string& line : lines)
            line.erase(0, line.find_first_not_of(' '));
        EXPECT_EQ(lines, example) << "the example ends the manual in both languages";
    }
}

// The names go in unsorted and must come out in a single sentence, in the same order for both
// languages.
TEST(AssistantManualTest, TheResourcesLineNamesTheShardsResourcesSortedIgnoringCase) {
    struct Case {
        std::vector<std::u16string> names;
        std::string english;
        std::string portuguese;
    };
    // The first case tells the two sortings apart: by character code, Ore and Rock would come
    // before fish. In the third, A and a differ only in case, yet both are kept, so names are not
    // merged. An empty list gets a different sentence instead of an empty enumeration.
    const std::vector<Case> cases = {
        {{u"tree", u"Rock", u"fish", u"Ore"},
         "This shard's resources: fish, Ore, Rock, tree.",
         "Recursos deste shard: fish, Ore, Rock, tree."},
        {{u"sand"}, "This shard's resources: sand.", "Recursos deste shard: sand."},
        {{u"b", u"A", u"a"}, "This shard's resources: A, a, b.", "Recursos deste shard: A, a, b."},
        {{}, "This shard publishes no resource yet.", "Este shard ainda não publica nenhum recurso."},
    };
    for (const Case& c : cases) {
        for (const bool pt : {false, true}) {
            // The search is limited to the gathering section, so the sentence would not count if
            // it stood elsewhere in the manual.
            const std::vector<std::string> gathering =
                Section(LinesOf(AssistantTexts::Reference(pt, c.names)), pt ? "COLETA" : "GATHERING");
            // Needed before back(), which is undefined on an empty vector.
            ASSERT_FALSE(gathering.empty());
            EXPECT_EQ(gathering.back(), pt ? c.portuguese : c.english) << "it stands last in the section";
        }
    }
    // The default argument must behave like a shard that publishes nothing, since callers may
    // leave the list out.
    EXPECT_EQ(AssistantTexts::Reference(false),
              AssistantTexts::Reference(false, std::vector<std::u16string>{}))
        << "no list and an empty list read the same";
}

TEST(AssistantManualTest, TheCompiledInManualsAreTheirDataFilesWithTheResourcesLineAlone) {
    for (const bool pt : {false, true}) {
        // This is the text before the resources are filled in, so the marker is still expected
        // here.
        const std::string embedded(AssistantTexts::EmbeddedManual(pt));
        std::size_t count = 0;
        // Each search resumes one character after the last hit, and the loop ends when nothing
        // more is found. A count of zero would leave the resources out, and two would ask for the
        // sentence twice.
        for (std::size_t at = embedded.find("{resources}"); at != std::string::npos;
             at = embedded.find("{resources}", at + 1))
            ++count;
        EXPECT_EQ(count, 1u);
        // A newline on both sides proves that nothing shares the line, not even a blank. The
        // finished sentence therefore forms a line of its own, which the resources test compares
        // whole.
        EXPECT_NE(embedded.find("\n{resources}\n"), std::string::npos) << "alone on its line";
        // With Windows line ends the marker would be followed by a carriage return, and the line
        // comparisons of the other tests would fail.
        EXPECT_EQ(embedded.find('\r'), std::string::npos);
    }
}

} // namespace
