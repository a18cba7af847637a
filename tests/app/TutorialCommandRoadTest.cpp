// The road: in the production program over the local test shard, with no snapshot harness, the
// chat command "tutorial" typed in the chat line opens the tutorial panel on the first sample
// step, walks on, marks the step done, shows a hint as a toast and closes the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Client.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "features/notify/VesmarToastGump.h"
#include "features/quests/VesmarTutorialGump.h"
#include "platform/Event.h"
#include "support/TestLoginShard.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"

namespace {

using TestSupport::TestLoginShard;

class TutorialCommandRoadTest : public AppTest::ShardRoadTest {
protected:
    TutorialCommandRoadTest() : ShardRoadTest("tutorial-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // The command's prefix in a frame of its own, then the line and Enter.
    void Command(const std::string& name, const std::string& line) {
        road.Then(name + ": prefix", [](GameController& game) {
            Type(game, "-");
            return true;
        });
        road.Then(name, [line](GameController& game) {
            Type(game, line);
            PressKey(game, KeyCodes::Return);
            return true;
        });
    }
    static std::shared_ptr<VesmarTutorialGump> Panel() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<VesmarTutorialGump>() : nullptr;
    }
    // The panel shows the counters, once rebuilt for the step.
    static bool Shows(const std::u16string& counter) {
        const std::shared_ptr<VesmarTutorialGump> panel = Panel();
        if (!panel || panel->Counters().empty())
            return false;
        return panel->Counters().back()->get_Text().find(counter) != std::u16string::npos;
    }
};

TEST_F(TutorialCommandRoadTest, TheChatCommandWalksTheSampleStepsOnThePanel) {
    road.Then("the game scene", [](GameController& game) { return GameWorld(game) != nullptr && Windows(); });
    Command("the first step", "tutorial");
    road.Then("opens the panel in progress", [](GameController&) { return Shows(u"0/1"); });
    Command("three steps on", "tutorial next");
    Command("more", "tutorial NEXT");
    Command("more", "tutorial");
    road.Then("the fourth step counts its logs", [](GameController&) { return Shows(u"4/10"); });
    Command("done", "tutorial done");
    road.Then("is complete", [](GameController&) { return Shows(u"10/10"); });
    Command("a hint", "tutorial Hint Fale com o Ferreiro");
    road.Then("shows as a toast with its case", [](GameController&) {
        const auto toast = Windows()->GetGump<VesmarToastGump>();
        if (!toast)
            return false;
        for (const auto& entry : toast->get_Queue())
            if (entry.Text == u"Fale com o Ferreiro")
                return true;
        return false;
    });
    Command("off", "tutorial off");
    road.Then("closes the panel", [](GameController&) { return Panel() == nullptr; });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
