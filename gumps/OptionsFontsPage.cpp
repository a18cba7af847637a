// OptionsFontsPage: page 6 of the settings window: the game font overrideFonts and the speech font.
#include <algorithm>

#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"

namespace Game::UI::Gumps {

// Builds the fonts page by hand, without the row helpers, so each control is placed, kept and
// copied explicitly. The override and journal settings are written straight to the profile in one
// Apply step, while the speech font goes through the window in another. Defaults works on the
// controls, and its values reach the profile with the next Apply.
void OptionsPages::BuildFonts(OptionsGump& window) {
    using W = OptionsGump;
    const auto area = window.AddPageArea(W::Fonts);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();

    const auto overrideFonts = W::AddCheckBox(page, ResGumps::get_OverrideGameFont(), profile.OverrideAllFonts, 5, 5);
    const auto kind = W::AddCombobox(page, {ResGumps::get_ASCII(), ResGumps::get_Unicode()},
                                     profile.OverrideAllFontsIsUnicode ? 1 : 0, overrideFonts->X + overrideFonts->Width + 5,
                                     overrideFonts->Y, 100);
    // Starts below the taller of the two controls on the first row, so it overlaps neither.
    const auto unicodeJournal = W::AddCheckBox(page, ResGumps::get_ForceUnicodeInJournal(),
                                               profile.ForceUnicodeJournal, 5,
                                               std::max(W::Below(*overrideFonts), W::Below(*kind)));
    const auto font = W::AddFontSelector(*page, ResGumps::get_SpeechFont(), 5, W::Below(*unicodeJournal), 45, 20,
                                         profile.ChatFont, ResGumps::get_ThatSCorvane());

    window.Keep("OverrideAllFonts", overrideFonts);
    window.Keep("OverrideAllFontsIsUnicode", kind);
    window.Keep("ForceUnicodeJournal", unicodeJournal);
    window.Keep("ChatFont", font);

    window.AddApplyStep(1, [&profile, overrideFonts, kind, unicodeJournal] {
        profile.OverrideAllFonts = overrideFonts->get_IsChecked();
        // Index 1 is Unicode, in the order the list was filled; another index, or no choice,
        // stores ASCII.
        profile.OverrideAllFontsIsUnicode = kind->SelectedIndex == 1;
        profile.ForceUnicodeJournal = unicodeJournal->get_IsChecked();
    });
    // The font is not assigned to the profile here: ApplySpeechFont gets the selected font and
    // carries out the change.
    window.AddApplyStep(16, [&window, font] { window.ApplySpeechFont(font->GetSelectedFont()); });
    window.AddDefaults(W::Fonts, [overrideFonts, kind, font] {
        overrideFonts->set_IsChecked(false);
        kind->Show(1);
        std::int32_t index = 1;
        // Raised by hand so that listeners are told of index 1 as they would be after a choice by
        // the player.
        kind->OnOptionSelected.Raise(kind.get(), index);
        font->SetSelectedFont(0);
    });
}

} // namespace Game::UI::Gumps
