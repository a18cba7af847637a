// The Voice tab of the communication window over the stand-in voice library: settings written through
// to the voice state, the status hues, the meter's colours and decay, the people list rebuilt only on a
// change, the block rule, the device pickers read again on open, and the push-to-talk key capture.
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "features/CommsFixture.h"
#include "features/comms/VesmarCommsVoiceParts.h"
#include "features/voice/VesmarNativeVoiceEngine.h"
#include "render/RenderedText.h"
#include "support/VoiceStub.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarRadioButton.h"
#include "ui/controls/VesmarSlider.h"

namespace {

using namespace CommsTest;
using Game::UI::Controls::VesmarPalette;

// Four past 0x4000003A, which the table of key names below pairs with F1, so this is a key that
// the capture accepts.
constexpr std::int32_t F5 = 0x4000003E;

// The window, the voice state and the test share the fixture's profile, so a test can write to any
// one of them and read the effect in another. The voice state is held by shared pointer both here
// and in the window's services.
class CommsVoiceTest : public CommsFixture {
protected:
    void SetUp() override {
        CommsFixture::SetUp();
        profile.VesmarVoiceEnabled = true;
        profile.VesmarVoiceMic = true;
        profile.VesmarCommsTab = G::Voice;
        // The lambdas capture the fixture and read its members when they are called, so a later
        // change to the profile, settings or frame is seen without building the voice state again.
        VesmarVoice::Host host;
        host.Now = [this] { return frame; };
        host.CurrentProfile = [this] { return &profile; };
        host.CurrentSettings = [this] { return &settings; };
        host.Connection = [this] { return &world.Net(); };
        host.MakeEngine = [] { return VesmarNativeVoiceEngine::TryCreate(TestSupport::VoiceStub::Path()); };
        voice = std::make_shared<VesmarVoice>(std::move(host));
        // Must be set before a test calls Open, because the window gets its voice state through
        // the services.
        services.Voice = voice;
    }
    // What the key hook does with the next key: empties the slot, then hands the key over.
    void Press(std::int32_t key) {
        // A failed assertion here leaves Press but not the calling test. It keeps an empty capture
        // from being called.
        ASSERT_TRUE(voice->KeyCapture);
        // The slot is emptied before the handler runs, so a handler that refuses the key can arm
        // itself again. Emptying it afterwards would wipe out that new capture.
        std::exchange(voice->KeyCapture, nullptr)(key);
    }

    TestSupport::VoiceStub stub;
    Settings settings;
};

TEST_F(CommsVoiceTest, KeyNamesOfTheAllowedKeysAndOthersThroughTheKeyNames) {
    const std::pair<std::int32_t, std::u16string> cases[] = {
        {-4, u"Mouse4 (side button)"}, {-5, u"Mouse5 (side button)"}, {0x40000039, u"Caps Lock"},
        {0x4000003A, u"F1"},           {0x40000045, u"F12"},          {0x40000068, u"F13"},
        {0x40000073, u"F24"},          {0x400000E4, u"Right Ctrl"},   {0x400000E6, u"Right Alt"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(G::KeyName(key), name) << key;
    // A key outside the table needs some name, and the exact wording is left open.
    EXPECT_FALSE(G::KeyName('q').empty());
    // The culture isn't held by the fixture and would outlast this test, so it is set again after
    // the check.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(G::KeyName(0x400000E4), u"Ctrl direito");
    Vesmar::SetInterfaceCulture("");
}

TEST_F(CommsVoiceTest, SwitchesSlidersAndTheModeWriteThroughToTheVoiceState) {
    const auto gump = Open();
    const auto& view = gump->get_VoiceView();
    EXPECT_TRUE(view.VoiceOn->get_IsChecked());
    EXPECT_TRUE(view.PushToTalk->get_IsChecked());
    // SetUp turned the microphone on, so clearing the box is a real change that has to reach the
    // voice state.
    view.MicOn->set_IsChecked(false);
    EXPECT_FALSE(voice->get_Mic());
    // The window starts on push to talk, so checking the other radio button is a switch of mode.
    view.OpenMic->set_IsChecked(true);
    EXPECT_TRUE(voice->get_OpenMic());
    view.OutputVolume->set_Value(35);
    EXPECT_EQ(voice->get_OutputVolume(), 35);
    view.InputVolume->set_Value(60);
    EXPECT_EQ(voice->get_InputVolume(), 60);
    EXPECT_EQ(profile.VesmarVoiceInputVolume, 60) << "kept by the voice state";
}

TEST_F(CommsVoiceTest, TheStatusHueFollowsTheState) {
    const auto gump = Open();
    // Hues are shared: 2955 stands for both Off and Unavailable, 33 for both Muted and GaveUp. The
    // hue alone therefore doesn't identify the state.
    const std::pair<VoiceState, std::uint16_t> cases[] = {
        {VoiceState::Off, 2955}, {VoiceState::Joining, 51}, {VoiceState::Connected, 68},
        {VoiceState::Muted, 33}, {VoiceState::GaveUp, 33},  {VoiceState::Unavailable, 2955}};
    for (const auto& [state, hue] : cases) {
        // The state is written straight into the voice object with no notification, so the window
        // has to pick it up in its next Update.
        voice->State = state;
        gump->Update();
        EXPECT_EQ(gump->get_VoiceView().Status->get_Hue(), hue) << int(state);
        // Muted has the same hue as GaveUp but must not offer the retry button.
        EXPECT_EQ(gump->get_VoiceView().TryAgain->IsVisible, state == VoiceState::GaveUp);
    }
    voice->State = VoiceState::Connected;
    // Connected alone gives 68, as in the table, so 33 here shows that a denied microphone
    // outranks the connection.
    voice->MicDenied = true;
    gump->Update();
    EXPECT_EQ(gump->get_VoiceView().Status->get_Hue(), 33);
}

TEST_F(CommsVoiceTest, TheMeterJumpsUpAndFallsBy005AFrame) {
    const auto gump = Open();
    VesmarCommsMeter& meter = *gump->get_VoiceView().Meter;
    // The rise takes a single Update, with no smoothing from the starting level.
    stub.SetLevel(0.8f);
    gump->Update();
    EXPECT_FLOAT_EQ(meter.Level, 0.8f);
    stub.SetLevel(0.1f);
    // The loop variable hides the fixture's own frame, so the loop doesn't advance that clock: the
    // fall is counted in Update calls. Thirteen steps of 0.05 bring 0.8 to 0.15, still above the
    // new level.
    for (int frame = 1; frame <= 13; ++frame)
        gump->Update();
    EXPECT_GT(meter.Level, 0.12f);
    gump->Update();
    // The fourteenth step lands on 0.1. Repeated float subtraction isn't exact, hence the
    // tolerance.
    EXPECT_NEAR(meter.Level, 0.1f, 1e-4) << "14 frames from 0.8 to 0.1";
}

TEST_F(CommsVoiceTest, TheMeterIsGoldTo85PercentThenRed) {
    // A width of 100 less a border of 1 on both sides leaves 98 to fill. Of these, 85 percent is
    // 83.3, so gold takes 83 pixels from x 1 and red the remaining 15 from x 84.
    VesmarCommsMeter meter(100);
    meter.Level = 1.0f;
    auto drawn = Draw(meter, 0, 0);
    auto gold = OfColour(drawn, VesmarPalette::Gold);
    auto red = OfColour(drawn, VesmarPalette::DangerOutline);
    ASSERT_EQ(gold.size(), 1u);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(ControlTest::Rect(gold[0]), (std::array<int, 4>{1, 1, 83, 8}));
    EXPECT_EQ(ControlTest::Rect(red[0]), (std::array<int, 4>{84, 1, 15, 8}));
    meter.Level = 0.5f;
    drawn = Draw(meter, 0, 0);
    gold = OfColour(drawn, VesmarPalette::Gold);
    ASSERT_EQ(gold.size(), 1u);
    // Half of the inner 98 pixels, which stays below the point where red starts.
    EXPECT_EQ(gold[0].w, 49);
    EXPECT_TRUE(OfColour(drawn, VesmarPalette::DangerOutline).empty());
    // 0.25 and 0.75 are exact in binary, so 2.5 and 7.5 are true ties: one goes down to 2, the
    // other up to 8.
    EXPECT_EQ(VesmarCommsMeter::Lit(10, 0.25f), 2) << "half to even";
    EXPECT_EQ(VesmarCommsMeter::Lit(10, 0.75f), 8);
}

TEST_F(CommsVoiceTest, ThePeopleListRebuildsOnlyWhenThePeopleChangeAndTheDotsFollowEveryFrame) {
    const auto gump = Open();
    const auto& people = *gump->get_VoiceView().People;
    EXPECT_TRUE(gump->get_VoiceView().PeopleEmpty->IsVisible);
    voice->NearbyPeople = {{"id-a", u"Ana", false}, {"id-b", u"Bera", false}};
    // Set before the first Update, so the row has to take its check mark from the stored mute when
    // it is built.
    voice->SetMuted("id-b", true);
    gump->Update();
    // These pointers keep the old rows alive, so a new row can't reuse an address and pass for the
    // same object in the comparisons below.
    auto rows = Live(people);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(gump->get_VoiceView().PeopleEmpty->IsVisible);
    const auto bera = std::dynamic_pointer_cast<VesmarCommsPersonRow>(rows[1]);
    EXPECT_EQ(bera->Name->get_Text(), u"Bera");
    EXPECT_TRUE(bera->Mute->get_IsChecked());
    bera->Volume->set_Value(30);
    // The id is looked up without regard to case: the slider wrote under id-b.
    EXPECT_EQ(voice->Person("ID-B").Volume, 30);

    // Who is speaking isn't part of what triggers a rebuild. The dot in the existing row changes,
    // so a slider being dragged isn't replaced under the mouse.
    voice->Speaking.insert("id-b");
    gump->Update();
    EXPECT_EQ(Live(people)[1], rows[1]) << "no rebuild";
    EXPECT_TRUE(bera->Dot->Speaking);
    voice->Speaking.clear();
    gump->Update();
    EXPECT_FALSE(bera->Dot->Speaking) << "off at the next frame";

    // A new name is enough for a rebuild, even with the same ids in the same order.
    voice->NearbyPeople[1].Name = u"Bera the Bold";
    gump->Update();
    EXPECT_NE(Live(people)[1], rows[1]);
}

TEST_F(CommsVoiceTest, APickerReadsTheDevicesAgainWhenItOpens) {
    // Device names are separated by newlines, and the one at the end adds no blank entry.
    stub.SetDevices(true, "Built-in\n");
    const auto gump = Open();
    const auto& picker = *gump->get_VoiceView().InputPicker;
    EXPECT_EQ(picker.Items, (std::vector<std::u16string>{u"System default", u"Built-in"}));
    stub.SetDevices(true, "Built-in\nUSB Mic\n");
    // Called directly in place of opening the list. The same picker object is filled again, so the
    // reference above sees the new entries.
    gump->RefreshPicker(true);
    EXPECT_EQ(picker.Items, (std::vector<std::u16string>{u"System default", u"Built-in", u"USB Mic"}));
}

TEST_F(CommsVoiceTest, AnUnavailableVoiceBlocksTheSwitchesButNotTheSliders) {
    // Without MakeEngine there is no engine to run, while the profile is still there to hold the
    // volumes.
    VesmarVoice::Host none;
    none.CurrentProfile = [this] { return &profile; };
    // Replaces the voice state from SetUp, and has to happen before Open.
    voice = std::make_shared<VesmarVoice>(std::move(none));
    services.Voice = voice;
    const auto gump = Open();
    const auto& view = gump->get_VoiceView();
    EXPECT_FALSE(view.VoiceOn->IsEnabled);
    EXPECT_FALSE(view.PushToTalk->IsEnabled);
    EXPECT_FALSE(view.Key->IsEnabled);
    EXPECT_FALSE(view.InputPicker->IsEnabled);
    EXPECT_TRUE(view.InputVolume->IsEnabled);
    EXPECT_EQ(view.Block->get_Text(), u"Voice isn't available in this client yet.");
    EXPECT_EQ(view.InputPicker->Items, (std::vector<std::u16string>{u"System default"}));
}

TEST_F(CommsVoiceTest, KeyCaptureRefusesTypingKeysKeepsTheKeyOnEscapeAndTakesAnAllowedOne) {
    const auto gump = Open();
    const std::u16string before = G::KeyName(voice->get_PttKey());
    // Fetches the caption at every call, so it reads the text of the moment and not a copy from
    // before the capture.
    const auto caption = [&] { return gump->get_VoiceView().Key->Caption->get_Text(); };
    EXPECT_EQ(caption(), before);
    gump->OnButtonClick(G::PttKeyButton);
    EXPECT_TRUE(gump->Capturing);
    EXPECT_EQ(caption(), u"Press a key...");
    // The refusal shows at once, with no Update in between, and the handler puts itself back in
    // the slot.
    Press('q');
    EXPECT_TRUE(gump->KeyRefused);
    EXPECT_EQ(gump->get_VoiceView().Hint->get_Hue(), 33);
    EXPECT_TRUE(voice->KeyCapture) << "the capture goes on";
    // Escape reaches the capture handler here and ends the capture. It is neither refused nor
    // stored as the key.
    Press(KeyCodes::Escape);
    gump->Update();
    EXPECT_FALSE(gump->Capturing);
    EXPECT_FALSE(gump->KeyRefused);
    EXPECT_EQ(gump->get_VoiceView().Hint->get_Hue(), 2955);
    EXPECT_EQ(G::KeyName(voice->get_PttKey()), before);
    EXPECT_EQ(caption(), before) << "the old key's name again";

    gump->OnButtonClick(G::PttKeyButton);
    Press(F5);
    gump->Update();
    EXPECT_EQ(voice->get_PttKey(), F5);
    EXPECT_FALSE(gump->Capturing);
    EXPECT_EQ(caption(), u"F5");
    const auto& key = gump->get_VoiceView().Key;
    // Once the capture is over, the key button must be back in its column and visible.
    EXPECT_EQ(key->X, gump->get_VoiceView().Column);
    EXPECT_TRUE(key->IsVisible);

    gump->OnButtonClick(G::PttKeyButton);
    // This Escape goes through the window instead of the hook. It must empty the slot, or the
    // abandoned capture would take the next key, and it must not close the window.
    gump->OnKeyDown(KeyCodes::Escape, 0);
    EXPECT_FALSE(voice->KeyCapture) << "Escape on the window cancels the capture";
    EXPECT_FALSE(gump->get_IsDisposed());
}

} // namespace
