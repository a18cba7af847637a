// The assistant scenes over a real controller, window manager and world: the macros tab in its three
// modes, a script changed outside the game, the buy and sell tab with the agent row's mouse checks
// (also on a row too narrow for the name check), all in the run's private folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assistant/AssistantWindowFixture.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/windows/VesmarAgentRow.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using AssistantWindowTestSupport::AssistantWindow;

// Each test runs one of the static scene builders of VesmarSnapshot over the fixture's window
// manager, assistant and profile, then reads the result from the returned window, the assistant's
// state and the captured log. SetUp hands those parts to a single VesmarSnapshotScenes as
// callbacks, and every builder call of a test shares it. Scenes therefore follow one another in
// the same world, and a later set-up has to clear what an earlier one left. EndRun closes the run
// while the base fixture still stands.
class SnapshotAssistantScenesTest : public AssistantWindow {
protected:
    void SetUp() override {
        AssistantWindow::SetUp();
        // The callbacks look up the fixture's pointers when they are called, so a scene gets the
        // object held at that moment.
        scenes.Windows = [this] { return windows.get(); };
        // Does nothing, so the scene works with the fixture's world just as it is.
        scenes.FakeInGame = [](World&) {};
        scenes.Assistant = [this] { return assistant.get(); };
        scenes.OpenAssistant = [this](World&) { return Open(); };
        scenes.CurrentProfile = [this] { return profile.get(); };
    }
    void TearDown() override {
        // Must come before the base TearDown: the callbacks still lead to the windows, assistant
        // and profile of the base fixture.
        scenes.EndRun();
        AssistantWindow::TearDown();
    }
    // Sets up the macros tab in mode 0 (key bound), 1 (recording) or 2 (no macros). No name means
    // no macro is chosen, and step -1 that no step is selected. The cast gives null for any other
    // kind of window, so callers assert the result first.
    std::shared_ptr<VesmarAssistantGump> Macros(const std::optional<std::u16string>& name, std::int32_t step,
                                                std::int32_t mode) {
        return std::dynamic_pointer_cast<VesmarAssistantGump>(
            VesmarSnapshot::MacrosSnapshot(scenes, world.Get(), name, step, mode));
    }

    VesmarSnapshotScenes scenes;
};

TEST_F(SnapshotAssistantScenesTest, TheMacrosTabWithTheBindingARecordingOrNoMacros) {
    auto window = Macros(u"Treinar magia", 2, 0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->get_Tab(), VesmarAssistantGump::Tab::Macros);
    EXPECT_EQ(window->get_MacroName(), u"Treinar magia");
    EXPECT_EQ(window->get_SelectedStep(), 2);
    EXPECT_NE(AssistantMacroKeys::Of(world.Get(), u"Treinar magia"), nullptr) << "mode 0 binds the key";
    EXPECT_TRUE(scenes.PrivateFolder().Holds(assistant->get_Store().Folder()));

    window = Macros(u"Treinar magia", -1, 1);
    ASSERT_TRUE(window);
    ASSERT_TRUE(assistant->Recorder().Recording);
    std::vector<std::u16string> verbs;
    // Pauses and target waits are left out, so the check holds however many were recorded: cast,
    // waitfortarget, target, pause, useskill comes down to cast, target, useskill.
    for (const MacroStep& step : assistant->Recorder().Steps)
        if (step.Verb != u"pause" && step.Verb != u"waitfortarget")
            verbs.push_back(step.Verb);
    EXPECT_EQ(verbs, (std::vector<std::u16string>{u"cast", u"target", u"useskill"}));

    // The key bound in mode 0 is taken away by hand; otherwise the last check would find that old
    // binding and say nothing about mode 2.
    AssistantMacroKeys::Unbind(world.Get(), u"Treinar magia");
    // The recorder is still running from mode 1, so finding it stopped below is the work of this
    // set-up.
    window = Macros(std::nullopt, -1, 2);
    ASSERT_TRUE(window);
    EXPECT_FALSE(assistant->Recorder().Recording) << "the set-up stops the recording";
    EXPECT_FALSE(window->get_MacroName());
    EXPECT_TRUE(window->MacroNames().empty());
    EXPECT_EQ(AssistantMacroKeys::Of(world.Get(), u"Treinar magia"), nullptr) << "mode 2 binds nothing";
}

TEST_F(SnapshotAssistantScenesTest, AScriptChangedOutsideIsLoggedAndLeavesNothingOfAnEarlierRun) {
    TestSupport::LogCapture log;
    // What an earlier scene left in the folder goes first.
    std::ofstream(scenes.PrivateFolder().Outside() / "Velho.txt") << "say 1";
    const auto window = std::dynamic_pointer_cast<VesmarAssistantGump>(
        VesmarSnapshot::OutsideSnapshot(scenes, world.Get(), false, [](VesmarAssistantGump&) {}));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->get_ScriptName(), u"Treinar magia");
    EXPECT_FALSE(fs::exists(scenes.PrivateFolder().Outside() / "Velho.txt"));
    // The script is expected on a single log line with its own lines parted by " | ". The pieces
    // are searched one by one, so the rest of the sample may change.
    EXPECT_TRUE(log.Contains("Snapshot: outside file now: # ")) << log.Text();
    EXPECT_TRUE(log.Contains(" | while not dead | ")) << log.Text();
    EXPECT_TRUE(log.Contains("if mana >= 30 | ")) << log.Text();
    EXPECT_TRUE(log.Contains("cast \"Heal\"")) << log.Text();
    EXPECT_EQ(assistant->get_Store().Folder(), scenes.PrivateFolder().Outside());

    // Reload twice over an unsaved edit takes the outside text into the editor.
    const auto again = std::dynamic_pointer_cast<VesmarAssistantGump>(
        VesmarSnapshot::OutsideSnapshot(scenes, world.Get(), true, [](VesmarAssistantGump& w) {
            w.OnButtonClick(18);
            w.OnButtonClick(18);
        }));
    ASSERT_TRUE(again);
    EXPECT_NE(again->get_ScriptText().find(u"if mana >= 30"), std::u16string::npos);
}

TEST_F(SnapshotAssistantScenesTest, TheBuyAndSellTabShowsTheSampleListsAndItsRowTakesTheMouse) {
    TestSupport::LogCapture log;
    const auto window = std::dynamic_pointer_cast<VesmarAssistantGump>(
        VesmarSnapshot::VendorsSnapshot(scenes, world.Get()));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->get_Tab(), VesmarAssistantGump::Tab::Vendors);
    // Selections are row indexes: 1 is the second row of the buy list, and -1 means no row of the
    // sell list is selected.
    EXPECT_EQ(window->get_BuySelection(), 1);
    EXPECT_EQ(window->get_SellSelection(), -1);
    ASSERT_EQ(assistant->BuyList().Rows.size(), 4u);
    EXPECT_EQ(assistant->BuyList().Rows[3].Amount, 250);
    EXPECT_TRUE(assistant->BuyList().Enabled);
    EXPECT_EQ(assistant->SellList().Rows.size(), 3u);
    EXPECT_FALSE(assistant->SellList().Enabled);
    // The text searched stops at the bracket, so the logged detail after it is free to vary.
    EXPECT_TRUE(log.Contains("Snapshot: agent row amount takes the click (")) << log.Text();
    EXPECT_TRUE(log.Contains("Snapshot: agent row name selects the row")) << log.Text();
    // PressAgentRow reports a failed mouse check only in the log, so a missing FAILED is part of
    // the result.
    EXPECT_FALSE(log.Contains("FAILED")) << log.Text();
}

TEST_F(SnapshotAssistantScenesTest, ARowTooNarrowOrMissingIsReportedAsFailed) {
    TestSupport::LogCapture log;
    // A plain window without an agent row, to reach the first failure.
    auto window = std::make_shared<Game::UI::Gumps::Gump>(world.Get(), 0u, 0u);
    window->Width = 400;
    window->Height = 100;
    VesmarSnapshot::PressAgentRow(*window);
    EXPECT_TRUE(log.Contains("Snapshot: agent row FAILED: no row or no field")) << log.Text();

    auto row = VesmarAgentRow::Create({3962, 0, 30, u"Pérola negra"}, 50, nullptr, nullptr);
    window->Add(row);
    // The same window now has a row, so the press gets past the missing row and fails on the name
    // instead. The two messages differ ("row FAILED", "row name FAILED"), so the line logged by
    // the first press cannot satisfy the second check.
    VesmarSnapshot::PressAgentRow(*window);
    EXPECT_TRUE(log.Contains("Snapshot: agent row name FAILED: lands on ")) << log.Text();
}

} // namespace
