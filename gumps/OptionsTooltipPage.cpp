// OptionsTooltipPage: page 5 of the settings window: the tooltip's delay, zoom, opacity, hue and font.
#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

// Builds the tooltip page from the profile's present values and registers what happens to them
// later. The controls are stacked downwards, handed to the window under their profile fields'
// names and then captured by two callbacks. The apply step copies the controls into the profile.
// The defaults step changes the controls alone, so the values it sets reach the profile only when
// the apply step runs. The callbacks hold the controls by value but the profile by reference, so
// the profile must outlive them.
void OptionsPages::BuildTooltip(OptionsGump& window) {
    using W = OptionsGump;
    const auto area = window.AddPageArea(W::Tooltip);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();

    const auto use = W::AddCheckBox(page, ResGumps::get_UseTooltip(), profile.UseTooltip, 5, 5);
    // Top of the next row. Each call of labelled moves it on, so the calls must stay in the order
    // of display.
    std::int32_t y = W::Below(*use);
    // A label at x = 45 with its slider 5 pixels to the right.
    const auto labelled = [&](const std::u16string& text, std::int32_t min, std::int32_t max, std::int32_t value) {
        const auto label = W::AddLabel(page, text, 45, y);
        const auto slider = W::AddHSlider(page, min, max, value, label->X + label->Width + 5, y + 2, 200);
        // The label sets the row height, not the slider beside it.
        y = W::Below(*label);
        return slider;
    };
    const auto delay = labelled(ResGumps::get_DelayBeforeDisplay(), 0, 1000, profile.TooltipDelayBeforeDisplay);
    const auto zoom = labelled(ResGumps::get_TooltipZoom(), 100, 200, profile.TooltipDisplayZoom);
    const auto opacity = labelled(ResGumps::get_TooltipBackgroundOpacity(), 0, 100, profile.TooltipBackgroundOpacity);
    const auto hue = window.AddColorBox(page, 45, y, profile.TooltipTextHue, ResGumps::get_TooltipFontHue());
    // y is not moved on after the colour box, so the font row takes its place from the box itself.
    const auto font = W::AddFontSelector(*page, ResGumps::get_TooltipFont(), 45, W::Below(*hue), 85, 7,
                                         profile.TooltipFont, ResGumps::get_TooltipFontSelect());

    window.Keep("UseTooltip", use);
    window.Keep("TooltipDelayBeforeDisplay", delay);
    window.Keep("TooltipDisplayZoom", zoom);
    window.Keep("TooltipBackgroundOpacity", opacity);
    window.Keep("TooltipTextHue", hue);
    window.Keep("TooltipFont", font);

    window.AddApplyStep(1, [&profile, use, delay, zoom, opacity, hue, font] {
        profile.UseTooltip = use->get_IsChecked();
        profile.TooltipDelayBeforeDisplay = delay->get_Value();
        profile.TooltipDisplayZoom = zoom->get_Value();
        profile.TooltipBackgroundOpacity = opacity->get_Value();
        profile.TooltipTextHue = hue->Hue;
        profile.TooltipFont = font->GetSelectedFont();
    });
    window.AddDefaults(W::Tooltip, [use, delay, zoom, opacity, hue, font] {
        use->set_IsChecked(true);
        delay->set_Value(200);
        zoom->set_Value(100);
        opacity->set_Value(70);
        hue->Hue = 0xFFFF;
        font->SetSelectedFont(1);
    });
}

} // namespace Game::UI::Gumps
