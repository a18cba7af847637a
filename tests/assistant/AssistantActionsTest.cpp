// The commands that act in the game, over a small world with a fake host clock: what each sends,
// when it waits (closed gates in order, a held item, the print spacing), when it ends quietly, and
// the argument errors raised in both languages even while the gate is closed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/Vesmar.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/Skill.h"
#include "game/managers/TargetManager.h"
#include "support/TestWorld.h"
#include "tests/assistant/ScriptArgs.h"
#include "tests/assistant/WorldSerials.h"
#include "ui/UIManager.h"
#include "ui/Control.h"

namespace {

using Args = AssistantHost::Args;
using Bytes = std::vector<std::uint8_t>;
using AssistantTest::Backpack;
using AssistantTest::Me;
using AssistantTest::Wolf;
using ScriptTest::N;
using ScriptTest::ExpectError;
using ScriptTest::T;

// Ore lies in the backpack and GroundOre on the ground with the same graphic, so a search by type
// has two candidates and the tests can tell which one was chosen.
constexpr std::uint32_t Ore = 0x40000011;
constexpr std::uint32_t Robe = 0x40000012;
constexpr std::uint32_t Chest = 0x40000013;
constexpr std::uint32_t GroundOre = 0x40000014;
constexpr std::uint16_t OreGraphic = 0x19B9;
constexpr std::uint16_t RobeGraphic = 0x1F03;
constexpr std::uint16_t HairGraphic = 0x203B;

// Reads four bytes, highest first: 40 00 00 11 gives 0x40000011. There is no bounds check, so the
// packet must hold at least at + 4 bytes.
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Each test gets a fresh player at 100,100 with a backpack holding 20 ore and a robe, a chest and
// 3 ore one tile east, and a wolf three tiles east. Time stands still unless a test moves it, so
// waits and retries are exact.
class AssistantActionsTest : public ::testing::Test {
protected:
    AssistantActionsTest() : host(world.Get(), gate, journal, nullptr, &hold) {
        // The tile table is shared by the whole process, so the old one is kept here and put back
        // by the destructor.
        savedTiles = TileDataLoader::StaticData;
        // One entry for each 16-bit graphic, so any graphic is a valid index. Blank entries carry
        // no flags, which is why ore counts as not wearable.
        TileDataLoader::StaticData.assign(0x10000, StaticTiles{});
        TileDataLoader::StaticData[RobeGraphic].Flags = TileFlag::Wearable;
        TileDataLoader::StaticData[RobeGraphic].Layer = 22;
        TileDataLoader::StaticData[HairGraphic].Flags = TileFlag::Wearable;
        TileDataLoader::StaticData[HairGraphic].Layer = 11;

        // The player must exist before the items below, since the backpack is put into it.
        world.EnterWorld(100, 100);
        World& w = world.Get();
        // Makes an item inside the given container or, with a null one, on the ground at 101,100.
        // The reference returned lets the caller set what remains, such as the layer.
        auto item = [&](std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount, Entity* in) -> Item& {
            Item& it = w.GetOrCreateItem(serial);
            it.Graphic = graphic;
            it.Amount = amount;
            if (in)
                w.PutIntoContainer(it, *in);
            else {
                it.Container = 0;
                it.X = 101;
                it.Y = 100;
            }
            return it;
        };
        // The backpack comes first because the next two items look it up as their container.
        item(Backpack, 0x0E75, 1, w.Player.get()).Layer = 21;
        item(Ore, OreGraphic, 20, w.Get(Backpack));
        item(Robe, RobeGraphic, 1, w.Get(Backpack));
        item(Chest, 0x0E42, 1, nullptr);
        item(GroundOre, OreGraphic, 3, nullptr);
        Mobile& wolf = w.GetOrCreateMobile(Wolf);
        wolf.X = 103;
        wolf.Y = 100;
        auto& skills = w.Player->Skills;
        skills.push_back(std::make_unique<Skill>(u"Alchemy", 0, true));
        // Magery has number 25 but stands at place 1 in the list, so a mix-up of place and number
        // shows in the tests.
        skills.push_back(std::make_unique<Skill>(u"Magery", 25, true));
        skills[1]->Value = 1005;
        host.Ui = ui;
        host.set_Now(100'000);
        // Drops whatever entering the world sent, so a test sees only the packets of its own
        // commands.
        world.Sent().Take();
    }
    // The culture is put back as well, since one test switches the interface to Portuguese and
    // later tests would inherit it.
    ~AssistantActionsTest() override {
        TileDataLoader::StaticData = savedTiles;
        Vesmar::SetInterfaceCulture("");
    }

    ScriptStep Run(const std::u16string& command, const Args& args) { return host.Execute(command, args); }
    // Empties the capture as it reads it: each call gives only the packets sent since the one
    // before.
    std::vector<Bytes> Sent() { return world.Sent().Take(); }
    // Fills the budget of a kind until the gate asks to wait.
    void Close(std::uint8_t kind) {
        // The clock does not move while the budget fills, so no earlier entry can expire. The
        // limit of 10,000 rounds makes a kind without a budget fail the check below instead of
        // looping forever.
        for (int i = 0; i < 10'000 && gate.WaitScript(kind, host.get_Now()) == 0; ++i)
            gate.BudgetOf(kind).Add(host.get_Now());
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_GT(gate.WaitScript(kind, host.get_Now()), 0);
    }
    void Open(std::uint8_t kind) { gate.BudgetOf(kind).Clear(); }
    void ServerCursor(TargetingKind kind = TargetingKind::ServerObject) {
        world->TargetManager->SetTargeting(kind, 7, TargetFlags::Neutral);
    }

    // The host is built from world, gate, journal and hold, and members are built in the order
    // they are declared, so these must stay above it.
    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    ItemHold hold;
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>();
    AssistantHost host;
    std::vector<StaticTiles> savedTiles;
};

TEST_F(AssistantActionsTest, UsingAnObjectSendsTheDoubleClickAndKeepsOnlyItemsAsLastObject) {
    // Starts from zero so that the check after the wolf shows the command left the value alone.
    world->LastObject = 0;
    EXPECT_EQ(Run(u"useobject", {N(0)}), ScriptStep::Done);
    EXPECT_EQ(Run(u"useobject", {N(0x80000001)}), ScriptStep::Done);
    EXPECT_TRUE(Sent().empty());

    EXPECT_EQ(Run(u"useobject", {N(Wolf)}), ScriptStep::Sent);
    EXPECT_EQ(world->LastObject, 0u) << "a creature is not the last object";
    // Two ore stacks match the graphic; the one in the backpack is used, and being an item it
    // becomes the last object.
    EXPECT_EQ(Run(u"usetype", {N(OreGraphic)}), ScriptStep::Sent);
    EXPECT_EQ(world->LastObject, Ore);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x06, 0x00, 0x00, 0x20, 0x01}));
    EXPECT_EQ(sent[1][0], 0x06);
    EXPECT_EQ(Be32(sent[1], 1), Ore);

    Close(2);
    EXPECT_EQ(Run(u"useobject", {N(Ore)}), ScriptStep::Retry);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AssistantActionsTest, SpellsAndSkillsAreFoundByNameOrNumberAndErrorsComeBeforeTheGate) {
    // With both gates closed, a valid command can only answer Retry. An error raised here
    // therefore proves that the argument was checked before the gate was asked.
    Close(4);
    Close(3);
    ExpectError([&] { Run(u"cast", {T(u"Fireworks Galore")}); }, u"there is no spell \"Fireworks Galore\"",
                u"não existe a magia \"Fireworks Galore\"");
    ExpectError([&] { Run(u"useskill", {T(u"Meditation")}); }, u"there is no skill \"Meditation\"",
                u"não existe a perícia \"Meditation\"");
    // The list has two skills, at places 0 and 1 with numbers 0 and 25, so 2 matches neither.
    ExpectError([&] { Run(u"useskill", {N(2)}); }, u"there is no skill \"2\"", u"não existe a perícia \"2\"");
    EXPECT_EQ(Run(u"cast", {T(u"magic ARROW")}), ScriptStep::Retry);
    EXPECT_EQ(Run(u"useskill", {N(0)}), ScriptStep::Retry);
    EXPECT_TRUE(Sent().empty());

    Open(4);
    Open(3);
    EXPECT_EQ(host.SpellIndex(T(u"Magic Arrow")), 5);
    EXPECT_EQ(host.SpellIndex(N(999)), 999) << "numbers are used unchanged";
    EXPECT_EQ(Run(u"cast", {N(999)}), ScriptStep::Sent);
    EXPECT_EQ(Run(u"useskill", {T(u"magery")}), ScriptStep::Sent);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Skips the id, two length bytes and the action byte; the rest is the command's text.
    const std::string skill(sent[1].begin() + 4, sent[1].end());
    EXPECT_NE(skill.find("25 0"), std::string::npos) << "the skill's own number goes out";
    EXPECT_DOUBLE_EQ(host.Read(u"skill", {T(u"Magery")}).Number, double(1005 / 10.0f));

    ExpectError([&] { host.SkillIndex(T(u"Magia")); }, u"there is no skill \"Magia\"", u"não existe a perícia \"Magia\"");
    // The same word was refused just above under the default culture. The index returned is the
    // place in the list, 1, not the skill's number 25.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(host.SkillIndex(T(u"magia")), 1u) << "the Portuguese name while the interface is Portuguese";
}

TEST_F(AssistantActionsTest, MessagesKeepTheirSpacingAndCut) {
    EXPECT_EQ(Run(u"sysmsg", {T(std::u16string(300, u'a'))}), ScriptStep::Sent);
    // The first message went out at 100,000. At 150 ms the next must wait and at 200 ms it may go,
    // and the refused tries in between do not start the wait again.
    host.set_Now(100'150);
    EXPECT_EQ(Run(u"sysmsg", {T(u"second")}), ScriptStep::Retry);
    EXPECT_EQ(Run(u"toast", {T(u"third")}), ScriptStep::Retry) << "a toast shares the spacing";
    host.set_Now(100'200);
    EXPECT_EQ(Run(u"toast", {T(u"third")}), ScriptStep::Sent);
    EXPECT_EQ(AssistantHost::Shown(T(std::u16string(300, u'a'))).size(), 200u);
    bool toastWindow = false;
    for (const auto& window : ui->get_Gumps())
        toastWindow = toastWindow || !window->get_IsDisposed();
    EXPECT_TRUE(toastWindow) << "the toast opens the toast window";
    EXPECT_TRUE(Sent().empty()) << "messages stay in the client";
}

TEST_F(AssistantActionsTest, TargetsAnswerOnlyTheServersCursor) {
    EXPECT_EQ(Run(u"target", {T(u"self")}), ScriptStep::Done) << "no cursor: done, not retry";
    EXPECT_EQ(Run(u"canceltarget", {}), ScriptStep::Done);
    ServerCursor();
    // The cursor must survive this and the Retry below, because the third try still answers it.
    EXPECT_EQ(Run(u"target", {N(0x40009999)}), ScriptStep::Done) << "not in the world";
    Close(8);
    EXPECT_EQ(Run(u"target", {N(Wolf)}), ScriptStep::Retry);
    Open(8);
    EXPECT_EQ(Run(u"target", {N(Wolf)}), ScriptStep::Sent);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x6C);
    EXPECT_EQ(Be32(sent[0], 7), Wolf);

    ServerCursor(TargetingKind::ServerPosition);
    // Coordinates travel in two bytes each, so 70000 is past the highest value, 65535. Nothing is
    // sent and the cursor stays up for the next command.
    EXPECT_EQ(Run(u"targettile", {N(70000), N(5)}), ScriptStep::Done);
    // The offset is added to the player's place: 100 + 1 gives 101 and 100 + 0 gives 100, read
    // back from bytes 11 to 14.
    EXPECT_EQ(Run(u"targetrelative", {N(1), N(0)}), ScriptStep::Sent);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ((sent[0][11] << 8) | sent[0][12], 101) << "one tile east";
    EXPECT_EQ((sent[0][13] << 8) | sent[0][14], 100);

    ServerCursor(TargetingKind::ServerPosition);
    EXPECT_EQ(Run(u"targettile", {T(u"TILE")}), ScriptStep::Done) << "no harvest place";
    ExpectError([&] { Run(u"targettile", {T(u"tile"), N(1), N(2)}); },
                u"\"targettile tile\" takes at most a distance after it",
                u"\"targettile tile\" aceita no máximo uma distância depois");
    ExpectError([&] { Run(u"targettile", {N(5)}); }, u"\"targettile\" takes x and y, or the word tile",
                u"\"targettile\" precisa de x e y, ou da palavra tile");
    // Sent is possible only while a cursor is up, so this also shows that the failed commands
    // above left it alone.
    EXPECT_EQ(Run(u"canceltarget", {}), ScriptStep::Sent);
    EXPECT_FALSE(world->TargetManager->IsTargeting);
}

TEST_F(AssistantActionsTest, AttackAndWarModeSkipWhatIsAlreadySo) {
    // The player, an item and an unknown serial all end without a packet; the single id taken
    // below belongs to the wolf.
    EXPECT_EQ(Run(u"attack", {T(u"self")}), ScriptStep::Done);
    EXPECT_EQ(Run(u"attack", {N(Ore)}), ScriptStep::Done);
    EXPECT_EQ(Run(u"attack", {N(0x2999)}), ScriptStep::Done);
    EXPECT_EQ(Run(u"attack", {N(Wolf)}), ScriptStep::Sent);
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x05}));

    ExpectError([&] { Run(u"warmode", {T(u"yes")}); }, u"warmode takes on, off or toggle",
                u"warmode aceita on, off ou toggle");
    EXPECT_EQ(Run(u"warmode", {N(0)}), ScriptStep::Done) << "already at peace";
    EXPECT_EQ(Run(u"warmode", {N(1)}), ScriptStep::Sent);
    // Set by hand so that the next command finds war mode on. "ON" then has nothing to do, while
    // toggle sends in either state, which makes two packets in all.
    world->Player->IsWarMode = true;
    EXPECT_EQ(Run(u"warmode", {T(u"ON")}), ScriptStep::Done);
    EXPECT_EQ(Run(u"warmode", {T(u"toggle")}), ScriptStep::Sent);
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x72, 0x72}));
}

TEST_F(AssistantActionsTest, MovingSendsThePickUpAndTheDropOfTheVersion) {
    struct Case {
        const char* name;
        double amount;
        std::uint16_t sent;
    };
    // An amount above the stack is lowered to it, 50 to 20, and zero means the whole stack. The
    // second round still expects 20, so a request must not shrink the stack itself.
    for (const Case& c : {Case{"more than the stack", 50, 20}, Case{"no amount", 0, 20}, Case{"a part", 5, 5}}) {
        EXPECT_EQ(Run(u"moveitem", {N(Ore), N(Chest), N(c.amount)}), ScriptStep::Sent) << c.name;
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << c.name;
        EXPECT_EQ(sent[0][0], 0x07);
        EXPECT_EQ((sent[0][5] << 8) | sent[0][6], c.sent) << c.name;
        EXPECT_EQ(sent[1][0], 0x08);
        // The newer drop has a grid index at byte 10, which puts the container at byte 11. The old
        // form checked below has the container at byte 10.
        EXPECT_EQ(Be32(sent[1], 11), Chest);
    }
    EXPECT_EQ(Run(u"moveitem", {N(Ore), N(Ore)}), ScriptStep::Done) << "into itself";
    EXPECT_EQ(Run(u"moveitem", {N(0x40009999), N(Chest)}), ScriptStep::Done);

    world.Services().version = 0x06000107;
    EXPECT_EQ(Run(u"moveitem", {N(Ore), T(u"Ground")}), ScriptStep::Sent);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Be32(sent[1], 10), 0xFFFFFFFFu) << "the old drop form up to 6.0.1.7: no grid index";

    // A held item and a closed gate each give Retry on their own; both are undone before the
    // searches by type below.
    hold.IsHeld = true;
    EXPECT_EQ(Run(u"moveitem", {N(Ore), N(Chest)}), ScriptStep::Retry);
    hold.IsHeld = false;
    Close(6);
    EXPECT_EQ(Run(u"moveitem", {N(Ore), N(Chest)}), ScriptStep::Retry);
    Open(6);
    EXPECT_TRUE(Sent().empty());

    // movetype from "any": the backpack first, the ground only when it has none.
    EXPECT_EQ(Run(u"movetype", {N(OreGraphic), T(u"any"), N(Chest)}), ScriptStep::Sent);
    EXPECT_EQ(Be32(Sent()[0], 1), Ore);
    // With the backpack's ore gone, only the stack on the ground is left to find.
    world->RemoveItem(Ore, true);
    EXPECT_EQ(Run(u"movetype", {N(OreGraphic), T(u"ANY"), N(Chest)}), ScriptStep::Sent);
    EXPECT_EQ(Be32(Sent()[0], 1), GroundOre);
}

TEST_F(AssistantActionsTest, EquippingRefusesSlotsAndWhatIsWorn) {
    EXPECT_EQ(Run(u"equip", {N(Robe)}), ScriptStep::Sent);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x07);
    // The robe's serial, its layer 22 from the tile table, then the serial of the wearer.
    EXPECT_EQ(sent[1], (Bytes{0x13, 0x40, 0x00, 0x00, 0x12, 22, 0x00, 0x00, 0x01, 0x00}));

    EXPECT_EQ(Run(u"equip", {N(Ore)}), ScriptStep::Done) << "not wearable";
    // Hair is flagged wearable and lies in the backpack like the robe did, so only its layer, 11,
    // can be the reason for the refusal.
    Item& hair = world->GetOrCreateItem(0x40000020);
    hair.Graphic = HairGraphic;
    world->PutIntoContainer(hair, *world->Get(Backpack));
    EXPECT_EQ(Run(u"equip", {N(0x40000020)}), ScriptStep::Done) << "the hair slot";
    Item& robe = *world->FindItem(Robe);
    // Puts the robe on the player by hand, as no server answers the equip request here. It is also
    // the only robe, so the search by type has nothing left to equip.
    world->PutIntoContainer(robe, *world->Player);
    robe.Layer = 22;
    EXPECT_EQ(Run(u"equip", {N(Robe)}), ScriptStep::Done) << "worn already";
    EXPECT_EQ(Run(u"equiptype", {N(RobeGraphic)}), ScriptStep::Done);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AssistantActionsTest, WalkingTurnsFirstAndNeedsTheShardsPermission) {
    ExpectError([&] { Run(u"walk", {T(u"up")}); }, u"\"up\" is not a direction (north, northeast, east, ...)",
                u"\"up\" não é uma direção (north, northeast, east, ...)");
    gate.SetPolicy(AssistantPolicy(AssistantFeatures::Scripts, 0, 0, 0, 1500, 25, true, {}, true));
    ExpectError([&] { Run(u"walk", {T(u"north")}); }, u"this server does not let the assistant walk",
                u"este servidor não deixa o assistente andar");
    ExpectError([&] { Run(u"walkto", {N(105), N(100)}); }, u"this server does not let the assistant walk",
                u"este servidor não deixa o assistente andar");
    // Without a policy walking is allowed again, which the rest of the test needs.
    gate.SetPolicy(std::nullopt);

    EXPECT_EQ(Run(u"walkto", {N(100), N(100)}), ScriptStep::Done) << "the player's own tile";
    host.StoreAlias(u"pet", Wolf);
    // The wolf at 103 is exactly three tiles from the player at 100, so the limit itself counts as
    // arrived.
    EXPECT_EQ(Run(u"walkto", {T(u"pet"), N(3)}), ScriptStep::Done) << "a thing within its distance";
    ExpectError([&] { Run(u"walkto", {T(u"self"), N(1), N(2)}); },
                u"\"walkto\" with a name takes at most a distance after it",
                u"\"walkto\" com um nome aceita no máximo uma distância depois");

    // Without map blocks no step passes: the walker only turns the player.
    world->Player->Direction = 2;
    // Both the present and the last requested direction differ from north, so the first walk has
    // to turn before it can step.
    world->Player->LastRequestedDirection = 2;
    EXPECT_EQ(Run(u"walk", {T(u"north")}), ScriptStep::Retry) << "the turn";
    EXPECT_EQ(world.Sent().TakeIds(), (std::vector<std::uint8_t>{0x02}));
    // The walker reads the services' clock, not the host's. Moving it on lets the time of the turn
    // pass, so the next try is a real step.
    world.Services().now += 1000;
    EXPECT_EQ(Run(u"walk", {T(u"N")}), ScriptStep::Retry) << "the step is refused";
    // A refused step is tried again for a while by the host's clock; 1500 ms later the command
    // gives up quietly with Done instead of holding the script.
    host.set_Now(host.get_Now() + 1500);
    EXPECT_EQ(Run(u"walk", {T(u"north")}), ScriptStep::Done);
}

TEST_F(AssistantActionsTest, ServerWindowsAnswerTheFrontOneAndMenusPickByNumber) {
    EXPECT_EQ(Run(u"replygump", {N(1)}), ScriptStep::Done);
    EXPECT_EQ(host.Read(u"gumpexists", {}).Number, 0);
    auto window = [&](std::uint32_t local, std::uint32_t id) {
        auto control = std::make_shared<Game::UI::Controls::Control>();
        control->LocalSerial = local;
        control->ServerSerial = id;
        ui->Add(control);
        return control;
    };
    // The window added last is the front one, so the order of these two lines matters to the reply
    // below.
    const auto back = window(0x11, 0x500);
    const auto front = window(0x22, 0x600);
    // The search by id finds the window at the back too, whereas replygump without an id takes the
    // front one.
    EXPECT_EQ(host.Read(u"gumpexists", {N(0x500)}).Number, 1);
    EXPECT_EQ(Run(u"replygump", {N(3)}), ScriptStep::Sent);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0xB1);
    EXPECT_EQ(Be32(sent[0], 3), 0x22u);
    EXPECT_EQ(Be32(sent[0], 7), 0x600u);
    EXPECT_EQ(Be32(sent[0], 11), 3u);
    // Answering closes the window that was answered and leaves the other open.
    EXPECT_TRUE(front->get_IsDisposed());
    EXPECT_FALSE(back->get_IsDisposed());

    // Entry 0 sends nothing, and neither does an unknown object. For the wolf, the entry number
    // goes out unchanged: 4 as 00 04.
    EXPECT_EQ(Run(u"contextmenu", {T(u"self"), N(0)}), ScriptStep::Done);
    EXPECT_EQ(Run(u"contextmenu", {N(0x40009999), N(1)}), ScriptStep::Done);
    EXPECT_EQ(Run(u"contextmenu", {N(Wolf), N(4)}), ScriptStep::Sent);
    EXPECT_EQ(Sent().at(0), (Bytes{0xBF, 0x00, 0x0B, 0x00, 0x15, 0x00, 0x00, 0x20, 0x01, 0x00, 0x04}));
}

TEST_F(AssistantActionsTest, OptionsChangeOnlyInARoutine) {
    EXPECT_EQ(Run(u"setoption", {T(u"ore"), T(u"iron")}), ScriptStep::Done);
    EXPECT_EQ(host.Read(u"option", {T(u"ore"), T(u"iron")}).Number, 0) << "a plain script has no answers";
    std::vector<std::pair<std::u16string, std::u16string>> changed;
    // Giving the host a set of answers is what makes it a routine; until then setoption ended
    // without effect.
    host.Choices = std::map<std::u16string, std::u16string>{{u"ore", u"copper"}};
    host.ChoiceChanged = [&](const std::u16string& q, const std::u16string& a) { changed.emplace_back(q, a); };
    EXPECT_EQ(Run(u"setoption", {T(u"ore"), T(u"iron")}), ScriptStep::Done);
    // "wood" is not among the routine's questions, so it is neither added nor reported, and only
    // the change of "ore" reaches the callback.
    EXPECT_EQ(Run(u"setoption", {T(u"wood"), T(u"oak")}), ScriptStep::Done);
    // The answer is compared without regard to case, though the callback receives it as the script
    // wrote it.
    EXPECT_EQ(host.Read(u"option", {T(u"ore"), T(u"IRON")}).Number, 1);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].second, u"iron");
}

} // namespace
