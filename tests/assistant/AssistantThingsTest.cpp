// Things over a real world: the player with a backpack of nested containers, a bank box, items on
// the ground and creatures around. Resolving and the thing words, the searches with their skip,
// nearest and tie rules, counting, the kept names with their stored form in the real profile file,
// the pick of setalias through the world's target cursor, timers and the ignore list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/ScriptError.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "tests/assistant/ScriptArgs.h"
#include "tests/assistant/WorldSerials.h"

namespace {

using Args = AssistantHost::Args;

using AssistantTest::Backpack;
using AssistantTest::Me;
using AssistantTest::Wolf;
using ScriptTest::ExpectError;
using ScriptTest::N;
using ScriptTest::T;

// The leading comment of each test relies on this numbering: the ground ties are told apart by
// serial, so 0x40000041 has to stay below 0x40000042. Renumbering an item can change which pile a
// tied search returns and also the hexadecimal texts that the profile tests compare, such as
// coins=40000015.
constexpr std::uint32_t Pouch = 0x40000011;
constexpr std::uint32_t InnerBag = 0x40000012;
constexpr std::uint32_t DeepGold = 0x40000013;
constexpr std::uint32_t PouchGold = 0x40000014;
constexpr std::uint32_t PackGold = 0x40000015;
constexpr std::uint32_t Bank = 0x40000020;
constexpr std::uint32_t BankGold = 0x40000021;
constexpr std::uint32_t Sword = 0x40000030;
constexpr std::uint32_t Shield = 0x40000031;
constexpr std::uint32_t GroundNear = 0x40000040;
constexpr std::uint32_t GroundTieFirst = 0x40000041;
constexpr std::uint32_t GroundTieSecond = 0x40000042;
constexpr std::uint32_t GroundFar = 0x40000043;
// Both share body 0xE1 with Wolf, whose serial is 0x00002001, so a creature search can tell the
// three apart only by distance, the ignore list and the destroyed flag.
constexpr std::uint32_t NearWolf = 0x00002002;
constexpr std::uint32_t FarWolf = 0x00002003;
constexpr std::uint16_t Gold = 0x0EED;

// Each test gets a new world with the player at (100, 100), and a host over it whose tables start
// empty. Positions, hues and amounts are picked so that one wrong rule in a search or a count
// changes the expected serial or sum. Moving an item here therefore usually breaks a number in
// some test below.
class AssistantThingsTest : public ::testing::Test {
protected:
    AssistantThingsTest() : host(world.Get(), gate, journal, nullptr) {
        world.EnterWorld(100, 100);
        World& w = world.Get();
        // Worn things are contents of the player, set apart by their layer, which is how
        // righthand, lefthand, backpack and bank find them. Layers 1, 2, 21 and 29 are the ones
        // the tests expect for those four words.
        auto worn = [&](std::uint32_t serial, std::uint8_t layer, std::uint16_t graphic) -> Item& {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = graphic;
            item.Layer = layer;
            w.PutIntoContainer(item, *w.Player);
            return item;
        };
        // The holder is looked up and dereferenced at once, so an outer container has to be
        // created before what goes into it. The order of these calls is also the order of the
        // contents, which the depth-first search follows.
        auto inside = [&](std::uint32_t serial, std::uint32_t holder, std::uint16_t graphic,
                          std::uint16_t hue, std::uint16_t amount) -> Item& {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = graphic;
            item.Hue = hue;
            item.Amount = amount;
            w.PutIntoContainer(item, *w.Get(holder));
            return item;
        };
        // A container of 0 is what puts the item on the ground. All piles share graphic and
        // amount, leaving place and serial to decide between them.
        auto ground = [&](std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::uint16_t hue) {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = Gold;
            item.Hue = hue;
            item.Amount = 100;
            item.Container = 0;
            item.X = x;
            item.Y = y;
        };
        worn(Sword, 1, 0x0F5E).Name = u"a sword ";
        worn(Shield, 2, 0x1B72);
        worn(Backpack, 21, 0x0E75);
        worn(Bank, 29, 0x0E7C);
        // Backpack: pouch (holding a bag with gold, then gold), then gold of another hue.
        inside(Pouch, Backpack, 0x0E79, 0, 1);
        // The bag goes into the pouch before the pouch's own gold. A search that looked at a level
        // completely before going deeper would return PouchGold, while the expected depth-first
        // walk goes pouch, bag, DeepGold.
        inside(InnerBag, Pouch, 0x0E76, 0, 1);
        inside(DeepGold, InnerBag, Gold, 0, 30);
        // The amount of 0 is deliberate: the counting test expects this pile to add 1 to the sum.
        inside(PouchGold, Pouch, Gold, 0, 0);
        inside(PackGold, Backpack, Gold, 0x0035, 500);
        inside(BankGold, Bank, Gold, 0, 7000);
        ground(GroundNear, 102, 100, 0);
        // The second of the tied piles is created first, so a search that went by creation order
        // would return the wrong one. Both lie 3 tiles from the player: (97, 97) and (103, 103)
        // differ from (100, 100) by 3 on each axis.
        ground(GroundTieSecond, 97, 97, 0);
        ground(GroundTieFirst, 103, 103, 0);
        ground(GroundFar, 110, 100, 0);
        // Creatures stand on the player's row, so their distance is just the difference in x: 8
        // for Wolf, 5 for NearWolf and 13 for FarWolf.
        auto mobile = [&](std::uint32_t serial, std::uint16_t body, std::uint16_t x) {
            Mobile& m = w.GetOrCreateMobile(serial);
            m.Graphic = body;
            m.X = x;
            m.Y = 100;
        };
        mobile(Wolf, 0xE1, 108);
        mobile(NearWolf, 0xE1, 105);
        mobile(FarWolf, 0xE1, 113);
        // The player gets the wolves' body and stands at distance 0, so findmobile would return
        // the player first if it did not leave the player out.
        w.Player->Graphic = 0xE1;
    }

    std::uint32_t Resolve(const ScriptValue& value) { return host.Resolve(value); }
    // Conditions answer through the number of the value: 1 or 0 for a search, a sum for a count,
    // milliseconds for a timer.
    double Read(const std::u16string& name, const Args& args) { return host.Read(name, args).Number; }

    // The host is built from the three members above it, and members are constructed in the order
    // of declaration and destroyed in reverse. Keeping the host last means that it is created
    // after them and gone before them.
    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    AssistantHost host;
};

// The order of lookup matters when names collide: a number is taken as a serial, then the built-in
// thing words are tried, then the table of kept names, and a text found in none of them raises a
// script error.
TEST_F(AssistantThingsTest, ResolveTakesNumbersThenThingWordsThenKeptNames) {
    // 1073746484 is 0x40000000 + 0x1234. Numbers outside the range of a serial are clamped and not
    // wrapped: -5 becomes 0 and 1e12 becomes 0xFFFFFFFF, while a number that is not a number
    // becomes 0.
    EXPECT_EQ(Resolve(N(1073746484)), 0x40001234u);
    EXPECT_EQ(Resolve(N(-5)), 0u);
    EXPECT_EQ(Resolve(N(1e12)), 4294967295u);
    EXPECT_EQ(Resolve(N(std::nan(""))), 0u);
    EXPECT_EQ(Resolve(T(u"Self")), Me);
    EXPECT_EQ(Resolve(T(u"BACKPACK")), Backpack);
    EXPECT_EQ(Resolve(T(u"bank")), Bank);
    EXPECT_EQ(Resolve(T(u"righthand")), Sword);
    EXPECT_EQ(Resolve(T(u"lefthand")), Shield);
    EXPECT_EQ(Resolve(T(u"last")), 0u) << "no target yet";
    world->TargetManager->LastTargetInfo.SetEntity(Wolf);
    EXPECT_EQ(Resolve(T(u"last")), Wolf);
    EXPECT_EQ(Resolve(T(u"LastTarget")), Wolf);
    // 0x80000001 is above 0x7FFFFFFF, the largest positive signed 32-bit value, so the word last
    // treats it as no target. Plain numbers have no such limit, as the 4294967295 above shows.
    world->TargetManager->LastTargetInfo.SetEntity(0x80000001);
    EXPECT_EQ(Resolve(T(u"last")), 0u) << "negative as a signed number";
    world->LastObject = PackGold;
    EXPECT_EQ(Resolve(T(u"lastobject")), PackGold);
    EXPECT_EQ(Resolve(T(u"found")), 0u);
    host.RouteEnd = GroundFar;
    EXPECT_EQ(Resolve(T(u"routeend")), GroundFar);
    // A destroyed backpack is no backpack.
    world->FindItem(Backpack)->IsDestroyed = true;
    EXPECT_EQ(Resolve(T(u"backpack")), 0u);
    world->Items[Backpack]->IsDestroyed = false;

    // As a hue, any is a wildcard, but as a name it is free to be kept. Both readings have to work
    // side by side, because the argument's position decides which applies.
    host.StoreAlias(u"any", Wolf);
    EXPECT_EQ(Resolve(T(u"ANY")), Wolf) << "a kept name, as written or in another case";
    // -1 is the hue that matches every hue in the searches, so the word any and the number -1 can
    // be used for each other there.
    EXPECT_EQ(AssistantHost::Whole(T(u"any")), -1);
    // The table is filled from stored text here, since setalias would refuse this name. Resolving
    // still has to give the player, so a stored entry cannot take over a thing word.
    host.LoadAliases(u"self=40000099");
    EXPECT_EQ(Resolve(T(u"self")), Me) << "a thing word hides a kept name";
    ExpectError([&] { Resolve(T(u"Nowhere")); }, u"there is no name \"Nowhere\" (setalias makes one)",
                u"não existe o nome \"Nowhere\" (setalias cria um)");
    // The word ground is reserved but stands for a place, not for a thing with a serial. Resolving
    // it therefore fails like an unknown name, and findtype has to recognise it before it resolves
    // its container.
    ExpectError([&] { Resolve(T(u"ground")); }, u"there is no name \"ground\" (setalias makes one)",
                u"não existe o nome \"ground\" (setalias cria um)");

    for (const char16_t* word : {u"self", u"last", u"bank", u"found", u"ground", u"backpack", u"lefthand",
                                 u"routeend", u"righthand", u"lastobject", u"LastTarget"})
        EXPECT_TRUE(AssistantHost::IsBuiltIn(word)) << Utf::ToUtf8(word);
    // The whole word has to match: an added letter, as in selff, or an empty text is not built in.
    for (const char16_t* word : {u"any", u"me", u"selff", u""})
        EXPECT_FALSE(AssistantHost::IsBuiltIn(word)) << Utf::ToUtf8(word);
}

// The same command has two orders. Inside a container the first match of a depth-first walk wins,
// whatever its distance, and on the ground the smallest distance wins with the world's order as
// the tie-break.
TEST_F(AssistantThingsTest, FindSearchesDepthFirstWithTheSkipAndTheGroundByNearestThenFirstMet) {
    // Depth first in the order of the contents: the gold in the bag inside the pouch comes first.
    EXPECT_EQ(Read(u"findtype", {N(Gold), T(u"any"), T(u"backpack")}), 1);
    EXPECT_EQ(host.Found, DeepGold);
    EXPECT_EQ(Read(u"findtype", {N(Gold)}), 1) << "the backpack is the default";
    EXPECT_EQ(host.Found, DeepGold);
    // Hue 0x35 rules out both piles in the pouch, which have hue 0, and leaves the later PackGold.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0x35)}), 1);
    EXPECT_EQ(host.Found, PackGold);
    // The skipped item and what it holds are passed over.
    EXPECT_EQ(host.FindIn(Backpack, Gold, -1, Pouch), world->FindItem(PackGold));
    // Skipping the inner bag hides only the branch below it, so the walk goes on with the next
    // thing in the pouch.
    EXPECT_EQ(host.FindIn(Backpack, Gold, -1, InnerBag), world->FindItem(PouchGold));
    // A holder that the world does not know gives no result and no error.
    EXPECT_EQ(host.FindIn(0x40009999, Gold, -1, 0), nullptr);
    EXPECT_EQ(host.FindIn(Me, 0x0F5E, -1, 0), world->FindItem(Sword))
        << "a creature's contents are what it wears";

    // The ground: within 5 tiles, the nearest; a range after a container is ignored.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"ground"), N(5)}), 1);
    // The near pile is 2 tiles away, the tied ones 3 and the far one 10, so three piles are within
    // range 5 and distance decides.
    EXPECT_EQ(host.Found, GroundNear);
    // The pile stands at exactly 2 tiles, so this also shows that the edge of the range is
    // included.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"Ground")}), 1) << "the default range is 2";
    EXPECT_EQ(host.Found, GroundNear);
    // The player wears the backpack before the bank box, so the walk reaches DeepGold first and
    // not BankGold. The range of 5 has no effect on a container.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"self"), N(5)}), 1)
        << "what the player wears, at any depth";
    EXPECT_EQ(host.Found, DeepGold);
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"bank"), N(5)}), 1);
    EXPECT_EQ(host.Found, BankGold);

    // Two piles at the same distance: the first met in the world's order, again and again.
    host.Ignore(GroundNear);
    // With the nearest pile ignored, the two at distance 3 are left. Searching twice shows that a
    // hit does not move the search on to the other pile.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"ground"), N(3)}), 1);
        EXPECT_EQ(host.Found, GroundTieFirst) << "0x40000041 comes before 0x40000042";
    }
    // No pile lies on the player's own tile, so a negative range has nothing to find.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0), T(u"ground"), N(-1)}), 0);

    // Ignored things are not found, but still counted.
    host.Ignore(DeepGold);
    // The ignored pile is passed over and the walk goes on inside the pouch. Find hands back the
    // item itself, where the findtype condition reports 1 and stores the serial in Found.
    EXPECT_EQ(host.Find({N(Gold)}, 0), world->FindItem(PouchGold));
    // The sum is 531 and leaves out the 7000 in the bank, because without a container the count
    // covers the backpack. With hue 0 in the next line the 500 of hue 0x35 drops out and 30 + 1
    // remains.
    EXPECT_EQ(Read(u"counttype", {N(Gold)}), 30 + 1 + 500) << "an amount of 0 counts as 1";
    EXPECT_EQ(Read(u"counttype", {N(Gold), N(0)}), 31);
    EXPECT_EQ(Read(u"counttype", {N(Gold), T(u"any"), T(u"bank")}), 7000);
    EXPECT_EQ(Read(u"counttype", {N(0x0E76), N(-1), T(u"backpack")}), 1) << "containers count too";
    // A container of 0 means nothing to count, which differs from an unknown name, which raises an
    // error.
    EXPECT_EQ(Read(u"counttype", {N(Gold), N(-1), N(0)}), 0);
    // Counting has no ground search, so its third argument is resolved like an ordinary thing and
    // the word ground ends in the name error.
    ExpectError(
        [&] {
            Read(u"counttype", {N(Gold), N(-1), T(u"ground")});
        },
        u"there is no name \"ground\" (setalias makes one)",
        u"não existe o nome \"ground\" (setalias cria um)");
    // A bank box that is not known: the thing word is 0 and nothing is found.
    world->Items[Bank]->IsDestroyed = true;
    // A thing word whose thing is absent resolves to 0 and reads as nothing found, so a script can
    // ask about a bank that is not open without being stopped.
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(-1), T(u"bank")}), 0);
    EXPECT_EQ(Read(u"counttype", {N(Gold), N(-1), T(u"bank")}), 0);
}

// Without a range the search reaches the wolf at 8 tiles but not the one at 13. The steps take
// candidates away one at a time, through the ignore list and then the destroyed flag, so their
// order matters.
TEST_F(AssistantThingsTest, FindMobileTakesTheNearestCreatureOfTheBodyButNeverThePlayer) {
    EXPECT_EQ(Read(u"findmobile", {N(0xE1)}), 1);
    EXPECT_EQ(host.Found, NearWolf);
    host.Ignore(NearWolf);
    EXPECT_EQ(Read(u"findmobile", {N(0xE1)}), 1);
    EXPECT_EQ(host.Found, Wolf);
    EXPECT_EQ(Read(u"findmobile", {N(0xE1), N(7)}), 0) << "the wolf stands 8 tiles away";
    // A search that fails resets Found. A script that uses found after a miss therefore gets 0 and
    // not the creature of an earlier search.
    EXPECT_EQ(host.Found, 0u);
    EXPECT_EQ(Read(u"findmobile", {N(0xE1), N(-3)}), 0)
        << "a negative range is 0, and the player never counts";
    world->Mobiles[Wolf]->IsDestroyed = true;
    EXPECT_EQ(Read(u"findmobile", {N(0xE1)}), 0) << "the far wolf stands 13 tiles away";
    // FarWolf stands at exactly 13 tiles, so the limit itself counts as within range.
    EXPECT_EQ(Read(u"findmobile", {N(0xE1), N(13)}), 1);
    EXPECT_EQ(host.Found, FarWolf);
    EXPECT_EQ(Resolve(T(u"found")), FarWolf);
}

// The table keeps the order in which names were added, and the stored text depends on it. Serials
// are written as uppercase hexadecimal without a prefix or leading zeros, so 0x3F2 becomes 3F2.
TEST_F(AssistantThingsTest, KeptNamesFollowTheirRulesAndLimits) {
    EXPECT_EQ(host.Execute(u"setalias", {T(u"rock"), N(0x40001A2B)}), ScriptStep::Done);
    EXPECT_EQ(host.Execute(u"setalias", {T(u"pet"), N(0x3F2)}), ScriptStep::Done);
    EXPECT_EQ(AssistantHost::SaveAliases(host.Aliases), u"rock=40001A2B;pet=3F2");
    EXPECT_EQ(AssistantHost::SaveAliases({}), u"");
    EXPECT_EQ(host.Execute(u"setalias", {T(u"any"), T(u"self")}), ScriptStep::Done) << "any is not reserved";
    EXPECT_EQ(Resolve(T(u"any")), Me);
    ExpectError(
        [&] {
            host.Execute(u"setalias", {T(u"Backpack"), T(u"self")});
        },
        u"\"Backpack\" is a name of the assistant's own", u"\"Backpack\" é um nome do próprio assistente");
    // The two characters are the separators of the stored form. A name such as a;b would be cut in
    // two when the text is read back.
    ExpectError(
        [&] {
            host.Execute(u"setalias", {T(u"a;b"), T(u"self")});
        },
        u"a name cannot be empty nor have = or ; in it", u"um nome não pode ser vazio nem ter = ou ;");
    // A thing of 0 removes the name, as unsetalias does.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"x"), T(u"self")}), ScriptStep::Done);
    // No search has run in this test, so found resolves to 0 here, and a thing of 0 turns setalias
    // into a removal.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"x"), T(u"found")}), ScriptStep::Done);
    EXPECT_EQ(host.FindKeptName(u"x"), nullptr);
    // Names are matched without regard to case, so PET removes pet. Removing a name that was never
    // kept also finishes normally, so scripts can clean up without checking first.
    EXPECT_EQ(host.Execute(u"unsetalias", {T(u"PET")}), ScriptStep::Done);
    EXPECT_EQ(host.Execute(u"unsetalias", {T(u"never kept")}), ScriptStep::Done);
    // Removing pet and x leaves the order of the others alone, and any holds the player's serial,
    // 0x100.
    EXPECT_EQ(AssistantHost::SaveAliases(host.Aliases), u"rock=40001A2B;any=100");

    // findalias: kept names and thing words that the world holds; other texts read 0 quietly.
    EXPECT_EQ(Read(u"findalias", {T(u"any")}), 1);
    // The name does resolve, to 0x40001A2B, but no such item was created. findalias asks whether
    // the thing is there now, not just whether the name exists.
    EXPECT_EQ(Read(u"findalias", {T(u"rock")}), 0) << "not in the world";
    EXPECT_EQ(Read(u"findalias", {T(u"backpack")}), 1);
    EXPECT_EQ(Read(u"findalias", {T(u"ground")}), 0);
    EXPECT_EQ(Read(u"findalias", {T(u"nobody")}), 0);
    EXPECT_EQ(Read(u"findalias", {N(Wolf)}), 1);
    EXPECT_EQ(Read(u"findalias", {N(0)}), 0);

    // 64 names at most through the commands; replacing one when 64 exist is fine.
    for (int i = 0; host.Aliases.size() < AssistantHost::MaxAliases; ++i)
        host.StoreAlias(u"n" + Utf::ToUtf16(std::to_string(i)), 0x40000000u + std::uint32_t(i));
    // The table starts this step with rock and any, so the loop above adds 62 names to reach 64.
    // The limit then refuses a new name, while an existing one can still be pointed elsewhere.
    ExpectError(
        [&] {
            host.Execute(u"setalias", {T(u"one more"), T(u"self")});
        },
        u"too many names (at most 64; unsetalias lets one go)",
        u"nomes demais (no máximo 64; unsetalias solta um)");
    // ROCK matches rock, so the entry is replaced and the size stays at 64. A check of the size
    // before the lookup of the name would wrongly refuse this.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"ROCK"), T(u"self")}), ScriptStep::Done);
    EXPECT_EQ(Resolve(T(u"rock")), Me);
    EXPECT_EQ(host.Aliases.size(), 64u);
    // The inspector's way gives the text in the player's language instead of raising it.
    EXPECT_EQ(host.KeepAlias(u"one more", Wolf, true), u"nomes demais (no máximo 64; unsetalias solta um)");
    EXPECT_EQ(host.KeepAlias(u" =x", Wolf, false), u"a name cannot be empty nor have = or ; in it");
    // An empty optional means success, and a text is the reason for a refusal. The spaces around
    // the name are cut before the lookup, so this replaces rock although the table is full.
    EXPECT_EQ(host.KeepAlias(u" rock ", Wolf, false), std::nullopt);
    EXPECT_EQ(Resolve(T(u"rock")), Wolf);

    // Loading takes every name, beyond the limit too.
    std::u16string stored;
    // Builds entries such as k7=40001007. The decimal digits are read back as hexadecimal, which
    // is harmless here because only the number of names is checked.
    for (int i = 0; i < 100; ++i)
        stored +=
            u"k" + Utf::ToUtf16(std::to_string(i)) + u"=4000" + Utf::ToUtf16(std::to_string(1000 + i)) + u";";
    // A second host over the same world has its own table, so the 64 names of the first do not
    // count here.
    AssistantHost other(world.Get(), gate, journal, nullptr);
    other.LoadAliases(stored);
    EXPECT_EQ(other.Aliases.size(), 100u);
}

// setalias and KeepAlias have to share one set of rules. Each name goes through both ways, and the
// texts must match word for word in both languages, with the name quoted as typed but without its
// outer spaces.
TEST_F(AssistantThingsTest, TheInspectorsKeepRefusesWhatSetAliasRefusesAndKeepsNothing) {
    struct Case {
        std::u16string typed;
        std::u16string english;
        std::u16string portuguese;
    };
    const Case cases[] = {
        {u"Backpack", u"\"Backpack\" is a name of the assistant's own",
         u"\"Backpack\" é um nome do próprio assistente"},
        {u" self ", u"\"self\" is a name of the assistant's own",
         u"\"self\" é um nome do próprio assistente"},
        {u"GROUND", u"\"GROUND\" is a name of the assistant's own",
         u"\"GROUND\" é um nome do próprio assistente"},
        {u"LastTarget", u"\"LastTarget\" is a name of the assistant's own",
         u"\"LastTarget\" é um nome do próprio assistente"},
        {u"   ", u"a name cannot be empty nor have = or ; in it",
         u"um nome não pode ser vazio nem ter = ou ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.typed));
        // The serial is not 0, so the refusal comes from the name itself and the call cannot be
        // taken for a removal.
        ExpectError([&] { host.Execute(u"setalias", {T(c.typed), N(Wolf)}); }, c.english, c.portuguese);
        EXPECT_EQ(host.KeepAlias(c.typed, Wolf, false), c.english);
        EXPECT_EQ(host.KeepAlias(c.typed, Wolf, true), c.portuguese);
        // Checked after every case, so a refusal that still stored the name is reported for the
        // name that caused it.
        EXPECT_TRUE(host.Aliases.empty());
    }
    EXPECT_EQ(Resolve(T(u"backpack")), Backpack) << "the thing word still names the worn backpack";
}

// The stored text can be damaged or edited by hand, so a bad entry is dropped alone and the
// entries around it are still read.
TEST_F(AssistantThingsTest, TheStoredFormIsReadLenientlyAndLaterEntriesReplaceEarlierOnes) {
    // Only a and c survive: b has no hexadecimal value, =5 has no name, d is 0, which stands for
    // no thing, and the double semicolon gives an empty entry. Spaces around the name and the
    // value of c are cut.
    const auto parsed = AssistantHost::ParseAliases(u"a=40001234;;b=zz;=5; c= 3F2 ;d=0");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0], (std::pair<std::u16string, std::uint32_t>{u"a", 0x40001234}));
    EXPECT_EQ(parsed[1], (std::pair<std::u16string, std::uint32_t>{u"c", 0x3F2}));
    struct Case {
        std::u16string text;
        std::size_t count;
    };
    // The limit is on the value and not on the number of digits: 00000000000A is 10 and passes,
    // while 100000000 is one above FFFFFFFF and fails. Prefixes, signs, inner spaces and a second
    // equals sign are refused as well.
    for (const Case& c :
         {Case{u"", 0}, Case{u";;;", 0}, Case{u"x=0x10", 0}, Case{u"x=100000000", 0}, Case{u"x=FFFFFFFF", 1},
          Case{u"x=00000000000A", 1}, Case{u"x=-1", 0}, Case{u"x=+1", 0}, Case{u"x=1 2", 0}, Case{u"  =1", 0},
          Case{u"x==1", 0}, Case{u"x=ff;y=Ab", 2}})
        EXPECT_EQ(AssistantHost::ParseAliases(c.text).size(), c.count) << Utf::ToUtf8(c.text);
    // Values are hexadecimal, so 30 is 0x30. Rock and ROCK are one name, which leaves two entries
    // with the last value.
    host.LoadAliases(u"Rock=10;pet=20;ROCK=30");
    ASSERT_EQ(host.Aliases.size(), 2u);
    EXPECT_EQ(Resolve(T(u"rock")), 0x30u);
    // Written and read back gives the same table.
    AssistantHost other(world.Get(), gate, journal, nullptr);
    // The stored texts are compared, which covers the order and the spelling of the names as well
    // as their serials.
    other.LoadAliases(AssistantHost::SaveAliases(host.Aliases));
    EXPECT_EQ(AssistantHost::SaveAliases(other.Aliases), AssistantHost::SaveAliases(host.Aliases));
}

TEST_F(AssistantThingsTest, KeptNamesLiveInTheCharactersProfileFileAcrossLogins) {
    // The profile manager's own load and save, under a scratch root.
    const auto settings = Settings::Current;
    // Settings::Current is shared by the whole process, so the test works on its own object and
    // puts the kept one back at the end. Otherwise later tests would use this scratch folder.
    Settings::Current = std::make_shared<Settings>();
    Settings::Current->ProfilesPath = TestSupport::ScratchDir("assistant-things-profiles").string();
    // The manager is reset before each load, so the second call stands for a new login of the same
    // character.
    auto login = [] {
        ProfileManager::ResetForTests();
        ProfileManager::Load("Vesmar", "acc", "Hero");
        return ProfileManager::Current;
    };
    std::shared_ptr<Profile> profile = login();
    ASSERT_TRUE(profile);
    profile->VesmarAssistantAliases = "rock=40001A2B;broken;pet=3F2";
    // The host takes its names from the profile at this call, so the text has to be in the profile
    // before it.
    host.UseProfile(profile);
    EXPECT_EQ(Resolve(T(u"pet")), 0x3F2u);
    host.Execute(u"setalias", {T(u"Wolfie"), N(Wolf)});
    host.Execute(u"unsetalias", {T(u"rock")});
    // The entry without an equals sign was dropped on reading, so the first rewrite also removes
    // it from the stored text. Only pet and the new name are left.
    EXPECT_EQ(profile->VesmarAssistantAliases, "pet=3F2;Wolfie=2001") << "written at every change";
    // The commands have changed the profile object. Saving it here puts the names in the file that
    // the second login reads.
    ProfileManager::SaveOrThrow(*profile, ProfileManager::CharacterFolder, "profile.json");

    AssistantHost next(world.Get(), gate, journal, nullptr);
    next.UseProfile(login());
    EXPECT_EQ(next.Resolve(T(u"wolfie")), Wolf);
    EXPECT_EQ(next.Resolve(T(u"PET")), 0x3F2u);
    EXPECT_EQ(next.Aliases.size(), 2u);
    const auto names = next.NamesInWords(false);
    ASSERT_EQ(names.size(), 2u);
    // The serial is padded to eight digits here, unlike in the stored form. The note is added
    // because nothing in the world has serial 0x3F2.
    EXPECT_EQ(names[0], (std::pair<std::u16string, std::u16string>{u"pet", u"0x000003F2 (out of sight)"}));
    EXPECT_EQ(names[1].first, u"Wolfie");
    EXPECT_EQ(names[1].second, u"0x00002001") << "a creature without a name";
    EXPECT_EQ(next.NamesInWords(true)[0].second, u"0x000003F2 (fora de vista)");

    ProfileManager::ResetForTests();
    Settings::Current = settings;
}

// Without a thing, setalias opens a target cursor and returns Retry, and the same command is then
// called again until the pick is answered or cancelled. PendingAlias holds the name in between and
// AliasAnswered tells the next call that the player has chosen.
TEST_F(AssistantThingsTest, SetAliasPicksThroughTheWorldsTargetCursor) {
    TargetManager& targets = *world->TargetManager;
    std::vector<MessageEventArgs> printed;
    world->MessageManager->add_MessageReceived(
        [&](Entity*, const MessageEventArgs& m) { printed.push_back(m); });
    EXPECT_EQ(host.Execute(u"setalias", {T(u"pick")}), ScriptStep::Retry);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Text, u"Assistant: target \"pick\".");
    EXPECT_EQ(printed[0].Hue, 946);
    EXPECT_EQ(printed[0].Font, 3);
    EXPECT_TRUE(printed[0].IsUnicode);
    ASSERT_TRUE(targets.IsTargeting);
    EXPECT_EQ(targets.TargetingState, TargetingKind::Callback);
    EXPECT_EQ(host.PendingAlias, u"pick");
    // The two kinds of cursor have to be kept apart. If the assistant's own pick counted as a
    // server cursor, a script could send an answer to a question that the server never asked.
    EXPECT_FALSE(host.ServerTargeting()) << "the assistant's own pick does not count";
    EXPECT_EQ(Read(u"targeting", {}), 0);
    EXPECT_EQ(host.Execute(u"setalias", {T(u"pick")}), ScriptStep::Retry) << "while the cursor is open";
    targets.Target(NearWolf);
    EXPECT_FALSE(targets.IsTargeting);
    EXPECT_TRUE(host.AliasAnswered);
    // The repeated command picks up the answer: it finishes, the name resolves to the chosen
    // creature and PendingAlias is empty for the next pick.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"pick")}), ScriptStep::Done);
    EXPECT_EQ(Resolve(T(u"pick")), NearWolf);
    EXPECT_FALSE(host.PendingAlias);

    // A cancelled pick keeps nothing.
    host.Portuguese = true;
    // The prompt follows the host's language, and the name in it stays as written in the script.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"other")}), ScriptStep::Retry);
    EXPECT_EQ(printed.back().Text, u"Assistente: escolha o alvo de \"other\".");
    targets.CancelTarget();
    // A cancel finishes the command instead of asking again, so the script goes on. It can find
    // out with findalias that nothing was kept.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"other")}), ScriptStep::Done);
    EXPECT_EQ(host.FindKeptName(u"other"), nullptr);

    // While the server's cursor is open the command waits for it to close.
    targets.SetTargeting(TargetingKind::ServerObject, 7, TargetFlags::Neutral);
    EXPECT_TRUE(host.ServerTargeting());
    EXPECT_EQ(Read(u"targetexists", {}), 1);
    EXPECT_EQ(host.Execute(u"setalias", {T(u"third")}), ScriptStep::Retry);
    // The name is not taken as pending yet. Opening a pick now would replace the cursor with which
    // the server waits for its answer.
    EXPECT_FALSE(host.PendingAlias);
    targets.ClearTargetingWithoutTargetCancelPacket();

    // A stop with cancel closes the assistant's cursor and drops the pending pick.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"third")}), ScriptStep::Retry);
    // With the server's cursor closed, the same command now opens its own.
    ASSERT_TRUE(targets.IsTargeting);
    host.Stopped(true);
    EXPECT_FALSE(targets.IsTargeting);
    EXPECT_FALSE(host.PendingAlias);
    // The stop has cleared the earlier pick, so the same name opens a new cursor and is not
    // mistaken for an answered one.
    EXPECT_EQ(host.Execute(u"setalias", {T(u"third")}), ScriptStep::Retry) << "a new pick starts";
    EXPECT_EQ(host.PendingAlias, u"third");
    host.Stopped(true);

    // A host that is gone is never written by its pick's callback.
    {
        // The host is destroyed at the end of this block while its cursor is still open, so the
        // callback outlives it. Choosing a target afterwards must close the cursor without
        // touching the destroyed host.
        AssistantHost gone(world.Get(), gate, journal, nullptr);
        gone.Execute(u"setalias", {T(u"late")});
    }
    ASSERT_TRUE(targets.IsTargeting);
    targets.Target(Wolf);
    EXPECT_FALSE(targets.IsTargeting);
}

// Both limits behave differently: a new timer beyond 64 is an error, while a new ignored serial
// beyond 512 pushes out the oldest.
TEST_F(AssistantThingsTest, TimersAndTheIgnoreListKeepTheirLimits) {
    // Timers count from the clock handed to the host, in milliseconds, so the test moves time by
    // hand. The second argument of settimer is the value from which the timer starts.
    host.set_Now(10'000);
    EXPECT_EQ(host.Execute(u"settimer", {T(u"t"), N(5000)}), ScriptStep::Done);
    EXPECT_EQ(Read(u"timer", {T(u"T")}), 5000);
    host.set_Now(11'500);
    host.Execute(u"settimer", {T(u"Another")});
    host.set_Now(13'000);
    // At 13000, t reads 5000 + 3000 = 8000, and Another, started from 0 at 11500, reads 1500. The
    // list does not follow creation, since t was set first.
    const auto timers = host.TimersNow();
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0], (std::pair<std::u16string, std::int64_t>{u"Another", 1500}));
    EXPECT_EQ(timers[1], (std::pair<std::u16string, std::int64_t>{u"t", 8000}));
    // The indices 2 to 63 add 62 timers to the two above, which makes exactly 64.
    for (int i = 2; i < 64; ++i)
        host.SetTimer(Utf::ToUtf16(std::to_string(i)), 0);
    ExpectError([&] { host.Execute(u"settimer", {T(u"one more")}); }, u"too many timers (at most 64)",
                u"timers demais (no máximo 64)");
    EXPECT_EQ(host.Execute(u"settimer", {T(u"T")}), ScriptStep::Done) << "a running timer restarts";
    EXPECT_EQ(Read(u"timer", {T(u"t")}), 0);

    // The 513th ignored serial drops the first, which the search finds again.
    host.Ignore(DeepGold);
    // Together with DeepGold this fills the list to exactly 512, still without dropping anything.
    for (std::uint32_t serial = 1; serial <= 511; ++serial)
        host.Ignore(0x50000000 + serial);
    // Ignoring a serial again neither adds an entry nor moves it to the back. DeepGold stays the
    // oldest, which the drop below depends on, and a serial of 0 is not kept at all.
    host.Ignore(DeepGold);
    host.Ignore(0);
    EXPECT_EQ(host.Ignored.size(), 512u);
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0)}), 1);
    EXPECT_EQ(host.Found, PouchGold);
    host.Execute(u"ignore", {N(0x60000000)});
    EXPECT_EQ(host.Ignored.size(), 512u);
    EXPECT_FALSE(host.Ignored.contains(DeepGold));
    // The set answers whether a serial is ignored and IgnoredOrder remembers which came first.
    // Both have to change together, or the wrong serial would be dropped later.
    EXPECT_EQ(host.IgnoredOrder.front(), 0x50000001u);
    EXPECT_EQ(Read(u"findtype", {N(Gold), N(0)}), 1);
    EXPECT_EQ(host.Found, DeepGold);
    // Names, timers, the ignore list and found outlive a run.
    host.Stopped(true);
    EXPECT_EQ(host.Found, DeepGold);
    EXPECT_EQ(host.Ignored.size(), 512u);
    EXPECT_EQ(host.TimersNow().size(), 64u);
}

} // namespace

namespace {

// A script run by the runner over the host: searches, kept names written into the profile, and a
// pick that the player answers on the world's target cursor between frames.
TEST_F(AssistantThingsTest, AScriptKeepsWhatItFindsAndWhatThePlayerPicks) {
    // The whole chain is covered here: the runner executes the script line by line, the host
    // changes its names, and the profile object receives the stored text.
    auto profile = std::make_shared<Profile>();
    host.UseProfile(profile);
    AssistantRunner runner;
    std::vector<AssistantStop> stops;
    // The host is told to cancel for every reason except a normal finish, which is what closes an
    // open cursor when a run is broken off.
    runner.Stopped = [&](AssistantStop reason) {
        stops.push_back(reason);
        host.Stopped(reason != AssistantStop::Finished);
    };
    // The condition holds because PackGold has hue 0x35 and the backpack counts 30 + 1 + 500 =
    // 531, above 500. The search sets found to PackGold, so coins is kept with 0x40000015.
    const std::u16string script = u"setalias pack backpack\n"
                                  u"if findtype 0x0EED 0x35 pack and counttype 0x0EED any pack > 500\n"
                                  u"  setalias coins found\n"
                                  u"endif\n"
                                  u"setalias pet\n"
                                  u"ignore pet\n";
    ASSERT_FALSE(runner.Start(u"keeper", script, host, false, 1000));
    std::int64_t now = 1000;
    // The host's clock is set before the tick and to the same time, so the commands and the runner
    // agree on the present.
    auto frame = [&] {
        now += 50;
        host.set_Now(now);
        runner.Tick(now, true, true, true, false);
    };
    // One frame runs all lines up to the pick, since the lines before it finish at once. The next
    // frame only repeats the waiting command.
    frame();
    TargetManager& targets = *world->TargetManager;
    ASSERT_TRUE(targets.IsTargeting) << "the script waits for the player's pick";
    frame();
    EXPECT_TRUE(stops.empty());
    targets.Target(NearWolf);
    // The answer is noticed at this tick, after which the last line runs in the same frame and the
    // run finishes.
    frame();
    ASSERT_EQ(stops, std::vector<AssistantStop>{AssistantStop::Finished});
    EXPECT_EQ(profile->VesmarAssistantAliases, "pack=40000010;coins=40000015;pet=2002");
    EXPECT_TRUE(host.Ignored.contains(NearWolf));

    // A stop while the pick is open closes the cursor and keeps nothing.
    ASSERT_FALSE(runner.Start(u"keeper", std::u16string(u"setalias late\n"), host, false, now));
    frame();
    ASSERT_TRUE(targets.IsTargeting);
    // The reason is not Finished, so the handler above passes a cancel to the host. That closes
    // the cursor and drops the pending name.
    runner.Stop(AssistantStop::Player);
    EXPECT_FALSE(targets.IsTargeting);
    EXPECT_FALSE(host.PendingAlias);
    EXPECT_EQ(host.FindKeptName(u"late"), nullptr);

    // An unknown name ends the run with its error.
    ASSERT_FALSE(
        runner.Start(u"keeper", std::u16string(u"useobject nowhere\nignore nowhere\n"), host, false, now));
    // The error belongs to the tick and not to the start: the script is well formed, and the name
    // is only looked up when the line runs. The text carries the number of the line that failed.
    frame();
    ASSERT_TRUE(runner.Error);
    EXPECT_EQ(runner.Error->Text(false), u"Line 1: there is no name \"nowhere\" (setalias makes one)");
}

} // namespace
