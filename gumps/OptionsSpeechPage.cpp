// OptionsSpeechPage: page 7 of the settings window: speech delay, the journal file, the chat line
// and the speech hues.
#include <algorithm>
#include <charconv>
#include <string>

#include "base/text/ResGumps.h"
#include "config/GlobalProfile.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

// The journal file limit: the field's number while its box is checked; no limit otherwise or when
// the text is no decimal number that fits.
std::int32_t JournalLimit(bool checked, const std::u16string& text) {
    // -1 stands for no limit, and the page shows any negative stored number as an unchecked box. A
    // limit of 0 is a real value and keeps the box checked.
    if (!checked || text.empty())
        return -1;
    // from_chars reads char data, so the UTF-16 text is converted first.
    const std::string digits = Utf::ToUtf8(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The second test rejects text that merely starts with a number: "12" gives 12, but "12a"
    // stops at the letter and gives -1. A number too large for 32 bits sets the error and gives -1
    // too.
    if (error != std::errc() || end != digits.data() + digits.size())
        return -1;
    return value;
}

// One speech colour: its caption, the profile field it edits and the hue that Defaults puts back.
// The caption is a function pointer, so the text is fetched when the page is built and not when
// this table is initialised.
struct HueRow {
    std::u16string (*Text)();
    std::uint16_t Profile::*Hue;
    std::uint16_t Default;
};

// The position in this table is shared: HueNames and the colour boxes use the same index, and the
// randomize button changes the first four entries. Even positions go in the left column and odd
// ones in the right, so a new or moved row affects all of these.
const HueRow Hues[] = {
    {&ResGumps::get_SpeechColor, &Profile::SpeechHue, 690},
    {&ResGumps::get_EmoteColor, &Profile::EmoteHue, 33},
    {&ResGumps::get_YellColor, &Profile::YellHue, 33},
    {&ResGumps::get_WhisperColor, &Profile::WhisperHue, 51},
    {&ResGumps::get_PartyMessageColor, &Profile::PartyMessageHue, 68},
    {&ResGumps::get_GuildMessageColor, &Profile::GuildMessageHue, 68},
    {&ResGumps::get_AllianceMessageColor, &Profile::AllyMessageHue, 87},
    {&ResGumps::get_ChatMessageColor, &Profile::ChatMessageHue, 598},
};
constexpr std::int32_t SecondColumn = 205;
// Captions in the left column get 205 - 6 = 199 as their limit.
constexpr std::int32_t ColumnGap = 6;

// Must have the same order and length as Hues, because the build loop indexes both with one
// counter.
constexpr const char* HueNames[] = {"SpeechHue",       "EmoteHue",        "YellHue",        "WhisperHue",
                                    "PartyMessageHue", "GuildMessageHue", "AllyMessageHue", "ChatMessageHue"};

} // namespace

// Places the controls from top to bottom, each positioned from those already made, so the order of
// creation matters. Journal limit and serial come from the global profile, the rest from the
// player's profile. Most edits wait for the apply step, but the randomize button writes to the
// profile as soon as it is clicked.
void OptionsPages::BuildSpeech(OptionsGump& window) {
    using W = OptionsGump;
    using Controls::VesmarCheckbox;
    const auto area = window.AddPageArea(W::Speech);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();
    GlobalProfile& global = window.get_GlobalProfile();

    const auto scale = W::AddCheckBox(page, ResGumps::get_ScaleSpeechDelay(), profile.ScaleSpeechDelay, 5, 5);
    // Starts 5 pixels after the check box's own width, so a longer caption moves the slider to the
    // right.
    const auto delay =
        W::AddHSlider(page, 0, 1000, profile.SpeechDelay, scale->X + scale->Width + 5, scale->Y + 2, 180);
    const auto saveJournal = W::AddCheckBox(page, ResGumps::get_SaveJournalToFileInGameFolder(),
                                            profile.SaveJournalToFile, 5, W::Below(*scale));
    // The caption wraps short of the row's end so that the number field keeps its place beside it.
    const auto limited = W::AddCheckBox(page, ResGumps::get_MaxJournalFiles(), global.MaxJournalFiles >= 0,
                                        45, W::Below(*saveJournal), W::RowEnd(*page) - 5 - 50);
    // Created empty and filled below only when a limit is stored, so an unlimited setting shows a
    // blank field and not -1.
    const auto limit = W::AddInputField(nullptr, limited->X + limited->Width + 5, limited->Y, 50, 25, u"", 50,
                                        false, true, 999);
    page->Add(limit);
    if (global.MaxJournalFiles >= 0)
        limit->SetText(Utf::ToUtf16(std::to_string(global.MaxJournalFiles)));
    // The row above holds a caption that may wrap and a field of fixed height, so this one starts
    // below whichever reaches lower.
    const auto withSerial =
        W::AddCheckBox(page, ResGumps::get_JournalFileWithSerial(), global.JournalFileWithSerial, 45,
                       std::max(W::Below(*limited), W::Below(*limit)));
    const auto afterEnter = W::AddCheckBox(page, ResGumps::get_ActiveChatWhenPressingEnter(),
                                           profile.ActivateChatAfterEnter, 5, W::Below(*withSerial));
    const auto additional = W::AddCheckBox(page, ResGumps::get_UseAdditionalButtonsToActivateChat(),
                                           profile.ActivateChatAdditionalButtons, 45, W::Below(*afterEnter));
    const auto shiftEnter = W::AddCheckBox(page, ResGumps::get_UseShiftEnterToSendMessage(),
                                           profile.ActivateChatShiftEnterSupport, 45, W::Below(*additional));
    const auto gradient = W::AddCheckBox(page, ResGumps::get_HideChatGradient(), profile.HideChatGradient, 5,
                                         W::Below(*shiftEnter));
    const auto guild = W::AddCheckBox(page, ResGumps::get_IgnoreGuildMessages(), profile.IgnoreGuildMessages,
                                      5, W::Below(*gradient));
    const auto alliance = W::AddCheckBox(page, ResGumps::get_IgnoreAllianceMessages(),
                                         profile.IgnoreAllianceMessages, 5, W::Below(*guild));
    const auto overhead = W::AddCheckBox(page, ResGumps::get_OverheadPartyMessages(),
                                         profile.OverheadPartyMessages, 5, W::Below(*alliance));

    const std::u16string randomText = ResGumps::get_RandomizeSpeechHues();
    // Exists just to measure the text; the button is 20 pixels wider than it, and at least 140.
    const Controls::Label probe(randomText, true, W::TextHue, 0, 1);
    auto randomize = std::make_shared<Controls::VesmarNiceButton>(
        5, W::Below(*overhead, 35), std::max(140, probe.Width + 20), 25, 1, randomText, 0,
        TEXT_ALIGN_TYPE::Center, W::TextHue, true, 1);
    // Its click reaches the window as an id the window ignores.
    randomize->Parameter = -1;
    randomize->Selectable = false;
    page->Add(randomize);

    std::vector<std::shared_ptr<Controls::VesmarColorBox>> boxes;
    // y is the top of the current pair of boxes and next is the lowest point reached so far, where
    // the following pair will start.
    std::int32_t y = W::Below(*randomize);
    std::int32_t next = y;
    for (std::size_t i = 0; i < std::size(Hues); ++i) {
        // A caption of the first column ends a few pixels short of the second column's box, wrapping
        // when it must; a wrapped caption makes its row taller.
        const bool first = i % 2 == 0;
        boxes.push_back(window.AddColorBox(page, first ? 5 : SecondColumn, y, profile.*Hues[i].Hue,
                                           Hues[i].Text(), first ? SecondColumn - ColumnGap : 0));
        // Measures the box and the page's last child, so that a wrapped caption counts. With y at
        // 300, a box needing 320 and a caption needing 340, next becomes 340; the right-hand box
        // is still placed at 300, and only then does y move to 340.
        next = std::max({next, W::Below(*boxes.back()), W::Below(*page->get_Children().back())});
        if (!first)
            y = next;
        window.Keep(HueNames[i], boxes.back());
    }
    // The handler keeps its own copy of the vector, whose shared pointers lead to the same boxes
    // as those on the page.
    randomize->add_MouseUp([&window, &profile, boxes](Controls::Control*, MouseEventArgs& args) {
        if (args.Button != MouseButtonType::Left)
            return;
        // Speech, emote, yell and whisper, stored at once.
        for (std::size_t i = 0; i < 4; ++i) {
            // Drawn anew on each pass, so the four kinds of speech get separate hues.
            const std::uint16_t hue = window.RandomHue();
            profile.*Hues[i].Hue = hue;
            // The box has to follow the profile: Apply copies the boxes back and would otherwise
            // restore the old hue.
            boxes[i]->Hue = hue;
        }
    });

    window.Keep("ScaleSpeechDelay", scale);
    window.Keep("SpeechDelay", delay);
    window.Keep("SaveJournalToFile", saveJournal);
    // The limit is kept as two controls, the check box under this name and the number field under
    // the plain property name.
    window.Keep("MaxJournalFilesLimited", limited);
    window.Keep("MaxJournalFiles", limit);
    window.Keep("JournalFileWithSerial", withSerial);
    window.Keep("ActivateChatAfterEnter", afterEnter);
    window.Keep("ActivateChatAdditionalButtons", additional);
    window.Keep("ActivateChatShiftEnterSupport", shiftEnter);
    window.Keep("HideChatGradient", gradient);
    window.Keep("IgnoreGuildMessages", guild);
    window.Keep("IgnoreAllianceMessages", alliance);
    window.Keep("OverheadPartyMessages", overhead);
    window.Keep("RandomizeSpeechHues", randomize);

    // Runs while the page is being built and tests the stored switch, not the check box; the
    // manager pointer may be null.
    if (!profile.SaveJournalToFile && window.World.JournalManager)
        window.World.JournalManager->CloseWriter();

    window.AddApplyStep(8, [&window, &profile, &global, scale, delay, saveJournal, limited, limit, withSerial,
                            afterEnter, additional, shiftEnter, gradient, guild, alliance, overhead, boxes] {
        profile.ScaleSpeechDelay = scale->get_IsChecked();
        profile.SpeechDelay = delay->get_Value();
        for (std::size_t i = 0; i < std::size(Hues); ++i)
            profile.*Hues[i].Hue = boxes[i]->Hue;
        profile.SaveJournalToFile = saveJournal->get_IsChecked();
        // The check box and the field become one number here: checked with "50" stores 50, while
        // unchecked stores -1 whatever the field says.
        global.MaxJournalFiles = JournalLimit(limited->get_IsChecked(), limit->get_Text());
        global.JournalFileWithSerial = withSerial->get_IsChecked();
        // Goes through the window instead of setting the profile field here, unlike the switches
        // around it.
        window.ApplyChatAfterEnter(afterEnter->get_IsChecked());
        profile.ActivateChatAdditionalButtons = additional->get_IsChecked();
        profile.ActivateChatShiftEnterSupport = shiftEnter->get_IsChecked();
        profile.HideChatGradient = gradient->get_IsChecked();
        profile.IgnoreGuildMessages = guild->get_IsChecked();
        profile.IgnoreAllianceMessages = alliance->get_IsChecked();
        profile.OverheadPartyMessages = overhead->get_IsChecked();
    });
    // The journal limit and serial controls aren't captured, so these global settings stay as they
    // are when the page is reset.
    window.AddDefaults(W::Speech, [&window, scale, delay, saveJournal, afterEnter, additional, shiftEnter,
                                   gradient, guild, alliance, overhead, boxes] {
        scale->set_IsChecked(true);
        delay->set_Value(100);
        saveJournal->set_IsChecked(false);
        afterEnter->set_IsChecked(false);
        // The chat line opens at once; the profile's switch waits for Apply.
        if (window.get_Services().SetChatActive)
            window.get_Services().SetChatActive(true);
        additional->set_IsChecked(true);
        shiftEnter->set_IsChecked(true);
        gradient->set_IsChecked(false);
        guild->set_IsChecked(false);
        alliance->set_IsChecked(false);
        overhead->set_IsChecked(false);
        // Only the boxes change; hues in the profile, including any just randomized, stay until
        // Apply.
        for (std::size_t i = 0; i < std::size(Hues); ++i)
            boxes[i]->Hue = Hues[i].Default;
    });
}

} // namespace Game::UI::Gumps
