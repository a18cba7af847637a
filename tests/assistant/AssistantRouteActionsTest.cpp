// The route commands and readings over a small world without map blocks (no map blocks, where no path
// can be found): recording into the profile, the run's memory of each name, the facet rule, the
// argument errors, and the door a stuck walk opens.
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
#include "config/Profile.h"
#include "game/Item.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "support/TestWorld.h"
#include "tests/assistant/ScriptArgs.h"

namespace {

using Args = AssistantHost::Args;
using Bytes = std::vector<std::uint8_t>;
using ScriptTest::N;
using ScriptTest::ExpectError;
using ScriptTest::T;

// The closed and the open door differ in graphic as well as serial, because the tile flags set in
// the fixture belong to the graphic.
constexpr std::uint32_t GroundChest = 0x40000013;
constexpr std::uint32_t Door = 0x40000020;
constexpr std::uint32_t OpenDoor = 0x40000019;
constexpr std::uint16_t DoorGraphic = 0x0675;
constexpr std::uint16_t OpenDoorGraphic = 0x0676;

// Holds a host over a small world with the player at 100,100 and a chest three tiles east. It
// swaps the global tile table for a blank one, so doors are known only by the flags given here,
// and puts the old table back at the end.
class AssistantRouteActionsTest : public ::testing::Test {
protected:
    AssistantRouteActionsTest() : host(world.Get(), gate, journal, nullptr) {
        // The table is static and shared with the other tests in the process, so it is copied
        // before being overwritten.
        savedTiles = TileDataLoader::StaticData;
        TileDataLoader::StaticData.assign(0x10000, StaticTiles{});
        // Being impassable is what marks a door as closed; the open one keeps the door flag alone.
        TileDataLoader::StaticData[DoorGraphic].Flags = TileFlag::Door | TileFlag::Impassable;
        TileDataLoader::StaticData[OpenDoorGraphic].Flags = TileFlag::Door;
        world.EnterWorld(100, 100);
        Ground(GroundChest, 0x0E42, 103, 100);
        host.UseProfile(profile);
        host.set_Now(100'000);
        // Throws away whatever the setup sent, so Clicks counts only what the test itself causes.
        world.Sent().Take();
    }
    ~AssistantRouteActionsTest() override { TileDataLoader::StaticData = savedTiles; }

    // An existing serial is reused, so a second call moves the item instead of adding another. A
    // container of 0 places it on the ground.
    void Ground(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x, std::uint16_t y) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Container = 0;
        item.X = x;
        item.Y = y;
    }
    // Sets the place directly, without a step or a packet. A recording learns of it only at the
    // next host.Frame or at endroute.
    void StandAt(std::uint16_t x, std::uint16_t y) {
        world->Player->X = x;
        world->Player->Y = y;
    }
    ScriptStep Run(const std::u16string& command, const Args& args) { return host.Execute(command, args); }
    double Read(const std::u16string& reading, const Args& args) { return host.Read(reading, args).Number; }
    // A new login's host over the same profile.
    void Reload(const std::string& routes) {
        profile->VesmarAssistantRoutes = routes;
        // The profile object is the same as before; calling UseProfile again is what makes the
        // host read the changed text.
        host.UseProfile(profile);
    }
    // The double clicks sent since the last look, by serial.
    std::vector<std::uint32_t> Clicks() {
        std::vector<std::uint32_t> serials;
        // Take empties the list, so each call covers only the time since the last one. A double
        // click is 5 bytes, 0x06 and the serial with its high byte first: 06 40 00 00 20 gives
        // 0x40000020.
        for (const Bytes& b : world.Sent().Take())
            if (b.size() == 5 && b[0] == 0x06)
                serials.push_back(std::uint32_t(b[1]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 8 | b[4]);
        return serials;
    }

    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    AssistantHost host;
    std::vector<StaticTiles> savedTiles;
};

TEST_F(AssistantRouteActionsTest, ARecordedRouteIsKeptInTheProfileAndFoundByItsName) {
    EXPECT_EQ(Run(u"recordroute", {T(u"mine")}), ScriptStep::Done);
    StandAt(101, 100);
    host.Frame();
    StandAt(102, 100);
    EXPECT_EQ(Run(u"endroute", {N(GroundChest)}), ScriptStep::Done)
        << "the last place is sampled by endroute";
    // Facet, end serial in hex, then the points: the first is absolute and the rest are steps from
    // the one before, so 100, 101 and 102 become 100,100,0 1,0 1,0. An unchanged height is left
    // out.
    EXPECT_EQ(profile->VesmarAssistantRoutes, "mine=0:40000013:100,100,0 1,0 1,0");
    EXPECT_EQ(host.Resolve(T(u"routeend")), GroundChest);
    EXPECT_EQ(Run(u"endroute", {}), ScriptStep::Done) << "no recording";

    // Without a second word the distance is to the end. The player stands on it at 102,100, two
    // tiles from the start.
    EXPECT_EQ(Read(u"routedistance", {T(u"MINE")}), 0);
    EXPECT_EQ(Read(u"routedistance", {T(u"mine"), T(u"Start")}), 2);
    ExpectError([&] { Read(u"routedistance", {T(u"mine"), T(u"middle")}); },
                u"routedistance takes start or end after the name", u"routedistance aceita start ou end depois do nome");
    StandAt(110, 100);
    EXPECT_EQ(Read(u"onroute", {T(u"mine")}), 1) << "8 tiles from its nearest point";
    EXPECT_EQ(Read(u"onroute", {T(u"mine"), N(7)}), 0);

    // The next login reads it from the profile, and finds it by the distance to its start.
    host.Stopped(false);
    // The argument is the very string it gets assigned to, which leaves it as it was; the aim is
    // only to have it read again.
    Reload(profile->VesmarAssistantRoutes);
    EXPECT_EQ(Read(u"findroute", {T(u"Mine")}), 1);
    // Ends the run once more, so that the next search goes by distance and not by the route just
    // found for this name.
    host.Stopped(false);
    EXPECT_EQ(Read(u"findroute", {T(u"mine"), N(9)}), 0) << "its start is 10 tiles away";
    EXPECT_EQ(Read(u"onroute", {T(u"mine"), N(8)}), 1);
    // Both characters are separators in the saved text, = after the name and ; between routes, so
    // a name holding one could not be read back.
    ExpectError([&] { Run(u"recordroute", {T(u"a=b")}); }, u"a name cannot be empty nor have = or ; in it",
                u"um nome não pode ser vazio nem ter = ou ;");
}

TEST_F(AssistantRouteActionsTest, AFailedRecordingHidesTheNameUntilTheRunEnds) {
    Reload("mine=0:0:100,100,0 1,0");
    Run(u"recordroute", {T(u"mine")});
    // Ten tiles between two samples is a jump and not a walk, which breaks the recording.
    StandAt(110, 100);
    host.Frame();
    // A broken recording is no script error: endroute still completes, and the older route of that
    // name stays in the profile.
    EXPECT_EQ(Run(u"endroute", {}), ScriptStep::Done);
    EXPECT_EQ(profile->VesmarAssistantRoutes, "mine=0:0:100,100,0 1,0") << "nothing stored";
    // The older route starts right within range, yet the script must not take it for the one it
    // failed to record. Until the run ends the name acts as unknown: 0 for the searches, 999 for
    // the distance, and a walk that completes without starting.
    EXPECT_EQ(Read(u"findroute", {T(u"mine")}), 0);
    EXPECT_EQ(Read(u"onroute", {T(u"mine"), N(100)}), 0);
    EXPECT_EQ(Read(u"routedistance", {T(u"mine")}), 999);
    EXPECT_EQ(Run(u"walkroute", {T(u"mine")}), ScriptStep::Done);
    EXPECT_FALSE(host.Walk);

    host.Stopped(false);
    // forgetroute removes only a route whose start is in range. With 5 it finds none and completes
    // quietly; the default range reaches the 10 tiles.
    EXPECT_EQ(Run(u"forgetroute", {T(u"mine"), N(5)}), ScriptStep::Done) << "its start is 10 tiles away";
    EXPECT_EQ(profile->VesmarAssistantRoutes, "mine=0:0:100,100,0 1,0");
    EXPECT_EQ(Read(u"findroute", {T(u"mine")}), 1) << "found again after the run";
    EXPECT_EQ(Run(u"forgetroute", {T(u"mine")}), ScriptStep::Done);
    EXPECT_EQ(profile->VesmarAssistantRoutes, "");
    EXPECT_EQ(Read(u"findroute", {T(u"mine")}), 0);
}

TEST_F(AssistantRouteActionsTest, WalkingARouteNeedsItsFacetAndMovesItToTheEndOfTheList) {
    // Three one-point routes: one under the player, one on another facet and one a tile away.
    Reload("here=0:40000013:100,100,0;far=1:0:100,100,0;hall=0:0:101,100,0");
    // No route is called nowhere, so the error shows that the words are checked before the route
    // is looked up.
    ExpectError([&] { Run(u"walkroute", {T(u"nowhere"), T(u"home")}); },
                u"walkroute takes only the word back after the name", u"walkroute aceita só a palavra back depois do nome");
    EXPECT_EQ(Run(u"walkroute", {T(u"far")}), ScriptStep::Done) << "another facet";
    EXPECT_EQ(Read(u"routedistance", {T(u"far")}), 999);
    EXPECT_EQ(Run(u"walkroute", {T(u"nowhere")}), ScriptStep::Done);

    EXPECT_EQ(Run(u"walkroute", {T(u"HERE"), T(u"Back")}), ScriptStep::Done) << "a one-point route arrives at once";
    EXPECT_FALSE(host.Walk);
    EXPECT_EQ(host.Resolve(T(u"routeend")), GroundChest);
    // The list is kept in order of use: "here" moves from the front to the back and the other two
    // keep their order.
    EXPECT_EQ(profile->VesmarAssistantRoutes, "far=1:0:100,100,0;hall=0:0:101,100,0;here=0:40000013:100,100,0");

    // This policy allows scripts but not walking. The script gets an error here, unlike the quiet
    // completion for an unknown route.
    gate.SetPolicy(AssistantPolicy(AssistantFeatures::Scripts, 0, 0, 0, 1500, 25, true, {}, true));
    ExpectError([&] { Run(u"walkroute", {T(u"here")}); }, u"this server does not let the assistant walk",
                u"este servidor não deixa o assistente andar");
}

TEST_F(AssistantRouteActionsTest, AStuckWalkOpensTheClosedDoorBesideTheWayOnceInAWhile) {
    Reload("hall=0:0:100,100,0 1,0 1,0 1,0 1,0");
    // The open door lies on the way itself and must be left alone, the closed one is two tiles
    // off, and the third is closed but out of reach.
    Ground(OpenDoor, OpenDoorGraphic, 101, 100);
    Ground(Door, DoorGraphic, 102, 101);
    Ground(0x40000021, DoorGraphic, 105, 104);
    // Without map blocks every stretch is refused: one call each, then the walk is stuck.
    auto walkUntilStuck = [&] {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Run(u"walkroute", {T(u"hall")}), ScriptStep::Retry);
    };
    walkUntilStuck();
    EXPECT_EQ(Clicks(), (std::vector<std::uint32_t>{Door})) << "only the closed door within reach";

    // 700 ms is enough for the stuck walk to try its stretches again, but too soon for a second
    // click on the same door.
    host.set_Now(host.get_Now() + 700);
    walkUntilStuck();
    EXPECT_TRUE(Clicks().empty()) << "not again within 1.5 s";

    // Now 1700 ms have passed since the click, so the door's own pause is over and only the full
    // budget can hold the click back.
    host.set_Now(host.get_Now() + 1000);
    // Fills the budget until the gate asks for a wait; the count of 10'000 keeps the test from
    // hanging if it never does.
    for (int i = 0; i < 10'000 && gate.WaitScript(2, host.get_Now()) == 0; ++i)
        gate.BudgetOf(2).Add(host.get_Now());
    walkUntilStuck();
    EXPECT_TRUE(Clicks().empty()) << "the gate for using objects is closed";

    gate.BudgetOf(2).Clear();
    // Only 700 ms after the refused try the click goes out, so a click held back by the gate must
    // not start the 1.5 s pause.
    host.set_Now(host.get_Now() + 700);
    walkUntilStuck();
    EXPECT_EQ(Clicks(), (std::vector<std::uint32_t>{Door}));

    // A stop by the player ends the path walk and drops the walk and a recording.
    Run(u"recordroute", {T(u"next")});
    // Both flags are set by hand, since without map blocks no path walk can start by itself. The
    // walk to be dropped is the one left from the last stuck round.
    host.RouteStepping = true;
    world->Player->Pathfinder->AutoWalking = true;
    host.Stopped(true);
    EXPECT_FALSE(world->Player->Pathfinder->AutoWalking);
    EXPECT_FALSE(host.Walk);
    EXPECT_FALSE(host.Recorder);
}

} // namespace
