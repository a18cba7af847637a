// The running strip over a controller that runs scripts and records macros in a small world: it
// opens when a run starts with the strip setting on and when a recording starts, shows the run's
// or the recording's text, is made again at its place with the other caption when the run pauses,
// stops and opens the assistant, and closes itself when nothing runs or the setting goes off.
#include <gtest/gtest.h>

#include "assistant/windows/VesmarAssistantStripGump.h"
#include "core/Utf.h"
#include "tests/assistant/AssistantWindowsFixture.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Game::UI::Controls::VesmarButton;

// Adds two helpers to the shared windows fixture: one puts a script into the running state, the
// other finds a strip's button by id. The tests move time forward with Frame and look the strip up
// again with Open after a change of state, because the strip is replaced by a new object rather
// than updated.
class AssistantStripGumpTest : public AssistantWindowsTest::AssistantWindowsFixture {
protected:
    // The default script loops without end, so a run stays alive across the frames until a test
    // stops it. An ASSERT in a void helper leaves the helper and not the test, so the lines after
    // Start() still run when the start fails.
    void Start(const std::u16string& text = u"while 1\n  pause 100\nendwhile\n") {
        std::u16string error;
        ASSERT_TRUE(assistant->StartScript(&world.Get(), u"miner", text, error)) << Utf::ToUtf8(error);
    }
    // Searches the strip's direct children and returns null when no button has the id, which is
    // why the test asserts all three pointers before it reads them.
    static const VesmarButton* Button(VesmarAssistantStripGump& strip, std::int32_t id) {
        for (const auto& child : strip.get_Children())
            if (auto* button = dynamic_cast<VesmarButton*>(child.get()); button && button->ButtonId == id)
                return button;
        return nullptr;
    }
};

TEST_F(AssistantStripGumpTest, ARunOpensTheStripWithItsTextAndPausingRemakesItAtItsPlaceWithContinue) {
    Start();
    const auto strip = Open<VesmarAssistantStripGump>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Height, 48);
    EXPECT_EQ(strip->Y, 64);
    // Centred on a width of 1024, with 0 as the lower bound so a strip wider than that would not
    // start off the left edge.
    EXPECT_EQ(strip->X, std::max(0, (1024 - strip->Width) / 2));
    const auto* stop = Button(*strip, VesmarAssistantStripGump::StopId);
    const auto* pause = Button(*strip, VesmarAssistantStripGump::PauseId);
    const auto* open = Button(*strip, VesmarAssistantStripGump::AssistantId);
    ASSERT_TRUE(stop && pause && open);
    EXPECT_TRUE(stop->Danger);
    EXPECT_EQ(pause->X, 320);
    EXPECT_EQ(open->X, stop->X + stop->Width + 8);
    // A throwaway button measures the wider caption. The strip keeps that much room even while it
    // says Pause, so Stop and the buttons after it stay where they are when the caption changes.
    const std::int32_t continueWidth = VesmarButton(0, u"Continue", false, false).Width;
    EXPECT_EQ(stop->X, 320 + continueWidth + 8) << "Continue is the wider caption";
    // 348 is the 320 before the first button, two gaps of 8 between the buttons and 12 left over
    // at the right end.
    EXPECT_EQ(strip->Width, continueWidth + stop->Width + open->Width + 348);

    // At 2300 the text must show two whole seconds with the fraction dropped. A time counted from
    // the frame at 1000 would be 1.3 s and show one.
    Frame(1000);
    Frame(2300);
    const std::u16string text = strip->Status()->get_Text();
    EXPECT_NE(text.find(u"miner"), std::u16string::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(u"00:00:02"), std::u16string::npos) << std::string(text.begin(), text.end());

    // The place is set before the pause because the strip made afterwards has to take it over
    // instead of the centred default.
    strip->set_OwnPlace({30, 40});
    strip->OnButtonClick(VesmarAssistantStripGump::PauseId);
    EXPECT_TRUE(assistant->get_Paused());
    Frame(2400);
    EXPECT_TRUE(strip->get_IsDisposed());
    const auto paused = Open<VesmarAssistantStripGump>();
    ASSERT_TRUE(paused);
    EXPECT_TRUE(paused->get_BuiltPaused());
    EXPECT_EQ(paused->X, 30);
    EXPECT_EQ(paused->Y, 40);
    EXPECT_EQ(Count<VesmarAssistantStripGump>(), 1u);

    // The same button id pauses and continues, depending on the run's state. No frame passes
    // between these two clicks, so both go to the same strip object.
    paused->OnButtonClick(VesmarAssistantStripGump::PauseId);
    EXPECT_FALSE(assistant->get_Paused()) << "Continue";
    paused->OnButtonClick(VesmarAssistantStripGump::AssistantId);
    EXPECT_EQ(assistantOpened, 1);
    Frame(2500);
    const auto running = Open<VesmarAssistantStripGump>();
    ASSERT_TRUE(running);
    running->OnButtonClick(VesmarAssistantStripGump::StopId);
    EXPECT_FALSE(assistant->Runner().Run);
    Frame(2600);
    EXPECT_FALSE(Open<VesmarAssistantStripGump>()) << "nothing runs";
}

TEST_F(AssistantStripGumpTest, TheSettingDecidesForRunsButARecordingAlwaysShowsTheStrip) {
    assistant->set_ShowStrip(false);
    Start();
    Frame(100);
    EXPECT_FALSE(Open<VesmarAssistantStripGump>());
    assistant->set_ShowStrip(true);
    // No frame runs between the setter and this check, so switching the setting on has to open the
    // strip by itself. Closing, below, is given a frame.
    EXPECT_TRUE(Open<VesmarAssistantStripGump>()) << "switched on while a script runs";
    assistant->set_ShowStrip(false);
    Frame(200);
    EXPECT_FALSE(Open<VesmarAssistantStripGump>()) << "closed within a frame";
    EXPECT_TRUE(assistant->HandleKey(VesmarAssistant::StopKey, true, true, false))
        << "Ctrl+Alt+P still stops";
    EXPECT_FALSE(assistant->Runner().Run);

    std::u16string error;
    // The strip setting is still off from above, so the strip found next is there because of the
    // recording alone.
    ASSERT_TRUE(assistant->StartRecording(&world.Get(), u"loot", 0, error));
    const auto strip = Open<VesmarAssistantStripGump>();
    ASSERT_TRUE(strip);
    Frame(600);
    EXPECT_EQ(strip->Status()->get_Text(), u"Recording \"loot\" \u00B7 0 steps");
    assistant->StopRecording(1);
    Frame(700);
    EXPECT_FALSE(Open<VesmarAssistantStripGump>());
}

} // namespace
