// OptionsCombatPage: page 8 of the settings window: targeting and criminal queries, the overhead
// spell format and hue, the notoriety and spell hues.
#include <memory>

#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"

namespace Game::UI::Gumps {

namespace {

// Builds the combat and spells page and ties its controls to the profile. Tick boxes go through
// PlainRows, while two tables of HueRow drive the colour boxes, so a new hue needs a table entry
// and no new code. Building copies profile values into controls; Apply copies them back through
// CopyAll, and Defaults changes the controls through ResetAll, leaving the profile until the next
// Apply. The stored callbacks share ownership of the rows, which therefore outlive the build call.
struct HueRow {
    const char* Name;
    // A function pointer, so the label is fetched while the page is built and not during static
    // initialisation.
    std::u16string (*Text)();
    // A pointer to a Profile member lets one loop read and write a different field for each row.
    std::uint16_t Profile::*Hue;
    std::uint16_t Default;
};

// The notoriety column at x = 5 and the spell column at x = 205, both from the same row.
const HueRow Notorieties[] = {
    {"InnocentHue", &ResGumps::get_InnocentColor, &Profile::InnocentHue, 90},
    {"FriendHue", &ResGumps::get_FriendColor, &Profile::FriendHue, 68},
    {"CriminalHue", &ResGumps::get_CriminalColor, &Profile::CriminalHue, 946},
    {"CanAttackHue", &ResGumps::get_CanAttackColor, &Profile::CanAttackHue, 946},
    {"MurdererHue", &ResGumps::get_MurdererColor, &Profile::MurdererHue, 35},
    {"EnemyHue", &ResGumps::get_EnemyColor, &Profile::EnemyHue, 49},
};
const HueRow Spells[] = {
    {"BeneficHue", &ResGumps::get_BeneficSpellHue, &Profile::BeneficHue, 89},
    {"HarmfulHue", &ResGumps::get_HarmfulSpellHue, &Profile::HarmfulHue, 32},
    {"NeutralHue", &ResGumps::get_NeutralSpellHue, &Profile::NeutralHue, 946},
};

} // namespace

void OptionsPages::BuildCombat(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    const auto rows = PlainRows::ForPage(window, W::CombatSpells);
    PlainRows& r = *rows;
    Controls::Control* area = &r.get_Page();

    // The target system and the Tab key are reset by the General page's Defaults.
    r.Check("UseNewTargetSystem", R::get_NewTargetSystem(), &Profile::UseNewTargetSystem, std::nullopt);
    r.Check("HoldDownKeyTab", R::get_TabCombat(), &Profile::HoldDownKeyTab, std::nullopt);
    r.Check("EnabledCriminalActionQuery", R::get_QueryAttack(), &Profile::EnabledCriminalActionQuery, true);
    r.Check("EnabledBeneficialCriminalActionQuery", R::get_QueryBeneficialActs(),
            &Profile::EnabledBeneficialCriminalActionQuery, false);
    r.Check("EnabledSpellFormat", R::get_EnableOverheadSpellFormat(), &Profile::EnabledSpellFormat, false);
    r.Check("EnabledSpellHue", R::get_EnableOverheadSpellHue(), &Profile::EnabledSpellHue, false);
    r.Check("CastSpellsByOneClick", R::get_UIButtonsSingleClick(), &Profile::CastSpellsByOneClick, false);
    r.Check("BuffBarTime", R::get_ShowBuffDuration(), &Profile::BuffBarTime, false);
    r.Check("FastSpellsAssign", R::get_EnableFastSpellsAssign(), &Profile::FastSpellsAssign, false);
    r.Check("ShowDPSWithDamageNumbers", R::get_ShowDPSWithDamage(), &Profile::ShowDPSWithDamageNumbers, false);

    // Taken once before the columns are built, so that Grow cannot shift the second column. With
    // r.Y at 300, both columns start at 325.
    const std::int32_t top = r.Y - 5 + 30;
    const auto column = [&](const auto& table, std::int32_t x) {
        std::int32_t y = top;
        for (const HueRow& row : table) {
            const auto box = window.AddColorBox(area, x, y, profile.*row.Hue, row.Text());
            y = W::Below(*box);
            r.Grow(*box);
            r.Keep(row.Name, box);
            // The callback runs after the loop has ended, so it copies the box pointer and the
            // member pointer; the profile is held by reference and must outlive the callback.
            r.OnApply([&profile, box, hue = row.Hue] { profile.*hue = box->Hue; });
            r.OnReset([box, value = row.Default] { box->Hue = value; });
        }
    };
    column(Notorieties, 5);
    column(Spells, 205);

    const auto format = W::AddInputField(area, 5, r.Y, 200, 25, R::get_SpellOverheadFormat(), 190, true,
                                         false, 30);
    // The profile keeps this format as UTF-8 and the field works in UTF-16, so loading converts
    // one way and Apply the other.
    format->SetText(Utf::ToUtf16(profile.SpellDisplayFormat));
    r.Grow(*format);
    r.Keep("SpellDisplayFormat", format);
    r.OnApply([&profile, format] { profile.SpellDisplayFormat = Utf::ToUtf8(format->get_Text()); });
    // Defaults puts the resource text in the field; the profile keeps its old format until Apply.
    r.OnReset([format] { format->SetText(ResGumps::get_SpellFormat_Default()); });

    window.AddApplyStep(1, [rows] { rows->CopyAll(); });
    window.AddDefaults(W::CombatSpells, [rows] { rows->ResetAll(); });
}

} // namespace Game::UI::Gumps
