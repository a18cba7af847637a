// The values window's rows over a real world and host (the script, the character's readings, the
// truth row, the kept names and timers with their caps, the journal), in both languages; and the
// inspector's rows and script line for every kind of thing.
#include "assistant/commands/AssistantValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/commands/AssistantInfo.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "support/TestWorld.h"

namespace {

using Rows = std::vector<AssistantValueRow>;

// Compares whole lists or fixed positions, so the order of the rows counts as much as their text.
// The fixture puts a character with known readings into a world and gives that world to the host;
// Build then passes the host's found thing, names and timers to AssistantValues::Rows, with the
// script's state as plain arguments, so no script has to run. H and R make the expected rows: a
// heading has no value at all, which is not the same as an empty value. The inspector test at the
// end works on plain structs and needs neither world nor host.
AssistantValueRow H(const std::u16string& label) {
    return {label, std::nullopt};
}
AssistantValueRow R(const std::u16string& label, const std::u16string& value) {
    return {label, value};
}

class AssistantValuesTest : public ::testing::Test {
protected:
    // The differences follow from these numbers: hits 60 - 54 = 6, weight 300 - 120 = 180, and 0
    // for stamina, which is full. Hits of 54 in 60 also give the 90 percent read further down.
    AssistantValuesTest() : host(world.Get(), gate, journal, nullptr, &hold) {
        PlayerMobile& me = world.EnterWorld(1200, 1500);
        me.Hits = 54;
        me.HitsMax = 60;
        me.Mana = 10;
        me.ManaMax = 20;
        me.Stamina = 7;
        me.StaminaMax = 7;
        me.Weight = 120;
        me.WeightMax = 300;
        me.Z = -5;
        me.Strength = 80;
        me.Dexterity = 25;
        me.Intelligence = 100;
        me.Gold = 1234567;
        me.Followers = 2;
    }

    // The script's name is "miner" even when running is false, so the tests without a script also
    // show that the name is then left out. The timed-out flag is fixed at false; a test that needs
    // it set calls Rows itself.
    Rows Build(bool portuguese, bool running = false, std::optional<std::u16string> lineText = std::nullopt,
               std::int32_t line = 0, std::vector<std::u16string> journalLines = {}) {
        return AssistantValues::Rows(host, host.Found, host.NamesInWords(portuguese), host.TimersNow(),
                                     journalLines, portuguese, running, u"miner", lineText, line, false);
    }

    // Members are built in the order they are declared, and the host receives the world, gate,
    // journal and hold in its constructor. It has to stay last, which also makes it the first to
    // be destroyed.
    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    ItemHold hold;
    AssistantHost host;
};

TEST_F(AssistantValuesTest, NothingRunningShowsEveryRowInOrder) {
    const Rows english = Build(false);
    // Without a running script there are no rows for its line or for timedout, so "found" is at
    // place 2 and the truth row at place 11. Later tests count on these places.
    const Rows expected = {
        H(u"The script"),
        R(u"running", u"nothing"),
        R(u"found", u"nothing"),
        H(u"The character"),
        R(u"hits, maxhits, diffhits", u"54, 60, 6"),
        R(u"mana, maxmana, diffmana", u"10, 20, 10"),
        R(u"stam, maxstam, diffstam", u"7, 7, 0"),
        R(u"weight, maxweight, diffweight", u"120, 300, 180"),
        R(u"x, y, z", u"1200, 1500, -5"),
        R(u"str, dex, int", u"80, 25, 100"),
        R(u"gold, followers", u"1234567, 2"),
        R(u"true now", u"none"),
        H(u"Names (setalias)"),
        R(u"", u"none"),
        H(u"Timers (settimer)"),
        R(u"", u"none"),
        H(u"Journal (injournal)"),
        R(u"", u"empty"),
    };
    EXPECT_EQ(english, expected);

    const Rows portuguese = Build(true);
    ASSERT_EQ(portuguese.size(), expected.size());
    // Each number is a place in the expected list above, so a row put in there shifts the numbers
    // here as well.
    const std::vector<std::pair<std::size_t, AssistantValueRow>> changed = {
        {0, H(u"O script")},
        {1, R(u"rodando", u"nada")},
        {2, R(u"found", u"nada")},
        {3, H(u"O personagem")},
        {11, R(u"verdadeiro agora", u"nenhum")},
        {12, H(u"Nomes (setalias)")},
        {13, R(u"", u"nenhum")},
        {14, H(u"Cronômetros (settimer)")},
        {16, H(u"Diário (injournal)")},
        {17, R(u"", u"vazio")}};
    for (const auto& [at, row] : changed)
        EXPECT_EQ(portuguese[at], row) << at;
    EXPECT_EQ(portuguese[4], expected[4]) << "numbers are written the invariant way";
    // The gold row shows this best: 1234567 has no digit grouping in either language.
    EXPECT_EQ(portuguese[10], expected[10]);
}

TEST_F(AssistantValuesTest, ARunningScriptShowsItsLineAndTheListsAreCapped) {
    // A running script adds its line and timedout at places 2 and 3, which moves "found" to 4. The
    // line's text loses the blanks at both ends before it is put after the number.
    Rows rows = Build(false, true, u"  waitforjournal \"ore\" 2000 \t", 12);
    EXPECT_EQ(rows[1], R(u"running", u"miner"));
    EXPECT_EQ(rows[2], R(u"line", u"12: waitforjournal \"ore\" 2000"));
    EXPECT_EQ(rows[3], R(u"timedout", u"0"));
    // With only blanks for text, the number stands alone without its colon.
    EXPECT_EQ(Build(false, true, u"   ", 7)[2], R(u"line", u"7"));
    // Line numbers start at 1, so 0 and below show a dash, even when there is a text, as the "x"
    // with line -1 shows.
    EXPECT_EQ(Build(false, true, std::nullopt, 0)[2], R(u"line", u"-"));
    EXPECT_EQ(Build(true, true, u"x", -1)[2], R(u"linha", u"-"));
    // Calls Rows directly for what Build keeps fixed: a running script without a name, a found
    // serial given by hand, and the timed-out flag, which shows as 1.
    const Rows timedOut =
        AssistantValues::Rows(host, 0x40001234, {}, {}, {}, false, true, std::nullopt, std::nullopt, 1, true);
    EXPECT_EQ(timedOut[1], R(u"running", u""));
    EXPECT_EQ(timedOut[3], R(u"timedout", u"1"));
    EXPECT_EQ(timedOut[4], R(u"found", u"0x40001234"));

    // Ten kept names show eight and a count of the rest; a name out of sight says so.
    Item& ore = world->GetOrCreateItem(0x40000001);
    // The blanks at the end are gone in the row checked below.
    ore.Name = u"iron ore  ";
    // The first serial, 0x40000001, is the ore made above. The second is 0x40000001 + 0x1233 =
    // 0x40001234, for which the world has no item, so its row has to say that it is out of sight.
    for (int i = 0; i < 10; ++i)
        host.StoreAlias(u"n" + Utf::ToUtf16(std::to_string(i)), 0x40000001u + std::uint32_t(i) * 0x1233u);
    // The clock stays at 20000 after the timers are set, so both rows show their full time.
    host.set_Now(20'000);
    host.SetTimer(u"t", 1500);
    host.SetTimer(u"b", 5000);
    const std::vector<std::u16string> journalLines = {u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
    rows = Build(false, false, std::nullopt, 0, journalLines);
    // Looks for the whole heading row, so a row that has a value never matches, whatever its
    // label. It holds rows by reference and gives the list's size when nothing is found.
    auto at = [&rows](const std::u16string& heading) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == H(heading))
                return i;
        return rows.size();
    };
    const std::size_t names = at(u"Names (setalias)");
    // If the heading were missing, its place would be rows.size(), and this check would end the
    // test before anything past the end is read.
    ASSERT_LT(names + 10, rows.size());
    EXPECT_EQ(rows[names + 1], R(u"n0", u"0x40000001 iron ore"));
    EXPECT_EQ(rows[names + 2], R(u"n1", u"0x40001234 (out of sight)"));
    // Eight names fill the places +1 to +8, so the rest, 10 - 8 = 2, is counted at +9 and the next
    // heading follows at +10.
    EXPECT_EQ(rows[names + 9], R(u"", u"and 2 more"));
    EXPECT_EQ(rows[names + 10], H(u"Timers (settimer)"));
    // The list is not in the order of setting: t was set first, yet b comes before it.
    EXPECT_EQ(rows[names + 11], R(u"b", u"5000 ms"));
    EXPECT_EQ(rows[names + 12], R(u"t", u"1500 ms"));
    const std::size_t journalAt = at(u"Journal (injournal)");
    // The heading and the last five of the seven lines, "3" to "7", make six rows up to the end of
    // the list.
    ASSERT_EQ(rows.size(), journalAt + 6);
    EXPECT_EQ(rows[journalAt + 1], R(u"", u"3")) << "the last five lines";
    EXPECT_EQ(rows.back(), R(u"", u"7"));

    Rows more;
    // Eleven entries with a cap of 8 give 8 rows and one for the other 3, nine in all. Entries
    // with the same name are counted one by one, and the function passed in turns a value into its
    // text.
    AssistantValues::List(
        more, std::vector<std::pair<std::u16string, int>>(11, {u"k", 1}), 8,
        [](int) { return std::u16string(u"v"); }, true);
    ASSERT_EQ(more.size(), 9u);
    EXPECT_EQ(more.back(), R(u"", u"e mais 3"));
}

TEST_F(AssistantValuesTest, ReadingsShowAsTheLanguageReadsThem) {
    EXPECT_EQ(AssistantValues::Read(host, u"hitspercent"), u"90");
    // A name that cannot be read gives a question mark, not an error or an empty text.
    EXPECT_EQ(AssistantValues::Read(host, u"nosuchreading"), u"?");
    EXPECT_EQ(AssistantValues::Read(host, u"timer"), u"?") << "a reading that needs arguments";
    EXPECT_EQ(AssistantValues::Triple(host, u"x", u"y", u"z"),
              (std::pair<std::u16string, std::u16string>{u"x, y, z", u"1200, 1500, -5"}));
    // The truth row, in the list's order.
    world->Player->IsWarMode = true;
    hold.IsHeld = true;
    Rows rows = Build(false);
    EXPECT_EQ(rows[11], R(u"true now", u"war, holding"));

    EXPECT_EQ(AssistantValues::Serial(0x40001234), u"0x40001234");
    // Serials are filled up with zeros to eight digits.
    EXPECT_EQ(AssistantValues::Serial(0x3F2), u"0x000003F2");
    EXPECT_EQ(AssistantValues::LineOf(u"a\r\nb\n\nd", 2), u"b");
    EXPECT_EQ(AssistantValues::LineOf(u"a\r\nb\n\nd", 3), u"");
    EXPECT_EQ(AssistantValues::LineOf(u"a\r\nb\n\nd", 4), u"d");
    EXPECT_EQ(AssistantValues::LineOf(u"a\r\nb\n\nd", 5), std::nullopt);
    // A carriage return alone does not end a line.
    EXPECT_EQ(AssistantValues::LineOf(u"a\rb", 1), u"a\rb");
    EXPECT_EQ(AssistantValues::LineOf(u"a", 0), std::nullopt);
    EXPECT_EQ(AssistantValues::LineOf(u"", 1), std::nullopt);
    EXPECT_EQ(AssistantValues::LineOf(std::nullopt, 1), std::nullopt);
}

// Leaves out each row's Copy text, so that expected rows can be written as pairs; Copy is compared
// separately.
std::vector<std::pair<std::u16string, std::u16string>> Shown(const std::vector<AssistantInfoRow>& rows) {
    std::vector<std::pair<std::u16string, std::u16string>> shown;
    for (const AssistantInfoRow& row : rows)
        shown.emplace_back(row.Label, row.Shown);
    return shown;
}

TEST(AssistantInfo, RowsAndScriptLinesFollowTheKindOfThing) {
    using P = std::vector<std::pair<std::u16string, std::u16string>>;
    // The fields are name, kind, serial, amount, container, x, y, z, graphic, hue and the land
    // flag. The graphic is given as 3821, which is 0x0EED in the rows.
    InspectedThing gold{u"gold coins", InspectedThing::InBackpack, 0x40001234, 500, 0, 0, 0, 0, 3821, 0,
                        false};
    const auto rows = AssistantInfo::Rows(false, gold);
    EXPECT_EQ(Shown(rows), (P{{u"Name", u"gold coins"},
                              {u"Serial", u"0x40001234"},
                              {u"Graphic", u"0x0EED"},
                              {u"Hue", u"0"},
                              {u"Amount", u"500"},
                              {u"Where", u"in the backpack"}}));
    for (const AssistantInfoRow& row : rows)
        EXPECT_EQ(row.Copy, row.Shown);
    // The backpack adds no word for the place, unlike the ground, the bank or a container below.
    // Hue 0 is written as a bare 0, while other hues get four hex digits.
    EXPECT_EQ(AssistantInfo::ScriptLine(gold), u"findtype 0x0EED 0");
    EXPECT_EQ(Shown(AssistantInfo::Rows(true, gold)), (P{{u"Nome", u"gold coins"},
                                                         {u"Serial", u"0x40001234"},
                                                         {u"Gráfico", u"0x0EED"},
                                                         {u"Cor", u"0"},
                                                         {u"Quantidade", u"500"},
                                                         {u"Onde", u"na mochila"}}));

    // The copy text is the bare "100 200 -5" where the thing has a place on the map, and otherwise
    // the same words as the English row.
    struct Case {
        std::int32_t kind;
        bool land;
        std::u16string english, portuguese, copy, line;
    };
    // Kind 7 is listed twice because the land flag changes its script line: with it the three
    // coordinates are enough, without it the graphic follows them.
    const std::vector<Case> cases = {
        {0, false, u"on the ground, at 100, 200, -5", u"no chão, em 100, 200, -5", u"100 200 -5",
         u"findtype 0x0EED 0x0035 ground"},
        {2, false, u"in the bank", u"no banco", u"in the bank", u"findtype 0x0EED 0x0035 bank"},
        {3, false, u"worn or in hand", u"vestido ou na mão", u"worn or in hand",
         u"findtype 0x0EED 0x0035 self"},
        {4, false, u"inside 0x400000AB", u"dentro de 0x400000AB", u"inside 0x400000AB",
         u"findtype 0x0EED 0x0035 0x400000AB"},
        {5, false, u"at 100, 200, -5", u"em 100, 200, -5", u"100 200 -5", u"findmobile 0x0EED"},
        {6, false, u"you, at 100, 200, -5", u"você, em 100, 200, -5", u"100 200 -5", u"target self"},
        {7, true, u"a place of the map, at 100, 200, -5", u"lugar do mapa, em 100, 200, -5", u"100 200 -5",
         u"targettile 100 200 -5"},
        {7, false, u"a place of the map, at 100, 200, -5", u"lugar do mapa, em 100, 200, -5", u"100 200 -5",
         u"targettile 100 200 -5 0x0EED"},
    };
    for (const Case& c : cases) {
        // Every kind gets the same full set of fields, so the rows and the script line must choose
        // by kind alone. A container is set even for things on the ground, and must not show
        // there.
        const InspectedThing thing{u"   ", c.kind, 0x00CF, 3, 0x400000AB, 100, 200, -5, 0x0EED, 0x35, c.land};
        const auto english = AssistantInfo::Rows(false, thing);
        const auto portuguese = AssistantInfo::Rows(true, thing);
        ASSERT_FALSE(english.empty());
        EXPECT_EQ(english.front().Shown, u"-") << "a name of only blanks";
        EXPECT_EQ(english.back().Label, u"Where");
        EXPECT_EQ(english.back().Shown, c.english) << c.kind;
        EXPECT_EQ(english.back().Copy, c.copy) << c.kind;
        EXPECT_EQ(portuguese.back().Shown, c.portuguese) << c.kind;
        EXPECT_EQ(AssistantInfo::ScriptLine(thing), c.line) << c.kind;
        const bool creature = c.kind == 5 || c.kind == 6;
        // A map place has only its name, graphic and place, which puts the graphic at 1 instead of
        // 2. A creature has five rows, as it has no amount, and anything else has six.
        EXPECT_EQ(english.size(), c.kind == 7 ? 3u : creature ? 5u : 6u) << c.kind;
        EXPECT_EQ(english[c.kind == 7 ? 1 : 2].Label, creature ? u"Body" : u"Graphic") << c.kind;
        EXPECT_EQ(portuguese[c.kind == 7 ? 1 : 2].Label, creature ? u"Corpo" : u"Gráfico") << c.kind;
    }
    // The hue 0x0455 appears in the wolf's rows but not in its findmobile line, which goes by the
    // body alone.
    InspectedThing wolf{u"a wolf", InspectedThing::Creature, 0x2001, 0, 0, 1, 2, 3, 0xCF, 0x0455, false};
    EXPECT_EQ(AssistantInfo::ScriptLine(wolf), u"findmobile 0x00CF");
    EXPECT_EQ(Shown(AssistantInfo::Rows(false, wolf))[3],
              (std::pair<std::u16string, std::u16string>{u"Hue", u"0x0455"}));
    // The second argument is the least number of digits, not a limit: 0x12345 keeps all five with
    // a width of 4, and 0 still shows one digit with a width of 0.
    EXPECT_EQ(AssistantInfo::Hex(3821, 4), u"0x0EED");
    EXPECT_EQ(AssistantInfo::Hex(0x12345, 4), u"0x12345");
    EXPECT_EQ(AssistantInfo::Hex(0, 0), u"0x0");
    EXPECT_EQ(AssistantInfo::Hex(0x3F2, 8), u"0x000003F2");
}

} // namespace
