// The settings window: its frame and page list, Apply's effects acting only on a change, OK, Cancel
// and Defaults, the screen-zoom mapping, the Sound, Tooltip, Fonts and Speech pages' controls over
// their properties, and the window's own section, font column and text field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "OptionsGumpFixture.h"
#include "config/ConfigurationResolver.h"
#include "config/GlobalProfile.h"
#include "config/ProfileJsonContext.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/IsometricLight.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "gumps/ListGump.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarRadioButton.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::OptionsGump;
using OptionsTest::OptionsGumpTest;

// Entries are picked by parent and x because the pages hold NiceButtons of their own, such as
// RandomizeSpeechHues. An entry's Parameter is the page it turns to, so the entry at index i
// carries page i + 1. The thirteenth carries a button id instead, IgnoreListButton, and opens a
// tool rather than a page.
TEST_F(OptionsGumpTest, TheFrameListsTheTwelvePagesAndTheIgnoreListAndOpensOnTheFirst) {
    const auto window = Open();
    EXPECT_EQ(window->get_GumpType(), GumpType::None);
    EXPECT_EQ(window->ActivePage, OptionsGump::General);
    EXPECT_TRUE(window->CanMove);
    // The page list at x = 10, not the buttons of the pages.
    std::vector<std::shared_ptr<NiceButton>> entries;
    for (const auto& button : window->FindControls<NiceButton>())
        if (button->get_Parent().get() == window.get() && button->X == 10)
            entries.push_back(button);
    // An assertion that ends the test, because the loop and the lines after it index entries up to
    // 12.
    ASSERT_EQ(entries.size(), 13u);
    const std::vector<int> pages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(entries[i]->Action, 0);
        EXPECT_EQ(entries[i]->Parameter, pages[i]);
        EXPECT_EQ(entries[i]->X, 10);
        EXPECT_EQ(entries[i]->Y, 10 + 30 * int(i));
        EXPECT_EQ(entries[i]->get_IsSelected(), i == 0);
    }
    EXPECT_EQ(entries[12]->Parameter, OptionsGump::IgnoreListButton);
    EXPECT_GE(entries[12]->Width, 140);

    // The search yields the bottom buttons as OK, Apply, Cancel, Defaults, and the indexes below
    // rely on that. The first three are laid out from the right: OK ends at x = 678, Apply ends 8
    // left of where OK begins, Cancel 8 left of Apply. The checks compare right edges, so a button
    // may change its width without breaking them. Defaults stands apart at x = 190, the left edge
    // of the scroll areas.
    const auto buttons = window->FindControls<VesmarButton>();
    ASSERT_EQ(buttons.size(), 4u);
    const auto ok = buttons[0], apply = buttons[1], cancel = buttons[2], defaults = buttons[3];
    EXPECT_EQ(ok->ButtonId, 4);
    EXPECT_EQ(ok->X + ok->Width, 678);
    EXPECT_EQ(apply->ButtonId, 2);
    EXPECT_EQ(apply->X + apply->Width, ok->X - 8);
    EXPECT_EQ(cancel->ButtonId, 1);
    EXPECT_EQ(cancel->X + cancel->Width, apply->X - 8);
    EXPECT_EQ(defaults->ButtonId, 3);
    EXPECT_EQ(defaults->X, 190);
    for (const auto& button : buttons)
        EXPECT_EQ(button->Y, 459);

    // The pages sit in their scroll areas on their pages, in build order; the macro page's area
    // is its list, under its two buttons.
    std::vector<int> areaPages;
    for (const auto& area : window->FindControls<ScrollArea>()) {
        EXPECT_EQ(area->X, 190);
        EXPECT_EQ(area->Y, area->Page == OptionsGump::Macros ? 81 : 20);
        areaPages.push_back(area->Page);
    }
    // Page 5 comes after page 8 because the list follows the order in which the areas were added,
    // not the page numbers. Building the pages in another order fails here even if each still
    // shows correctly.
    EXPECT_EQ(areaPages, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 5, 9, 10, 11, 12}));

    // A page entry switches the page.
    entries[6]->OnMouseUp(1, 1, MouseButtonType::Left);
    // The entry at index 6 carries page 7, which is the Speech page.
    EXPECT_EQ(window->ActivePage, OptionsGump::Speech);
    // A page turned from outside, as a macro does, shows its entry chosen alone.
    window->ChangePage(OptionsGump::Macros);
    // Index 3 is the entry of page 4, Macros. ChangePage sends no click through the entry, so the
    // window itself has to move the selection and clear the entry chosen before.
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(entries[i]->get_IsSelected(), i == 3) << i;
}

// The scale has a different slope on each side of 0. Below it a step is worth 0.025, so -10 gives
// 1 - 0.25 = 0.75; above it a step is worth 0.05, so 10 gives 1 + 0.5 = 1.5. GetScreenZoom has to
// choose the same slope as GetScreenScale, or a stored scale would come back as another slider
// position.
TEST_F(OptionsGumpTest, ScreenZoomMapsTheSliderStepsToTheScaleAndBack) {
    const std::vector<std::pair<int, float>> steps = {{-20, 0.5f}, {-10, 0.75f}, {0, 1.0f}, {10, 1.5f}, {20, 2.0f}};
    for (const auto& [step, scale] : steps) {
        EXPECT_FLOAT_EQ(OptionsGump::GetScreenScale(step), scale) << step;
        EXPECT_EQ(OptionsGump::GetScreenZoom(scale), step) << scale;
    }
    // Halves go to the even neighbour; far scales saturate.
    EXPECT_EQ(OptionsGump::GetScreenZoom(1.125f), 2);
    // The distance from 1 is -0.0625, which at 0.025 a step is -2.5 and rounds to -2. On the upper
    // side 1.125 is 0.125 / 0.05 = 2.5 steps and rounds to 2. Rounding halves away from zero would
    // give -3 and 3.
    EXPECT_EQ(OptionsGump::GetScreenZoom(0.9375f), -2);
    // Converting a float that does not fit an int is undefined in C++, so the result has to be
    // limited before the cast. A step count this large ends at INT_MAX.
    EXPECT_EQ(OptionsGump::GetScreenZoom(1e12f), INT_MAX);
}

// Calls the single effects directly, without the controls. Profile and settings are first put at
// values that differ from the ones passed in, so the first run acts and the second, with the same
// arguments, finds nothing to do. A packet or a window opened on an unchanged value would show up
// in the second log.
TEST_F(OptionsGumpTest, EachEffectOfApplyActsOnlyOnAChange) {
    const auto window = Open();
    settings->FPS = 60;
    profile->DrawRoofs = true;
    profile->TopbarGumpIsDisabled = false;
    profile->ShowHouseContent = false;
    profile->ActivateChatAfterEnter = false;
    profile->UseOldStatusGump = false;
    profile->StatusGumpBarMutuallyExclusive = false;
    profile->ChatFont = 1;
    // The order of the calls is the order of the log lines compared below. ApplyHideRoofs takes
    // the inverse of the property: true leaves DrawRoofs false, which the log shows as "max z".
    const auto run = [&] {
        window->ApplyRefreshRate(120);
        window->ApplyHideRoofs(true);
        window->ApplyTopBarDisabled(true);
        window->ApplyShowHouseContent(true);
        window->ApplyChatAfterEnter(true);
        window->ApplyScreenZoom(10);
        window->ApplyOldStatusGump(true);
        window->ApplyStatusBarExclusive(true);
        window->ApplyMouseThread(false);
        window->ApplySpeechFont(3);
    };
    run();
    EXPECT_EQ(Take(), (std::vector<std::string>{"fps 120", "max z", "top bar closed", "0xFB 1", "chat inactive",
                                                "scale 1.50", "status at 30,40", "close player bar",
                                                "cursor hidden", "chat font 3"}));
    // Besides the logged calls, an effect stores its own value. If it did not, the second run
    // would still see a difference and act again.
    EXPECT_FALSE(profile->DrawRoofs);
    EXPECT_TRUE(profile->TopbarGumpIsDisabled);
    EXPECT_TRUE(profile->UseOldStatusGump);
    EXPECT_FLOAT_EQ(settings->ScreenScale, 1.5f);
    EXPECT_EQ(profile->ChatFont, 3);
    // The rate is the controller's to store: the slider's value equal to it is no change.
    settings->FPS = 120;
    run();
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The argument is a slider step, counted in quarters from 0.5: step 4 is 0.5 + 4 * 0.25 = 1.5.
    // The effect both passes the zoom on and stores it in DefaultScale.
    window->ApplyDefaultZoom(4);
    EXPECT_EQ(Take(), std::vector<std::string>{"zoom 1.50"});
    EXPECT_FLOAT_EQ(profile->DefaultScale, 1.5f);

    // The counter bar: opened when switched on without one, shown or hidden when open, resized
    // when the switch stayed.
    profile->CounterBarCellSize = 60;
    // ApplyCounterBar takes the previous state of the switch, while the profile already holds the
    // new one. The four calls go through off to on without a bar (opened), off to on with a bar
    // (shown), on to off (hidden) and off to off (cells set to 60). The test marks the bar as open
    // itself between the first two calls.
    profile->CounterBarEnabled = true;
    window->ApplyCounterBar(false);
    counterBarOpen = true;
    window->ApplyCounterBar(false);
    profile->CounterBarEnabled = false;
    window->ApplyCounterBar(true);
    window->ApplyCounterBar(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"counter bar opened", "counter bar shown", "counter bar hidden",
                                                "counter cells 60"}));
}

// Steps are registered as 22, 3, 17, 1 but run by ascending number, so a page may add its step at
// any point while it is being built. The log also fixes where the built-in work falls between
// them: the volumes and the macro file between 3 and 17, the info bar and the profile between 17
// and 22. A step numbered 22 runs after the profile is written, so a profile value it changed
// would miss that save.
TEST_F(OptionsGumpTest, ApplyRunsThePagesStepsInOrderAndSavesTheProfileLastEachTime) {
    const auto window = Open();
    for (int step : {22, 3, 17, 1})
        window->AddApplyStep(step, [this, step] { log.push_back("step " + std::to_string(step)); });
    window->Apply();
    // The info bar's entries and window come after the macros, before the profile.
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 1", "step 3", "music volume", "sounds volume", "macros.xml",
                                                "step 17", "infobar.xml 0", "info bar off", "profile", "step 22"}));
    // Twice with no change: no packet, no window, no rate; the files again.
    window->Apply();
    // Files are written again without comparing them with what is on disk. The packet, the windows
    // and the frame rate are bound to a change, so none of their calls may appear here.
    const std::vector<std::string> again = Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), "profile"), 1);
    // With a start position of 0, rfind can match at the beginning alone. It returns 0 when the
    // call starts with the prefix and npos, which counts as true, when it does not. The chain
    // therefore holds when the call starts with none of the prefixes.
    for (const std::string& call : again)
        EXPECT_TRUE(call.rfind("0xFB", 0) && call.rfind("fps", 0) && call.rfind("status", 0) &&
                    call.rfind("counter bar", 0) && call.rfind("containers", 0) && call.rfind("paperdoll", 0))
            << call;
}

// The profile has to be gone before Open, since the window reads it while it is built. Apply must
// get through without one; other calls may still be logged, but the profile must not be written.
TEST_F(OptionsGumpTest, AWindowWithoutAProfileSavesNothing) {
    ProfileManager::Current.reset();
    const auto window = Open();
    EXPECT_FALSE(window->get_HasProfile());
    window->Apply();
    const std::vector<std::string> calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "profile"), 0);
}

// Covers the three ways a click can end: Cancel (1) closes without writing, OK (4) applies and
// closes, and the tool ids call their hook and leave the window open.
TEST_F(OptionsGumpTest, TheBottomButtonsAndTheToolEntriesDoWhatTheyName) {
    profile->SoundVolume = 40;
    auto window = Open();
    window->Option<VesmarSlider>("SoundVolume")->set_Value(70);
    window->OnButtonClick(1);
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(profile->SoundVolume, 40) << "Cancel discards";

    // The first window is disposed, so a second one is needed. It reads the profile again and
    // starts from 40, which means the 70 found after OK comes from this window.
    window = Open();
    window->Option<VesmarSlider>("SoundVolume")->set_Value(70);
    // Empties the log, so that the last entry looked at below belongs to the OK click.
    Take();
    window->OnButtonClick(4);
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(profile->SoundVolume, 70) << "OK applies";
    EXPECT_EQ(Take().back(), "profile");

    window = Open();
    // Five clicks give three calls: 16 and 99 belong to no action here and have to be ignored,
    // neither logging anything nor closing the window.
    for (int id : {OptionsGump::IgnoreListButton, OptionsGump::DebugButton, OptionsGump::ConnectionButton, 16, 99})
        window->OnButtonClick(id);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ignore list", "debug", "net stats"}));
    EXPECT_FALSE(window->get_IsDisposed());
}

// Volumes are set first and the sounds stopped after that. The two login values go to the
// settings, while the others go to the profile, so the test looks in both places.
TEST_F(OptionsGumpTest, SoundApplyStoresTheVolumesAndStopsWhatWasSwitchedOff) {
    const auto window = Open();
    window->Option<VesmarCheckbox>("EnableSound")->set_IsChecked(false);
    window->Option<VesmarCheckbox>("EnableMusic")->set_IsChecked(false);
    window->Option<VesmarSlider>("MusicVolume")->set_Value(25);
    window->Option<VesmarSlider>("LoginMusicVolume")->set_Value(15);
    window->Option<VesmarCheckbox>("LoginMusic")->set_IsChecked(false);
    window->Apply();
    const std::vector<std::string> calls = Take();
    // Compares the first four calls because Apply goes on to log its later steps and the files it
    // writes.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"music volume", "sounds volume", "stop music", "stop sounds"}));
    EXPECT_FALSE(profile->EnableSound);
    EXPECT_EQ(profile->MusicVolume, 25);
    EXPECT_EQ(settings->LoginMusicVolume, 15);
    EXPECT_FALSE(settings->LoginMusic);
}

// Each check box of the pages: the profile's value shows, and Apply writes the box back.
TEST_F(OptionsGumpTest, EveryCheckBoxOfThePagesShowsAndWritesItsProperty) {
    // The name is the key under which the window registered the control, and the pointer to member
    // lets one loop set and read a different property per row. A new check box that simply mirrors
    // a bool of the profile needs one more row here.
    struct Row {
        const char* name;
        bool Profile::*property;
    };
    const std::vector<Row> rows = {
        {"EnableSound", &Profile::EnableSound},
        {"EnableMusic", &Profile::EnableMusic},
        {"EnableFootstepsSound", &Profile::EnableFootstepsSound},
        {"EnableCombatMusic", &Profile::EnableCombatMusic},
        {"ReproduceSoundsInBackground", &Profile::ReproduceSoundsInBackground},
        {"UseTooltip", &Profile::UseTooltip},
        {"OverrideAllFonts", &Profile::OverrideAllFonts},
        {"ForceUnicodeJournal", &Profile::ForceUnicodeJournal},
        {"ScaleSpeechDelay", &Profile::ScaleSpeechDelay},
        {"SaveJournalToFile", &Profile::SaveJournalToFile},
        {"ActivateChatAfterEnter", &Profile::ActivateChatAfterEnter},
        {"ActivateChatAdditionalButtons", &Profile::ActivateChatAdditionalButtons},
        {"ActivateChatShiftEnterSupport", &Profile::ActivateChatShiftEnterSupport},
        {"HideChatGradient", &Profile::HideChatGradient},
        {"IgnoreGuildMessages", &Profile::IgnoreGuildMessages},
        {"IgnoreAllianceMessages", &Profile::IgnoreAllianceMessages},
        {"OverheadPartyMessages", &Profile::OverheadPartyMessages},
        {"UseNewTargetSystem", &Profile::UseNewTargetSystem},
        {"HoldDownKeyTab", &Profile::HoldDownKeyTab},
        {"EnabledCriminalActionQuery", &Profile::EnabledCriminalActionQuery},
        {"EnabledBeneficialCriminalActionQuery", &Profile::EnabledBeneficialCriminalActionQuery},
        {"EnabledSpellFormat", &Profile::EnabledSpellFormat},
        {"EnabledSpellHue", &Profile::EnabledSpellHue},
        {"CastSpellsByOneClick", &Profile::CastSpellsByOneClick},
        {"BuffBarTime", &Profile::BuffBarTime},
        {"FastSpellsAssign", &Profile::FastSpellsAssign},
        {"ShowDPSWithDamageNumbers", &Profile::ShowDPSWithDamageNumbers},
        {"CounterBarEnabled", &Profile::CounterBarEnabled},
        {"CounterBarHighlightOnChange", &Profile::CounterBarHighlightOnChange},
        {"CounterBarDisplayAbbreviatedAmount", &Profile::CounterBarDisplayAbbreviatedAmount},
        {"CounterBarHighlightOnAmount", &Profile::CounterBarHighlightOnAmount},
        {"ScaleItemsInsideContainers", &Profile::ScaleItemsInsideContainers},
        {"UseLargeContainerGumps", &Profile::UseLargeContainerGumps},
        {"DoubleClickToLootInsideContainers", &Profile::DoubleClickToLootInsideContainers},
        {"RelativeDragAndDropItems", &Profile::RelativeDragAndDropItems},
        {"HighlightContainerWhenSelected", &Profile::HighlightContainerWhenSelected},
        {"HueContainerGumps", &Profile::HueContainerGumps},
        {"OverrideContainerLocation", &Profile::OverrideContainerLocation},
        {"DisableDefaultHotkeys", &Profile::DisableDefaultHotkeys},
        {"DisableArrowBtn", &Profile::DisableArrowBtn},
        {"DisableTabBtn", &Profile::DisableTabBtn},
        {"DisableCtrlQWBtn", &Profile::DisableCtrlQWBtn},
        {"DisableAutoMove", &Profile::DisableAutoMove},
        {"ShowInfoBar", &Profile::ShowInfoBar},
    };
    // Both starting values are needed. With one alone, a box that ignores the profile but happens
    // to start in that state would pass.
    for (const bool start : {true, false}) {
        for (const Row& row : rows)
            profile.get()->*row.property = start;
        // The window copies the profile into its boxes while it is built, so the properties have
        // to be set before Open. Changing them later would not reach the boxes.
        const auto window = Open();
        for (const Row& row : rows) {
            const auto box = window->Option<VesmarCheckbox>(row.name);
            ASSERT_TRUE(box) << row.name;
            EXPECT_EQ(box->get_IsChecked(), start) << row.name;
            // All boxes are flipped before a single Apply. A box wired to the wrong property still
            // passes in this uniform setup when the other one is flipped too, so the names in the
            // rows have to be matched with care.
            box->set_IsChecked(!start);
        }
        window->Apply();
        for (const Row& row : rows)
            EXPECT_EQ(profile.get()->*row.property, !start) << row.name;
        window->Dispose();
    }
}

// The bounds are checked along with the value. Each value lies at least one below its maximum,
// since the test later raises it by one and expects that exact number back: 555 becomes 556 within
// 0 to 1000.
TEST_F(OptionsGumpTest, EverySliderAndColourBoxShowsAndWritesItsValue) {
    struct Row {
        const char* name;
        std::int32_t Profile::*property;
        std::int32_t min, max, value;
    };
    const std::vector<Row> sliders = {
        {"SoundVolume", &Profile::SoundVolume, 0, 100, 33},
        {"MusicVolume", &Profile::MusicVolume, 0, 100, 44},
        {"TooltipDelayBeforeDisplay", &Profile::TooltipDelayBeforeDisplay, 0, 1000, 555},
        {"TooltipDisplayZoom", &Profile::TooltipDisplayZoom, 100, 200, 150},
        {"TooltipBackgroundOpacity", &Profile::TooltipBackgroundOpacity, 0, 100, 12},
        {"SpeechDelay", &Profile::SpeechDelay, 0, 1000, 640},
    };
    const std::vector<std::pair<const char*, std::uint16_t Profile::*>> hues = {
        {"TooltipTextHue", &Profile::TooltipTextHue}, {"SpeechHue", &Profile::SpeechHue},
        {"EmoteHue", &Profile::EmoteHue},             {"YellHue", &Profile::YellHue},
        {"WhisperHue", &Profile::WhisperHue},         {"PartyMessageHue", &Profile::PartyMessageHue},
        {"GuildMessageHue", &Profile::GuildMessageHue}, {"AllyMessageHue", &Profile::AllyMessageHue},
        {"ChatMessageHue", &Profile::ChatMessageHue},
    };
    for (const Row& row : sliders)
        profile.get()->*row.property = row.value;
    // The nine colours get the different values 300 to 308, so two boxes wired to each other's
    // property are noticed. Raising each by 100 later gives 400 to 408, which keeps them apart
    // from one another and from the starting values.
    std::uint16_t hue = 300;
    for (const auto& [name, property] : hues)
        profile.get()->*property = hue++;
    const auto window = Open();
    for (const Row& row : sliders) {
        const auto slider = window->Option<VesmarSlider>(row.name);
        ASSERT_TRUE(slider) << row.name;
        EXPECT_EQ(slider->get_Value(), row.value) << row.name;
        EXPECT_EQ(slider->Minimum, row.min) << row.name;
        EXPECT_EQ(slider->Maximum, row.max) << row.name;
        slider->set_Value(row.value + 1);
    }
    // Starts the count again, because the loop walks the same list in the same order. Google Test
    // evaluates the arguments of EXPECT_EQ once, so the increment inside it moves on by one per
    // row.
    hue = 300;
    for (const auto& [name, property] : hues) {
        const auto box = window->Option<VesmarColorBox>(name);
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(box->Hue, hue++) << name;
        box->Hue = std::uint16_t(box->Hue + 100);
    }
    window->Apply();
    for (const Row& row : sliders)
        EXPECT_EQ(profile.get()->*row.property, row.value + 1) << row.name;
    hue = 400;
    for (const auto& [name, property] : hues)
        EXPECT_EQ(profile.get()->*property, hue++) << name;
}

// The property is a bool while the control holds an index: entry 0 stands for false and entry 1
// for true. Show(1) stands in for the user's choice, and the profile is written at Apply.
TEST_F(OptionsGumpTest, TheFontsDropDownIsTheUnicodeSwitch) {
    profile->OverrideAllFontsIsUnicode = false;
    const auto window = Open();
    const auto kind = window->Option<VesmarCombobox>("OverrideAllFontsIsUnicode");
    EXPECT_EQ(kind->SelectedIndex, 0);
    kind->Show(1);
    window->Apply();
    EXPECT_TRUE(profile->OverrideAllFontsIsUnicode);
}

// One number in the global profile is shown by two controls. A negative value means no limit: the
// box is off and the field is empty. A limit of 0 or more checks the box and fills the field.
TEST_F(OptionsGumpTest, TheJournalFileLimitTakesTheFieldsNumberWhileItsBoxIsChecked) {
    struct Case {
        std::int32_t stored;
        bool check;
        std::u16string text;
        std::int32_t applied;
    };
    // Unchecking wins over the text, so 30 with the box off gives -1. With the box on, an empty
    // field and a number that does not fit 32 bits also give -1, even where 5 was stored before.
    // The previous limit is not kept, unlike the corpse range on the General page.
    const std::vector<Case> cases = {
        {-1, true, u"12", 12},        {-1, true, u"", -1},        {30, false, u"30", -1},
        {30, true, u"30", 30},        {5, true, u"99999999999", -1},
    };
    for (const Case& c : cases) {
        global->MaxJournalFiles = c.stored;
        const auto window = Open();
        const auto box = window->Option<VesmarCheckbox>("MaxJournalFilesLimited");
        const auto field = window->Option<OptionsGump::InputField>("MaxJournalFiles");
        EXPECT_EQ(box->get_IsChecked(), c.stored >= 0);
        EXPECT_EQ(field->get_Text(), c.stored < 0 ? u"" : Utf::ToUtf16(std::to_string(c.stored)));
        EXPECT_TRUE(field->get_TextBox()->NumericOnly);
        box->set_IsChecked(c.check);
        field->SetText(c.text);
        window->Apply();
        EXPECT_EQ(global->MaxJournalFiles, c.applied) << Utf::ToUtf8(c.text);
        window->Dispose();
    }
}

// The colours 100 to 103 come from the fixture's hook in the order speech, emote, yell, whisper.
// The button writes the profile and the colour boxes together. With the profile alone, a later
// Apply would write the old box values back over the new colours; Cancel has nothing to undo.
TEST_F(OptionsGumpTest, RandomizedSpeechHuesAreStoredAtOnceAndSurviveCancel) {
    profile->PartyMessageHue = 68;
    const auto window = Open();
    const auto button = window->Option<NiceButton>("RandomizeSpeechHues");
    button->InvokeMouseUp({0, 0}, MouseButtonType::Left);
    EXPECT_EQ(window->ActivePage, OptionsGump::General) << "the button turns no page";
    EXPECT_EQ(profile->SpeechHue, 100);
    EXPECT_EQ(profile->EmoteHue, 101);
    EXPECT_EQ(profile->YellHue, 102);
    EXPECT_EQ(profile->WhisperHue, 103);
    EXPECT_EQ(window->Option<VesmarColorBox>("WhisperHue")->Hue, 103);
    EXPECT_EQ(profile->PartyMessageHue, 68);
    window->OnButtonClick(1);
    EXPECT_EQ(profile->SpeechHue, 100);

    // Drawn from the window's own generator without a hook: within 2 ... 946.
    OptionsGump::Services plain;
    // Created directly rather than through Open, with services whose hooks are not set, so
    // RandomHue has to fall back on its own generator. The 200 draws check the bounds and do not
    // ask for any particular value.
    const auto own = OptionsGump::Create(world, plain);
    for (int i = 0; i < 200; ++i) {
        const std::uint16_t hue = own->RandomHue();
        EXPECT_GE(hue, 2);
        EXPECT_LE(hue, 946);
    }
}

TEST_F(OptionsGumpTest, AMissingTooltipFontLeavesNoButtonOnAndStores255) {
    // Only Unicode fonts 0 and 1 (which falls back to 0) exist here.
    profile->TooltipFont = 3;
    // Font 0 exists, so the chat column shows a choice while the tooltip column, asked for font 3,
    // has no button to switch on. The two differ in the stored font and not in how they are read.
    profile->ChatFont = 0;
    const auto window = Open();
    const auto tooltip = window->Option<OptionsGump::FontSelector>("TooltipFont");
    EXPECT_EQ(tooltip->GetSelectedFont(), OptionsGump::FontSelector::NoFont);
    EXPECT_EQ(window->Option<OptionsGump::FontSelector>("ChatFont")->GetSelectedFont(), 0);
    window->Apply();
    // Apply stores what the column reports. Opening the window and applying it therefore replaces
    // a stored font that is not loaded, here 3, with 255, although the user touched nothing.
    EXPECT_EQ(profile->TooltipFont, 255);

    // Defaults there: the hue goes to 65535 and font 1 is chosen.
    window->Option<VesmarColorBox>("TooltipTextHue")->Hue = 5;
    // SetDefault works on the active page, and the window opens on General, so the page has to be
    // turned first.
    window->ChangePage(OptionsGump::Tooltip);
    window->SetDefault();
    EXPECT_EQ(window->Option<VesmarColorBox>("TooltipTextHue")->Hue, 0xFFFF);
    EXPECT_EQ(window->Option<VesmarSlider>("TooltipDelayBeforeDisplay")->get_Value(), 200);
    EXPECT_EQ(tooltip->GetSelectedFont(), 1);
}

// Defaults change the controls and leave the profile alone until Apply. They go through the
// setters, so listeners hear of the change just as they do when the user makes it.
TEST_F(OptionsGumpTest, DefaultsResetThePageShownThroughTheSettersAndNothingElse) {
    profile->SoundVolume = 10;
    profile->SpeechHue = 5;
    profile->ActivateChatAfterEnter = true;
    profile->OverrideAllFontsIsUnicode = false;
    const auto window = Open();
    int raised = 0;
    window->Option<VesmarCheckbox>("EnableSound")->set_IsChecked(false);
    // The box is switched off before the listener is added, so that the default is a real change
    // and the count starts at zero. Were the box still on, setting it on again could raise nothing
    // and the test would prove nothing.
    window->Option<VesmarCheckbox>("EnableSound")->add_ValueChanged([&](Control*, std::monostate&) { ++raised; });

    window->ChangePage(OptionsGump::Sound);
    window->SetDefault();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(window->Option<VesmarSlider>("SoundVolume")->get_Value(), 100);
    EXPECT_TRUE(window->Option<VesmarSlider>("SoundVolume")->IsVisible);
    EXPECT_EQ(window->Option<VesmarColorBox>("SpeechHue")->Hue, 5) << "another page";
    EXPECT_EQ(profile->SoundVolume, 10) << "only Apply writes";

    int selected = -1;
    // The chosen index arrives through the event, so a default that merely assigned SelectedIndex
    // would leave selected at -1.
    window->Option<VesmarCombobox>("OverrideAllFontsIsUnicode")
        ->add_OnOptionSelected([&](Control*, std::int32_t& index) { selected = index; });
    window->ChangePage(OptionsGump::Fonts);
    window->SetDefault();
    EXPECT_EQ(selected, 1);

    // Clears the calls made so far, so that the chat line is the one entry expected after the
    // defaults of the Speech page.
    Take();
    window->ChangePage(OptionsGump::Speech);
    window->SetDefault();
    EXPECT_EQ(window->Option<VesmarColorBox>("SpeechHue")->Hue, 690);
    EXPECT_EQ(window->Option<VesmarColorBox>("ChatMessageHue")->Hue, 598);
    // The Apply test logs "chat inactive" when this option is switched on, so "chat active" tells
    // that the default switched it off. The live chat line follows the box immediately, while the
    // profile keeps true until Apply.
    EXPECT_EQ(Take(), std::vector<std::string>{"chat active"}) << "the chat line at once";
    EXPECT_TRUE(profile->ActivateChatAfterEnter);

    // These two pages have no defaults that reach outside the window; the button has to do nothing
    // there rather than fail.
    for (int page : {OptionsGump::Macros, OptionsGump::InfoBar}) {
        window->ChangePage(page);
        window->SetDefault();
    }
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

// Building the window has an effect of its own here, without Apply. The folder is set first
// because the journal writer is created for the current character.
TEST_F(OptionsGumpTest, BuildingTheSpeechPageClosesTheJournalFileWhenLoggingIsOff) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("options-journal");
    for (const bool logging : {true, false}) {
        profile->SaveJournalToFile = logging;
        world.JournalManager->CreateWriter();
        // Remembers whether a writer came into being at all. The check after Open then asks
        // whether the window kept or closed it, and does not depend on the file having been
        // opened.
        const bool opened = world.JournalManager->HasWriter();
        Open();
        EXPECT_EQ(world.JournalManager->HasWriter(), opened && logging);
        // Closes the file before the next round creates a writer, and before the test ends while
        // the scratch folder is still in use.
        world.JournalManager->CloseWriter();
    }
}

// Mouse drags arrive at the window, which has to pass begin and end on to the control under the
// pointer. Otherwise a slider inside the movable window would never hear of them.
TEST_F(OptionsGumpTest, ADragInsideTheWindowReachesTheControlUnderTheMouse) {
    const auto window = Open();
    window->ChangePage(OptionsGump::Sound);
    ui->Update();
    const auto slider = window->Option<VesmarSlider>("SoundVolume");
    int begun = 0, ended = 0;
    slider->add_DragBegin([&](Control*, MouseEventArgs&) { ++begun; });
    slider->add_DragEnd([&](Control*, MouseEventArgs&) { ++ended; });
    ui->MouseOverControl = slider;
    window->OnDragBegin(10, 10);
    window->OnDragEnd(10, 10);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    // With the window itself under the pointer the drag is its own, so the slider's count stays at
    // 1.
    ui->MouseOverControl = window;
    window->OnDragBegin(10, 10);
    EXPECT_EQ(begun, 1);
}

// ---- The General and Video pages ----

TEST_F(OptionsGumpTest, EveryCheckBoxOfTheGeneralAndVideoPagesShowsAndWritesItsProperty) {
    // Same procedure as for the other pages: set the property, open, compare, flip, apply,
    // compare. DrawRoofs is left out of the rows because its box shows the opposite of the
    // property and would fail the common comparison.
    const std::vector<std::pair<const char*, bool Profile::*>> rows = {
        {"HighlightGameObjects", &Profile::HighlightGameObjects},
        {"EnablePathfind", &Profile::EnablePathfind},
        {"UseShiftToPathfind", &Profile::UseShiftToPathfind},
        {"AlwaysRun", &Profile::AlwaysRun},
        {"AlwaysRunUnlessHidden", &Profile::AlwaysRunUnlessHidden},
        {"FastRotation", &Profile::FastRotation},
        {"NameOnClickWithTooltips", &Profile::NameOnClickWithTooltips},
        {"VesmarClassicShop", &Profile::VesmarClassicShop},
        {"AutoOpenDoors", &Profile::AutoOpenDoors},
        {"SmoothDoors", &Profile::SmoothDoors},
        {"AutoOpenCorpses", &Profile::AutoOpenCorpses},
        {"SkipEmptyCorpse", &Profile::SkipEmptyCorpse},
        {"NoColorObjectsOutOfRange", &Profile::NoColorObjectsOutOfRange},
        {"DodiroEasyGrab", &Profile::DodiroEasyGrab},
        {"ShowHouseContent", &Profile::ShowHouseContent},
        {"ShowMobilesHP", &Profile::ShowMobilesHP},
        {"HighlightMobilesByPoisoned", &Profile::HighlightMobilesByPoisoned},
        {"HighlightMobilesByParalize", &Profile::HighlightMobilesByParalize},
        {"HighlightMobilesByInvul", &Profile::HighlightMobilesByInvul},
        {"ShowNewMobileNameIncoming", &Profile::ShowNewMobileNameIncoming},
        {"ShowNewCorpseNameIncoming", &Profile::ShowNewCorpseNameIncoming},
        {"PartyAura", &Profile::PartyAura},
        {"TopbarGumpIsDisabled", &Profile::TopbarGumpIsDisabled},
        {"HoldAltToMoveGumps", &Profile::HoldAltToMoveGumps},
        {"UseOldStatusGump", &Profile::UseOldStatusGump},
        {"StatusGumpBarMutuallyExclusive", &Profile::StatusGumpBarMutuallyExclusive},
        {"PartyInviteGump", &Profile::PartyInviteGump},
        {"SaveHealthbars", &Profile::SaveHealthbars},
        {"HoldShiftForContext", &Profile::HoldShiftForContext},
        {"HoldShiftToSplitStack", &Profile::HoldShiftToSplitStack},
        {"VesmarServerKit", &Profile::VesmarServerKit},
        {"UseCircleOfTransparency", &Profile::UseCircleOfTransparency},
        {"HideScreenshotStoredInMessage", &Profile::HideScreenshotStoredInMessage},
        {"UseObjectsFading", &Profile::UseObjectsFading},
        {"TextFading", &Profile::TextFading},
        {"ShowTargetRangeIndicator", &Profile::ShowTargetRangeIndicator},
        {"NameOverheadToggled", &Profile::NameOverheadToggled},
        {"NameOverheadShowHpBar", &Profile::NameOverheadShowHpBar},
        {"EnableDragSelect", &Profile::EnableDragSelect},
        {"DragSelectHumanoidsOnly", &Profile::DragSelectHumanoidsOnly},
        {"DragSelectHostileOnly", &Profile::DragSelectHostileOnly},
        {"DragSelectAsAnchor", &Profile::DragSelectAsAnchor},
        {"ShowStatsChangedMessage", &Profile::ShowStatsChangedMessage},
        {"ShowSkillsChangedMessage", &Profile::ShowSkillsChangedMessage},
        {"TreeToStumps", &Profile::TreeToStumps},
        {"HideVegetation", &Profile::HideVegetation},
        {"EnableCaveBorder", &Profile::EnableCaveBorder},
        {"ReduceFPSWhenInactive", &Profile::ReduceFPSWhenInactive},
        {"EnableMousewheelScaleZoom", &Profile::EnableMousewheelScaleZoom},
        {"RestoreScaleAfterUnpressCtrl", &Profile::RestoreScaleAfterUnpressCtrl},
        {"VesmarFineZoom", &Profile::VesmarFineZoom},
        {"VesmarLightning", &Profile::VesmarLightning},
        {"VesmarGround", &Profile::VesmarGround},
        {"VesmarLightWalls", &Profile::VesmarLightWalls},
        {"VesmarTreeSway", &Profile::VesmarTreeSway},
        {"UseCustomLightLevel", &Profile::UseCustomLightLevel},
        {"EnableDeathScreen", &Profile::EnableDeathScreen},
        {"EnableBlackWhiteEffect", &Profile::EnableBlackWhiteEffect},
        {"AuraOnMouse", &Profile::AuraOnMouse},
        {"ShadowsEnabled", &Profile::ShadowsEnabled},
        {"ShadowsStatics", &Profile::ShadowsStatics},
        {"GameWindowLock", &Profile::GameWindowLock},
        {"WindowBorderless", &Profile::WindowBorderless},
    };
    for (const bool start : {true, false}) {
        for (const auto& [name, property] : rows)
            profile.get()->*property = start;
        profile->DrawRoofs = start;
        const auto window = Open();
        for (const auto& [name, property] : rows) {
            const auto box = window->Option<VesmarCheckbox>(name);
            ASSERT_TRUE(box) << name;
            EXPECT_EQ(box->get_IsChecked(), start) << name;
            box->set_IsChecked(!start);
        }
        // The roof box shows the inverse.
        const auto roofs = window->Option<VesmarCheckbox>("DrawRoofs");
        // With roofs drawn (start is true) the box is off. Checking it then writes false to
        // DrawRoofs, so the property still ends up flipped like the rows.
        EXPECT_EQ(roofs->get_IsChecked(), !start);
        roofs->set_IsChecked(start);
        window->Apply();
        for (const auto& [name, property] : rows)
            EXPECT_EQ(profile.get()->*property, !start) << name;
        EXPECT_EQ(profile->DrawRoofs, !start);
        window->Dispose();
    }
}

// A stored index that no item matches is shown as item 0, and Apply writes that 0 back.
// MobileHPType stored as 5 is thus replaced by 0 without the user opening the list, while
// CorpseOpenOptions stored as 3 has an item and stays 3.
TEST_F(OptionsGumpTest, DropDownsShowTheStoredIndexAndAValueOutsideTheirItemsAsTheFirst) {
    struct Row {
        const char* name;
        std::int32_t Profile::*property;
        std::int32_t stored, shown;
    };
    const std::vector<Row> rows = {
        {"MobileHPType", &Profile::MobileHPType, 5, 0},
        {"MobileHPShowWhen", &Profile::MobileHPShowWhen, 3, 0},
        {"CloseHealthBarType", &Profile::CloseHealthBarType, 3, 0},
        {"FieldsType", &Profile::FieldsType, 4, 0},
        {"CorpseOpenOptions", &Profile::CorpseOpenOptions, 3, 3},
        {"AuraUnderFeetType", &Profile::AuraUnderFeetType, 2, 2},
        {"GridLootType", &Profile::GridLootType, 1, 1},
        {"CircleOfTransparencyType", &Profile::CircleOfTransparencyType, 1, 1},
        {"DragSelectModifierKey", &Profile::DragSelectModifierKey, 2, 2},
        {"LightLevelType", &Profile::LightLevelType, 1, 1},
    };
    for (const Row& row : rows)
        profile.get()->*row.property = row.stored;
    const auto window = Open();
    for (const Row& row : rows)
        EXPECT_EQ(window->Option<VesmarCombobox>(row.name)->SelectedIndex, row.shown) << row.name;
    window->Apply();
    for (const Row& row : rows)
        EXPECT_EQ(profile.get()->*row.property, row.shown) << row.name;
}

// Every drop-down of the pages, however deep.
void DropDowns(const Control& control, std::vector<std::shared_ptr<VesmarCombobox>>& found) {
    // Walks the tree depth first and adds the boxes to the caller's list, which is not cleared. It
    // goes into the children of a found box as well.
    for (const auto& child : control.get_Children()) {
        if (auto box = std::dynamic_pointer_cast<VesmarCombobox>(child))
            found.push_back(box);
        DropDowns(*child, found);
    }
}

TEST_F(OptionsGumpTest, EveryDropDownOpensAListThatShowsItsItems) {
    const auto window = Open();
    std::vector<std::shared_ptr<VesmarCombobox>> boxes;
    DropDowns(*window, boxes);
    // Guards against a loop over an empty or nearly empty list, which would pass without checking
    // anything.
    ASSERT_GE(boxes.size(), 10u);
    for (const auto& box : boxes) {
        const auto list = Game::UI::Gumps::ListGump::Create(world, box);
        // The list is as high as its rows together, capped at 200, plus 2. Rows adding up to 90
        // give 92; rows adding up to 400 give 202 and have to be scrolled.
        const auto rows = std::int32_t(box->Items.size()) * Game::UI::Gumps::ListGump::Row::RowHeight;
        // Up to eleven rows in view, the rest scrolled to.
        EXPECT_EQ(list->Height, std::min(rows, 200) + 2) << (box->Items.empty() ? "" : Utf::ToUtf8(box->Items.front()));
        list->Dispose();
    }
}

TEST_F(OptionsGumpTest, TheGeneralPagesSlidersAndColoursWriteTheirValues) {
    // The drag-select sliders take their upper bounds from the camera's width and height when the
    // window is built, so the camera is set before Open. The 850 used below is possible because
    // the bound here is 900.
    camera = {5, 5, 900, 700};
    profile->PoisonHue = 10;
    profile->CircleOfTransparencyRadius = 120;
    const auto window = Open();
    EXPECT_EQ(window->Option<VesmarSlider>("DragSelectStartX")->Maximum, 900) << "the world view bounds the bars";
    EXPECT_EQ(window->Option<VesmarSlider>("DragSelectStartY")->Maximum, 700);
    EXPECT_EQ(window->Option<VesmarSlider>("CircleOfTransparencyRadius")->get_Value(), 120);
    EXPECT_EQ(window->Option<VesmarColorBox>("PoisonHue")->Hue, 10);
    window->Option<VesmarSlider>("DragSelectStartX")->set_Value(850);
    window->Option<VesmarSlider>("ShowSkillsChangedDeltaValue")->set_Value(7);
    window->Option<VesmarColorBox>("InvulnerableHue")->Hue = 77;
    window->Apply();
    EXPECT_EQ(profile->DragSelectStartX, 850);
    EXPECT_EQ(profile->ShowSkillsChangedDeltaValue, 7);
    EXPECT_EQ(profile->InvulnerableHue, 77);
    // A colour nobody touched is written back as it was read.
    EXPECT_EQ(profile->PoisonHue, 10);
}

// Without digits to read, the range that was set before stays: the empty text, "abc" and "-3" all
// leave 4. Leading zeros are dropped, and the eleven nines are first cut to five characters, which
// then read as 99999.
TEST_F(OptionsGumpTest, ACorpseRangeThatIsNoRangeKeepsThePreviousOne) {
    const std::vector<std::pair<std::u16string, std::int32_t>> cases = {
        {u"7", 7}, {u"", 4}, {u"abc", 4}, {u"-3", 4}, {u"00012", 12},
        // The field holds five characters.
        {u"99999999999", 99999}};
    for (const auto& [text, applied] : cases) {
        profile->AutoOpenCorpseRange = 4;
        const auto window = Open();
        const auto field = window->Option<OptionsGump::InputField>("AutoOpenCorpseRange");
        EXPECT_EQ(field->get_Text(), u"4");
        EXPECT_TRUE(field->get_TextBox()->NumericOnly);
        field->SetText(text);
        // Standard conversions such as std::stoi throw on text without digits, so Apply must keep
        // such an error from reaching the caller; it would skip the steps that come later.
        EXPECT_NO_THROW(window->Apply());
        EXPECT_EQ(profile->AutoOpenCorpseRange, applied) << Utf::ToUtf8(text);
        window->Dispose();
    }
}

TEST_F(OptionsGumpTest, TheHouseContentsBoxIsHiddenForOlderServersYetStillSent) {
    // Two neighbouring versions, one on each side of the limit from which the box is shown. The
    // version is set before Open because the page decides on visibility while it is built.
    for (const std::uint32_t version : {0x07004F05u, 0x07004F06u}) {
        services.version = version;
        profile->ShowHouseContent = false;
        const auto window = Open();
        const auto box = window->Option<VesmarCheckbox>("ShowHouseContent");
        EXPECT_EQ(box->IsVisible, version >= 0x07004F06u);
        box->set_IsChecked(true);
        Take();
        window->Apply();
        const std::vector<std::string> calls = Take();
        // Hiding the box does not take it out of Apply. The option remains registered, its value
        // is read, and the change is sent once for both versions.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "0xFB 1"), 1) << std::hex << version;
        window->Dispose();
    }
}

// The profile is filled with values that differ from the defaults, so a row that was reset can be
// told from one that was kept. No page is turned before SetDefault, because the window opens on
// General.
TEST_F(OptionsGumpTest, GeneralDefaultsResetItsRowsAndTheNamedRowsOfOtherPagesButNotTheDashedOnes) {
    profile->HighlightGameObjects = false;
    profile->DrawRoofs = false;
    profile->FastRotation = true;
    profile->AutoOpenCorpseRange = 9;
    profile->CorpseOpenOptions = 2;
    profile->DragSelectModifierKey = 1;
    profile->DragSelectStartX = 30;
    profile->StatusGumpBarMutuallyExclusive = false;
    profile->PartyAura = false;
    profile->UseNewTargetSystem = false;
    settings->FPS = 120;
    profile->ReduceFPSWhenInactive = false;
    const auto window = Open();
    window->SetDefault();
    EXPECT_TRUE(window->Option<VesmarCheckbox>("HighlightGameObjects")->get_IsChecked());
    EXPECT_FALSE(window->Option<VesmarCheckbox>("DrawRoofs")->get_IsChecked()) << "roofs drawn";
    EXPECT_TRUE(window->Option<VesmarCheckbox>("StatusGumpBarMutuallyExclusive")->get_IsChecked());
    EXPECT_EQ(window->Option<VesmarSlider>("DragSelectStartX")->get_Value(), 100);
    EXPECT_EQ(window->Option<VesmarSlider>("CircleOfTransparencyRadius")->get_Value(), 50);
    EXPECT_EQ(window->Option<VesmarColorBox>("ParalyzedHue")->Hue, 332);
    // The rows of the Video page.
    EXPECT_EQ(window->Option<VesmarSlider>("FPS")->get_Value(), 60);
    // FPS and this box are shown on the Video page but are reset from General. The party aura goes
    // the other way: it belongs to General and is reset from Video, as the test of the Video
    // defaults shows.
    EXPECT_TRUE(window->Option<VesmarCheckbox>("ReduceFPSWhenInactive")->get_IsChecked());
    // Kept: the dashed rows and the party aura, which the Video page resets.
    EXPECT_TRUE(window->Option<VesmarCheckbox>("FastRotation")->get_IsChecked());
    EXPECT_EQ(window->Option<OptionsGump::InputField>("AutoOpenCorpseRange")->get_Text(), u"9");
    EXPECT_EQ(window->Option<VesmarCombobox>("CorpseOpenOptions")->SelectedIndex, 2);
    EXPECT_EQ(window->Option<VesmarCombobox>("DragSelectModifierKey")->SelectedIndex, 1);
    EXPECT_FALSE(window->Option<VesmarCheckbox>("PartyAura")->get_IsChecked());
    EXPECT_FALSE(profile->HighlightGameObjects) << "only Apply writes";
}

// The button saves the current profile object and not the state of the controls. AlwaysRun is
// checked in the window but not applied, so the file still has to hold false.
TEST_F(OptionsGumpTest, SaveAsDefaultWritesTheProfileAsLastAppliedAtOnce) {
    const std::filesystem::path root = TestSupport::ScratchDir("options-default");
    // Settings::Current is shared by the whole process. It is kept here and put back at the end,
    // so later tests do not write into this scratch folder.
    const auto keep = Settings::Current;
    Settings::Current = std::make_shared<Settings>();
    Settings::Current->ProfilesPath = root.string();
    ProfileManager::ResetForTests();
    // Set after the reset and before Open, because the window and the button both work with the
    // current profile.
    ProfileManager::Current = profile;
    profile->AlwaysRun = false;
    const auto window = Open();
    window->Option<VesmarCheckbox>("AlwaysRun")->set_IsChecked(true);
    // Released with the right mouse button, which shows that the action is not tied to the left
    // one.
    window->Option<NiceButton>("SetAsNewDefault")->InvokeMouseUp({0, 0}, MouseButtonType::Right);
    // Reads the file from disk instead of looking at the object in memory, which proves that it
    // was written at the click and under this name.
    const auto saved = ConfigurationResolver::TryLoad(root / "default.json", ProfileJsonContext::get_Profile(), false);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->AlwaysRun) << "the unapplied box is not saved";
    EXPECT_EQ(window->ActivePage, OptionsGump::General);
    ProfileManager::ResetForTests();
    Settings::Current = keep;
}

// The calls that reached the world view and the program window.
std::vector<std::string> ViewCalls(const std::vector<std::string>& calls) {
    // Keeps the calls that begin with "view" or "window" in their order. The tests can then
    // compare the exact sequence without listing the volumes, files and packets that Apply logs
    // around them.
    std::vector<std::string> view;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(view), [](const std::string& call) {
        return call.rfind("view", 0) == 0 || call.rfind("window", 0) == 0;
    });
    return view;
}

// Two coordinates are in play. The fields show the camera, which starts 5 inside the view's frame,
// while Apply and the stored position use the place of the view. A view at 100,40 has its camera
// at 105,45.
TEST_F(OptionsGumpTest, TheGameViewFieldsShowTheCameraAndApplyResizesThenMovesTheView) {
    camera = {25, 25, 700, 500};
    const auto window = Open();
    const auto text = [&](const char* name) { return window->Option<OptionsGump::InputField>(name)->get_Text(); };
    const auto type = [&](const char* name, std::u16string value) {
        window->Option<OptionsGump::InputField>(name)->SetText(std::move(value));
    };
    EXPECT_EQ(text("GameWindowX"), u"25");
    EXPECT_EQ(text("GameWindowWidth"), u"700");
    camera = {105, 85, 800, 600};
    // The fields do not follow the camera by themselves; UpdateVideo copies its rectangle into
    // them.
    window->UpdateVideo();
    EXPECT_EQ(text("GameWindowX"), u"105");
    EXPECT_EQ(text("GameWindowY"), u"85");
    EXPECT_EQ(text("GameWindowHeight"), u"600");

    // The view's own place changes nothing; an emptied width asks for 0, which the view raises.
    Take();
    window->Apply();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& c) { return c.rfind("view", 0) == 0; }), 0);
    type("GameWindowWidth", u"");
    type("GameWindowX", u"100");
    type("GameWindowY", u"40");
    Take();
    window->Apply();
    // The size comes before the place. The empty width is read as 0 and raised to the smallest
    // width, 640, while the height keeps the 600 shown. The field is then set to the width really
    // used.
    EXPECT_EQ(ViewCalls(Take()), (std::vector<std::string>{"view size 640x600", "view at 100,40"}));
    EXPECT_EQ(text("GameWindowWidth"), u"640");
    EXPECT_EQ(profile->GameWindowPosition, (Point2{100, 40}));
    window->UpdateVideo();
    EXPECT_EQ(text("GameWindowX"), u"105") << "the camera starts inside the window";

    // A number beyond 32 bits counts as 0.
    type("GameWindowHeight", u"99999999999");
    window->Apply();
    // The text is read as 0 and raised to the smallest height, 480. An overflow therefore gives
    // the minimum rather than some wrapped number.
    EXPECT_EQ(text("GameWindowHeight"), u"480");

    // Without a viewport nothing moves.
    viewportOpen = false;
    type("GameWindowX", u"300");
    Take();
    window->Apply();
    EXPECT_EQ(std::count(log.begin(), log.end(), "view at 300,40"), 0);
}

// The order matters in the log: the lock, then the size, then the place, then the border. At full
// size the view is put at -5,-5, so that its camera, 5 further in, starts at 0,0 and fills the
// window.
TEST_F(OptionsGumpTest, LockFullSizeAndBorderlessActOnAChangeInTheirOrder) {
    profile->GameWindowLock = false;
    profile->GameWindowFullSize = false;
    profile->WindowBorderless = false;
    const auto window = Open();
    window->Option<VesmarCheckbox>("GameWindowLock")->set_IsChecked(true);
    window->Option<VesmarCheckbox>("GameWindowFullSize")->set_IsChecked(true);
    window->Option<VesmarCheckbox>("WindowBorderless")->set_IsChecked(true);
    Take();
    window->Apply();
    EXPECT_EQ(ViewCalls(Take()), (std::vector<std::string>{"view locked", "view size 1024x768", "view at -5,-5",
                                                           "window borderless"}));
    EXPECT_TRUE(profile->GameWindowLock);
    EXPECT_EQ(profile->GameWindowPosition, (Point2{-5, -5}));
    const auto text = [&](const char* name) { return window->Option<OptionsGump::InputField>(name)->get_Text(); };
    EXPECT_EQ(text("GameWindowX"), u"0");
    EXPECT_EQ(text("GameWindowY"), u"0");
    EXPECT_EQ(text("GameWindowWidth"), u"1024");
    // Twice: the view stays where full size put it.
    window->Apply();
    // After the first Apply the fields read 0 while the stored place is -5. Comparing the fields
    // with the stored place would see a change and shift the view by 5, so the comparison has to
    // be with the camera.
    EXPECT_EQ(ViewCalls(Take()), std::vector<std::string>{});
    EXPECT_EQ(camera.x, 0);

    window->Option<VesmarCheckbox>("GameWindowFullSize")->set_IsChecked(false);
    window->Apply();
    // Leaving full size returns to 640x480 at 20,20, for which the fields show 25. The lock and
    // the border are unchanged and log nothing.
    EXPECT_EQ(ViewCalls(Take()), (std::vector<std::string>{"view size 640x480", "view at 20,20"}));
    EXPECT_EQ(text("GameWindowX"), u"25");
    EXPECT_EQ(text("GameWindowWidth"), u"640");
    EXPECT_EQ(profile->GameWindowPosition, (Point2{20, 20}));
}

TEST_F(OptionsGumpTest, TheZoomSlidersMapToAndFromTheCameraAndTheScreenScale) {
    // Steps of 0.25 from 0.5 to 2.0: six steps, the camera at 1.0 on the second.
    settings->ScreenScale = 1.5f;
    const auto window = Open();
    const auto zoom = window->Option<VesmarSlider>("DefaultScale");
    EXPECT_EQ(zoom->Maximum, 6);
    EXPECT_EQ(zoom->get_Value(), 2);
    EXPECT_EQ(window->Option<VesmarSlider>("ScreenScale")->get_Value(), 10);
    // Step 5 is 0.5 + 5 * 0.25 = 1.75. The slider counts from the smallest zoom, whereas the
    // screen scale slider counts from the middle, where -20 is 0.5.
    zoom->set_Value(5);
    window->Option<VesmarSlider>("ScreenScale")->set_Value(-20);
    window->Apply();
    EXPECT_FLOAT_EQ(cameraZoom, 1.75f);
    EXPECT_FLOAT_EQ(profile->DefaultScale, 1.75f);
    EXPECT_FLOAT_EQ(settings->ScreenScale, 0.5f);
    EXPECT_FLOAT_EQ(controllerScale, 0.5f);
}

// The stored level is the index plus one. Levels below 1 show the first entry and levels above 2
// the second, and Apply writes the level of the entry shown: -4 becomes 1 and 3 becomes 2.
TEST_F(OptionsGumpTest, TheDetailDropDownsMapTheirIndexToTheStoredLevel) {
    struct Case {
        std::int32_t stored, shown, written;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 1}, {1, 0, 1}, {2, 1, 2}, {3, 1, 2}, {-4, 0, 1}}) {
        profile->VesmarLivingLight = c.stored;
        profile->VesmarLivingWater = c.stored;
        const auto window = Open();
        const auto light = window->Option<VesmarCombobox>("VesmarLivingLight");
        EXPECT_EQ(light->SelectedIndex, c.stored > 1 ? 1 : 0) << c.stored;
        EXPECT_EQ(window->Option<VesmarCombobox>("VesmarLivingWater")->SelectedIndex, c.shown) << c.stored;
        window->Apply();
        EXPECT_EQ(profile->VesmarLivingWater, c.written) << c.stored;
        EXPECT_EQ(profile->VesmarLivingLight, light->SelectedIndex + 1) << c.stored;
        window->Dispose();
    }
}

TEST_F(OptionsGumpTest, ACustomLightLevelShowsAtOnceAndOffBringsBackTheServersLevels) {
    IsometricLight& light = world.IsometricLight;
    struct Case {
        std::int32_t type, server, expected;
    };
    // Position 20 on the slider is stored as level 10. Type 0 uses that level whatever the server
    // sent. Type 1 takes the smaller of the two, so a server level of 5 stays 5 and one of 20
    // becomes 10.
    for (const Case& c : std::vector<Case>{{0, 5, 10}, {0, 20, 10}, {1, 5, 5}, {1, 20, 10}}) {
        // The Real values hold what the server sent and are not overwritten by the custom level.
        // The current values and the easing start out equal to them, as they are when no custom
        // level is in use.
        light.RealOverall = c.server;
        light.RealPersonal = 7;
        light.Personal = 7;
        light.Overall = c.server;
        light.OverallEase = VesmarLightEase(float(c.server));
        profile->UseCustomLightLevel = false;
        const auto window = Open();
        window->Option<VesmarCheckbox>("UseCustomLightLevel")->set_IsChecked(true);
        window->Option<VesmarSlider>("LightLevel")->set_Value(20);
        window->Option<VesmarCombobox>("LightLevelType")->Show(c.type);
        window->Apply();
        EXPECT_EQ(profile->LightLevel, 10);
        EXPECT_EQ(light.Overall, c.expected) << c.type << " " << c.server;
        // The eased value must already be at its target at this moment. Setting Overall without
        // resetting the easing would leave the old level on screen for a while.
        EXPECT_FLOAT_EQ(light.OverallEase.Value(world.Now()), float(c.expected)) << "no easing";
        EXPECT_EQ(light.Personal, 0);

        // Switching off restores both levels from the Real values; Personal, forced to 0 by the
        // custom level, returns to 7.
        window->Option<VesmarCheckbox>("UseCustomLightLevel")->set_IsChecked(false);
        window->Apply();
        EXPECT_EQ(light.Overall, c.server);
        EXPECT_FLOAT_EQ(light.OverallEase.Value(world.Now()), float(c.server));
        EXPECT_EQ(light.Personal, 7);
        window->Dispose();
    }
}

// Zoom is the exception among the Video defaults: it goes to the camera and the profile
// immediately, so Cancel cannot take it back. The other rows change in the window and wait for
// Apply.
TEST_F(OptionsGumpTest, VideoDefaultsSetTheZoomAtOnceAndThePartyAuraOfTheGeneralPage) {
    profile->DefaultScale = 1.75f;
    profile->PartyAura = false;
    profile->PartyAuraHue = 5;
    profile->TerrainShadowsLevel = 22;
    profile->VesmarLivingWater = 1;
    const auto window = Open();
    window->Option<OptionsGump::InputField>("GameWindowWidth")->SetText(u"900");
    window->ChangePage(OptionsGump::Video);
    Take();
    window->SetDefault();
    EXPECT_EQ(Take(), std::vector<std::string>{"zoom 1.00"});
    EXPECT_FLOAT_EQ(profile->DefaultScale, 1.0f);
    EXPECT_EQ(window->Option<OptionsGump::InputField>("GameWindowWidth")->get_Text(), u"600");
    EXPECT_EQ(window->Option<OptionsGump::InputField>("GameWindowX")->get_Text(), u"20");
    EXPECT_EQ(window->Option<VesmarSlider>("TerrainShadowsLevel")->get_Value(), 15);
    // Index 1 is stored level 2, so the default differs from the level 1 set above.
    EXPECT_EQ(window->Option<VesmarCombobox>("VesmarLivingWater")->SelectedIndex, 1);
    EXPECT_TRUE(window->Option<VesmarCheckbox>("PartyAura")->get_IsChecked());
    EXPECT_EQ(window->Option<VesmarColorBox>("PartyAuraHue")->Hue, 68);
    EXPECT_EQ(profile->TerrainShadowsLevel, 22) << "only Apply writes the rows";
    window->OnButtonClick(1);
    EXPECT_FLOAT_EQ(profile->DefaultScale, 1.0f) << "the zoom survives Cancel";
    EXPECT_FLOAT_EQ(cameraZoom, 1.0f);
}

// ---- The window's own controls ----

TEST_F(OptionsGumpTest, ASectionPlacesRowsUnderTheTallestOfASideBySideRow) {
    // The first row is 20 high and gets a gap of 2, which makes the section grow by 22. AddRight
    // places the second control at 50 + 15 = 65 on the same line.
    const auto made = OptionsGump::SettingsSection::Create(u"General", 400);
    OptionsGump::SettingsSection& section = *made;
    const std::int32_t empty = section.Height;
    const auto row = std::make_shared<Control>();
    row->Height = 20;
    row->Width = 50;
    const auto beside = std::make_shared<Control>();
    beside->Height = 30;
    beside->Width = 10;
    section.Add(row);
    section.AddRight(beside, 15);
    EXPECT_EQ(beside->X, 65);
    EXPECT_EQ(beside->Y, 0);
    EXPECT_EQ(section.Height, empty + 22) << "a row beside adds no height";
    section.Indent = 40;
    const auto next = std::make_shared<Control>();
    next->Height = 10;
    section.Add(next);
    // The new row starts below the taller neighbour: 30 + 2 = 32, not 20 + 2 = 22. The indent
    // applies to rows added after it is set, here x = 40.
    EXPECT_EQ(next->Y, 32);
    EXPECT_EQ(next->X, 40);
    // Hidden rows do not count.
    next->IsVisible = false;
    const auto after = std::make_shared<Control>();
    section.Add(after);
    // The hidden row takes no space, so the next one gets the same y of 32.
    EXPECT_EQ(after->Y, 32);
}

TEST_F(OptionsGumpTest, AFontColumnHasButtonsOnlyForLoadedFontsBelowTwenty) {
    const auto made = OptionsGump::FontSelector::Create(40, 0, u"Sample");
    OptionsGump::FontSelector& column = *made;
    // Fonts 0 and 1 are the only Unicode fonts of the test data.
    ASSERT_EQ(column.get_Children().size(), 2u);
    EXPECT_TRUE(column.ButtonOf(1));
    // Each font takes 25 in height, so the button of font 1 sits at y = 25.
    EXPECT_EQ(column.ButtonOf(1)->Y, 25);
    EXPECT_FALSE(column.ButtonOf(2));
    EXPECT_EQ(column.GetSelectedFont(), 0);
    column.ButtonOf(0)->set_IsChecked(false);
    EXPECT_EQ(column.GetSelectedFont(), 255);
    // Font 7 has no button, so asking for it selects nothing and the column keeps reporting 255.
    column.SetSelectedFont(7);
    EXPECT_EQ(column.GetSelectedFont(), 255);
    EXPECT_FALSE(column.CanMove);
    EXPECT_FALSE(column.CanCloseWithRightClick);
}

TEST_F(OptionsGumpTest, AnInputFieldKeepsItsSizeAndDrawsItsTextClipped) {
    // The text is longer than the field on purpose. Update must not let it stretch the control,
    // whose size stays 50 by 25; the text box inside leaves 4 on either side, 50 - 8 = 42.
    const auto field = OptionsGump::InputField::Create(0, 1, 2955, true, 50, 25, 50, 999);
    field->SetText(u"a text far longer than the field is wide");
    field->Update();
    EXPECT_EQ(field->Width, 50);
    EXPECT_EQ(field->Height, 25);
    EXPECT_EQ(field->get_TextBox()->X, 4);
    EXPECT_EQ(field->get_TextBox()->Width, 42);
    EXPECT_TRUE(field->get_AcceptKeyboardInput());
    // The field takes keyboard input as long as its inner text box can be edited, and the answer
    // follows the flag without a further call.
    field->get_TextBox()->IsEditable = false;
    EXPECT_FALSE(field->get_AcceptKeyboardInput());
    GumpFixtures::CountingLists lists;
    float depth = 0;
    EXPECT_TRUE(field->AddToRenderLists(lists, 10, 10, depth));
    EXPECT_EQ(lists.added, 1) << "one clipped command holds the panel and the text";
}

} // namespace
