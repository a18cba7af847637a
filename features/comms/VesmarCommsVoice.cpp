// VesmarCommsGump: the Voice tab: the connection status, the switches, push-to-talk and its key,
// the devices, the volumes, the microphone meter and the people heard. Every setting writes
// through to the voice state, which keeps and applies it.
#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsVoiceParts.h"
#include "features/voice/IVesmarVoiceEngine.h"
#include "features/voice/VesmarPttKey.h"
#include "features/voice/VesmarVoice.h"
#include "features/voice/VesmarVoiceDevices.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/KeyCodes.h"
#include "ui/KeysTranslator.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarRadioButton.h"
#include "ui/controls/VesmarSlider.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarCombobox;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarRadioButton;
using Game::UI::Controls::VesmarSlider;

namespace {

using K = VesmarCommsKit;
// The right limit of the controls that BuildVoice and RebuildKeyButton place; the people list
// starts 24 further right, at x 372.
constexpr std::int32_t ColumnEnd = 348;
constexpr std::int32_t PickerWidth = 330;

std::u16string HintText() {
    return Vesmar::Text(
        u"Default: the mouse side button (Mouse4). If your mouse has none, pick Caps Lock, right "
        u"Ctrl/Alt or an F key.",
        u"Padrão: o botão lateral do mouse (Mouse4). Se o seu mouse não tiver, escolha Caps Lock, "
        u"Ctrl/Alt direito ou uma tecla F.");
}

std::u16string RefusalText() {
    return Vesmar::Text(
        u"That key types in the chat. Use a mouse side button, Caps Lock, right Ctrl/Alt or an F key.",
        u"Essa tecla escreve no chat. Use um botão lateral do mouse, Caps Lock, Ctrl/Alt direito ou "
        u"uma tecla F.");
}

std::u16string SystemDefault() {
    return Vesmar::Text(u"System default", u"Padrão do sistema");
}

} // namespace

// Lays the tab out from top to bottom, each y derived from the control above it, and returns the
// bottom of the left column. It must run before BuildPeople, which hangs its list under
// PeopleCaption, and before RefreshVoice, which does nothing until Status exists. Without a voice
// state the tab is still built, with default values.
std::int32_t VesmarCommsGump::BuildVoice(std::int32_t h1) {
    const std::int32_t T = ContentTop;
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    // The band holds the taller of one text line and the button's 24, plus 14. An h1 of 18 gives
    // 38, which puts the text 10 and the button 7 below the top; an h1 of 30 gives 44.
    const std::int32_t e = h1 < 24 ? 38 : h1 + 14;
    auto band = std::make_shared<VesmarPanel>(Margin, T, 664, e);
    band->Inset = true;
    band->AcceptsMouse = false;
    voice_.Status = K::Placed(VesmarShopStyle::Text(u"", K::Plain), 30, T + (e - h1) / 2);
    voice_.TryAgain = std::make_shared<VesmarButton>(
        TryAgainButton, Vesmar::Text(u"Try again", u"Tentar de novo"), false, false);
    voice_.TryAgain->X = 674 - voice_.TryAgain->Width;
    voice_.TryAgain->Y = T + (e - 24) / 2;
    voice_.Block = K::Placed(VesmarShopStyle::Text(u"", K::Plain, true), 20, T + e + 4);
    Group(GroupId::Voice, {band, voice_.Status, voice_.TryAgain, voice_.Block});

    voice_.VoiceOn = std::make_shared<VesmarCheckbox>(
        Vesmar::Text(u"Voice on (hear people nearby)", u"Voz ligada (ouvir quem está perto)"), K::Plain);
    voice_.VoiceOn->X = Margin;
    voice_.VoiceOn->Y = T + e + h1 + 16;
    voice_.MicOn = std::make_shared<VesmarCheckbox>(
        Vesmar::Text(u"Microphone on (talk)", u"Microfone ligado (falar)"), K::Plain);
    voice_.MicOn->X = Margin;
    voice_.MicOn->Y = voice_.VoiceOn->Y + voice_.VoiceOn->Height + 6;
    if (voice) {
        voice_.VoiceOn->set_IsChecked(voice->get_Enabled());
        voice_.MicOn->set_IsChecked(voice->get_Mic());
    }
    Group(GroupId::Voice, {voice_.VoiceOn, voice_.MicOn});

    const std::u16string captions[] = {Vesmar::Text(u"Mode", u"Modo"),
                                       Vesmar::Text(u"Talk key", u"Tecla para falar"),
                                       Vesmar::Text(u"Input volume", u"Volume de entrada"),
                                       Vesmar::Text(u"Output volume", u"Volume de saída"),
                                       Vesmar::Text(u"Microphone level", u"Nível do microfone")};
    // The widest caption in the current language decides where the controls start. A width of 120
    // gives t = 150 and a budget of 198.
    std::int32_t widest = 0;
    for (const auto& caption : captions)
        widest = std::max(widest, VesmarShopStyle::Width(caption));
    const std::int32_t t = widest + 30;
    const std::int32_t budget = ColumnEnd - t;
    voice_.Column = t;

    std::int32_t row = voice_.MicOn->Y + voice_.MicOn->Height + 12;
    auto mode = K::Placed(VesmarShopStyle::Text(captions[0], K::TitleHue), Margin, row);
    voice_.PushToTalk = std::make_shared<VesmarRadioButton>(
        1, Vesmar::Text(u"Push to talk", u"Apertar para falar"), VesmarShopStyle::Font, K::Plain);
    voice_.OpenMic = std::make_shared<VesmarRadioButton>(
        1, Vesmar::Text(u"Open microphone", u"Microfone aberto"), VesmarShopStyle::Font, K::Plain);
    voice_.PushToTalk->X = t;
    voice_.PushToTalk->Y = row;
    voice_.OpenMic->X = t + voice_.PushToTalk->Width + 16;
    voice_.OpenMic->Y = row;
    std::int32_t rowBottom =
        std::max(mode->Y + mode->Height, voice_.PushToTalk->Y + voice_.PushToTalk->Height);
    // The second radio button drops under the first when it would pass the column end. With t =
    // 150 and a first button 110 wide it starts at 276, so at a width of 100 it would end at 376
    // and moves down.
    if (voice_.OpenMic->X + voice_.OpenMic->Width > ColumnEnd) {
        voice_.OpenMic->X = t;
        voice_.OpenMic->Y = voice_.PushToTalk->Y + voice_.PushToTalk->Height + 4;
        rowBottom = voice_.OpenMic->Y + voice_.OpenMic->Height;
    }
    Group(GroupId::Voice, {mode, voice_.PushToTalk, voice_.OpenMic});
    if (voice)
        (voice->get_OpenMic() ? voice_.OpenMic : voice_.PushToTalk)->set_IsChecked(true);

    // Kept, like Column, because RebuildKeyButton makes the button of this row and needs its place
    // again at each replacement.
    voice_.KeyRowY = rowBottom + 12;
    auto keyCaption = VesmarShopStyle::Text(captions[1], K::TitleHue);
    Group(GroupId::Voice, {K::Placed(keyCaption, Margin, voice_.KeyRowY + (24 - keyCaption->Height) / 2)});

    voice_.Hint = K::Placed(K::Wrapped(HintText(), K::Plain, 330, true), Margin, voice_.KeyRowY + 28);
    // The refusal label is built only to be measured. Reserving the taller of the two texts keeps
    // the pickers clear when UpdateKeyHint swaps them.
    const std::int32_t hintHeight =
        std::max(voice_.Hint->Height, K::Wrapped(RefusalText(), K::Plain, 330, false)->Height);
    Group(GroupId::Voice, {voice_.Hint});

    const std::int32_t devices = voice_.Hint->Y + hintHeight + 40;
    auto micCaption = K::Placed(VesmarShopStyle::Text(Vesmar::Text(u"Microphone", u"Microfone"), K::TitleHue),
                                Margin, devices);
    voice_.InputPicker = std::make_shared<VesmarCombobox>(
        PickerWidth, std::vector<std::u16string>{SystemDefault()}, 0, SystemDefault(), 220);
    voice_.InputPicker->X = Margin;
    voice_.InputPicker->Y = micCaption->Y + micCaption->Height + 4;
    auto outCaption =
        K::Placed(VesmarShopStyle::Text(Vesmar::Text(u"Sound output", u"Saída de som"), K::TitleHue), Margin,
                  voice_.InputPicker->Y + 36);
    voice_.OutputPicker = std::make_shared<VesmarCombobox>(
        PickerWidth, std::vector<std::u16string>{SystemDefault()}, 0, SystemDefault(), 220);
    voice_.OutputPicker->X = Margin;
    voice_.OutputPicker->Y = outCaption->Y + outCaption->Height + 4;
    Group(GroupId::Voice, {micCaption, voice_.InputPicker, outCaption, voice_.OutputPicker});

    voice_.InputVolume =
        std::make_shared<VesmarSlider>(budget - 28, 0, 100, voice ? voice->get_InputVolume() : 100, K::Plain);
    voice_.OutputVolume = std::make_shared<VesmarSlider>(budget - 28, 0, 100,
                                                         voice ? voice->get_OutputVolume() : 100, K::Plain);
    // Both volume rows take their height from the input slider, so the two sliders are expected to
    // be equally high. With h1 = 18 and a slider of 14, D is 18, the slider sits 2 below the row's
    // top and the rows are 26 apart.
    const std::int32_t D = std::max(h1, voice_.InputVolume->Height);
    std::int32_t y = voice_.OutputPicker->Y + 36;
    for (std::size_t i = 0; i < 2; ++i, y += D + 8) {
        auto caption = VesmarShopStyle::Text(captions[2 + i], K::TitleHue);
        const auto& slider = i == 0 ? voice_.InputVolume : voice_.OutputVolume;
        slider->X = t;
        slider->Y = y + (D - slider->Height) / 2;
        Group(GroupId::Voice, {K::Placed(caption, Margin, y + (D - caption->Height) / 2), slider});
    }
    // The meter is 10 high, so a taller caption is centred by starting above it: a height of 18
    // gives an offset of -4.
    auto levelCaption = VesmarShopStyle::Text(captions[4], K::TitleHue);
    voice_.Meter = std::make_shared<VesmarCommsMeter>(budget);
    voice_.Meter->X = t;
    voice_.Meter->Y = y;
    Group(GroupId::Voice,
          {K::Placed(levelCaption, Margin, y + (10 - levelCaption->Height) / 2), voice_.Meter});
    auto footnote = K::Placed(
        K::Wrapped(Vesmar::Text(u"You hear the people near you, quieter the farther they are. Party "
                                u"members are always heard.",
                                u"Você ouve quem está perto, mais baixo quanto mais longe. Membros do "
                                u"grupo são sempre ouvidos."),
                   K::Plain, 330, true),
        Margin, y + std::max(levelCaption->Height, 10) + 12);
    Group(GroupId::Voice, {footnote});

    voice_.PeopleCaption =
        K::Placed(VesmarShopStyle::Text(Vesmar::Text(u"People nearby", u"Pessoas por perto"), K::TitleHue),
                  372, T + e + h1 + 16);
    Group(GroupId::Voice, {voice_.PeopleCaption});

    // Handlers last: the initial values above raise nothing the player did.
    const auto write = [this](auto&& apply) {
        // Looks the voice state up when the event comes instead of holding on to it, so a change
        // made without a state is dropped and a replaced state gets the new values. The copy of
        // apply is needed because the lambda passed to write is a temporary.
        return [this, apply](auto*, auto&) {
            if (const std::shared_ptr<VesmarVoice> state = VoiceChat())
                apply(*state);
        };
    };
    voice_.VoiceOn->add_ValueChanged(
        write([this](VesmarVoice& v) { v.SetEnabled(voice_.VoiceOn->get_IsChecked()); }));
    voice_.MicOn->add_ValueChanged(
        write([this](VesmarVoice& v) { v.SetMic(voice_.MicOn->get_IsChecked()); }));
    voice_.OpenMic->add_ValueChanged(write([](VesmarVoice& v) { v.SetOpenMic(true); }));
    voice_.PushToTalk->add_ValueChanged(write([](VesmarVoice& v) { v.SetOpenMic(false); }));
    voice_.InputVolume->add_ValueChanged(
        write([this](VesmarVoice& v) { v.SetInputVolume(voice_.InputVolume->get_Value()); }));
    voice_.OutputVolume->add_ValueChanged(
        write([this](VesmarVoice& v) { v.SetOutputVolume(voice_.OutputVolume->get_Value()); }));
    voice_.InputPicker->add_BeforeOpen([this](auto*, auto&) { RefreshPicker(true); });
    voice_.OutputPicker->add_BeforeOpen([this](auto*, auto&) { RefreshPicker(false); });
    // The index counts the picker's entries, and NameAt turns it into a name with the list that
    // filled them. RefreshPicker therefore has to renew the entries and the list together.
    voice_.InputPicker->add_OnOptionSelected([this](auto*, std::int32_t& index) {
        if (const std::shared_ptr<VesmarVoice> state = VoiceChat())
            state->SetDevice(true, VesmarVoiceDevices::NameAt(index, &inputDevices_));
    });
    voice_.OutputPicker->add_OnOptionSelected([this](auto*, std::int32_t& index) {
        if (const std::shared_ptr<VesmarVoice> state = VoiceChat())
            state->SetDevice(false, VesmarVoiceDevices::NameAt(index, &outputDevices_));
    });
    // Needs Column and KeyRowY, so it comes after the layout.
    RebuildKeyButton();
    RefreshPicker(true);
    RefreshPicker(false);
    return footnote->Y + footnote->Height;
}

// Takes the y where the list has to end, which must lie below the caption. A caption at 100 that
// is 18 high puts the top at 122, so a bottom of 500 makes the list 378 high.
void VesmarCommsGump::BuildPeople(std::int32_t bottom) {
    const std::int32_t top = voice_.PeopleCaption->Y + voice_.PeopleCaption->Height + 4;
    voice_.People = Well(GroupId::Voice, 372, top, 310, bottom - top);
    voice_.PeopleEmpty = K::Placed(
        K::Wrapped(Vesmar::Text(u"Nobody within hearing right now", u"Ninguém por perto no momento"),
                   K::Plain, 286, true),
        384, top + 12);
    Group(GroupId::Voice, {voice_.PeopleEmpty});
}

// Meant to be called once a frame, as the fall of the meter assumes. It writes the status text and
// hue and rebuilds the rows only when they differ from what was last shown; the meter, the
// visibility flags and the speaking dots are set on each call.
void VesmarCommsGump::RefreshVoice() {
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    if (!voice || !voice_.Status)
        return;
    UpdateBlock(false);
    const std::string status = voice->StatusText();
    if (status != statusText_) {
        statusText_ = status;
        voice_.Status->set_Text(Utf::ToUtf16(status));
    }
    std::int32_t hue = K::Bright;
    switch (voice->State) {
    case VoiceState::Off:
    case VoiceState::Unavailable:
        hue = K::Plain;
        break;
    case VoiceState::Connected:
        hue = voice->MicDenied ? K::WarningHue : K::GoodHue;
        break;
    case VoiceState::Muted:
    case VoiceState::ServerOff:
    case VoiceState::GaveUp:
        hue = K::WarningHue;
        break;
    default:
        break;
    }
    if (hue != statusHue_) {
        statusHue_ = hue;
        voice_.Status->set_Hue(std::uint16_t(hue));
    }
    // The tab is part of the test because, with the state alone, the button would appear over the
    // controls of another tab.
    voice_.TryAgain->IsVisible = Tab == Voice && voice->State == VoiceState::GaveUp;
    // Catches up when the tab was built without a voice state and neither button got checked. If
    // this raises the button's handler, it writes back the mode just read.
    if (!voice_.PushToTalk->get_IsChecked() && !voice_.OpenMic->get_IsChecked())
        (voice->get_OpenMic() ? voice_.OpenMic : voice_.PushToTalk)->set_IsChecked(true);

    // Up at once, down by at most 0.05 a frame.
    const float level = voice->get_InputLevel();
    // From 0.60, a level of 0.20 shows 0.55, a level of 0.58 shows 0.58 and a level of 0.80 shows
    // 0.80. The max stops the fall at the real level.
    meterLevel_ = level <= meterLevel_ ? std::max(meterLevel_ - 0.05f, level) : level;
    voice_.Meter->Level = meterLevel_;

    // Holds identities and names in list order, so an arrival, a departure, a new name or a new
    // order rebuilds the rows. Speaking is not part of it: otherwise each change of speaker would
    // replace the sliders, even during a drag.
    std::string signature;
    for (const VesmarVoice::Nearby& person : voice->NearbyPeople) {
        if (!signature.empty())
            signature += '|';
        signature += person.Identity + Utf::ToUtf8(person.Name);
    }
    if (peopleSignature_ == signature) {
        for (const auto& row : people_)
            row->Dot->Speaking = voice->Speaking.contains(row->Identity);
    } else {
        // Both the list and people_ hold the rows, so both are emptied before the new ones are
        // stacked at y 0, 28, 56 and so on.
        peopleSignature_ = signature;
        voice_.People->Clear();
        people_.clear();
        std::int32_t y = 0;
        for (const VesmarVoice::Nearby& person : voice->NearbyPeople) {
            auto row = VesmarCommsPersonRow::Create(voice, person, 294, Vesmar::Text(u"Mute", u"Mudo"));
            row->Y = y;
            y += VesmarCommsPersonRow::RowHeight;
            voice_.People->Add(row);
            people_.push_back(row);
        }
        voice_.People->CalculateScrollBarMaxValue();
    }
    voice_.PeopleEmpty->IsVisible = Tab == Voice && voice->NearbyPeople.empty();
}

// A value of 0 means that nothing blocks voice, and a missing voice state counts as Unavailable.
// An unforced call with an unchanged value leaves the controls alone; force writes them again.
void VesmarCommsGump::UpdateBlock(bool force) {
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    const std::int32_t block =
        voice ? std::int32_t(voice->get_Block()) : std::int32_t(VoiceBlock::Unavailable);
    if (!force && block == block_)
        return;
    block_ = block;
    const bool free = block == 0;
    // The volume sliders are not listed and stay usable during a block. The null test covers a key
    // button that is not made yet.
    for (Game::UI::Controls::Control* control : std::initializer_list<Game::UI::Controls::Control*>{
             voice_.VoiceOn.get(), voice_.MicOn.get(), voice_.PushToTalk.get(), voice_.OpenMic.get(),
             voice_.Key.get(), voice_.InputPicker.get(), voice_.OutputPicker.get()})
        if (control)
            control->IsEnabled = free;
    voice_.Block->set_Text(
        VesmarShopStyle::Fit(Utf::ToUtf16(VesmarVoice::BlockText(VoiceBlock(block))), 660));
    if (!free && Capturing && voice)
        voice->KeyCapture = nullptr;
}

// Refills one device list and its picker. Without a voice state or an available engine the list
// stays empty, and without a voice state entry 0 is shown.
void VesmarCommsGump::RefreshPicker(bool input) {
    std::vector<VoiceDevice>& devices = input ? inputDevices_ : outputDevices_;
    devices.clear();
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    if (voice && voice->get_Engine().get_Available())
        devices = voice->get_Engine().ListDevices(input);
    std::vector<std::u16string> items;
    // Device names are UTF-8 while Fit works on UTF-16, hence the conversion both ways. Cutting at
    // 300 keeps a label within the picker's 330.
    for (const std::string& label :
         VesmarVoiceDevices::Labels(Utf::ToUtf8(SystemDefault()), &devices, [](const std::string& name) {
             return Utf::ToUtf8(VesmarShopStyle::Fit(Utf::ToUtf16(name), 300));
         }))
        items.push_back(Utf::ToUtf16(label));
    VesmarCombobox& picker = *(input ? voice_.InputPicker : voice_.OutputPicker);
    picker.Items = std::move(items);
    picker.Show(voice ? VesmarVoiceDevices::IndexOf(voice->SavedDevice(input), &devices) : 0);
}

std::u16string VesmarCommsGump::KeyName(std::int32_t key) {
    switch (key) {
    case -4:
        return Vesmar::Text(u"Mouse4 (side button)", u"Mouse4 (botão lateral)");
    case -5:
        return Vesmar::Text(u"Mouse5 (side button)", u"Mouse5 (botão lateral)");
    case 0x40000039:
        return u"Caps Lock";
    case 0x400000E4:
        return Vesmar::Text(u"Right Ctrl", u"Ctrl direito");
    case 0x400000E6:
        return Vesmar::Text(u"Right Alt", u"Alt direito");
    default:
        break;
    }
    // The two F ranges are not adjacent, so each has its own offset: 0x4000003A - 0x40000039 = 1
    // gives F1, and 0x40000068 - 0x4000005B = 13 gives F13.
    if (key >= 0x4000003A && key <= 0x40000045)
        return u"F" + Utf::ToUtf16(std::to_string(key - 0x40000039));
    if (key >= 0x40000068 && key <= 0x40000073)
        return u"F" + Utf::ToUtf16(std::to_string(key - 0x4000005B));
    // A key without a name shows its number, so the button does not end up with an empty caption.
    std::u16string name = KeysTranslator::TryGetKey(key, 0);
    return name.empty() ? Utf::ToUtf16(std::to_string(key)) : name;
}

// Disposes of the old button before making one with the new caption. Capturing decides that
// caption, so it has to be set beforehand. With Column at 150 the text may take 348 - 150 - 26 =
// 172.
void VesmarCommsGump::RebuildKeyButton() {
    if (voice_.Key)
        voice_.Key->Dispose();
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    const std::u16string caption = Capturing ? Vesmar::Text(u"Press a key...", u"Aperte uma tecla...")
                                             : KeyName(voice ? voice->get_PttKey() : 0);
    // The button keeps within the control column: a long key name is cut (the button pads it by 24, its
    // outline by 2).
    voice_.Key = std::make_shared<VesmarButton>(
        PttKeyButton, VesmarShopStyle::Fit(caption, ColumnEnd - voice_.Column - 26), false, false);
    voice_.Key->X = voice_.Column;
    voice_.Key->Y = voice_.KeyRowY;
    // Read from block_ here, because UpdateBlock returns early while the block is unchanged and
    // would not reach a new button.
    voice_.Key->IsEnabled = block_ == 0;
    // Added directly and not through Group, so its visibility is set here by hand.
    Add(voice_.Key);
    voice_.Key->IsVisible = Tab == Voice;
}

// Sets text, hue and cell together in both directions, so nothing of the warning look stays once
// KeyRefused is cleared.
void VesmarCommsGump::UpdateKeyHint() {
    voice_.Hint->set_Text(KeyRefused ? RefusalText() : HintText());
    voice_.Hint->set_Hue(KeyRefused ? K::WarningHue : K::Plain);
    voice_.Hint->set_Cell(KeyRefused ? 30 : VesmarShopStyle::DimCell);
}

// The flags come first, as UpdateKeyHint reads KeyRefused and RebuildKeyButton reads Capturing.
// The pressed key arrives later, through OnPttCaptured.
void VesmarCommsGump::StartCapture() {
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    if (!voice)
        return;
    KeyRefused = false;
    Capturing = true;
    UpdateKeyHint();
    voice->KeyCapture = [this](std::int32_t key) { OnPttCaptured(key); };
    RebuildKeyButton();
}

void VesmarCommsGump::OnPttCaptured(std::int32_t key) {
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    if (!voice)
        return;
    // Escape skips the storing and so keeps the old key; like an accepted key, it clears an
    // earlier refusal.
    if (key != KeyCodes::Escape) {
        // A refused key is not stored, and the callback is set again for the next key. Capturing
        // stays true, so the button goes on asking while the hint explains the refusal.
        if (!VesmarPttKey::IsAllowed(key)) {
            KeyRefused = true;
            UpdateKeyHint();
            voice->KeyCapture = [this](std::int32_t next) { OnPttCaptured(next); };
            return;
        }
        voice->SetPttKey(key);
    }
    KeyRefused = false;
    UpdateKeyHint();
}
