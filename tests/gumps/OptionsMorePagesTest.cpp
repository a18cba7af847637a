// The settings window's Combat, Counters, Containers, Experimental, Macros and Info bar pages: what
// they fill from the profile, what Apply stores and triggers, what Defaults resets, the client
// version rules of the Containers page, the immediate buttons, the macro list with its editor and
// commands, and the info bar rows written only by Apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "OptionsGumpFixture.h"
#include "config/GlobalProfile.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/InfoBarItem.h"
#include "game/Item.h"
#include "game/LinkedObject.h"
#include "game/Macro.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/InfoBarManager.h"
#include "game/managers/MacroManager.h"
#include "gumps/EntryDialog.h"
#include "gumps/InfoBarBuilderControl.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/MacroControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/QuestionGump.h"
#include "support/TestFonts.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::InfoBarBuilderControl;
using Game::UI::Gumps::MacroControl;
using Game::UI::Gumps::OptionsGump;

// These tests follow a setting from the profile into the window's controls and back. Values put in
// the profile or world before Open fill the controls, Apply stores them and triggers logged
// effects, and SetDefault changes controls of the page chosen with ChangePage without storing
// anything. Effects() reports what was logged since its previous call, so a test that applies
// several times can check the entries together or one step at a time.
class OptionsMorePagesTest : public OptionsTest::OptionsGumpTest {
protected:
    OptionsMorePagesTest() {
        // At this version the Containers page shows both its backpack style and its large
        // container box; a test that needs an older client sets its own before Open.
        services.version = 0x07003C00;
        // Tests compare whole lists of macros and info bar entries, so both start out empty.
        world.MacroManager->Clear();
        world.InfoBarManager->Items.clear();
    }

    // The effects of these pages since the last call; the other pages' effects of Apply and the
    // info bar's, which every Apply writes, are left out.
    std::vector<std::string> Effects() {
        // Matched as prefixes: "counter" keeps "counter bar opened" as well as "counter cells 45",
        // and "containers" keeps both "containers at 1.50" and "containers.txt".
        static const char* const kept[] = {"counter", "containers", "paperdoll", "reload", "debug", "net stats"};
        std::vector<std::string> effects;
        for (const std::string& entry : Take()) {
            const bool infoBar = entry.rfind("info", 0) == 0;
            if ((infoBar && noteInfoBar) ||
                std::any_of(std::begin(kept), std::end(kept),
                            [&](const char* prefix) { return entry.rfind(prefix, 0) == 0; }))
                effects.push_back(entry);
        }
        return effects;
    }
    // Gives null for a window that is closed but still found, so a non-null result means it is
    // really open.
    template <typename T>
    std::shared_ptr<T> Front() const {
        const auto window = ui->GetGump<T>();
        return window && !window->get_IsDisposed() ? window : nullptr;
    }

    // Turned on by the info bar test; elsewhere the info bar entries would break the exact
    // comparisons of effects.
    bool noteInfoBar = false;
};

// Defaults of the four pages set each check box its table marks and leave the dashed ones.
TEST_F(OptionsMorePagesTest, DefaultsOfTheFourPagesSetTheMarkedCheckBoxes) {
    // The second value is what the box must show after Defaults; nullopt means Defaults leaves the
    // box as it was.
    const std::vector<std::pair<const char*, std::optional<bool>>> rows = {
        {"UseNewTargetSystem", std::nullopt},
        {"HoldDownKeyTab", std::nullopt},
        {"EnabledCriminalActionQuery", true},
        {"EnabledBeneficialCriminalActionQuery", false},
        {"EnabledSpellFormat", false},
        {"EnabledSpellHue", false},
        {"CastSpellsByOneClick", false},
        {"BuffBarTime", false},
        {"FastSpellsAssign", false},
        {"ShowDPSWithDamageNumbers", false},
        {"CounterBarEnabled", false},
        {"CounterBarHighlightOnChange", false},
        {"CounterBarDisplayAbbreviatedAmount", false},
        {"CounterBarHighlightOnAmount", false},
        {"ScaleItemsInsideContainers", false},
        {"UseLargeContainerGumps", false},
        {"DoubleClickToLootInsideContainers", false},
        {"RelativeDragAndDropItems", false},
        {"HighlightContainerWhenSelected", false},
        {"HueContainerGumps", true},
        {"OverrideContainerLocation", false},
        {"DisableDefaultHotkeys", false},
        {"DisableArrowBtn", false},
        {"DisableTabBtn", false},
        {"DisableCtrlQWBtn", false},
        {"DisableAutoMove", false},
    };
    // Both starting states are needed. Starting from true shows that a false default is really
    // set, starting from false does the same for a true one, and an untouched box has to follow
    // both.
    for (const bool shown : {true, false}) {
        const auto window = Open();
        for (const auto& [name, reset] : rows)
            window->Option<VesmarCheckbox>(name)->set_IsChecked(shown);
        // Defaults works on the page being shown, so each page is opened before its reset.
        for (int page : {OptionsGump::CombatSpells, OptionsGump::Counters, OptionsGump::Containers,
                         OptionsGump::Experimental}) {
            window->ChangePage(page);
            window->SetDefault();
        }
        // For "UseNewTargetSystem" value_or gives true in the first round and false in the second;
        // for "HueContainerGumps" it gives true in both.
        for (const auto& [name, reset] : rows)
            EXPECT_EQ(window->Option<VesmarCheckbox>(name)->get_IsChecked(), reset.value_or(shown)) << name;
        window->Dispose();
    }
}

TEST_F(OptionsMorePagesTest, TheCombatHuesAndSpellFormatApplyAndReset) {
    // Set before Open, because the controls take their values from the profile when the window is
    // built.
    profile->InnocentHue = 5;
    profile->NeutralHue = 6;
    profile->SpellDisplayFormat = "{spell}!";
    const auto window = Open();
    const auto format = window->Option<OptionsGump::InputField>("SpellDisplayFormat");
    EXPECT_EQ(format->get_Text(), u"{spell}!");
    EXPECT_EQ(window->Option<VesmarColorBox>("InnocentHue")->Hue, 5);
    EXPECT_EQ(window->Option<VesmarColorBox>("NeutralHue")->X, 205);
    // Compares distances instead of fixed positions: NeutralHue must lie as far below BeneficHue
    // as CriminalHue lies below InnocentHue, so both columns keep the same row step.
    EXPECT_EQ(window->Option<VesmarColorBox>("NeutralHue")->Y - window->Option<VesmarColorBox>("BeneficHue")->Y,
              window->Option<VesmarColorBox>("CriminalHue")->Y - window->Option<VesmarColorBox>("InnocentHue")->Y);
    window->Option<VesmarColorBox>("EnemyHue")->Hue = 77;
    format->SetText(u"[{power}]");
    window->Apply();
    EXPECT_EQ(profile->EnemyHue, 77);
    EXPECT_EQ(profile->SpellDisplayFormat, "[{power}]");

    window->ChangePage(OptionsGump::CombatSpells);
    window->SetDefault();
    EXPECT_EQ(format->get_Text(), u"{power} [{spell}]");
    // Checked on the color boxes alone: EnemyHue goes back to 49 here while the profile keeps the
    // applied 77 until another Apply.
    for (const auto& [name, hue] : std::vector<std::pair<const char*, int>>{
             {"InnocentHue", 90}, {"FriendHue", 68}, {"CriminalHue", 946}, {"CanAttackHue", 946},
             {"MurdererHue", 35}, {"EnemyHue", 49}, {"BeneficHue", 89}, {"HarmfulHue", 32}, {"NeutralHue", 946}})
        EXPECT_EQ(window->Option<VesmarColorBox>(name)->Hue, hue) << name;
    EXPECT_EQ(profile->EnemyHue, 77) << "Defaults writes nothing";
}

TEST_F(OptionsMorePagesTest, CounterAmountsThatDoNotParseStoreTheFallbackAndShowIt) {
    struct Case {
        std::u16string typed;
        std::int32_t highlight;
        std::int32_t abbreviated;
    };
    // 4294967296 is 2 to the 32nd, which would become 0 if merely cut to 32 bits, and the longest
    // number does not fit 64 bits either. Both must count as unparsable, like empty text and
    // letters, and give 5 for the highlight amount and 1000 for the abbreviated one.
    const std::vector<Case> cases = {
        {u"12", 12, 12},
        {u"", 5, 1000},
        {u"abc", 5, 1000},
        {u"4294967296", 5, 1000},
        {u"99999999999999999999999999", 5, 1000},
    };
    const auto window = Open();
    const auto highlight = window->Option<OptionsGump::InputField>("CounterBarHighlightAmount");
    const auto abbreviated = window->Option<OptionsGump::InputField>("CounterBarAbbreviatedAmount");
    EXPECT_TRUE(highlight->get_TextBox()->NumericOnly);
    for (const Case& c : cases) {
        highlight->SetText(c.typed);
        abbreviated->SetText(c.typed);
        window->Apply();
        EXPECT_EQ(profile->CounterBarHighlightAmount, c.highlight) << Utf::ToUtf8(c.typed);
        EXPECT_EQ(profile->CounterBarAbbreviatedAmount, c.abbreviated) << Utf::ToUtf8(c.typed);
        // 12 marks the row that parses, where the box keeps the typed text. In the other rows
        // Apply has to write the fallback back into the box, so that it shows what was stored.
        EXPECT_EQ(highlight->get_Text(), c.highlight == 12 ? c.typed : u"5");
        EXPECT_EQ(abbreviated->get_Text(), c.abbreviated == 12 ? c.typed : u"1000");
    }
    window->ChangePage(OptionsGump::Counters);
    // Both controls are moved off their defaults first, so that 5 and 40 can only come from the
    // reset.
    highlight->SetText(u"7");
    window->Option<VesmarSlider>("CounterBarCellSize")->set_Value(70);
    window->SetDefault();
    EXPECT_EQ(highlight->get_Text(), u"5");
    EXPECT_EQ(window->Option<VesmarSlider>("CounterBarCellSize")->get_Value(), 40);
}

TEST_F(OptionsMorePagesTest, TheCounterSwitchOpensHidesAndShowsTheBarAndACellSizeAloneResizesIt) {
    const auto window = Open();
    const auto enabled = window->Option<VesmarCheckbox>("CounterBarEnabled");
    enabled->set_IsChecked(true);
    window->Option<VesmarSlider>("CounterBarCellSize")->set_Value(60);
    window->Apply();
    // The new cell size is stored in the same Apply but logs no resize of its own, since the bar
    // is only now being opened.
    EXPECT_EQ(Effects(), std::vector<std::string>{"counter bar opened"});
    EXPECT_EQ(profile->CounterBarCellSize, 60);
    // Set by hand to say that the bar now exists; from here the switch hides and shows it instead
    // of opening another.
    counterBarOpen = true;
    enabled->set_IsChecked(false);
    window->Apply();
    enabled->set_IsChecked(true);
    window->Apply();
    window->Option<VesmarSlider>("CounterBarCellSize")->set_Value(45);
    window->Apply();
    // Covers the last three Applies. The final one leaves the switch alone and changes the slider
    // from 60 to 45, so it logs only the resize.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"counter bar hidden", "counter bar shown", "counter cells 45"}));
}

TEST_F(OptionsMorePagesTest, TheContainersPageFollowsTheClientVersion) {
    struct Case {
        std::uint32_t version;
        bool style;
        bool large;
    };
    // The first two versions lie on either side of the backpack style's limit: 0x07003500 still
    // hides it and 0x07003501 shows it. The large container box is still hidden there and appears
    // at 0x07003C00.
    for (const Case& c : {Case{0x07003500, false, false}, Case{0x07003501, true, false}, Case{0x07003C00, true, true}}) {
        // Has to precede Open, because the window is checked for what it shows right after being
        // built.
        services.version = c.version;
        profile->BackpackStyle = 2;
        const auto window = Open();
        const auto style = window->Option<VesmarCombobox>("BackpackStyle");
        const auto large = window->Option<VesmarCheckbox>("UseLargeContainerGumps");
        const auto loot = window->Option<VesmarCheckbox>("DoubleClickToLootInsideContainers");
        EXPECT_EQ(style->IsVisible, c.style) << std::hex << c.version;
        EXPECT_EQ(style->SelectedIndex, 2);
        EXPECT_EQ(large->IsVisible, c.large);
        // A hidden box takes no row.
        EXPECT_EQ(loot->Y, c.large ? OptionsGump::Below(*large) : large->Y);
        if (!c.style) {
            EXPECT_EQ(std::pair(style->X, style->Y), std::pair(5, 5));
        }
        window->ChangePage(OptionsGump::Containers);
        window->SetDefault();
        // The profile started at 2, so the 0 proves that Defaults and Apply also reach the
        // combobox while it is not visible.
        EXPECT_EQ(style->SelectedIndex, 0) << "reset even when hidden";
        window->Apply();
        EXPECT_EQ(profile->BackpackStyle, 0) << "and applied";
        window->Dispose();
    }
}

TEST_F(OptionsMorePagesTest, ContainerApplyRescalesAndAStyleChangeReopensTheBackpack) {
    world.CreatePlayer(0x10);
    const auto window = Open();
    // Throws away packets sent so far, so the later checks see only what Apply sends.
    Sent();
    // Unchanged: nothing happens.
    window->Apply();
    EXPECT_EQ(Effects(), std::vector<std::string>{});

    // The scale is a percentage in the profile and a factor in the effect: 150 becomes 1.50.
    // Ticking the scale items box afterwards rescales again although the slider has not moved,
    // hence two equal entries.
    window->Option<VesmarSlider>("ContainersScale")->set_Value(150);
    window->Apply();
    EXPECT_EQ(profile->ContainersScale, 150);
    window->Option<VesmarCheckbox>("ScaleItemsInsideContainers")->set_IsChecked(true);
    window->Apply();
    EXPECT_TRUE(profile->ScaleItemsInsideContainers);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"containers at 1.50", "containers at 1.50"}));

    // Without a backpack only the style is stored and the paperdoll rebuilt.
    const auto style = window->Option<VesmarCombobox>("BackpackStyle");
    style->Show(1);
    window->Apply();
    EXPECT_EQ(profile->BackpackStyle, 1);
    EXPECT_EQ(Effects(), std::vector<std::string>{"paperdoll"});
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    // Gives the player a backpack, marked by its layer, so that the next style change has
    // something to reopen.
    Item& backpack = world.GetOrCreateItem(0x40000020);
    backpack.Layer = PlayerMobile::BackpackLayer;
    world.PutIntoContainer(backpack, *world.Player);
    style->Show(3);
    window->Apply();
    EXPECT_EQ(Effects(), std::vector<std::string>{"paperdoll"});
    // One packet: the id 06, then the backpack's serial 0x40000020 with the high byte first.
    EXPECT_EQ(Sent(), std::vector<std::string>{"06 40 00 00 20"});
}

TEST_F(OptionsMorePagesTest, ClearingTheMainHotkeySwitchStoresEverySubSwitchOff) {
    const auto window = Open();
    const std::vector<const char*> keys = {"DisableArrowBtn", "DisableTabBtn", "DisableCtrlQWBtn", "DisableAutoMove"};
    // The sub-switches are stored as ticked while the main switch is on, so the later values of
    // false come from clearing the main one.
    window->Option<VesmarCheckbox>("DisableDefaultHotkeys")->set_IsChecked(true);
    for (const char* key : keys)
        window->Option<VesmarCheckbox>(key)->set_IsChecked(true);
    window->Apply();
    EXPECT_TRUE(profile->DisableDefaultHotkeys);
    EXPECT_TRUE(profile->DisableTabBtn);

    // Only the main box is cleared; the four sub-boxes are still ticked when Apply runs, and it
    // has to turn them off in the profile and in the window alike.
    window->Option<VesmarCheckbox>("DisableDefaultHotkeys")->set_IsChecked(false);
    window->Apply();
    EXPECT_FALSE(profile->DisableArrowBtn);
    EXPECT_FALSE(profile->DisableTabBtn);
    EXPECT_FALSE(profile->DisableCtrlQWBtn);
    EXPECT_FALSE(profile->DisableAutoMove);
    for (const char* key : keys)
        EXPECT_FALSE(window->Option<VesmarCheckbox>(key)->get_IsChecked()) << key;
}

TEST_F(OptionsMorePagesTest, TheImmediateButtonsActWithoutApply) {
    const auto window = Open();
    const auto rebuild = window->Option<NiceButton>("RebuildContainers");
    const auto reload = window->Option<NiceButton>("ReloadOurAssets");
    // RebuildContainers acts on a right release. ReloadOurAssets gets a right and a left one, yet
    // "reload" is expected once, so one of the two is ignored.
    rebuild->InvokeMouseUp({0, 0}, MouseButtonType::Right);
    reload->InvokeMouseUp({0, 0}, MouseButtonType::Right);
    reload->InvokeMouseUp({0, 0}, MouseButtonType::Left);
    window->Option<VesmarButton>("Debug")->OnButtonClick(OptionsGump::DebugButton);
    window->Option<VesmarButton>("Connection")->OnButtonClick(OptionsGump::ConnectionButton);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"containers.txt", "reload", "debug", "net stats"}));
    EXPECT_EQ(window->Option<VesmarButton>("Connection")->X,
              window->Option<VesmarButton>("Debug")->X + window->Option<VesmarButton>("Debug")->Width + 8);
}

// Adds macro helpers to the page fixture. List and Editor skip disposed controls, so a test can
// check the page right after a deletion without updating the window first.
class OptionsMacrosPageTest : public OptionsMorePagesTest {
protected:
    // Ownership passes to the manager. The tests add macros before Open, so that the page's list
    // is filled with them.
    void AddMacro(const std::u16string& name) { world.MacroManager->PushToBack(std::make_unique<Macro>(name)); }
    std::vector<std::shared_ptr<VesmarNiceButton>> List(OptionsGump& window) const {
        std::vector<std::shared_ptr<VesmarNiceButton>> buttons;
        for (const auto& button : window.Option<DataBox>("MacroList")->FindControls<VesmarNiceButton>())
            if (!button->get_IsDisposed())
                buttons.push_back(button);
        return buttons;
    }
    // Returns null both when no editor was ever made and when the last one has been disposed.
    static std::shared_ptr<MacroControl> Editor(OptionsGump& window) {
        const auto editor = window.Option<MacroControl>("MacroEditor");
        return editor && !editor->get_IsDisposed() ? editor : nullptr;
    }
    std::vector<std::u16string> Macros() const {
        std::vector<std::u16string> names;
        for (LinkedObject* node = world.MacroManager->FirstChild; node; node = node->Next)
            names.push_back(static_cast<Macro*>(node)->Name);
        return names;
    }
};

TEST_F(OptionsMacrosPageTest, TheListSelectsTheLastMacroAndAClickReplacesTheEditor) {
    AddMacro(u"Heal");
    AddMacro(u"Hide");
    const auto window = Open();
    const auto buttons = List(*window);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Label->get_Text(), u"Heal");
    EXPECT_FALSE(buttons[0]->get_IsSelected());
    // Opening the page selects the last macro's button but shows no editor; the editor appears
    // only once a button is clicked.
    EXPECT_TRUE(buttons[1]->get_IsSelected());
    EXPECT_FALSE(Editor(*window));

    buttons[0]->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    const auto first = Editor(*window);
    ASSERT_TRUE(first);
    EXPECT_EQ(std::pair(first->X, first->Y), std::pair(400, 20));
    buttons[1]->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    EXPECT_TRUE(first->get_IsDisposed()) << "replaced, never stacked";
    // The search may still return the replaced editor, so only those not disposed are counted.
    std::size_t shown = 0;
    for (const auto& editor : window->FindControls<MacroControl>())
        shown += editor->get_IsDisposed() ? 0 : 1;
    EXPECT_EQ(shown, 1u);
}

TEST_F(OptionsMacrosPageTest, NewAndDeleteRunFromThePageButtonsThroughTheirDialogs) {
    AddMacro(u"Heal");
    const auto window = Open();
    // The page button opens an entry dialog, and its OK hands the text to the same command that
    // makes, selects and edits the macro.
    window->Option<NiceButton>("NewMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    const auto dialog = Front<EntryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->CanCloseWithRightClick);
    dialog->TextBox->SetText(u"Loot");
    dialog->OnButtonClick(EntryDialog::OkButton);
    EXPECT_EQ(Macros(), (std::vector<std::u16string>{u"Heal", u"Loot"}));
    ASSERT_EQ(List(*window).size(), 2u);
    EXPECT_TRUE(List(*window)[1]->get_IsSelected());
    ASSERT_TRUE(Editor(*window));

    // Delete takes the macro the editor shows and the selected button, only on yes.
    window->Option<NiceButton>("DeleteMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    ASSERT_TRUE(Front<QuestionGump>());
    Front<QuestionGump>()->Answer(false);
    EXPECT_EQ(Macros().size(), 2u);
    // Asked again because the first question was already answered with no, which left both macros
    // in place.
    window->Option<NiceButton>("DeleteMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    Front<QuestionGump>()->Answer(true);
    EXPECT_EQ(Macros(), std::vector<std::u16string>{u"Heal"});
    EXPECT_FALSE(Editor(*window));
    ASSERT_EQ(List(*window).size(), 1u);

    // With no editor shown only the selected button goes.
    List(*window)[0]->set_IsSelected(true);
    window->Option<NiceButton>("DeleteMacro")->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    Front<QuestionGump>()->Answer(true);
    EXPECT_EQ(Macros(), std::vector<std::u16string>{u"Heal"});
    EXPECT_TRUE(List(*window).empty());
}

TEST_F(OptionsMacrosPageTest, DraggingAMacroOutOfTheMovingWindowFloatsOneButtonOnTheMouse) {
    AddMacro(u"Heal");
    const auto window = Open();
    const auto button = List(*window)[0];
    const auto floating = [this] {
        std::vector<std::shared_ptr<MacroButtonGump>> open;
        for (const auto& gump : ui->get_Gumps())
            if (auto macro = std::dynamic_pointer_cast<MacroButtonGump>(gump); macro && !macro->get_IsDisposed())
                open.push_back(macro);
        return open;
    };
    // Only a drag of the settings window itself takes the macro out.
    ui->MouseOverControl = button;
    // Nothing is being dragged by the UI yet, so this call has to be ignored.
    button->InvokeDragBegin({300, 200});
    EXPECT_TRUE(floating().empty());
    ui->DraggingControl = window;
    button->InvokeDragBegin({300, 200});
    button->InvokeDragBegin({300, 200});
    ASSERT_EQ(floating().size(), 1u) << "the older floating button is replaced";
    const auto made = floating()[0];
    EXPECT_EQ(made->TheMacro, world.MacroManager->FindMacro(std::u16string_view(u"Heal")));
    // The floating button is centered on the drag point: half its size added to its corner gives
    // 300, 200.
    EXPECT_EQ(std::pair(made->X + made->Width / 2, made->Y + made->Height / 2), std::pair(300, 200));
    // The UI's drag passes from the settings window to the new button, which then moves with the
    // mouse.
    EXPECT_EQ(ui->DraggingControl.Get(), made);
}

TEST_F(OptionsMorePagesTest, InfoBarRowsReachTheEntriesOnlyThroughApply) {
    // A reference to the manager's own entries, so the checks below see at once whether a row
    // wrote to them.
    auto& items = world.InfoBarManager->Items;
    items = {InfoBarItem(u"Hits", InfoBarVars(0), 100), InfoBarItem(u"Gold", InfoBarVars(6), 200)};
    profile->ShowInfoBar = true;
    noteInfoBar = true;
    const auto window = Open();
    const auto box = window->Option<DataBox>("InfoBarRows");
    auto rows = box->FindControls<InfoBarBuilderControl>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Item().Text, u"Hits");
    // Rows are stacked without a gap, so the second one starts exactly one row height down.
    EXPECT_EQ(rows[1]->Y, rows[1]->Height);
    EXPECT_TRUE(window->Option<VesmarCheckbox>("ShowInfoBar")->get_IsChecked());

    // A right release adds a row too, and the new row starts with hue 953.
    window->Option<NiceButton>("AddInfoBarItem")->InvokeMouseUp({1, 1}, MouseButtonType::Right);
    rows = box->FindControls<InfoBarBuilderControl>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->Item().Hue, 953);
    EXPECT_EQ(items.size(), 2u) << "nothing before Apply";
    rows[2]->get_Label()->SetText(u"Mana");
    // One row is edited and another deleted before Apply. The entries are then rebuilt from the
    // remaining rows in their order, which drops "Hits" and leaves "Gold" before "Mana".
    rows[0]->OnButtonClick(InfoBarBuilderControl::DeleteButton);
    window->Apply();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, u"Gold");
    EXPECT_EQ(items[1].Text, u"Mana");
    // The number is the count of entries saved, two after one row was added and one deleted.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"infobar.xml 2", "info bar on"}));

    // The vector still holds the row deleted earlier, so disposed rows are skipped and not deleted
    // a second time.
    for (const auto& row : rows)
        if (!row->get_IsDisposed())
            row->OnButtonClick(InfoBarBuilderControl::DeleteButton);
    window->Option<VesmarCheckbox>("ShowInfoBar")->set_IsChecked(false);
    window->Apply();
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(profile->ShowInfoBar);
    // With no rows left Apply still saves, writing an empty list, so the old entries do not remain
    // in the file.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"infobar.xml 0", "info bar off"}));
}

} // namespace
