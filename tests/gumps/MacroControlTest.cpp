// The macro editor: the empty first step and the rules of Add and Remove, steps hidden after an empty
// one, hotkey conflicts and Cancel, rows for each argument kind, the removed-action caption and
// deleting a step by the empty action, the assistant pickers with their hints and refresh, the
// floating button and the info-bar row's Delete.
#include <gtest/gtest.h>

#include "base/text/ResGumps.h"
#include "game/Macro.h"
#include "game/MacroObjectString.h"
#include "game/VesmarMacroActions.h"
#include "game/managers/MacroManager.h"
#include "gumps/InfoBarBuilderControl.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/MacroControl.h"
#include "gumps/MessageBoxGump.h"
#include "gumps/controls/Combobox.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/TestFonts.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCombobox.h"

namespace {

using Game::UI::Controls::DataBox;
using Game::UI::Controls::StbTextBox;
using Game::UI::Controls::VesmarCombobox;
using Game::UI::Gumps::IMacroAssistantChoices;
using Game::UI::Gumps::InfoBarBuilderControl;
using Game::UI::Gumps::MacroControl;
using Game::UI::Gumps::MessageBoxGump;
using Entry = MacroControl::MacroEntry;

// Opens the macro editor on macros kept in a fresh manager and plays the player's actions by
// calling its button, hotkey and drop-down handlers directly. The outcome is read from two sides:
// the rows the editor shows and the linked steps of the macro itself, which can differ when steps
// are hidden. This class feeds the assistant pickers from two vectors that a test may change while
// an editor is open; a routine is a pair of identifier and shown name. The floating button and the
// info-bar rows are checked at the end.
class Choices : public IMacroAssistantChoices {
public:
    std::vector<std::u16string> ScriptNames() const override { return scripts; }
    std::vector<std::pair<std::u16string, std::u16string>> Routines() const override { return routines; }
    std::vector<std::u16string> scripts;
    std::vector<std::pair<std::u16string, std::u16string>> routines;
};

// Shares one owner window and one set of assistant choices among the editors of a test. AddMacro
// must come before Edit, because the editor looks its macro up by name.
class MacroControlTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // A new manager holds none of the macros that entering the world may have brought, so
        // names and hotkey conflicts come from the test alone.
        world->MacroManager = std::make_unique<MacroManager>(world.Get());
        owner = Window();
    }
    Macro& AddMacro(const std::u16string& name, std::initializer_list<MacroType> steps) {
        // The manager takes ownership; the reference returned below stays valid for as long as the
        // macro is in it.
        Macro* macro = world->MacroManager->PushToBack(std::make_unique<Macro>(name));
        for (MacroType code : steps)
            macro->PushStep(Macro::Create(code));
        return *macro;
    }
    std::shared_ptr<MacroControl> Edit(const std::u16string& name) {
        auto control = MacroControl::Create(*owner, name, false, choices);
        owner->Add(control);
        return control;
    }
    // Collects the rows that are still alive. A removed row can remain among the children after it
    // is disposed of, so counting children would give too many.
    static std::vector<std::shared_ptr<Entry>> Rows(const MacroControl& control) {
        std::vector<std::shared_ptr<Entry>> rows;
        for (const auto& child : control.get_Rows()->get_Children())
            if (auto row = std::dynamic_pointer_cast<Entry>(child); row && !row->get_IsDisposed())
                rows.push_back(row);
        return rows;
    }
    // Counts by walking the macro's own links, hidden steps included, so the result can be larger
    // than the number of rows.
    static std::size_t Steps(const Macro& macro) {
        std::size_t n = 0;
        for (const LinkedObject* node = macro.FirstStep(); node; node = node->Next)
            ++n;
        return n;
    }
    // The first drop-down of a row chooses the action. A second one exists for actions with a
    // sub-action or an assistant choice; for the others this gives null.
    static std::shared_ptr<VesmarCombobox> SecondBox(const Entry& row) {
        const auto boxes = row.FindControls<VesmarCombobox>();
        return boxes.size() > 1 ? boxes[1] : nullptr;
    }

    std::shared_ptr<Choices> choices = std::make_shared<Choices>();
    std::shared_ptr<ControlsTest::GumpWindow> owner;
    TestSupport::TestFonts fonts{"macro-control-fonts", true};
};

TEST_F(MacroControlTest, StepsAddRemoveAndHide) {
    Macro& macro = AddMacro(u"fresh", {});
    // Opening the editor changes the macro: with no steps at all it receives one empty step, so
    // that there is a row to edit.
    auto editor = Edit(u"fresh");
    EXPECT_EQ(editor->get_Macro(), &macro);
    ASSERT_EQ(Rows(*editor).size(), 1u);
    EXPECT_EQ(macro.FirstStep()->Code, MacroType::None);
    editor->OnButtonClick(0);
    EXPECT_EQ(Steps(macro), 1u) << "Add waits while a step is empty";
    editor->OnButtonClick(1);
    EXPECT_EQ(Steps(macro), 1u) << "removing the only step leaves a fresh one";
    EXPECT_EQ(Rows(*editor).size(), 1u);

    // Rows are shown up to and including the first empty step. Say and None give two rows, while
    // Walk stays in the macro without a row, so all three steps survive being opened.
    Macro& hidden = AddMacro(u"hidden", {MacroType::Say, MacroType::None, MacroType::Walk});
    auto second = Edit(u"hidden");
    EXPECT_EQ(Rows(*second).size(), 2u);
    EXPECT_EQ(Steps(hidden), 3u);

    // A name no macro has gets a macro of its own, outside the list.
    auto loose = Edit(u"nobody");
    // The editor must keep this macro itself, since the manager does not know it.
    EXPECT_TRUE(loose->get_OwnsMacro());
    EXPECT_FALSE(world->MacroManager->FindMacro(u"nobody"));
}

TEST_F(MacroControlTest, HotkeyConflictsAndCancel) {
    Macro& other = AddMacro(u"other", {MacroType::Say});
    other.Key = 'a';
    other.Ctrl = true;
    Macro& mine = AddMacro(u"mine", {MacroType::Say});
    mine.Key = 'b';
    auto editor = Edit(u"mine");
    auto& box = *editor->get_HotkeyBox();

    // The second argument carries the modifiers. 0x00C0 stands for Ctrl and so meets the other
    // macro's binding of 'a' with Ctrl; 0x0003, used further down, stands for Shift.
    box.SetKey('a', 0x00C0);
    editor->BoxOnHotkeyChanged();
    EXPECT_EQ(mine.Key, 'b') << "taken by another macro";
    EXPECT_EQ(box.KeyCode, 'b') << "the box shows this macro's own binding again";
    const auto message = Open<MessageBoxGump>();
    ASSERT_TRUE(message);
    // The message has to name the macro that holds the key, so the player knows where to look.
    EXPECT_NE(message->get_Text().find(u"other"), std::u16string::npos);

    box.SetKey('a', 0x0003);
    editor->BoxOnHotkeyChanged();
    EXPECT_EQ(mine.Key, 'a') << "the same key with other modifiers is free";
    EXPECT_TRUE(mine.Shift);
    EXPECT_FALSE(mine.Ctrl);

    // Cancel clears the binding and does not bring an earlier one back: the key becomes 0, not
    // 'b'.
    editor->BoxOnHotkeyCancelled();
    EXPECT_EQ(mine.Key, 0);
    EXPECT_FALSE(mine.Shift);
}

TEST_F(MacroControlTest, RowsFollowTheirAction) {
    Macro& macro = AddMacro(u"steps", {MacroType::KillGumpOpen, MacroType::Say});
    auto editor = Edit(u"steps");
    auto rows = Rows(*editor);
    ASSERT_EQ(rows.size(), 2u);
    // The first action is not among those offered, so no entry can be selected. The placeholder
    // tells the player why the row looks empty, and the step itself is kept.
    EXPECT_EQ(rows[0]->get_Actions()->SelectedIndex, -1);
    EXPECT_EQ(rows[0]->get_Actions()->Placeholder, u"Removed action");

    // Text: edits go into the step.
    const auto text = rows[1]->FindControls<StbTextBox>();
    ASSERT_EQ(text.size(), 1u);
    text[0]->SetText(u"hail");
    // The cast holds because a Say step carries text; the step is found through the macro to prove
    // that the edit reached it and not just the box.
    EXPECT_EQ(static_cast<MacroObjectString*>(macro.FirstStep()->Next)->Text, u"hail");

    // A choice action: its sub-action list sets the sub code.
    const std::int32_t walk = std::int32_t(std::find(MacroControl::ActionList().begin(),
                                                     MacroControl::ActionList().end(), MacroType::Walk) -
                                           MacroControl::ActionList().begin());
    rows[1]->BoxOnOnOptionSelected(*rows[1]->get_Actions(), walk);
    EXPECT_EQ(static_cast<MacroObject*>(macro.FirstStep()->Next)->Code, MacroType::Walk);
    // The text box belongs to the old action. It may still be listed under the row, but then it
    // must already be disposed of.
    EXPECT_TRUE(rows[1]->FindControls<StbTextBox>().empty() ||
                rows[1]->FindControls<StbTextBox>().front()->get_IsDisposed());
    const auto subs = SecondBox(*rows[1]);
    ASSERT_TRUE(subs);
    // The event takes its index by reference, so a bare 2 cannot be passed. The temporary pointer
    // gives an object that lives until the end of the statement.
    subs->OnOptionSelected.Raise(subs.get(), *std::make_unique<std::int32_t>(2));
    EXPECT_EQ(static_cast<MacroObject*>(macro.FirstStep()->Next)->SubCode,
              VesmarMacroActions::SubTypes(MacroType::Walk)[2]);

    // The empty action deletes the step.
    rows[0]->BoxOnOnOptionSelected(*rows[0]->get_Actions(), 0);
    EXPECT_EQ(Steps(macro), 1u);
    EXPECT_EQ(macro.FirstStep()->Code, MacroType::Walk);
}

TEST_F(MacroControlTest, AssistantPickersHintAndRefresh) {
    Macro& macro = AddMacro(u"routine", {MacroType::AssistantRunRoutine});
    // The step stores the routine's identifier. None of the choices has it yet, so the picker
    // opens with nothing selected and a hint in its place.
    static_cast<MacroObjectString*>(macro.FirstStep())->Text = u"mine-iron";
    choices->routines = {{u"fish", u"Fishing"}};
    auto editor = Edit(u"routine");
    const auto picker = SecondBox(*Rows(*editor).at(0));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->Placeholder, u"Routine not found");
    EXPECT_EQ(picker->Items, std::vector<std::u16string>{u"Fishing"});

    choices->routines.push_back({u"MINE-IRON", u"Mining"});
    // Raised by hand, as it would be when the player opens the box. The routine added above is not
    // seen by the picker until this happens.
    picker->BeforeOpen.Raise(picker.get(), *std::make_unique<std::monostate>());
    EXPECT_EQ(picker->Items.size(), 2u) << "the list is built again as it opens";
    EXPECT_EQ(picker->SelectedIndex, 1) << "identifiers match ignoring case";
    // Picking position 0 stores the identifier "fish" in the step, not the name "Fishing" that the
    // player sees.
    std::int32_t first = 0;
    picker->OnOptionSelected.Raise(picker.get(), first);
    EXPECT_EQ(static_cast<MacroObjectString*>(macro.FirstStep())->Text, u"fish");

    struct Case {
        bool script;
        std::u16string current;
        std::size_t count;
        std::u16string hint;
    };
    // A stored choice that is missing from the list gives "not found". With nothing stored, the
    // hint depends on whether there is anything to pick, and each of these has its own wording for
    // scripts and routines.
    for (const Case& c : {Case{true, u"x", 3, u"Script not found"}, Case{true, u"", 2, u"Pick a script"},
                          Case{true, u"", 0, u"No saved scripts"}, Case{false, u"", 1, u"Pick a routine"},
                          Case{false, u"", 0, u"No routines available"}})
        EXPECT_EQ(MacroControl::PickerHint(c.script, c.current, c.count), c.hint);
}

TEST_F(MacroControlTest, FloatingButtonAndSettings) {
    Macro& macro = AddMacro(u"float", {MacroType::Say});
    auto editor = Edit(u"float");
    // The floating button appears at the mouse, which is where the X of 200 below comes from.
    Mouse::Current().Position = {200, 150};
    editor->OnButtonClick(2);
    editor->OnButtonClick(2);
    // Lets the manager settle the windows added and disposed of by the two clicks before they are
    // counted.
    ui->Update();
    std::size_t buttons = 0;
    for (const auto& window : ui->get_Gumps())
        if (const auto button = std::dynamic_pointer_cast<MacroButtonGump>(window); button && !button->get_IsDisposed()) {
            ++buttons;
            EXPECT_EQ(button->TheMacro, &macro);
            EXPECT_EQ(button->X, 200);
        }
    EXPECT_EQ(buttons, 1u) << "a second button replaces the first";

    auto fast = MacroControl::Create(*owner, u"float", true, choices);
    owner->Add(fast);
    // Drops the calls recorded so far, so that the positions checked below count from this click.
    windows.calls.clear();
    fast->OnButtonClick(3);
    ASSERT_GE(windows.calls.size(), 3u);
    // The order matters: the old window goes first, and the options page is set two calls later,
    // on what has been opened since.
    EXPECT_EQ(windows.calls[0], "Dispose");
    EXPECT_EQ(windows.calls[2], "SetOptionsPage 4");
}

TEST_F(MacroControlTest, InfoBarRowDeletesOnlyItself) {
    auto box = std::make_shared<DataBox>(0, 0, 500, 100);
    owner->Add(box);
    const auto first = InfoBarBuilderControl::Create(*owner, InfoBarItem(u"HP", InfoBarVars::HP, 33));
    const auto second = InfoBarBuilderControl::Create(*owner, InfoBarItem(u"Mana", InfoBarVars::Mana, 5));
    box->Add(first);
    box->Add(second);
    // Stacks the rows from the top; a row is 26 high, so the second one starts at 26.
    box->ReArrangeChildren();
    EXPECT_EQ(second->Y, 26);
    EXPECT_EQ(second->Item().Text, u"Mana");
    EXPECT_EQ(second->Item().Var, InfoBarVars::Mana);
    EXPECT_EQ(second->Item().Hue, 5);
    first->OnButtonClick(InfoBarBuilderControl::DeleteButton);
    EXPECT_TRUE(first->get_IsDisposed());
    EXPECT_FALSE(second->get_IsDisposed());
    // No ReArrangeChildren is called here: deleting a row has to close the gap by itself.
    EXPECT_EQ(second->Y, 0);
}

} // namespace
