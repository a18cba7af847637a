// The assistant window's Macros tab over real macro files: the list and its tags, the step rows and
// their selection, the step editor's seconds and texts, the added, moved and deleted steps, the
// 500-step limit, a macro with conditions of its own, the two-click delete, the key box against
// macros.xml, and the controls a recording leaves enabled.
#include <gtest/gtest.h>

#include "assistant/AssistantWindowFixture.h"
#include "assistant/macros/AssistantMacro.h"
#include "assistant/macros/AssistantMacroKeys.h"
#include "assistant/macros/MacroStep.h"
#include "config/ProfileManager.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "game/Macro.h"
#include "game/managers/MacroManager.h"
#include "ui/KeyCodes.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCheckbox.h"

namespace {

namespace fs = std::filesystem;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarCheckbox;
using Tab = VesmarAssistantGump::Tab;

// Expected file contents go through the same Of and ToText calls as a real macro, so the
// comparisons with Disk cover the whole text, header line included, without spelling the format
// out here.
std::string MacroText(std::vector<MacroStep> steps, bool repeat = false) {
    return Utf::ToUtf8(AssistantMacro::Of(std::move(steps), repeat).ToText());
}

// Adds a character folder to the window fixture. Key bindings are written to macros.xml under
// ProfileManager::CharacterFolder, so each test points that static at a directory inside its own
// temporary folder.
class AssistantMacrosTab : public AssistantWindowTestSupport::AssistantWindow {
protected:
    // The base set-up runs first because folder, world and profile are used right after it.
    // Bindings are cleared so that a key left by another test cannot count as taken, and tab 5
    // makes the window open on Macros.
    void SetUp() override {
        AssistantWindow::SetUp();
        savedFolder = ProfileManager::CharacterFolder;
        ProfileManager::CharacterFolder = folder / "Hero";
        fs::create_directories(ProfileManager::CharacterFolder);
        world->MacroManager->Clear();
        profile->VesmarAssistantTab = 5;
    }
    // CharacterFolder is static and outlives the test, so it is put back before the base class
    // tears down the rest.
    void TearDown() override {
        ProfileManager::CharacterFolder = savedFolder;
        AssistantWindow::TearDown();
    }
    // The rows of the step list: the second scroll area's (the first is the macro list).
    static std::vector<std::shared_ptr<VesmarCommsRow>> Rows(const VesmarAssistantGump& gump, std::size_t list) {
        // An index past the last scroll area gives an empty list, so a size check fails with a
        // message instead of reading outside the vector. Callers fetch the rows again after each
        // click and so see the rows the window holds at that moment.
        const auto areas = gump.FindControls<ScrollArea>();
        return list < areas.size() ? areas[list]->FindControls<VesmarCommsRow>()
                                   : std::vector<std::shared_ptr<VesmarCommsRow>>();
    }
    // Fires a control's event by hand with no sender. The event carries no value, so a test must
    // set KeyCode on the box before raising HotkeyChanged.
    static void Raise(Game::UI::Controls::ControlEvent<std::monostate>& event) {
        std::monostate none;
        event.Raise(nullptr, none);
    }

    fs::path savedFolder;
};

TEST_F(AssistantMacrosTab, StepsAreSelectedEditedAddedMovedAndDeleted) {
    // Only alpha has the #macro line that ToText writes. It is therefore the one name listed, and
    // the window selects it without a click.
    Keep("alpha", MacroText({MacroStep(u"say", u"\"hi\""), MacroStep(u"pause", u"1500")}));
    Keep("plain", "say 1\n");
    auto gump = Open();
    ASSERT_EQ(gump->get_Tab(), Tab::Macros);
    EXPECT_EQ(gump->MacroNames(), std::vector<std::u16string>{u"alpha"}) << "a plain script is no macro";
    EXPECT_EQ(gump->get_MacroName(), std::optional<std::u16string>(u"alpha"));
    ASSERT_EQ(Rows(*gump, 1).size(), 2u);

    Rows(*gump, 1)[0]->Click();
    EXPECT_EQ(gump->get_SelectedStep(), 0);
    EXPECT_TRUE(Rows(*gump, 1)[0]->get_Selected());
    Rows(*gump, 1)[0]->Click();
    EXPECT_EQ(gump->get_SelectedStep(), -1) << "a second click deselects";

    // The editor shows seconds while the step keeps milliseconds: 1500 reads as 1.5, and the 2
    // typed further down is saved as 2000.
    gump->SelectStep(1);
    ASSERT_TRUE(gump->get_StepField());
    EXPECT_EQ(gump->get_StepField()->get_Text(), u"1.5");
    // Refused text must change neither the step nor the field, so the user can correct what was
    // typed instead of starting again.
    gump->get_StepField()->Box().SetText(u"abc");
    gump->OnButtonClick(25);
    EXPECT_EQ(gump->get_Notice(), u"Write the time in seconds, like 1.5.");
    EXPECT_EQ(gump->get_Macro()->Steps[1].get_WaitMs(), 1500);
    EXPECT_EQ(gump->get_StepField()->get_Text(), u"abc") << "the field stays as typed";
    gump->get_StepField()->Box().SetText(u"2");
    gump->OnButtonClick(25);
    EXPECT_EQ(gump->get_Notice(), u"Saved.");
    EXPECT_EQ(Disk("alpha"), MacroText({MacroStep(u"say", u"\"hi\""), MacroStep(u"pause", u"2000")}));

    // Kind 0 adds a pause of 1000 ms. The new step goes right after the selected one, so with step
    // 0 selected it lands at index 1 and the old pause of 2000 moves to index 2.
    gump->set_StepKind(0);
    gump->SelectStep(0);
    gump->OnButtonClick(29);
    EXPECT_EQ(gump->get_Notice(), u"Step added. Change it below.");
    EXPECT_EQ(gump->get_SelectedStep(), 1);
    EXPECT_EQ(gump->get_Macro()->Steps[1].get_Line(), u"pause 1000");
    // Button 26 moves the step up and 27 moves it down. The selection travels with the step, from
    // 1 to 0 and back, so repeated clicks keep moving the same one.
    gump->OnButtonClick(26);
    EXPECT_EQ(gump->get_SelectedStep(), 0);
    EXPECT_EQ(gump->get_Macro()->Steps[0].get_Line(), u"pause 1000");
    gump->OnButtonClick(27);
    EXPECT_EQ(gump->get_SelectedStep(), 1);
    // Deleting the last of three steps leaves index 2 without a row, so the selection falls back
    // to 1, the new last step. The pause of 2000 is the one that goes.
    gump->SelectStep(2);
    gump->OnButtonClick(28);
    EXPECT_EQ(gump->get_SelectedStep(), 1);
    EXPECT_EQ(Disk("alpha"), MacroText({MacroStep(u"say", u"\"hi\""), MacroStep(u"pause", u"1000")}));

    // The first click only asks and the second removes the file. The plain script beside it must
    // survive.
    gump->OnButtonClick(32);
    EXPECT_EQ(gump->get_Notice(), u"Click Delete again to delete \"alpha\" for good.");
    gump->OnButtonClick(32);
    EXPECT_EQ(gump->get_Notice(), u"\"alpha\" was deleted.");
    EXPECT_FALSE(fs::exists(Scripts() / "alpha.txt"));
    EXPECT_TRUE(fs::exists(Scripts() / "plain.txt"));
}

TEST_F(AssistantMacrosTab, AMacroWithConditionsShowsItsTextAndAFullMacroTakesNoStep) {
    // The #macro line makes this file a macro, but its if block cannot become step rows. The name
    // is selected while get_Macro stays empty, so code that reads Steps must check for that first.
    Keep("looped", "#macro\nif hits < 10\n  say \"low\"\nendif\n");
    std::vector<MacroStep> full(AssistantMacro::MaxSteps, MacroStep(u"say", u"\"x\""));
    Keep("full", MacroText(full));
    auto gump = Open();
    gump->SelectMacro(u"looped");
    ASSERT_FALSE(gump->get_Macro());
    EXPECT_TRUE(LabelOf(*gump, u"This macro has conditions or loops of its own, which the step list cannot show. "
                               u"Edit it as text; it still runs here and on its key."));
    EXPECT_FALSE(ButtonOf(*gump, 22)->IsEnabled) << "no recording into it";
    EXPECT_TRUE(ButtonOf(*gump, 24)->IsEnabled);
    EXPECT_TRUE(gump->FindControls<VesmarCheckbox>().size() == 1) << "only the header: no Repeat";
    // Button 31 hands the same file to the Scripts tab, and the profile remembers the switch as
    // tab 1.
    gump->OnButtonClick(31);
    EXPECT_EQ(gump->get_Tab(), Tab::Scripts);
    EXPECT_EQ(gump->get_ScriptName(), std::optional<std::u16string>(u"looped"));
    EXPECT_EQ(profile->VesmarAssistantTab, 1);

    // The file is already at MaxSteps, so the add must be refused with a notice and the step count
    // must not change.
    gump->SetTab(Tab::Macros);
    gump->SelectMacro(u"full");
    gump->OnButtonClick(29);
    EXPECT_EQ(gump->get_Notice(), u"A macro has at most 500 steps.");
    EXPECT_EQ(gump->get_Macro()->Steps.size(), AssistantMacro::MaxSteps);
}

TEST_F(AssistantMacrosTab, TheKeyBoxBindsRefusesATakenKeyAndClears) {
    Keep("alpha", MacroText({MacroStep(u"say", u"\"a\"")}));
    Keep("beta", MacroText({MacroStep(u"say", u"\"b\"")}));
    // The key k belongs to beta before the window opens, which makes the first attempt for alpha a
    // clash.
    AssistantMacroKeys::Bind(world.Get(), u"beta", 'k', MouseButtonType::None, false, false, 0);
    auto gump = Open();
    gump->SelectMacro(u"alpha");
    auto* box = gump->get_KeyBox();
    ASSERT_TRUE(box);
    box->KeyCode = 'k';
    Raise(box->HotkeyChanged);
    EXPECT_EQ(gump->get_Notice(), u"That key is already used by \"beta\".");
    EXPECT_FALSE(AssistantMacroKeys::HasKey(AssistantMacroKeys::Of(world.Get(), u"alpha")));

    // A free key goes through the same event, so the refusal before it must leave the box usable.
    box->KeyCode = 'j';
    Raise(box->HotkeyChanged);
    EXPECT_EQ(gump->get_Notice(), u"Key saved. It runs this macro, with the assistant on.");
    EXPECT_EQ(AssistantMacroKeys::Of(world.Get(), u"alpha")->Key, 'j');
    // After the frame the box is fetched again, because the pointer taken earlier may belong to a
    // control that the rebuild replaced.
    Frame(1100);
    EXPECT_EQ(gump->get_KeyBox()->KeyCode, 'j') << "the rebuilt box shows the binding";

    // A rename carries the key; macros.xml holds it.
    gump->get_MacroField()->Box().SetText(u"gamma");
    // No button confirms the typed name: leaving the tab is what renames the file. The binding is
    // looked up by macro name, so it has to be renamed in the same step or gamma would have no
    // key.
    gump->SetTab(Tab::Rules);
    EXPECT_TRUE(fs::exists(Scripts() / "gamma.txt"));
    EXPECT_EQ(AssistantMacroKeys::Of(world.Get(), u"gamma")->Key, 'j');
    std::ifstream saved(ProfileManager::CharacterFolder / "macros.xml");
    std::ostringstream xml;
    xml << saved.rdbuf();
    EXPECT_NE(xml.str().find("Assistente: gamma"), std::string::npos);

    gump->SetTab(Tab::Macros);
    gump->SelectMacro(u"gamma");
    // The cancel event removes the whole binding, so the lookup comes back empty.
    Raise(gump->get_KeyBox()->HotkeyCancelled);
    EXPECT_EQ(gump->get_Notice(), u"Key removed.");
    EXPECT_FALSE(AssistantMacroKeys::Of(world.Get(), u"gamma"));
}

TEST_F(AssistantMacrosTab, WhileRecordingOnlyStopCopyAndTheListTakeClicks) {
    Keep("alpha", MacroText({MacroStep(u"say", u"\"a\"")}));
    Keep("beta", MacroText({MacroStep(u"say", u"\"b\"")}));
    auto gump = Open();
    gump->SelectMacro(u"alpha");
    gump->OnButtonClick(22);
    ASSERT_TRUE(assistant->Recorder().Recording) << Utf::ToUtf8(gump->get_Notice());
    // The states are read after a frame has passed, once the window has had time to follow the
    // recorder.
    Frame(1100);
    // A button passes when it is either absent or disabled, since the window may leave some of
    // them out.
    for (const std::int32_t id : {21, 24, 25, 26, 27, 28, 29, 31, 32})
        EXPECT_FALSE(ButtonOf(*gump, id) && ButtonOf(*gump, id)->IsEnabled) << "button " << id;
    EXPECT_TRUE(ButtonOf(*gump, 23)->IsEnabled);
    EXPECT_TRUE(ButtonOf(*gump, 30)->IsEnabled);
    EXPECT_FALSE(gump->get_MacroField()->IsEnabled);
    EXPECT_FALSE(gump->get_KeyBox()->IsEnabled);
    EXPECT_EQ(Rows(*gump, 0)[0]->get_Tag()->get_Text(), u"recording");
    // Click is an empty handler here, so the row has nothing to call.
    EXPECT_FALSE(Rows(*gump, 1)[0]->Click) << "step rows take no clicks";

    gump->OnButtonClick(23);
    EXPECT_FALSE(assistant->Recorder().Recording);
    Frame(1200);
    EXPECT_FALSE(gump->get_Notice().empty()) << "the outcome shows once the recording stops";
    EXPECT_TRUE(ButtonOf(*gump, 22)->IsEnabled);
}

} // namespace
