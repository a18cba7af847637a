// The assistant's road: the production program logs into the local test shard, whose assistant
// rules reach the gate as the character enters the world; the client's state message reaches the
// shard; a macro recorded while the player opens the backpack is written as a script that the
// production store reads back; a notice from the shard slows the gate and shows a toast; the stop
// key through the game scene's key handler ends a recording; and the vendor window's buy agent
// buys what its list misses.
#include <gtest/gtest.h>

#include <mutex>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/VesmarAssistantPacket.h"
#include "assistant/macros/AssistantMacros.h"
#include "assistant/script/AssistantStore.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "features/notify/VesmarToastGump.h"
#include "features/shop/VesmarShopGump.h"
#include "game/GameActions.h"
#include "platform/Event.h"

namespace {

using TestSupport::TestLoginShard;

TestLoginShard::Options WithRules() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    const TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    character.equipment.push_back(TestLoginShard::BackpackOf(backpack));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.containers = {backpack};
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantRoadTest() : ShardRoadTest("assistant-road", WithRules()) {}

    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    static std::uint32_t Features(GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        return assistant.Gate().get_Policy().Features;
    }
    std::vector<Bytes> StateMessages() const {
        std::vector<Bytes> found;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() > 5 && packet[3] == 0x52 && packet[4] == 0x41)
                found.push_back(packet);
        return found;
    }
    // Unicode speech (0xAD) of that text received by the shard.
    bool Spoken(std::u16string_view text) const {
        for (const Bytes& packet : Received(0xAD)) {
            std::u16string said;
            for (std::size_t i = 12; i + 1 < packet.size() && (packet[i] || packet[i + 1]); i += 2)
                said += char16_t(packet[i] << 8 | packet[i + 1]);
            if (said == text)
                return true;
        }
        return false;
    }
};

TEST_F(AssistantRoadTest, TheShardsRulesPaceTheAssistantAndARecordedMacroIsStoredAsAScript) {
    road.Then("the game scene with the backpack worn", [](GameController& game) {
        World* world = GameWorld(game);
        return world && GameActions::FindBackpack(*world) && game.Context().Assistant();
    });
    road.Then("the shard's rules reach the gate", [](GameController& game) { return Features(game) == 63; });
    road.Then("the client's state reaches the shard", [this](GameController&) { return !StateMessages().empty(); });
    road.Then("a recording starts", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartRecording(GameWorld(game), u"Road", 0, error));
        return true;
    });
    road.Then("the backpack is opened", [](GameController& game) {
        return GameActions::OpenBackpack(*GameWorld(game));
    });
    road.Then("the recorder sees the use the client sent", [](GameController& game) {
        return !Assistant(game).Recorder().Steps.empty();
    });
    road.Then("the recording stops into the macro", [](GameController& game) {
        EXPECT_EQ(Assistant(game).StopRecording(1), 1);
        return true;
    });
    road.Then("a notice slows the gate down", [this](GameController& game) {
        if (!Assistant(game).LastNotice())
            shard.SendToGame(0, TestLoginShard::AssistantNotice(2, 1, 30, 0));
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        return assistant.Gate().get_SlowUntil() > assistant.Now();
    });
    road.Then("the notice shows as a toast", [](GameController&) {
        for (const auto& window : Windows()->get_Gumps())
            if (std::dynamic_pointer_cast<VesmarToastGump>(window))
                return true;
        return false;
    });
    road.Then("the stop key ends a second recording", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartRecording(GameWorld(game), u"Second", 0, error));
        PressKey(game, 'p', 0x0040 | 0x0100);
        return !Assistant(game).Recorder().Recording;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> states = StateMessages();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Nothing, u""));
    const AssistantStore store(AssistantStore::FolderIn(ProfileManager::RootPath()));
    const auto macro = AssistantMacros::Load(store, u"Road");
    ASSERT_TRUE(macro);
    ASSERT_EQ(macro->Steps.size(), 1u);
    EXPECT_EQ(macro->Steps[0].get_Line(), u"useobject backpack");
    EXPECT_FALSE(store.Read(u"Second")) << "a recording of no steps writes nothing";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(AssistantRoadTest, AScriptStartedThroughTheControllerRunsInTheFrameAndItsSpeechReachesTheShard) {
    road.Then("the shard's rules reach the gate in the game scene", [](GameController& game) {
        return GameWorld(game) && game.Context().Assistant() && Features(game) == 63;
    });
    road.Then("a saved script starts", [](GameController& game) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartScript(GameWorld(game), u"Greet", u"say \"hello shard\"", error))
            << Utf::ToUtf8(error);
        EXPECT_EQ(Assistant(game).get_Running(), 2);
        return true;
    });
    road.Then("the script finishes in the frame", [](GameController& game) {
        return Assistant(game).get_Running() == 0 && Assistant(game).Runner().Reason == AssistantStop::Finished;
    });
    road.Then("the shard hears it", [this](GameController&) { return Spoken(u"hello shard"); });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace

namespace {

TestLoginShard::Options WithVendor() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.vendor = TestLoginShard::SampleVendor();
    options.vendor->shopGold = 500;
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

class AssistantAgentRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantAgentRoadTest() : ShardRoadTest("assistant-agent-road", WithVendor()) {}
    bool ShopOpen() const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<VesmarShopGump>(vendor.serial) : nullptr;
        return window && !window->get_IsDisposed();
    }
    const TestLoginShard::Vendor vendor = TestLoginShard::SampleVendor();
};

TEST_F(AssistantAgentRoadTest, TheBuyAgentBuysWhatItsListMissesOnceWhenTheVendorWindowOpens) {
    road.Then("the game scene with the vendor beside the player", [this](GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(vendor.serial) && ProfileManager::Current;
    });
    road.Then("the buy list wants four candles", [](GameController&) {
        ProfileManager::Current->VesmarAssistantBuyList =
            "on\n" + std::to_string(TestSupport::SampleGameFolder::Candle) + "|0|4|candle";
        return true;
    });
    road.Then("the buy command is spoken", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::BuyCommand);
        return true;
    });
    road.Then("the window opens", [this](GameController&) { return ShopOpen(); });
    road.Then("the agent buys and closes the window",
              [this](GameController&) { return !Received(0x3B).empty() && !ShopOpen(); });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    const std::vector<Bytes> buys = Received(0x3B);
    ASSERT_EQ(buys.size(), 1u);
    const Bytes& buy = buys[0];
    ASSERT_EQ(buy.size(), 15u) << "one line";
    EXPECT_EQ(std::uint32_t(buy[9] << 24 | buy[10] << 16 | buy[11] << 8 | buy[12]), vendor.stock[0].serial);
    EXPECT_EQ(buy[13] << 8 | buy[14], 4);
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
