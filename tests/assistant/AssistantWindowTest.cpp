// The assistant window over a real controller, a real script folder and a window manager: the tabs
// in their screen order and the stored number, the widths and the header switch, every button of
// the frame and the script tabs with its notice and rebuild, the store's saves (names, outside
// changes, renames by case, failed writes), the editor's growth, Tab and rebuilds, and the strip's
// refresh on the frame clock.
#include "assistant/windows/VesmarAssistantGump.h"

#include <gtest/gtest.h>

#include "assistant/AssistantWindowFixture.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "core/Utf.h"
#include "features/widgets/VesmarShopField.h"
#include "ui/KeyCodes.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarScrollBar.h"

namespace fs = std::filesystem;
using Game::UI::Controls::VesmarCheckbox;
using Tab = VesmarAssistantGump::Tab;


namespace {

using AssistantWindowTestSupport::AssistantWindow;
using Game::UI::Controls::Label;

// Drives the window mainly through OnButtonClick with a button's id, then checks the notice, the
// build count, the files and the profile. The script tests put a file on the disk and store tab
// number 1 before Open, so the window comes up on the script tab with that file loaded. Steps
// inside a test build on each other: unsaved text or a half-confirmed action left by one click is
// the starting point of the next. Changes made by the controller reach the window through Frame,
// while the effects of a click can be read at once.
TEST_F(AssistantWindow, TheTabsStandInScreenOrderAndTheStoredNumberComesBack) {
    profile->VesmarAssistantTab = 7;
    auto gump = Open();
    ASSERT_TRUE(gump);
    EXPECT_EQ(gump->get_Tab(), Tab::Routines) << "7 is no tab";
    const auto tabs = Tabs(*gump);
    std::vector<std::u16string> captions;
    for (const auto& tab : tabs)
        captions.push_back(tab->get_Text());
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Routines", u"Library", u"Macros", u"My scripts", u"Buy and sell",
                                                     u"Settings", u"Rules"}));
    EXPECT_EQ(tabs[0]->X, 18);
    for (std::size_t i = 1; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i]->X, tabs[i - 1]->X + tabs[i - 1]->Width + 4);
    EXPECT_TRUE(tabs[0]->get_IsActive());

    // The seventh tab on the screen stores 2: the stored number names the tab and not its
    // position, so mixing the two would bring back the wrong tab.
    tabs[6]->Click();
    EXPECT_EQ(gump->get_Tab(), Tab::Rules);
    EXPECT_EQ(profile->VesmarAssistantTab, 2);
    EXPECT_TRUE(LabelOf(*gump, u"The server's rules"));
    EXPECT_FALSE(LabelOf(*gump, u"Hotkeys and the macro recorder arrive in the next versions, both in this window."));

    // With a window open Toggle closes it, and with none open it makes a new one, which takes its
    // tab from the profile.
    VesmarAssistantGump::Toggle(world.Get(), Services());
    windows->Update();
    EXPECT_FALSE(Window());
    VesmarAssistantGump::Toggle(world.Get(), Services());
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->get_Tab(), Tab::Rules) << "the tab stays for the next opening";
}

TEST_F(AssistantWindow, TheWidthsFollowTheButtonsAndTheHeaderSwitchesTheAssistant) {
    auto gump = Open();
    const auto width = [](const std::u16string& caption) { return VesmarAssistantWords::ButtonWidth(caption); };
    // The left column holds New and Paste side by side with a gap of 8, or Reload alone, and is at
    // least 180 wide.
    const std::int32_t left =
        std::max(180, std::max(width(u"New") + width(u"Paste from outside") + 8, width(u"Reload")));
    EXPECT_EQ(gump->get_LeftWidth(), left);
    // Run and Stop count as one place, as do Commands and Back to the script, so only the wider
    // caption of each pair adds to the row.
    std::int32_t need = std::max(width(u"Run"), width(u"Stop")) + width(u"Save") + width(u"Check") +
                        std::max(width(u"Commands"), width(u"Back to the script")) + width(u"Copy") +
                        width(u"Delete") + 56;
    need = std::max({need, gump->MacroRowWidth(), 470});
    // Only a lower bound, because other content may ask for more; the checks below start from the
    // width the window really took.
    EXPECT_GE(gump->get_ContentWidth(), left + need + 14);
    // The two columns and the 14 between them fill the content width exactly.
    EXPECT_EQ(gump->get_RightWidth(), gump->get_ContentWidth() - left - 14);
    EXPECT_EQ(gump->Width, gump->get_ContentWidth() + 36);
    // Centred in a client area 1024 wide: a window 700 wide would stand at 162, and one wider than
    // 1024 at 0 rather than off the left edge.
    EXPECT_EQ(gump->X, std::max(0, (1024 - gump->Width) / 2));
    EXPECT_EQ(gump->Y, 60);
    EXPECT_EQ(gump->Height, 494 + 64);

    const auto header = gump->FindControls<VesmarCheckbox>().front();
    EXPECT_EQ(header->X + header->Width, gump->Width - 18);
    EXPECT_TRUE(header->get_IsChecked());
    // The box switches the controller at once, but the window is rebuilt only when the next frame
    // notices the change.
    header->set_IsChecked(false);
    EXPECT_FALSE(assistant->get_Enabled());
    const std::int32_t builds = gump->get_Builds();
    Frame(1100);
    EXPECT_EQ(gump->get_Builds(), builds + 1) << "the controller's change rebuilds the window";
    // Looked up again because the rebuild made new controls; header still points at the box of the
    // earlier build.
    EXPECT_FALSE(gump->FindControls<VesmarCheckbox>().front()->get_IsChecked());

    // The bottom bar: Stop everything and Pause wait for something to run.
    const auto stop = ButtonOf(*Window(), 10);
    const auto values = ButtonOf(*Window(), 19);
    const auto info = ButtonOf(*Window(), 20);
    EXPECT_EQ(stop->X + stop->Width, Window()->Width - 18);
    EXPECT_EQ(stop->Y, 494 + 22);
    EXPECT_FALSE(stop->IsEnabled);
    EXPECT_FALSE(ButtonOf(*Window(), 15)->IsEnabled);
    EXPECT_EQ(info->X + info->Width + 8, values->X);
    EXPECT_EQ(Window()->get_StatusLabel()->get_Text(), u"Nothing running");
}

TEST_F(AssistantWindow, SavesRefuseBadNamesTakenNamesAndLongTextsAndRenameByCase) {
    Keep("abc", "say 1\n");
    Keep("other", "say 2\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    // Of the two files the window opens abc, the first by name.
    ASSERT_EQ(gump->get_ScriptName(), std::optional<std::u16string>(u"abc"));

    // Typing in the name field is enough to make the script dirty, and the refused save leaves it
    // so.
    gump->get_NameField()->Box().SetText(u"bad/name");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"Give the script a name: letters, numbers, spaces, - and _, up to 40.");
    EXPECT_TRUE(gump->get_NoticeIsError());
    EXPECT_TRUE(gump->get_Dirty());

    // The name belongs to another file, so the save is refused instead of overwriting that script.
    gump->get_NameField()->Box().SetText(u"other");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"There is already a script called \"other\".");

    // Differs from the script's own name only in case, so it is a rename and not a clash with
    // itself.
    gump->get_NameField()->Box().SetText(u"ABC");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"Saved.");
    EXPECT_EQ(gump->get_ScriptName(), std::optional<std::u16string>(u"ABC"));
    EXPECT_TRUE(fs::exists(Scripts() / "ABC.txt"));
    // The list of names proves the new case. On a disk that ignores case, the exists check above
    // would also pass for abc.txt.
    EXPECT_EQ(assistant->get_Store().Names(), (std::vector<std::u16string>{u"ABC", u"other"}));
    EXPECT_EQ(profile->VesmarAssistantScript, "ABC");

    // A 65,537-character paste is cut to the store's limit and can be saved.
    clipboard->text = std::string(65537, 'x');
    gump->OnButtonClick(2);
    EXPECT_EQ(gump->get_ScriptText().size(), AssistantStore::MaxText);
    // Pasted text belongs to no file until it is saved; the name field only proposes a name.
    EXPECT_FALSE(gump->get_ScriptName());
    EXPECT_EQ(gump->get_NameText(), u"Pasted script");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"Saved.");
    // Each x takes one byte in the file, so the byte count equals the character count.
    EXPECT_EQ(Disk("Pasted script").size(), AssistantStore::MaxText);

    gump->get_Editor()->Box().set_Text(std::u16string(AssistantStore::MaxText, u'y'));
    EXPECT_EQ(gump->get_ScriptText().size(), AssistantStore::MaxText) << "the editor holds no more";
}

TEST_F(AssistantWindow, AFileChangedOutsideIsTakenWhenCleanAndOverwrittenOnTheSecondClickWhenDirty) {
    Keep("abc", "say 1\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    // Changes the file behind the open window, which still shows "say 1".
    Keep("abc", "say outside\n");
    // Nothing typed would be lost, so Save takes in the outside text instead of writing the old
    // text over it.
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_ScriptText(), u"say outside\n");
    EXPECT_EQ(gump->get_Notice(), u"The script was changed outside the game: this is the version from outside.");

    Keep("abc", "say again outside\n");
    // Now both sides have changed: the file holds one new text and the editor another.
    gump->get_Editor()->Box().set_Text(u"say mine\n");
    ASSERT_TRUE(gump->get_Dirty());
    // The first click only warns and leaves the file alone; the second, with nothing in between,
    // confirms the overwrite.
    gump->OnButtonClick(3);
    EXPECT_TRUE(gump->get_NoticeIsError());
    EXPECT_EQ(Disk("abc"), "say again outside\n");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"Saved.");
    EXPECT_EQ(Disk("abc"), "say mine\n");
}

TEST_F(AssistantWindow, AFailedWriteKeepsTheTextAndTabChangesSaveQuietlyUnlessTheNameIsTaken) {
    Keep("abc", "say 1\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    // A directory under this name gets in the way of the save and makes it fail without touching
    // file permissions.
    fs::create_directories(Scripts() / "abc.txt.new");
    gump->get_Editor()->Box().set_Text(u"say kept\n");
    gump->OnButtonClick(3);
    EXPECT_EQ(gump->get_Notice(), u"The script could not be written to the disk.");
    EXPECT_EQ(gump->get_ScriptText(), u"say kept\n");
    // Staying dirty is what lets the tab change below save the same text once the obstacle is
    // gone.
    EXPECT_TRUE(gump->get_Dirty());
    fs::remove(Scripts() / "abc.txt.new");

    gump->SetTab(Tab::Rules);
    EXPECT_EQ(Disk("abc"), "say kept\n") << "the silent save of a tab change";
    gump->SetTab(Tab::Scripts);

    // Starts a script without a file, then gives it the name of an existing one.
    gump->OnButtonClick(1);
    gump->get_NameField()->Box().SetText(u"abc");
    gump->get_Editor()->Box().set_Text(u"say new\n");
    // The silent save must not overwrite abc.txt, and as nobody clicked Save it leaves no notice
    // either.
    gump->SetTab(Tab::Rules);
    EXPECT_EQ(Disk("abc"), "say kept\n") << "a new script under a taken name is not saved";
    EXPECT_TRUE(gump->get_Notice().empty());
}

// Every button of the frame and the script tabs: its effect, notice and whether the window rebuilds.
TEST_F(AssistantWindow, EveryButtonHasItsEffectNoticeAndRebuild) {
    // The cases are one long session in one window, so their order matters. The paste creates
    // "Pasted script", Save writes it, the later rows check, run and copy it, and the two Delete
    // rows remove it. Moving a row changes what the rows after it start from.
    Keep("abc", "say 1\n");
    struct Case {
        std::int32_t id;
        // Runs before the build count is taken, so a rebuild it causes, such as one from SetTab,
        // is not credited to the button.
        std::function<void(VesmarAssistantGump&)> before;
        // Empty means the notice is not checked, not that it must be empty.
        std::u16string notice;
        // Checked both ways: a button marked false fails the test if it rebuilds the window.
        bool rebuilds;
        // Runs after the manager's update, when a window closed by the click is already gone.
        std::function<void(VesmarAssistantGump&)> after;
    };
    const auto none = [](VesmarAssistantGump&) {};
    const std::vector<Case> cases{
        {1, none, u"", true, [](VesmarAssistantGump& g) { EXPECT_EQ(g.get_NameText(), u"New script"); }},
        {2, [this](VesmarAssistantGump&) { clipboard->text = "  \n"; }, u"There is no text to paste.", true, none},
        {2, [this](VesmarAssistantGump&) { clipboard->text = "say \"hi\"\n"; },
         u"Pasted. Read it before you run it: a script does what it says.", true,
         [](VesmarAssistantGump& g) { EXPECT_TRUE(g.get_Dirty()); }},
        {3, none, u"Saved.", true, none},
        {4, [](VesmarAssistantGump& g) { g.get_Editor()->Box().set_Text(u"nonsense here\n"); }, u"", true,
         [](VesmarAssistantGump& g) { EXPECT_TRUE(g.get_NoticeIsError()); }},
        {4, [](VesmarAssistantGump& g) { g.get_Editor()->Box().set_Text(u"say 1\n"); }, u"No errors found.", true,
         none},
        {5, [](VesmarAssistantGump& g) { g.get_Editor()->Box().set_Text(u"pause 60000\n"); }, u"", true,
         [this](VesmarAssistantGump&) { EXPECT_TRUE(assistant->Runner().Run); }},
        {15, none, u"", false, [this](VesmarAssistantGump&) { EXPECT_TRUE(assistant->get_Paused()); }},
        {6, none, u"", false, [this](VesmarAssistantGump&) { EXPECT_FALSE(assistant->Runner().Run); }},
        {7, none, u"", true, [](VesmarAssistantGump& g) { EXPECT_TRUE(g.get_ShowCommands()); }},
        {7, none, u"", true, [](VesmarAssistantGump& g) { EXPECT_FALSE(g.get_ShowCommands()); }},
        {8, none, u"Copied: paste it anywhere to share it.", true,
         [this](VesmarAssistantGump&) { EXPECT_EQ(clipboard->text, std::optional<std::string>("pause 60000\n")); }},
        {9, none, u"Click Delete again to delete \"Pasted script\" for good.", true, none},
        {9, none, u"\"Pasted script\" was deleted.", true,
         [this](VesmarAssistantGump& g) {
             EXPECT_FALSE(fs::exists(Scripts() / "Pasted script.txt"));
             // With its script deleted, the window falls back to the one that is left.
             EXPECT_EQ(g.get_ScriptName(), std::optional<std::u16string>(u"abc"));
         }},
        {10, none, u"", false, none},
        {11, none, u"", true, [](VesmarAssistantGump& g) { EXPECT_FALSE(g.get_RoutineNotice().empty()); }},
        {12, none, u"", true, none},
        {13, [](VesmarAssistantGump& g) { g.SetTab(Tab::Library); }, u"", true,
         [this](VesmarAssistantGump& g) {
             EXPECT_TRUE(assistant->Runner().Run);
             EXPECT_TRUE(g.get_LibraryNotice().empty());
             // Ends the run started from the library, so the rows below start with nothing
             // running.
             assistant->StopAll();
         }},
        {14, none, u"A copy written for the answers you chose, yours to change.", true,
         [](VesmarAssistantGump& g) { EXPECT_EQ(g.get_Tab(), Tab::Scripts); }},
        {16, none, u"", true,
         [](VesmarAssistantGump& g) {
             // The settings tab keeps its own notice, so the row's common notice stays unchecked.
             EXPECT_EQ(g.get_SettingsNotice(), u"The names were forgotten. A script that needs one asks for it again.");
         }},
        {17, none, u"", true, none},
        {18, none, u"What is written here is not saved. Click Reload again to drop it and read the scripts from the disk.",
         true, none},
        {18, none, u"Read from the disk again: 1 script.", true,
         [](VesmarAssistantGump& g) { EXPECT_FALSE(g.get_Dirty()); }},
        {19, none, u"", true, none},
        {20, none, u"", true, none},
        {0, none, u"", false, [this](VesmarAssistantGump&) { EXPECT_FALSE(Window()); }},
    };
    profile->VesmarAssistantTab = 1;
    // This pointer keeps the window object alive for the checks after the last row has closed it.
    auto gump = Open();
    // By the Reload rows only abc.txt is on the disk, since "Pasted script" was deleted and the
    // copy from the library was never saved. That is why the first click warns and the second
    // counts 1 script.
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.id));
        // Ids below 11 are tried on the script tab; from 11 on a row uses the tab it finds or sets
        // its own.
        if (gump->get_Tab() != Tab::Scripts && c.id < 11)
            gump->SetTab(Tab::Scripts);
        c.before(*gump);
        const std::u16string before = gump->get_Notice();
        const std::int32_t builds = gump->get_Builds();
        gump->OnButtonClick(c.id);
        // Only asks whether the count moved, so a click that builds more than once passes too.
        EXPECT_EQ(gump->get_Builds() != builds, c.rebuilds);
        windows->Update();
        if (!c.notice.empty()) {
            EXPECT_EQ(gump->get_Notice(), c.notice);
        }
        c.after(*gump);
    }
}

TEST_F(AssistantWindow, SecondClickActionsAreDisarmedByAnyOtherButtonAndReloadCountsTheScripts) {
    Keep("abc", "say 1\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    // Delete arms itself here, Check disarms it, and the next Delete therefore asks again instead
    // of deleting.
    gump->OnButtonClick(9);
    gump->OnButtonClick(4);
    gump->OnButtonClick(9);
    EXPECT_EQ(gump->get_Notice(), u"Click Delete again to delete \"abc\" for good.");
    EXPECT_TRUE(fs::exists(Scripts() / "abc.txt"));

    // Reload asks for a second click only because this text is not saved.
    gump->get_Editor()->Box().set_Text(u"say unsaved\n");
    gump->OnButtonClick(18);
    EXPECT_TRUE(gump->get_NoticeIsError());
    gump->OnButtonClick(4);
    // Counts as a first click again, so the unsaved text is still there; the click after it drops
    // the text.
    gump->OnButtonClick(18);
    EXPECT_TRUE(gump->get_NoticeIsError()) << "the Check click disarmed Reload";
    gump->OnButtonClick(18);
    EXPECT_EQ(gump->get_Notice(), u"Read from the disk again: 1 script.");
    EXPECT_EQ(gump->get_ScriptText(), u"say 1\n");

    // The window is clean now, so a single Reload is enough to find the file gone.
    fs::remove(Scripts() / "abc.txt");
    gump->OnButtonClick(18);
    EXPECT_EQ(gump->get_Notice(), u"Read from the disk again: 0 scripts.");
    // With no script left the window offers a new one instead of showing the removed text.
    EXPECT_EQ(gump->get_NameText(), u"New script");
}

TEST_F(AssistantWindow, TheEditorGrowsWithItsTextInsertsFourSpacesForTabAndComesBackAfterARebuild) {
    Keep("abc", "say 1\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    // A plain pointer to a control of the current build, good only until the next rebuild.
    auto* editor = gump->get_Editor();
    ASSERT_TRUE(editor);
    const std::int32_t visible = editor->get_VisibleHeight();
    // A text shorter than the view still gets a box as high as the view.
    EXPECT_EQ(editor->Box().Height, visible);
    // Sixty lines are more than the view holds, so the box has to grow.
    std::u16string longer;
    for (int i = 0; i < 60; ++i)
        longer += u"say " + Utf::ToUtf16(std::to_string(i)) + u"\n";
    editor->Box().set_Text(longer);
    EXPECT_GT(editor->Box().Height, visible);
    EXPECT_EQ(editor->Box().Height, editor->Box().get_TotalHeight());
    // The bar takes its new range from the manager's update, not from the change of text itself.
    windows->Update();
    EXPECT_GT(editor->Bar().get_MaxValue(), 0) << "the bar reaches the last line without a rebuild";

    editor->Box().SetKeyboardFocus();
    editor->Box().set_CaretIndex(0);
    // Tab has to write spaces at the caret and not move on to another control, hence the focus
    // check below.
    editor->Box().OnKeyDown(KeyCodes::Tab, 0);
    EXPECT_EQ(gump->get_ScriptText().substr(0, 7), u"    say");
    EXPECT_TRUE(editor->Box().IsFocused);

    editor->Bar().set_Value(40);
    // Well inside the text: 10 lines of 6 characters, 50 of 7 and the four spaces make 414.
    editor->Box().set_CaretIndex(100);
    // A rebuild replaces the editor, so caret, scroll position and focus have to be carried over
    // by hand or the player would lose the place while typing.
    gump->Build();
    auto* rebuilt = gump->get_Editor();
    ASSERT_NE(rebuilt, editor);
    EXPECT_EQ(rebuilt->Box().get_CaretIndex(), 100);
    EXPECT_EQ(rebuilt->Bar().get_Value(), 40);
    EXPECT_TRUE(rebuilt->Box().IsFocused);

    // A caret beyond a shorter text lands at its end.
    rebuilt->Box().set_CaretIndex(std::int32_t(rebuilt->Box().get_Length()));
    const std::u16string shorter = u"say 1\n";
    Keep("abc", "say 1\n");
    gump->OnButtonClick(3);
    gump->OnButtonClick(18);
    gump->OnButtonClick(18);
    EXPECT_EQ(gump->get_Editor()->Box().get_CaretIndex(), std::int32_t(gump->get_ScriptText().size()));
}

TEST_F(AssistantWindow, TheStripRefreshesAtMostEveryQuarterSecondOnTheFrameClock) {
    // The long pause keeps the script running for the whole test.
    Keep("abc", "pause 60000\n");
    profile->VesmarAssistantTab = 1;
    auto gump = Open();
    gump->OnButtonClick(5);
    ASSERT_TRUE(assistant->Runner().Run);
    // Same time as the start, so this is the strip's first text for the run.
    Frame(1000);
    const std::u16string first = gump->get_StatusLabel()->get_Text();
    EXPECT_NE(first.find(u"abc"), std::u16string::npos);
    EXPECT_NE(first.find(u"Ctrl+Alt+P"), std::u16string::npos);
    // Far beyond a quarter of a second, so the strip is written again, and its text changes with
    // the time.
    Frame(1000 + 2000);
    const std::u16string later = gump->get_StatusLabel()->get_Text();
    EXPECT_NE(later, first) << "two seconds later";
    // At 3100 only 100 ms have passed since the refresh at 3000, so the text has to stay as it
    // was.
    Frame(1000 + 2000 + 100);
    EXPECT_EQ(gump->get_StatusLabel()->get_Text(), later);
}

} // namespace
