// The client macros' assistant steps through the controller: a saved script starts, the texts of a
// blank name, a script not saved, a routine not in the data and a refusal, the stop that leaves a
// lone recording, and the switch.
#include "assistant/macros/AssistantMacroActions.h"

#include <gtest/gtest.h>

#include "assistant/AssistantJournal.h"
#include "assistant/VesmarAssistant.h"
#include "base/enums/MacroType.h"
#include "config/Profile.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using Actions = AssistantMacroActions;

// The fields are declared so that the assistant comes last and is destroyed first: its services
// capture this fixture and it holds the journal, so both must outlive it.
class AssistantMacroActionsTest : public ::testing::Test {
protected:
    AssistantMacroActionsTest() : folder(TestSupport::ScratchDir("macro-actions")) {
        world.EnterWorld();
        // Each service reads the fixture's fields when called, not a copy taken here. That is why
        // a test can flip the language or move the clock after the assistant is built.
        VesmarAssistant::Services services;
        services.frameClock = [this] { return now; };
        services.connected = [] { return true; };
        services.profile = [this] { return profile; };
        services.portuguese = [this] { return portuguese; };
        services.scriptsFolder = [this] { return folder / "scripts"; };
        services.routinesFolder = [this] { return folder / "routines"; };
        assistant = std::make_unique<VesmarAssistant>(journal, std::move(services));
        assistant->Update(&world.Get());
    }

    // Runs one macro step as the client would and hands back its message. An empty optional means
    // the step has nothing to tell the player, which the tests use as the sign of success.
    std::optional<Actions::Result> Run(MacroType code, const std::u16string& text = {}) {
        const MacroObjectString step(code, MacroSubType::MSC_NONE, text);
        return Actions::Run(*assistant, &world.Get(), step);
    }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    AssistantJournal journal;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::uint32_t now = 5000;
    bool portuguese = false;
    std::unique_ptr<VesmarAssistant> assistant;
};

TEST_F(AssistantMacroActionsTest, TheFourStepsStartStopAndSwitchWithTheirTexts) {
    struct Case {
        MacroType code;
        const char16_t* text;
        const char16_t* english;
        const char16_t* portuguese;
    };
    // A name of spaces only counts as no script picked, just like the empty routine name. A name
    // that isn't blank but finds nothing gives its own text, and for a script that text quotes the
    // name.
    const Case refusals[] = {
        {MacroType::AssistantRunScript, u"  ", u"This macro step has no script picked.",
         u"Este passo do macro não tem script escolhido."},
        {MacroType::AssistantRunScript, u"Missing", u"The script \"Missing\" is not saved.",
         u"O script \"Missing\" não está salvo."},
        {MacroType::AssistantRunRoutine, u"", u"This macro step has no routine picked.",
         u"Este passo do macro não tem rotina escolhida."},
        {MacroType::AssistantRunRoutine, u"nowhere", u"This routine is not in the game's data.",
         u"Esta rotina não está nos dados do jogo."},
    };
    // The same assistant answers in both languages, so the language has to be looked up on each
    // run.
    for (const bool pt : {false, true}) {
        portuguese = pt;
        for (const Case& c : refusals) {
            const auto result = Run(c.code, c.text);
            ASSERT_TRUE(result) << pt;
            EXPECT_EQ(result->Text, pt ? c.portuguese : c.english);
            EXPECT_EQ(result->Hue, Actions::FailureHue);
        }
    }
    // The texts further down are compared in English only, so the flag the loop left on true is
    // put back.
    portuguese = false;

    // The pause is far longer than the test's fixed clock lets pass, so the script is still
    // running when it is counted and stopped.
    ASSERT_TRUE(assistant->get_Store().Write(u"Dig", u"pause 100000"));
    EXPECT_EQ(Run(MacroType::AssistantRunScript, u"Dig"), std::nullopt) << "silent on success";
    EXPECT_EQ(assistant->get_Running(), 2);
    EXPECT_EQ(Run(MacroType::AssistantStop), std::nullopt);
    EXPECT_EQ(assistant->get_Running(), 0);

    // The toggle reports the state it has just reached, in the notice hue and not the failure hue.
    auto toggled = Run(MacroType::AssistantToggle);
    ASSERT_TRUE(toggled);
    EXPECT_EQ(toggled->Text, u"Vesmar's Assistant: off");
    EXPECT_EQ(toggled->Hue, Actions::NoticeHue);
    // Dig is still saved, so this refusal comes from the switch alone and not from the lookup of
    // the name.
    const auto refused = Run(MacroType::AssistantRunScript, u"Dig");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Text, u"Vesmar's Assistant is off.");
    EXPECT_EQ(Run(MacroType::AssistantToggle)->Text, u"Vesmar's Assistant: on");
}

} // namespace
