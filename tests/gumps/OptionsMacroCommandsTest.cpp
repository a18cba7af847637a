// The macro page's commands over a macro manager: new names refused when blank or taken, deleting
// only the selected macro and only on "yes", selecting into the editor, and dragging out one
// floating button per macro.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "game/Macro.h"
#include "game/managers/MacroManager.h"
#include "gumps/OptionsMacroCommands.h"
#include "core/Utf.h"
#include "support/TestFonts.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarNiceButton.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::OptionsGump;

// The fixture plays the host that the macro commands talk to. Each callback only records what it
// was given, so a test acts as the user by calling the stored nameDialog or question itself. The
// commands change the world's macro manager and the list box together, and the tests compare the
// two along with the recorded editor name and floating buttons.
class OptionsMacroCommandsTest : public GumpFixtures::WindowsFixture {
protected:
    OptionsMacroCommandsTest() {
        world.MacroManager->Clear();
        // The list has to sit in the scroll area before a button is made: the first button's
        // Parameter is expected to count the area's children.
        area->Add(list);
        OptionsGump::MacroCommands::Host host;
        host.AskName = [this](std::function<void(const std::u16string&)> entered) { nameDialog = std::move(entered); };
        host.AskYesNo = [this](const std::u16string&, std::function<void(bool)> answer) { question = std::move(answer); };
        host.ShowEditor = [this](Macro* macro) { editor = macro ? macro->Name : u"(none)"; };
        // Counts calls per macro name instead of keeping a flag, so a repeated drag shows up as 2.
        host.FloatButton = [this](Macro& macro, Platform::Point at) {
            ++floating[macro.Name];
            floatingAt = at;
        };
        host.CloseFloatingButton = [this](Macro& macro) { floating.erase(macro.Name); };
        commands = std::make_unique<OptionsGump::MacroCommands>(*world.MacroManager, list, host);
    }
    std::vector<std::u16string> Macros() const {
        std::vector<std::u16string> names;
        // The manager is itself the linked list, so the names come out in its order; the cast
        // relies on its nodes being macros.
        for (LinkedObject* node = world.MacroManager->FirstChild; node; node = node->Next)
            names.push_back(static_cast<Macro*>(node)->Name);
        return names;
    }
    std::vector<std::shared_ptr<VesmarNiceButton>> Buttons() { return list->FindControls<VesmarNiceButton>(); }

    // Declared first, so the fonts exist before the controls below are built and outlast them.
    TestSupport::TestFonts fonts{"options-macros"};
    std::shared_ptr<ScrollArea> area = ScrollArea::Create(0, 0, 200, 300, true);
    std::shared_ptr<DataBox> list = std::make_shared<DataBox>(0, 0, 200, 0);
    std::unique_ptr<OptionsGump::MacroCommands> commands;
    std::function<void(const std::u16string&)> nameDialog;
    std::function<void(bool)> question;
    std::u16string editor;
    std::map<std::u16string, int> floating;
    Platform::Point floatingAt;
};

TEST_F(OptionsMacroCommandsTest, ANewMacroNeedsAFreshNameThatIsNotBlank) {
    commands->NewMacro();
    ASSERT_TRUE(nameDialog);
    nameDialog(u"Heal");
    struct Case {
        std::u16string name;
        bool made;
    };
    // The cases run in order against what earlier ones left behind. "Heal" is already taken, while
    // "heal" passes because names are compared with case; three spaces count as blank.
    const std::vector<Case> cases = {{u"Heal", false}, {u"heal", true}, {u"   ", false}, {u"", false}, {u"Loot all", true}};
    for (const Case& c : cases)
        EXPECT_EQ(commands->NameEntered(c.name), c.made) << Utf::ToUtf8(c.name);
    EXPECT_EQ(Macros(), (std::vector<std::u16string>{u"Heal", u"heal", u"Loot all"}));
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // The macro made last becomes both the selected button and the one in the editor.
    EXPECT_EQ(editor, u"Loot all");
    EXPECT_TRUE(buttons[2]->get_IsSelected());
    EXPECT_FALSE(buttons[0]->get_IsSelected());
    EXPECT_EQ(buttons[1]->Y, 25) << "the list re-arranges";
    EXPECT_GE(buttons[0]->Width, 130);
    EXPECT_EQ(buttons[0]->Parameter, 2 + 18) << "the scroll area's bar and list, plus 18";
}

TEST_F(OptionsMacroCommandsTest, DeletingTakesTheSelectedMacroOnlyOnYes) {
    commands->DeleteSelected();
    EXPECT_FALSE(question) << "nothing selected: no question";
    commands->NameEntered(u"Heal");
    commands->NameEntered(u"Loot");
    // Planted by hand, so that its removal later proves CloseFloatingButton was called for the
    // deleted macro.
    floating[u"Loot"] = 1;

    commands->DeleteSelected();
    ASSERT_TRUE(question);
    question(false);
    EXPECT_EQ(Macros(), (std::vector<std::u16string>{u"Heal", u"Loot"}));

    commands->DeleteSelected();
    question(true);
    // Buttons() does not filter out disposed controls, so the list is updated before they are
    // counted.
    list->Update();
    EXPECT_EQ(Macros(), (std::vector<std::u16string>{u"Heal"}));
    EXPECT_EQ(Buttons().size(), 1u);
    // Deleting does not move the selection on to "Heal": the editor is emptied and nothing is
    // being edited.
    EXPECT_EQ(editor, u"(none)");
    EXPECT_EQ(floating.count(u"Loot"), 0u) << "its floating button closes";
    EXPECT_EQ(commands->get_Editing(), nullptr);
}

TEST_F(OptionsMacroCommandsTest, AReleaseSelectsAndADragTakesOutOneFloatingButton) {
    commands->NameEntered(u"Heal");
    commands->NameEntered(u"Loot");
    const auto heal = Buttons()[0];
    heal->InvokeMouseUp({5, 5}, MouseButtonType::Left);
    EXPECT_EQ(editor, u"Heal");
    // The commands ask the host on each drag without checking for a button already out, so two
    // drags count 2. Keeping a single one is the host's part.
    heal->InvokeDragBegin({7, 8});
    heal->InvokeDragBegin({7, 8});
    EXPECT_EQ(floating, (std::map<std::u16string, int>{{u"Heal", 2}}));
    EXPECT_EQ(floatingAt.x, 7);
    // A macro deleted elsewhere leaves its button inert.
    world.MacroManager->Delete(world.MacroManager->FindMacro(u"Heal"));
    heal->InvokeDragBegin({7, 8});
    heal->InvokeMouseUp({5, 5}, MouseButtonType::Left);
    EXPECT_EQ(floating[u"Heal"], 2);
    // The editor last read "Heal" and only ShowEditor writes it, so "(none)" shows that the host
    // was called with a null macro.
    EXPECT_EQ(editor, u"(none)");
}

} // namespace
