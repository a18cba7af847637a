// A script on the real road: the production program logs into the local test shard on loopback,
// the shard sends the player's status, and a script started through the runner is stepped with the
// frame clock once a frame: its readings read the real player, and its speech waits at the pacing
// gate until the speech budget has room, then reaches the shard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/AssistantGate.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/AssistantRunner.h"
#include "config/FrameClock.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

namespace {

using TestSupport::TestLoginShard;

// Plays a script against a live client as a chain of road steps, where a step that returns false
// is tried again on a later frame. The test keeps its own gate, host and runner and shares them
// between steps by reference: the budget is spent first, then the script starts, then tick drives
// it from inside the steps. Walker's place feeds the script's x and y test, and the status packet
// feeds the rest.
TestLoginShard::Character Walker() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    character.x = 1234;
    character.y = 567;
    return character;
}

class AssistantScriptRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantScriptRoadTest() : ShardRoadTest("assistant-script-road", Account(Walker())) {}

    // Speech can leave under either packet id, so both are gathered; the result is grouped by id
    // and not by arrival.
    std::vector<std::vector<std::uint8_t>> Speech() const {
        std::vector<std::vector<std::uint8_t>> found = Received(0xAD);
        for (auto& ascii : Received(0x03))
            found.push_back(ascii);
        return found;
    }
};

TEST_F(AssistantScriptRoadTest, AScriptReadsThePlayerAndItsSpeechReachesTheShardThroughThePacingGate) {
    // The figures match Walker (1234, 567) and the status sent later: 114 of 200 hits gives 57
    // percent. Other readings end in a different say, so the text that arrives tells which branch
    // ran.
    const std::u16string script = u"waituntil hitspercent == 57 and gold == 1234 10000\n"
                                  u"if timedout\n"
                                  u"  say \"status never came\"\n"
                                  u"elseif x == 1234 and y == 567 and maxhits == 200\n"
                                  u"  say \"Ready at home\"\n"
                                  u"else\n"
                                  u"  say \"somewhere else\"\n"
                                  u"endif\n";
    AssistantGate gate;
    // Made in a later step because it needs the world; tick dereferences it, so no step may tick
    // before that one.
    std::unique_ptr<AssistantHost> host;
    AssistantRunner runner;
    std::vector<AssistantStop> stops;
    runner.Stopped = [&stops](AssistantStop reason) { stops.push_back(reason); };
    bool retried = false;

    // The frame's share, as the assistant's per-frame update steps it.
    auto tick = [&](GameController& game) {
        World* world = GameWorld(game);
        host->set_Now(FrameClock::Now);
        runner.Tick(FrameClock::Now, world != nullptr, true, true, world && world->Player->get_IsDead());
    };

    road.Then("the game scene with the player", [](GameController& game) { return GameWorld(game) != nullptr; });
    road.Then("the script starts with the speech budget spent", [&](GameController& game) {
        World& world = *GameWorld(game);
        host = std::make_unique<AssistantHost>(world, gate, game.Context().JournalMemory(), nullptr,
                                               &game.Context().Hold());
        // Spends until the gate asks for a wait; the cap lets a gate that never fills fail the
        // check below instead of looping on.
        for (int i = 0; i < 10000 && gate.WaitScript(9, FrameClock::Now) == 0; ++i)
            gate.BudgetOf(9).Add(FrameClock::Now);
        EXPECT_GT(gate.WaitScript(9, FrameClock::Now), 0);
        const std::optional<ScriptError> error = runner.Start(u"road", script, *host, false, FrameClock::Now);
        EXPECT_FALSE(error) << (error ? Utf::ToUtf8(error->Text(false)) : "");
        return true;
    });
    road.Then("the shard sends the status", [&](GameController& game) {
        tick(game);
        TestLoginShard::Vitals vitals;
        vitals.hits = 114;
        vitals.hitsMax = 200;
        vitals.gold = 1234;
        shard.SendToGame(0, TestLoginShard::Status(GameWorld(game)->Player->Serial, "Ardan", vitals));
        return true;
    });
    road.Then("the script reads it and waits at the gate", [&](GameController& game) {
        tick(game);
        if (runner.Line == 5 && Speech().empty())
            retried = true;
        return !runner.Run;
    });
    road.Then("its speech reached the shard", [&](GameController&) {
        const auto speech = Speech();
        return speech.size() == 1;
    });

    // The steps are queued up to here and run inside this call, so the locals they capture must
    // outlive it.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Finished}));
    EXPECT_TRUE(retried) << "the say waited for the speech budget";
    const auto speech = Speech();
    ASSERT_EQ(speech.size(), 1u);
    EXPECT_TRUE(PacketHolds(speech[0], "Ready at home"));
}

} // namespace
