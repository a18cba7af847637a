// The settings window: its frame and page list, Apply's effects acting only on a change, OK, Cancel
// and Defaults, the screen-zoom mapping, the Sound, Tooltip, Fonts and Speech pages' controls over
// their properties, and the window's own section, font column and text field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "config/GlobalProfile.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/managers/JournalManager.h"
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

class OptionsGumpTest : public GumpTest::WindowsFixture {
protected:
    OptionsGumpTest() {
        ProfileManager::Current = profile;
        ProfileManager::Global = global;
    }
    ~OptionsGumpTest() override { ProfileManager::Global.reset(); }

    // Every effect lands in the log; the status window is open at (30, 40).
    OptionsGump::Services Recording() {
        OptionsGump::Services s;
        s.Settings = settings;
        const auto note = [this](std::string text) { log.push_back(std::move(text)); };
        s.SetRefreshRate = [note](std::int32_t fps) { note("fps " + std::to_string(fps)); };
        s.SetFastRotation = [note](bool fast) { note(std::string("fast ") + (fast ? "on" : "off")); };
        s.UpdateMaxDrawZ = [note] { note("max z"); };
        s.SetTopBarOpen = [note](bool open) { note(std::string("top bar ") + (open ? "open" : "closed")); };
        s.SendShowHouseContent = [note](bool show) { note(std::string("0xFB ") + (show ? "1" : "0")); };
        s.UpdateMusicVolume = [note] { note("music volume"); };
        s.UpdateSoundsVolume = [note] { note("sounds volume"); };
        s.StopMusic = [note] { note("stop music"); };
        s.StopSounds = [note] { note("stop sounds"); };
        s.SetChatActive = [note](bool active) { note(std::string("chat ") + (active ? "active" : "inactive")); };
        s.SetChatFont = [note](std::uint8_t font) { note("chat font " + std::to_string(font)); };
        s.ScreenScale = [this] { return controllerScale; };
        s.SetScreenScale = [this, note](float scale) {
            controllerScale = scale;
            note("scale " + std::to_string(scale).substr(0, 4));
        };
        s.ZoomStep = [] { return 0.25f; };
        s.ZoomMin = [] { return 0.5f; };
        s.SetZoom = [note](float zoom) { note("zoom " + std::to_string(zoom).substr(0, 4)); };
        s.StatusWindow = []() -> std::optional<Platform::Point> { return Platform::Point{30, 40}; };
        s.ReplaceStatusWindow = [note](Platform::Point at) {
            note("status at " + std::to_string(at.x) + "," + std::to_string(at.y));
        };
        s.ClosePlayerHealthBar = [note] { note("close player bar"); };
        s.SystemCursorVisible = [this] { return cursorVisible; };
        s.SetSystemCursorVisible = [this, note](bool visible) {
            cursorVisible = visible;
            note(std::string("cursor ") + (visible ? "shown" : "hidden"));
        };
        s.ShowCounterBar = [this, note](bool shown) {
            if (counterBarOpen)
                note(std::string("counter bar ") + (shown ? "shown" : "hidden"));
            return counterBarOpen;
        };
        s.OpenCounterBar = [note] { note("counter bar opened"); };
        s.SetCounterBarCellSize = [note](std::int32_t size) { note("counter cells " + std::to_string(size)); };
        s.SaveMacros = [note] { note("macros.xml"); };
        s.SaveProfile = [note](const Profile&) { note("profile"); };
        s.OpenIgnoreList = [note] { note("ignore list"); };
        s.ToggleDebug = [note] { note("debug"); };
        s.ToggleNetStats = [note] { note("net stats"); };
        s.RandomHue = [this] { return nextHue++; };
        return s;
    }
    std::shared_ptr<OptionsGump> Open() {
        auto window = OptionsGump::Create(world, Recording());
        ui->Add(window);
        return window;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    TestSupport::TestFonts fonts{"options-gump"};
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<GlobalProfile> global = std::make_shared<GlobalProfile>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::vector<std::string> log;
    float controllerScale = 1.0f;
    bool cursorVisible = true;
    bool counterBarOpen = false;
    std::uint16_t nextHue = 100;
};

TEST_F(OptionsGumpTest, TheFrameListsTheTwelvePagesAndTheIgnoreListAndOpensOnTheFirst) {
    const auto window = Open();
    EXPECT_EQ(window->get_GumpType(), GumpType::None);
    EXPECT_EQ(window->ActivePage, OptionsGump::General);
    EXPECT_TRUE(window->CanMove);
    const auto entries = window->FindControls<NiceButton>();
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

    // The four pages of this window sit in their scroll areas on their pages.
    std::vector<int> areaPages;
    for (const auto& area : window->FindControls<ScrollArea>()) {
        EXPECT_EQ(area->X, 190);
        EXPECT_EQ(area->Y, 20);
        areaPages.push_back(area->Page);
    }
    EXPECT_EQ(areaPages, (std::vector<int>{2, 6, 7, 5}));

    // A page entry switches the page.
    entries[6]->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(window->ActivePage, OptionsGump::Speech);
}

TEST_F(OptionsGumpTest, ScreenZoomMapsTheSliderStepsToTheScaleAndBack) {
    const std::vector<std::pair<int, float>> steps = {{-20, 0.5f}, {-10, 0.75f}, {0, 1.0f}, {10, 1.5f}, {20, 2.0f}};
    for (const auto& [step, scale] : steps) {
        EXPECT_FLOAT_EQ(OptionsGump::GetScreenScale(step), scale) << step;
        EXPECT_EQ(OptionsGump::GetScreenZoom(scale), step) << scale;
    }
    // Halves go to the even neighbour; far scales saturate.
    EXPECT_EQ(OptionsGump::GetScreenZoom(1.125f), 2);
    EXPECT_EQ(OptionsGump::GetScreenZoom(0.9375f), -2);
    EXPECT_EQ(OptionsGump::GetScreenZoom(1e12f), INT_MAX);
}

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
    EXPECT_FALSE(profile->DrawRoofs);
    EXPECT_TRUE(profile->TopbarGumpIsDisabled);
    EXPECT_TRUE(profile->UseOldStatusGump);
    EXPECT_FLOAT_EQ(settings->ScreenScale, 1.5f);
    EXPECT_EQ(profile->ChatFont, 3);
    // The rate is the controller's to store: the slider's value equal to it is no change.
    settings->FPS = 120;
    run();
    EXPECT_EQ(Take(), std::vector<std::string>{});

    window->ApplyDefaultZoom(4);
    EXPECT_EQ(Take(), std::vector<std::string>{"zoom 1.50"});
    EXPECT_FLOAT_EQ(profile->DefaultScale, 1.5f);

    // The counter bar: opened when switched on without one, shown or hidden when open, resized
    // when the switch stayed.
    profile->CounterBarCellSize = 60;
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

TEST_F(OptionsGumpTest, ApplyRunsThePagesStepsInOrderAndSavesTheProfileLastEachTime) {
    const auto window = Open();
    for (int step : {22, 3, 17, 1})
        window->AddApplyStep(step, [this, step] { log.push_back("step " + std::to_string(step)); });
    window->Apply();
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 1", "step 3", "music volume", "sounds volume", "macros.xml",
                                                "step 17", "profile", "step 22"}));
    // Twice with no change: no packet, no window, no rate; the files again.
    window->Apply();
    const std::vector<std::string> again = Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), "profile"), 1);
    for (const std::string& call : again)
        EXPECT_TRUE(call.rfind("0xFB", 0) && call.rfind("fps", 0) && call.rfind("status", 0)) << call;
}

TEST_F(OptionsGumpTest, AWindowWithoutAProfileSavesNothing) {
    ProfileManager::Current.reset();
    const auto window = Open();
    EXPECT_FALSE(window->get_HasProfile());
    window->Apply();
    const std::vector<std::string> calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "profile"), 0);
}

TEST_F(OptionsGumpTest, TheBottomButtonsAndTheToolEntriesDoWhatTheyName) {
    profile->SoundVolume = 40;
    auto window = Open();
    window->Option<VesmarSlider>("SoundVolume")->set_Value(70);
    window->OnButtonClick(1);
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(profile->SoundVolume, 40) << "Cancel discards";

    window = Open();
    window->Option<VesmarSlider>("SoundVolume")->set_Value(70);
    Take();
    window->OnButtonClick(4);
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(profile->SoundVolume, 70) << "OK applies";
    EXPECT_EQ(Take().back(), "profile");

    window = Open();
    for (int id : {OptionsGump::IgnoreListButton, OptionsGump::DebugButton, OptionsGump::ConnectionButton, 16, 99})
        window->OnButtonClick(id);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ignore list", "debug", "net stats"}));
    EXPECT_FALSE(window->get_IsDisposed());
}

TEST_F(OptionsGumpTest, SoundApplyStoresTheVolumesAndStopsWhatWasSwitchedOff) {
    const auto window = Open();
    window->Option<VesmarCheckbox>("EnableSound")->set_IsChecked(false);
    window->Option<VesmarCheckbox>("EnableMusic")->set_IsChecked(false);
    window->Option<VesmarSlider>("MusicVolume")->set_Value(25);
    window->Option<VesmarSlider>("LoginMusicVolume")->set_Value(15);
    window->Option<VesmarCheckbox>("LoginMusic")->set_IsChecked(false);
    window->Apply();
    const std::vector<std::string> calls = Take();
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"music volume", "sounds volume", "stop music", "stop sounds"}));
    EXPECT_FALSE(profile->EnableSound);
    EXPECT_EQ(profile->MusicVolume, 25);
    EXPECT_EQ(settings->LoginMusicVolume, 15);
    EXPECT_FALSE(settings->LoginMusic);
}

// Each check box of the four pages: the profile's value shows, and Apply writes the box back.
TEST_F(OptionsGumpTest, EveryCheckBoxOfThePagesShowsAndWritesItsProperty) {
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
    };
    for (const bool start : {true, false}) {
        for (const Row& row : rows)
            profile.get()->*row.property = start;
        const auto window = Open();
        for (const Row& row : rows) {
            const auto box = window->Option<VesmarCheckbox>(row.name);
            ASSERT_TRUE(box) << row.name;
            EXPECT_EQ(box->get_IsChecked(), start) << row.name;
            box->set_IsChecked(!start);
        }
        window->Apply();
        for (const Row& row : rows)
            EXPECT_EQ(profile.get()->*row.property, !start) << row.name;
        window->Dispose();
    }
}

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

TEST_F(OptionsGumpTest, TheFontsDropDownIsTheUnicodeSwitch) {
    profile->OverrideAllFontsIsUnicode = false;
    const auto window = Open();
    const auto kind = window->Option<VesmarCombobox>("OverrideAllFontsIsUnicode");
    EXPECT_EQ(kind->SelectedIndex, 0);
    kind->Show(1);
    window->Apply();
    EXPECT_TRUE(profile->OverrideAllFontsIsUnicode);
}

TEST_F(OptionsGumpTest, TheJournalFileLimitTakesTheFieldsNumberWhileItsBoxIsChecked) {
    struct Case {
        std::int32_t stored;
        bool check;
        std::u16string text;
        std::int32_t applied;
    };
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
    profile->ChatFont = 0;
    const auto window = Open();
    const auto tooltip = window->Option<OptionsGump::FontSelector>("TooltipFont");
    EXPECT_EQ(tooltip->GetSelectedFont(), OptionsGump::FontSelector::NoFont);
    EXPECT_EQ(window->Option<OptionsGump::FontSelector>("ChatFont")->GetSelectedFont(), 0);
    window->Apply();
    EXPECT_EQ(profile->TooltipFont, 255);

    // Defaults there: the hue goes to 65535 and font 1 is chosen.
    window->Option<VesmarColorBox>("TooltipTextHue")->Hue = 5;
    window->ChangePage(OptionsGump::Tooltip);
    window->SetDefault();
    EXPECT_EQ(window->Option<VesmarColorBox>("TooltipTextHue")->Hue, 0xFFFF);
    EXPECT_EQ(window->Option<VesmarSlider>("TooltipDelayBeforeDisplay")->get_Value(), 200);
    EXPECT_EQ(tooltip->GetSelectedFont(), 1);
}

TEST_F(OptionsGumpTest, DefaultsResetThePageShownThroughTheSettersAndNothingElse) {
    profile->SoundVolume = 10;
    profile->SpeechHue = 5;
    profile->ActivateChatAfterEnter = true;
    profile->OverrideAllFontsIsUnicode = false;
    const auto window = Open();
    int raised = 0;
    window->Option<VesmarCheckbox>("EnableSound")->set_IsChecked(false);
    window->Option<VesmarCheckbox>("EnableSound")->add_ValueChanged([&](Control*, std::monostate&) { ++raised; });

    window->ChangePage(OptionsGump::Sound);
    window->SetDefault();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(window->Option<VesmarSlider>("SoundVolume")->get_Value(), 100);
    EXPECT_TRUE(window->Option<VesmarSlider>("SoundVolume")->IsVisible);
    EXPECT_EQ(window->Option<VesmarColorBox>("SpeechHue")->Hue, 5) << "another page";
    EXPECT_EQ(profile->SoundVolume, 10) << "only Apply writes";

    int selected = -1;
    window->Option<VesmarCombobox>("OverrideAllFontsIsUnicode")
        ->add_OnOptionSelected([&](Control*, std::int32_t& index) { selected = index; });
    window->ChangePage(OptionsGump::Fonts);
    window->SetDefault();
    EXPECT_EQ(selected, 1);

    Take();
    window->ChangePage(OptionsGump::Speech);
    window->SetDefault();
    EXPECT_EQ(window->Option<VesmarColorBox>("SpeechHue")->Hue, 690);
    EXPECT_EQ(window->Option<VesmarColorBox>("ChatMessageHue")->Hue, 598);
    EXPECT_EQ(Take(), std::vector<std::string>{"chat active"}) << "the chat line at once";
    EXPECT_TRUE(profile->ActivateChatAfterEnter);

    for (int page : {OptionsGump::Macros, OptionsGump::InfoBar}) {
        window->ChangePage(page);
        window->SetDefault();
    }
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(OptionsGumpTest, BuildingTheSpeechPageClosesTheJournalFileWhenLoggingIsOff) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("options-journal");
    for (const bool logging : {true, false}) {
        profile->SaveJournalToFile = logging;
        world.JournalManager->CreateWriter();
        const bool opened = world.JournalManager->HasWriter();
        Open();
        EXPECT_EQ(world.JournalManager->HasWriter(), opened && logging);
        world.JournalManager->CloseWriter();
    }
}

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
    ui->MouseOverControl = window;
    window->OnDragBegin(10, 10);
    EXPECT_EQ(begun, 1);
}

// ---- The window's own controls ----

TEST_F(OptionsGumpTest, ASectionPlacesRowsUnderTheTallestOfASideBySideRow) {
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
    EXPECT_EQ(next->Y, 32);
    EXPECT_EQ(next->X, 40);
    // Hidden rows do not count.
    next->IsVisible = false;
    const auto after = std::make_shared<Control>();
    section.Add(after);
    EXPECT_EQ(after->Y, 32);
}

TEST_F(OptionsGumpTest, AFontColumnHasButtonsOnlyForLoadedFontsBelowTwenty) {
    const auto made = OptionsGump::FontSelector::Create(40, 0, u"Sample");
    OptionsGump::FontSelector& column = *made;
    // Fonts 0 and 1 are the only Unicode fonts of the test data.
    ASSERT_EQ(column.get_Children().size(), 2u);
    EXPECT_TRUE(column.ButtonOf(1));
    EXPECT_EQ(column.ButtonOf(1)->Y, 25);
    EXPECT_FALSE(column.ButtonOf(2));
    EXPECT_EQ(column.GetSelectedFont(), 0);
    column.ButtonOf(0)->set_IsChecked(false);
    EXPECT_EQ(column.GetSelectedFont(), 255);
    column.SetSelectedFont(7);
    EXPECT_EQ(column.GetSelectedFont(), 255);
    EXPECT_FALSE(column.CanMove);
    EXPECT_FALSE(column.CanCloseWithRightClick);
}

TEST_F(OptionsGumpTest, AnInputFieldKeepsItsSizeAndDrawsItsTextClipped) {
    const auto field = OptionsGump::InputField::Create(0, 1, 2955, true, 50, 25, 50, 999);
    field->SetText(u"a text far longer than the field is wide");
    field->Update();
    EXPECT_EQ(field->Width, 50);
    EXPECT_EQ(field->Height, 25);
    EXPECT_EQ(field->get_TextBox()->X, 4);
    EXPECT_EQ(field->get_TextBox()->Width, 42);
    EXPECT_TRUE(field->get_AcceptKeyboardInput());
    field->get_TextBox()->IsEditable = false;
    EXPECT_FALSE(field->get_AcceptKeyboardInput());
    GumpTest::CountingLists lists;
    float depth = 0;
    EXPECT_TRUE(field->AddToRenderLists(lists, 10, 10, depth));
    EXPECT_EQ(lists.added, 1) << "one clipped command holds the panel and the text";
}

} // namespace
