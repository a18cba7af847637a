// OptionsCountersPage: page 9 of the settings window: the counter bar, its highlights, its
// abbreviated amounts and its cell size.
#include <memory>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

// The field's amount; a text that is no 32-bit decimal number takes the fallback, shown again in
// the field so that the next Apply stores the same.
std::int32_t Amount(OptionsGump::InputField& field, std::int32_t fallback) {
    std::int32_t value = 0;
    const std::u16string text = field.get_Text();
    // An empty field is turned away before parsing. With a fallback of 5, "250" gives 250, while
    // an empty field or "abc" gives 5. A number that parses is returned as it is, with no range
    // applied here.
    if (!text.empty() && InvariantNumber::TryParse(text, value))
        return value;
    field.SetText(InvariantNumber::ToString(fallback));
    return fallback;
}

} // namespace

// Builds the counter page. Plain switches are copied by CopyAll; the enable box, the cell size and
// the two typed amounts are copied by the Apply step itself, which then lets the window bring the
// counter bar into line.
void OptionsPages::BuildCounters(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    const auto rows = PlainRows::ForPage(window, W::Counters);
    PlainRows& r = *rows;

    // Copied by Apply's own step: the bar window follows them.
    const auto enabled = W::AddCheckBox(&r.get_Page(), R::get_EnableCounters(), profile.CounterBarEnabled, 5, 5);
    // This box was added by hand, so the rows must be told of it before the next one is placed.
    r.Grow(*enabled);
    r.Keep("CounterBarEnabled", enabled);
    r.Check("CounterBarHighlightOnChange", R::get_HighlightOnChange(), &Profile::CounterBarHighlightOnChange,
            false, 45);
    const auto abbreviated = r.Check("CounterBarDisplayAbbreviatedAmount", R::get_EnableAbbreviatedAmountCountrs(),
                                     &Profile::CounterBarDisplayAbbreviatedAmount, false, 45);
    // Made without a parent at 0, 0; Beside gives it its real place on the switch's row.
    const auto abbreviatedAmount =
        r.Beside(*abbreviated, W::AddInputField(nullptr, 0, 0, 50, 25, u"", 50, false, true, -1));
    abbreviatedAmount->SetText(InvariantNumber::ToString(profile.CounterBarAbbreviatedAmount));
    r.Keep("CounterBarAbbreviatedAmount", abbreviatedAmount);
    const auto highlight = r.Check("CounterBarHighlightOnAmount", R::get_HighlightRedWhenBelow(),
                                   &Profile::CounterBarHighlightOnAmount, false, 45);
    const auto highlightAmount =
        r.Beside(*highlight, W::AddInputField(nullptr, 0, 0, 50, 25, u"", 50, false, true, 999));
    highlightAmount->SetText(InvariantNumber::ToString(profile.CounterBarHighlightAmount));
    r.Keep("CounterBarHighlightAmount", highlightAmount);

    r.Caption(R::get_CounterLayout(), 45, 47);
    const auto cellLabel = r.Caption(R::get_CellSize(), 85);
    const auto cellSize =
        r.Beside(*cellLabel, W::AddHSlider(nullptr, 30, 80, profile.CounterBarCellSize, 0, 0, 80));
    r.Keep("CounterBarCellSize", cellSize);

    window.AddApplyStep(18, [&window, &profile, rows, enabled, cellSize, abbreviatedAmount, highlightAmount] {
        // Must be read before the next line overwrites it. ApplyCounterBar gets the old state as
        // an argument and can find the new one in the profile: when the bar is switched on, it
        // receives false while the profile already holds true.
        const bool wasEnabled = profile.CounterBarEnabled;
        profile.CounterBarEnabled = enabled->get_IsChecked();
        profile.CounterBarCellSize = cellSize->get_Value();
        // The fallbacks 5 and 1000 match the texts that Defaults puts in these fields, so clearing
        // a field and applying gives the default amount.
        profile.CounterBarHighlightAmount = Amount(*highlightAmount, 5);
        profile.CounterBarAbbreviatedAmount = Amount(*abbreviatedAmount, 1000);
        // The plain switches have to be stored before ApplyCounterBar runs, or the bar would be
        // updated from their old values.
        rows->CopyAll();
        window.ApplyCounterBar(wasEnabled);
    });
    // Changes the controls and leaves the profile and the bar alone until Apply. The cell size of
    // 40 lies inside the slider's range of 30 to 80.
    window.AddDefaults(W::Counters, [rows, enabled, cellSize, abbreviatedAmount, highlightAmount] {
        enabled->set_IsChecked(false);
        rows->ResetAll();
        abbreviatedAmount->SetText(u"1000");
        highlightAmount->SetText(u"5");
        cellSize->set_Value(40);
    });
}

} // namespace Game::UI::Gumps
