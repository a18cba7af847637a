// The assistant's actions on the road: in the production program logged into the local test shard,
// a key bound to an assistant macro and pressed in the game scene runs the client macro, whose
// assistant step starts the saved script; the script's double click of the backpack reaches the
// shard byte for byte and is charged to the gate through the send hook. Keys bound to client macros
// with the other assistant steps start a routine of the game folder, stop a running script and
// switch the assistant, and print their texts in their hues.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/script/AssistantStore.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "game/MacroObjectString.h"
#include "game/managers/JournalManager.h"
#include "game/managers/MacroManager.h"
#include "network/NetClientExtPing.h"

namespace {

using TestSupport::TestLoginShard;

TestLoginShard::Options WithBackpack() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::AccountWithBackpack(TestLoginShard::Dressed("Ardan", false));
    options.assistantRules = TestLoginShard::AssistantRules();
    return options;
}

// The fields hand values from one step to a later one. GoogleTest builds a new fixture for each
// test, so the second test starts with both at 0.
class AssistantActionsRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantActionsRoadTest() : ShardRoadTest("assistant-actions-road", WithBackpack()) {}
    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    // The serial of the worn backpack, set by the first step and looked for in the shard's
    // packets.
    std::uint32_t backpack = 0;
    // The budget's count just before the key press.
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
        // Asked before binding, while the key should still be free: no value means nothing else
        // holds it. 0x0100 is the Alt modifier, the same value that PressKey gets later.
        EXPECT_EQ(AssistantMacroKeys::Taken(world, u"Pack", 'k', MouseButtonType::None, false, false, 0x0100),
                  std::nullopt);
        AssistantMacroKeys::Bind(world, u"Pack", 'k', MouseButtonType::None, false, false, 0x0100);
        return AssistantMacroKeys::HasKey(AssistantMacroKeys::Of(world, u"Pack"));
    });
    road.Then("the key is pressed", [this](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        {
            // The count is read before the press, so that the charge made by the script shows as
            // growth over it.
            std::lock_guard lock(assistant.GateLock());
            charged = assistant.Gate().BudgetOf(2).get_Count();
        }
        PressKey(game, 'k', 0x0100);
        return true;
    });
    road.Then("the shard gets the double click of the backpack", [this](GameController&) {
        // A double click is the id and a serial of four bytes, high byte first: 06 4F 00 00 12
        // names 0x4F000012. The serial is compared because double clicks of other objects may be
        // among the packets. The first byte is widened before its shift by 24, which could
        // overflow a signed int.
        for (const Bytes& packet : Received(0x06))
            if (packet.size() == 5 && (std::uint32_t(packet[1]) << 24 | packet[2] << 16 | packet[3] << 8 | packet[4]) ==
                                          backpack)
                return true;
        return false;
    });
    road.Then("the gate was charged for it", [this](GameController& game) {
        VesmarAssistant& assistant = Assistant(game);
        std::lock_guard lock(assistant.GateLock());
        // Compared with the stored count rather than with a fixed number, so charges made before
        // the press do not matter.
        return assistant.Gate().BudgetOf(2).get_Count() > charged;
    });
    LeaveWorld();

    // The steps above were only queued and run in here. A step that never came true shows in
    // road.Failed.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

// A client macro of one assistant step, bound to Alt and the key.
void BindStep(World& world, std::int32_t key, MacroType code, const std::u16string& text) {
    // The key's character ends the name, so the macros get different ones: 'g' gives "Step g".
    std::unique_ptr<Macro> macro = Macro::CreateEmptyMacro(u"Step " + std::u16string(1, char16_t(key)));
    // Drops whatever steps a new macro starts with, so the one pushed next is the only one.
    macro->ClearSteps();
    macro->PushStep(std::make_unique<MacroObjectString>(code, MacroSubType::MSC_NONE, text));
    macro->Key = key;
    macro->Alt = true;
    // The manager takes ownership, and the local pointer is empty afterwards.
    world.MacroManager->PushToBack(std::move(macro));
}

// The journal's last line of that text, with its hue.
bool Printed(const std::u16string& text, std::uint16_t hue) {
    // The first entry with this text decides: if its hue differs the answer is false, and later
    // entries are not looked at.
    for (const auto& entry : JournalManager::Entries())
        if (entry->Text == text)
            return entry->Hue == hue;
    return false;
}

TEST_F(AssistantActionsRoadTest, MacroStepsStartARoutineStopAScriptAndSwitchTheAssistant) {
    road.Then("the game scene, and a routine in the game folder", [this](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !game.Context().Assistant())
            return false;
        // The routine's files are written before its key is pressed, so they are there when the
        // macro step asks for the routine.
        const std::filesystem::path routines = folder / "game" / "assistant";
        std::filesystem::create_directories(routines);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the next one is written.
        std::ofstream(routines / "routines.json")
            << R"({"schema": 1, "routines": [{"id": "greet", "script": "greet.txt", "name": {"en": "Greet"}}]})";
        std::ofstream(routines / "greet.txt") << "say \"routine says hi\"\n";
        BindStep(*world, 'g', MacroType::AssistantRunRoutine, u"greet");
        // An id that the routines file does not list, for the failure message checked further
        // down.
        BindStep(*world, 'h', MacroType::AssistantRunRoutine, u"nothing");
        BindStep(*world, 'l', MacroType::AssistantStop, u"");
        BindStep(*world, 'm', MacroType::AssistantToggle, u"");
        return true;
    });
    // The press has a step of its own that is done at once. In the waiting step it would be
    // repeated on each pass.
    road.Then("the routine's key is pressed", [](GameController& game) {
        PressKey(game, 'g', 0x0100);
        return true;
    });
    road.Then("the routine runs and the shard hears it", [this](GameController& game) {
        // Also waits for the script to end, so that the next one does not start while it is
        // running.
        return Spoken(u"routine says hi") && Assistant(game).get_Running() == 0;
    });
    road.Then("a routine not in the data is told in the failure hue", [](GameController& game) {
        PressKey(game, 'h', 0x0100);
        return Printed(u"This routine is not in the game's data.", 33);
    });
    road.Then("a script that runs on is started", [](GameController& game) {
        std::u16string error;
        // The loop has no end of its own, so only a stop from outside can finish it.
        EXPECT_TRUE(Assistant(game).StartScript(GameWorld(game), u"Forever", u"while 1\n  pause 100\nendwhile", error));
        return Assistant(game).get_Running() == 2;
    });
    road.Then("the stop key's step stops it", [](GameController& game) {
        PressKey(game, 'l', 0x0100);
        // The reason shows that the player's stop ended the script and not an error or its own
        // end.
        return Assistant(game).get_Running() == 0 && Assistant(game).Runner().Reason == AssistantStop::Player;
    });
    road.Then("the switch turns the assistant off", [](GameController& game) {
        // Press and check share a step, so the switch has to take effect within the call. Another
        // pass would press again and turn the assistant back on.
        PressKey(game, 'm', 0x0100);
        return !Assistant(game).get_Enabled() && Printed(u"Vesmar's Assistant: off", 946);
    });
    road.Then("a routine is refused while it is off", [](GameController& game) {
        // Emptied first, so that the last line can only come from this press and not from the
        // earlier failure, which has hue 33 as well.
        JournalManager::Entries().clear();
        PressKey(game, 'g', 0x0100);
        // Only the hue of the refusal is checked, not its text, together with the fact that
        // nothing was started.
        return !JournalManager::Entries().empty() && JournalManager::Entries().back()->Hue == 33 &&
               Assistant(game).get_Running() == 0;
    });
    road.Then("and on again", [](GameController& game) {
        PressKey(game, 'm', 0x0100);
        // The journal was emptied after the switch-off, and the text differs from that of the off
        // message, so this line belongs to the second switch.
        return Assistant(game).get_Enabled() && Printed(u"Vesmar's Assistant: on", 946);
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
