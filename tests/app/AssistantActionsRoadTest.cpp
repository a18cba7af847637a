// The assistant's actions on the road: in the production program logged into the local test shard,
// a key bound to an assistant macro and pressed in the game scene runs the client macro, whose
// assistant step starts the saved script; the script's double click of the backpack reaches the
// shard byte for byte and is charged to the gate through the send hook.
#include <gtest/gtest.h>

#include <mutex>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/script/AssistantStore.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "network/NetClientExtPing.h"

namespace {

using TestSupport::TestLoginShard;

TestLoginShard::Options WithBackpack() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantActionsRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantActionsRoadTest() : ShardRoadTest("assistant-actions-road", WithBackpack()) {}
    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    std::uint32_t backpack = 0;
    std::uint32_t charged = 0;
};

TEST_F(AssistantActionsRoadTest, AKeyBoundToAnAssistantMacroRunsItsScriptAndTheShardGetsTheDoubleClick) {
    road.Then("the game scene with the backpack worn", [this](GameController& game) {
        World* world = GameWorld(game);
        const Item* pack = world ? GameActions::FindBackpack(*world) : nullptr;
        if (pack)
            backpack = pack->Serial;
        return pack && game.Context().Assistant();
    });
    road.Then("the macro is saved and bound to Alt+K", [](GameController& game) {
        EXPECT_TRUE(Assistant(game).get_Store().Write(u"Pack", u"#macro\nuseobject backpack"));
        World& world = *GameWorld(game);
        EXPECT_EQ(AssistantMacroKeys::Taken(world, u"Pack", 'k', MouseButtonType::None, false, false, 0x0100),
                  std::nullopt);
        AssistantMacroKeys::Bind(world, u"Pack", 'k', MouseButtonType::None, false, false, 0x0100);
        return AssistantMacroKeys::HasKey(AssistantMacroKeys::Of(world, u"Pack"));
    });
    road.Then("the key is pressed", [this](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        {
            std::lock_guard lock(assistant.GateLock());
            charged = assistant.Gate().BudgetOf(2).get_Count();
        }
        PressKey(game, 'k', 0x0100);
        return true;
    });
    road.Then("the shard gets the double click of the backpack", [this](GameController&) {
        for (const Bytes& packet : Received(0x06))
            if (packet.size() == 5 && (std::uint32_t(packet[1]) << 24 | packet[2] << 16 | packet[3] << 8 | packet[4]) ==
                                          backpack)
                return true;
        return false;
    });
    road.Then("the gate was charged for it", [this](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        return assistant.Gate().BudgetOf(2).get_Count() > charged;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
