// The command host: its table against the language's list of commands, readings and direction
// words, the argument conversions, no player (commands retry, readings 0), the readings of the
// player's state with their zero and saturation cases, and speech through the pacing gate.
#include "assistant/commands/AssistantHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/script/ScriptError.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "support/TestWorld.h"
#include "tests/assistant/ScriptArgs.h"

namespace {

using Args = AssistantHost::Args;

using ScriptTest::N;
using ScriptTest::T;

// The host is built from the world, the gate and the journal, so these are declared before it:
// members are constructed in that order and destroyed in reverse.
class AssistantHostTest : public ::testing::Test {
protected:
    AssistantHostTest() : host(world.Get(), gate, journal, nullptr) {}

    // A text result marks the test as failed but does not stop it; the number is still returned
    // for the caller's own check.
    double Read(const std::u16string& name, const Args& args = {}) {
        const ScriptValue value = host.Read(name, args);
        EXPECT_FALSE(value.IsText()) << "every reading is a number";
        return value.Number;
    }

    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    AssistantHost host;
};

TEST_F(AssistantHostTest, TheTableHoldsEveryCommandReadingAndDirectionWithItsArgumentCounts) {
    // Each pair gives the least and the most arguments, so moveitem takes 2 or 3. Rows are
    // compared by position, which makes the order of the table part of the test: a new command
    // goes in the same place in both lists, and the count below changes with it.
    const std::vector<std::pair<std::string, ScriptSignature>> commands = {
        {"say", {1, 1}},        {"emote", {1, 1}},       {"whisper", {1, 1}},     {"yell", {1, 1}},
        {"sysmsg", {1, 1}},     {"toast", {1, 1}},       {"cast", {1, 1}},        {"useskill", {1, 1}},
        {"useobject", {1, 1}},  {"usetype", {1, 3}},     {"target", {1, 1}},      {"targettype", {1, 3}},
        {"targettile", {1, 4}}, {"targetrelative", {2, 2}}, {"canceltarget", {0, 0}}, {"attack", {1, 1}},
        {"warmode", {1, 1}},    {"moveitem", {2, 3}},    {"movetype", {3, 5}},    {"equip", {1, 1}},
        {"equiptype", {1, 3}},  {"walk", {1, 1}},        {"run", {1, 1}},         {"walkto", {1, 4}},
        {"recordroute", {1, 1}}, {"endroute", {0, 1}},   {"walkroute", {1, 2}},   {"forgetroute", {1, 2}},
        {"setoption", {2, 2}},  {"ignoretile", {0, 1}},  {"replygump", {1, 2}},   {"contextmenu", {2, 2}},
        {"clearjournal", {0, 0}}, {"setalias", {1, 2}},  {"unsetalias", {1, 1}},  {"settimer", {1, 2}},
        {"ignore", {1, 1}},     {"clearignore", {0, 0}},
    };
    const std::vector<std::pair<std::string, ScriptSignature>> readings = {
        {"hits", {0, 0}},        {"maxhits", {0, 0}},     {"diffhits", {0, 0}},      {"mana", {0, 0}},
        {"maxmana", {0, 0}},     {"diffmana", {0, 0}},    {"stam", {0, 0}},          {"maxstam", {0, 0}},
        {"diffstam", {0, 0}},    {"hitspercent", {0, 0}}, {"manapercent", {0, 0}},   {"stampercent", {0, 0}},
        {"weightpercent", {0, 0}}, {"weight", {0, 0}},    {"maxweight", {0, 0}},     {"diffweight", {0, 0}},
        {"str", {0, 0}},         {"dex", {0, 0}},         {"int", {0, 0}},           {"gold", {0, 0}},
        {"followers", {0, 0}},   {"dead", {0, 0}},        {"hidden", {0, 0}},        {"poisoned", {0, 0}},
        {"paralyzed", {0, 0}},   {"mounted", {0, 0}},     {"war", {0, 0}},           {"x", {0, 0}},
        {"y", {0, 0}},           {"z", {0, 0}},           {"walking", {0, 0}},       {"holding", {0, 0}},
        {"skill", {1, 1}},       {"findtype", {1, 4}},    {"findmobile", {1, 2}},    {"graphic", {1, 1}},
        {"counttype", {1, 3}},   {"findalias", {1, 1}},   {"amount", {1, 1}},        {"distance", {1, 1}},
        {"distanceto", {2, 2}},  {"targeting", {0, 0}},   {"targetexists", {0, 0}},  {"gumpexists", {0, 1}},
        {"injournal", {1, 1}},   {"incliloc", {1, 1}},    {"timer", {1, 1}},         {"findtile", {1, 2}},
        {"tiledistance", {0, 0}}, {"lastuse", {0, 0}},    {"container", {1, 1}},     {"findroute", {1, 2}},
        {"onroute", {1, 2}},     {"routedistance", {1, 2}}, {"option", {2, 2}},
    };
    const AssistantHost::Table& table = AssistantHost::StaticInit();
    // The sizes are asserted before the loops, which index the table by the length of the expected
    // lists and would read past its end if it were shorter.
    ASSERT_EQ(table.Commands.size(), 38u);
    ASSERT_EQ(table.Readings.size(), 55u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(Utf::ToUtf8(table.Commands[i].Name), commands[i].first);
        EXPECT_EQ(table.Commands[i].Signature, commands[i].second) << commands[i].first;
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(Utf::ToUtf8(table.Readings[i].Name), readings[i].first);
        EXPECT_EQ(table.Readings[i].Signature, readings[i].second) << readings[i].first;
    }
    // Directions run clockwise from north at 0 to northwest at 7, each with a long and a short
    // word, 16 in all.
    const std::vector<std::pair<std::u16string, int>> directions = {
        {u"north", 0}, {u"n", 0}, {u"northeast", 1}, {u"ne", 1}, {u"east", 2},      {u"e", 2},
        {u"southeast", 3}, {u"se", 3}, {u"south", 4}, {u"s", 4}, {u"southwest", 5}, {u"sw", 5},
        {u"west", 6}, {u"w", 6}, {u"northwest", 7}, {u"nw", 7}};
    ASSERT_EQ(table.Directions.size(), directions.size());
    for (const auto& [word, direction] : directions)
        EXPECT_EQ(AssistantHost::Direction(word), direction);
    // Lookups ignore case.
    EXPECT_EQ(AssistantHost::FindCommand(u"sAy"), (ScriptSignature{1, 1}));
    EXPECT_EQ(AssistantHost::FindCommand(u"WalkTo"), (ScriptSignature{1, 4}));
    EXPECT_EQ(AssistantHost::Direction(u"N"), 0);
    EXPECT_EQ(AssistantHost::FindReading(u"HITS"), (ScriptSignature{0, 0}));
    // Commands and readings are looked up separately, so a reading's name is not found as a
    // command, nor the other way round. An unknown word gives no value instead of throwing.
    EXPECT_FALSE(AssistantHost::FindCommand(u"hits"));
    EXPECT_FALSE(AssistantHost::FindReading(u"say"));
    EXPECT_FALSE(AssistantHost::Direction(u"up"));
}

TEST_F(AssistantHostTest, ConversionsFollowTheirRules) {
    // The word any becomes -1 in whatever case it is written.
    EXPECT_EQ(AssistantHost::Whole(T(u"ANY")), -1);
    // Fractions are cut towards zero, not rounded down: -3.9 gives -3. Values beyond 32 bits
    // saturate at the nearest limit and NaN becomes 0, as C++ leaves a direct cast of either to an
    // integer undefined.
    EXPECT_EQ(AssistantHost::Whole(N(3.9)), 3);
    EXPECT_EQ(AssistantHost::Whole(N(-3.9)), -3);
    EXPECT_EQ(AssistantHost::Whole(N(1e12)), 2147483647);
    EXPECT_EQ(AssistantHost::Whole(N(-1e12)), -2147483647 - 1);
    EXPECT_EQ(AssistantHost::Whole(N(std::nan(""))), 0);
    try {
        // Text is not parsed even if it looks like a number. The failure line is reached only when
        // nothing was thrown, and the catch checks the message in both languages.
        AssistantHost::Whole(T(u"12"));
        ADD_FAILURE() << "a quoted number is text";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.English, u"\"12\" is not a number");
        EXPECT_EQ(error.Portuguese, u"\"12\" não é um número");
    }
    // Names lose their outer spaces, and numbers are written in short form, 7 and not 7.0, so a
    // number can serve as a name.
    EXPECT_EQ(AssistantHost::Name(T(u" a ")), u"a");
    EXPECT_EQ(AssistantHost::Name(N(7)), u"7");
    EXPECT_EQ(AssistantHost::Name(N(2.5)), u"2.5");
    // Three spaces fail like the empty text, since the check for emptiness comes after trimming.
    for (const std::u16string bad : {u"a=b", u"a;b", u"   ", u""}) {
        try {
            AssistantHost::Name(T(bad));
            ADD_FAILURE() << Utf::ToUtf8(bad);
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.English, u"a name cannot be empty nor have = or ; in it");
            EXPECT_EQ(error.Portuguese, u"um nome não pode ser vazio nem ter = ou ;");
        }
    }
    EXPECT_EQ(AssistantHost::Shown(N(1.25)), u"1.25");
    // Shown text is cut to 200 characters but keeps its outer spaces, unlike a name.
    EXPECT_EQ(AssistantHost::Shown(T(std::u16string(250, u'x'))), std::u16string(200, u'x'));
    EXPECT_EQ(AssistantHost::Shown(T(u" kept ")), u" kept ");
}

TEST_F(AssistantHostTest, WithoutAPlayerCommandsRetryAndReadingsAreZero) {
    // No world has been entered, so there is no player. Each command gets its least number of
    // arguments, all the text x, which a conversion to a number would reject by throwing; the
    // plain Retry therefore shows that the missing player is noticed first. The readings below
    // give 0 for the same reason.
    for (const AssistantHost::CommandRow& row : AssistantHost::StaticInit().Commands)
        EXPECT_EQ(host.Execute(row.Name, Args(std::size_t(row.Signature.MinArgs), T(u"x"))), ScriptStep::Retry)
            << Utf::ToUtf8(row.Name);
    for (const AssistantHost::ReadingRow& row : AssistantHost::StaticInit().Readings) {
        const ScriptValue value = host.Read(row.Name, Args(std::size_t(row.Signature.MinArgs), T(u"x")));
        EXPECT_FALSE(value.IsText());
        EXPECT_EQ(value.Number, 0) << Utf::ToUtf8(row.Name);
    }
    EXPECT_TRUE(world.Sent().Take().empty());
}

TEST_F(AssistantHostTest, ThePlayersReadingsFollowTheirFormulas) {
    PlayerMobile& me = world.EnterWorld(1000, 2000);
    struct Percent {
        std::uint16_t value, maximum;
        double percent;
    };
    // The percentage is rounded down and capped at 100: 199 of 200 is 99.5 and reads 99, 150 of
    // 100 reads 100. A maximum of 0 reads 0 instead of dividing by it. 65535 * 100 does not fit in
    // 16 bits, so the product has to be formed in a wider type.
    for (const Percent& p : {Percent{57, 100, 57}, Percent{199, 200, 99}, Percent{5, 0, 0}, Percent{150, 100, 100},
                             Percent{65535, 65535, 100}}) {
        me.Hits = me.Mana = me.Stamina = me.Weight = p.value;
        me.HitsMax = me.ManaMax = me.StaminaMax = me.WeightMax = p.maximum;
        for (const char16_t* name : {u"hitspercent", u"manapercent", u"stampercent", u"weightpercent"})
            EXPECT_EQ(Read(name), p.percent) << Utf::ToUtf8(name) << " " << p.value << "/" << p.maximum;
    }
    me.Hits = 120;
    me.HitsMax = 100;
    me.Mana = 10;
    me.ManaMax = 60;
    me.Stamina = 0;
    me.StaminaMax = 65535;
    me.Weight = 300;
    me.WeightMax = 250;
    // A difference is the maximum less the current value and keeps its sign: 100 - 120 is -20 when
    // hits exceed their maximum.
    EXPECT_EQ(Read(u"diffhits"), -20);
    EXPECT_EQ(Read(u"diffmana"), 50);
    EXPECT_EQ(Read(u"diffstam"), 65535);
    EXPECT_EQ(Read(u"diffweight"), -50);
    me.Strength = 90;
    me.Dexterity = 45;
    me.Intelligence = 65535;
    // Above the largest signed 32-bit number, so a reading that passed through a signed int would
    // come out wrong.
    me.Gold = 4000000000u;
    me.Followers = 5;
    me.Z = -20;
    EXPECT_EQ(Read(u"str"), 90);
    EXPECT_EQ(Read(u"dex"), 45);
    EXPECT_EQ(Read(u"int"), 65535);
    EXPECT_EQ(Read(u"gold"), 4000000000.0);
    EXPECT_EQ(Read(u"followers"), 5);
    EXPECT_EQ(Read(u"x"), 1000);
    EXPECT_EQ(Read(u"y"), 2000);
    EXPECT_EQ(Read(u"z"), -20);
    EXPECT_EQ(Read(u"hidden"), 0);
    me.Flags = Mobile::HiddenFlag | Mobile::FrozenFlag;
    EXPECT_EQ(Read(u"hidden"), 1);
    EXPECT_EQ(Read(u"paralyzed"), 1);
    EXPECT_EQ(Read(u"war"), 0);
    me.IsWarMode = true;
    EXPECT_EQ(Read(u"war"), 1);
    EXPECT_EQ(Read(u"walking"), 0);
    EXPECT_EQ(Read(u"holding"), 0);
    // Distance is the larger of the two axis differences: from 1000, 2000 to 1003, 1990 they are 3
    // and 10, giving 10. The ore below, at 1004, 2001, is 4 away by the same rule.
    EXPECT_EQ(Read(u"distanceto", {N(1003), N(1990)}), 10);
    // Nothing has been used yet, and the reading is a huge number instead of 0, so a script's test
    // for enough time passed succeeds at once.
    EXPECT_EQ(Read(u"lastuse"), 999999999);

    // Things: a serial in the world, the player, and one that is not there.
    Item& ore = world->GetOrCreateItem(0x40001234);
    ore.Graphic = 0x19B9;
    ore.Amount = 12;
    ore.X = 1004;
    ore.Y = 2001;
    EXPECT_EQ(Read(u"graphic", {N(0x40001234)}), 0x19B9);
    EXPECT_EQ(Read(u"amount", {N(0x40001234)}), 12);
    EXPECT_EQ(Read(u"distance", {N(0x40001234)}), 4);
    // Something that is not there reads as 999 away, not 0, which would mean on the spot. Graphic
    // and amount read 0 in that case.
    EXPECT_EQ(Read(u"distance", {N(0x40009999)}), 999);
    EXPECT_EQ(Read(u"graphic", {N(0x40009999)}), 0);
    EXPECT_EQ(Read(u"amount", {T(u"Self")}), 0) << "a creature has no amount";
    EXPECT_EQ(Read(u"distance", {T(u"self")}), 0);
    EXPECT_EQ(Read(u"distance", {N(-5)}), 999) << "a negative serial is nothing";

    journal.Add(u"You put the ore in your pack.");
    journal.AddCliloc(501234);
    // The search ignores case and matches part of a line.
    EXPECT_EQ(Read(u"injournal", {T(u"the ORE")}), 1);
    EXPECT_EQ(Read(u"injournal", {T(u"logs")}), 0);
    EXPECT_EQ(Read(u"incliloc", {N(501234)}), 1);
    EXPECT_EQ(Read(u"incliloc", {N(-1)}), 0);
    EXPECT_EQ(Read(u"tiledistance"), 999);
    EXPECT_EQ(Read(u"routedistance", {T(u"home")}), 999);
}

TEST_F(AssistantHostTest, TimersCountFromTheirStartAndTheIgnoreListKeepsTheNewest) {
    // Commands retry while there is no player, so the world is entered before any timer is set.
    world.EnterWorld();
    host.set_Now(10'000);
    EXPECT_EQ(Read(u"timer", {T(u"t")}), 0);
    // The second argument is the value the timer starts at: set to 5000 at 10000, it reads 5250 at
    // 10250. Without it the timer starts at 0, and names ignore case.
    EXPECT_EQ(host.Execute(u"settimer", {T(u"t"), N(5000)}), ScriptStep::Done);
    EXPECT_EQ(Read(u"timer", {T(u"T")}), 5000);
    host.set_Now(10'250);
    EXPECT_EQ(Read(u"timer", {T(u"t")}), 5250);
    host.Execute(u"settimer", {T(u"t")});
    EXPECT_EQ(Read(u"timer", {T(u"t")}), 0);
    // Together with t these 63 make 64 timers, the most that are kept. A further name throws,
    // while setting a known name takes no new place and still works.
    for (int i = 1; i < 64; ++i)
        host.Execute(u"settimer", {N(i)});
    EXPECT_THROW(host.Execute(u"settimer", {T(u"one more")}), ScriptError);
    EXPECT_EQ(host.Execute(u"settimer", {T(u"t")}), ScriptStep::Done) << "a running timer restarts";

    // 514 serials go into a list of 512, so the two oldest, 1 and 2, are pushed out.
    for (std::uint32_t serial = 1; serial <= 514; ++serial)
        host.Execute(u"ignore", {N(serial)});
    EXPECT_EQ(host.Ignored.size(), 512u);
    EXPECT_FALSE(host.Ignored.contains(1));
    EXPECT_FALSE(host.Ignored.contains(2));
    EXPECT_TRUE(host.Ignored.contains(514));
    host.Execute(u"clearignore", {});
    EXPECT_TRUE(host.Ignored.empty());
    // The set and the order list describe the same serials and must be emptied together, as a
    // leftover order would no longer match the set.
    EXPECT_TRUE(host.IgnoredOrder.empty());
}

TEST_F(AssistantHostTest, SpeechWaitsForTheGateThenSays) {
    world.EnterWorld();
    EXPECT_EQ(host.Execute(u"say", {T(u"")}), ScriptStep::Done) << "an empty text says nothing";
    EXPECT_TRUE(world.Sent().Take().empty());

    host.set_Now(50'000);
    // Fills the budget of kind 9 until a script is held; the bound ends the loop even if the rules
    // never hold. The overall budget is not charged, so the retry below comes from this kind
    // alone.
    for (int i = 0; i < 10'000 && gate.WaitScript(9, 50'000) == 0; ++i)
        gate.BudgetOf(9).Add(50'000);
    ASSERT_GT(gate.WaitScript(9, 50'000), 0);
    EXPECT_EQ(host.Execute(u"say", {N(1.25)}), ScriptStep::Retry);
    EXPECT_TRUE(world.Sent().Take().empty());

    // Clearing the stamps frees the budget without moving the clock, so the same moment that gave
    // Retry now gives Sent. Done, by contrast, is the answer when no packet was needed, as with
    // the empty text above.
    gate.BudgetOf(9).Clear();
    EXPECT_EQ(host.Execute(u"yell", {N(1.25)}), ScriptStep::Sent);
    const std::vector<std::vector<std::uint8_t>> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // Either packet id is accepted, so the test does not depend on which form of speech the host
    // picks.
    EXPECT_TRUE(sent[0][0] == 0xAD || sent[0][0] == 0x03);
    // A line is added first so that the count of 0 afterwards comes from the command and not from
    // an empty journal.
    journal.Add(u"x");
    EXPECT_EQ(host.Execute(u"clearjournal", {}), ScriptStep::Done);
    EXPECT_EQ(journal.get_LineCount(), 0u);
}

} // namespace
