// OptionsGeneralPage: page 1 of the settings window: walking, doors and corpses, how mobiles are
// marked, window behaviour, transparency, drag-selected health bars, change messages and the
// terrain filters, with the button that makes the profile the template of new characters.
#include <algorithm>
#include <memory>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPageRows.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

using OptionsPages::Rows;

// The first client version whose server takes the house contents switch.
constexpr std::uint32_t HouseContentVersion = 0x07004F06;

// The corpse range as typed; a text that is no number a range can be keeps the range there was.
std::int32_t CorpseRange(const std::u16string& text, std::int32_t previous) {
    std::int32_t value = 0;
    // Zero is accepted and negative numbers are not. With a previous range of 2, "0" gives 0,
    // while "-3", "abc" and an empty field give 2.
    if (text.empty() || !InvariantNumber::TryParse(text, value) || value < 0)
        return previous;
    return value;
}

// The controls the Apply steps and the defaults read after the page is built.
struct GeneralControls {
    // Shared, so copies of this struct in different callbacks work on the same rows and keep them
    // alive after the page is built.
    std::shared_ptr<Rows> rows;
    // These boxes need more than a plain copy to the profile: Apply hands their state to methods
    // of the window.
    std::shared_ptr<Controls::VesmarCheckbox> fastRotation, houseContent, topBar, oldStatus, exclusive,
        hideRoofs;
    // Typed text, which has to be parsed and checked by CorpseRange before it is stored.
    std::shared_ptr<OptionsGump::InputField> corpseRange;
};

// Fills the first section. Rows made with Check or Choice are bound to a profile member and served
// by CopyAll and ResetAll; those made with Own are only placed and kept here, and their values are
// handled by BuildGeneral's callbacks. Their pointers go into c for that purpose.
void AddGeneral(OptionsGump& window, Rows& r, Controls::DataBox& box, GeneralControls& c) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    r.Section(box, R::get_GeneralGeneral());
    r.Check("HighlightGameObjects", R::get_HighlightObjects(), &Profile::HighlightGameObjects, true);
    r.Check("EnablePathfind", R::get_EnablePathfinding(), &Profile::EnablePathfind, false);
    // The indent of 15 marks this switch as a detail of the pathfinding switch above; nothing here
    // ties the two values together.
    r.Check("UseShiftToPathfind", R::get_ShiftPathfinding(), &Profile::UseShiftToPathfind, false, 15);
    r.Check("AlwaysRun", R::get_AlwaysRun(), &Profile::AlwaysRun, false);
    r.Check("AlwaysRunUnlessHidden", R::get_AlwaysRunHidden(), &Profile::AlwaysRunUnlessHidden, false, 15);
    // Copied by its own step: the walking switch follows it.
    c.fastRotation = r.Own("FastRotation",
                           W::AddCheckBox(nullptr, R::get_GeneralFastRotation(), profile.FastRotation, 0, 0));
    r.Check("NameOnClickWithTooltips", R::get_GeneralShowNameOnClick(), &Profile::NameOnClickWithTooltips,
            true);
    r.Check("VesmarClassicShop", R::get_GeneralClassicVendorWindow(), &Profile::VesmarClassicShop, false);
    r.Check("AutoOpenDoors", R::get_AutoOpenDoors(), &Profile::AutoOpenDoors, false);
    r.Check("SmoothDoors", R::get_SmoothDoors(), &Profile::SmoothDoors, false, 15);
    r.Check("AutoOpenCorpses", R::get_AutoOpenCorpses(), &Profile::AutoOpenCorpses, false);
    // Stays in force for the rows that follow, down to the line that sets it back to 0, so the
    // corpse settings stand together under their switch.
    r.Current().Indent = 40;
    r.Caption(R::get_CorpseOpenRange());
    c.corpseRange =
        r.Own("AutoOpenCorpseRange", W::AddInputField(nullptr, 0, 0, 50, 25, u"", 50, false, true, 5), 15);
    // The field is made empty and gets the stored range here, as plain digits that CorpseRange can
    // read back.
    c.corpseRange->SetText(InvariantNumber::ToString(profile.AutoOpenCorpseRange));
    r.Check("SkipEmptyCorpse", R::get_SkipEmptyCorpses(), &Profile::SkipEmptyCorpse, false);
    // The choice below is given no default, so Defaults leaves the player's corpse options as they
    // are.
    r.Caption(R::get_CorpseOpenOptions());
    r.Choice("CorpseOpenOptions",
             {R::get_CorpseOpt_None(), R::get_CorpseOpt_NotTar(), R::get_CorpseOpt_NotHid(),
              R::get_CorpseOpt_Both()},
             &Profile::CorpseOpenOptions, std::nullopt, 150, 2);
    // Without this the remaining rows of the section would keep the corpse indent.
    r.Current().Indent = 0;
    r.Check("NoColorObjectsOutOfRange", R::get_OutOfRangeColor(), &Profile::NoColorObjectsOutOfRange, false);
    r.Check("DodiroEasyGrab", R::get_DodiroEasyGrab(), &Profile::DodiroEasyGrab, false);
    // Hidden for older servers, yet compared and sent by Apply like any other row.
    c.houseContent = r.Own("ShowHouseContent", W::AddCheckBox(nullptr, R::get_ShowHousesContent(),
                                                              profile.ShowHouseContent, 0, 0));
    // Visibility alone depends on the version: 0x07004F05 hides the box and 0x07004F06 shows it.
    c.houseContent->IsVisible = window.World.Services().ClientVersion() >= HouseContentVersion;
}

// Needs neither the window nor the shared struct, because its settings are all plain rows that
// CopyAll and ResetAll can serve.
void AddMobiles(Rows& r, Controls::DataBox& box) {
    using R = ResGumps;
    r.Section(box, R::get_GeneralMobiles());
    r.Check("ShowMobilesHP", R::get_ShowHP(), &Profile::ShowMobilesHP, false);
    r.Choice("MobileHPType", {R::get_HP_Percentage(), R::get_HP_Line(), R::get_HP_Both()},
             &Profile::MobileHPType, 0, 100, 15);
    // The caption and the choice after it form one setting: the text explains the drop-down, which
    // has no label of its own.
    r.Caption(R::get_HP_Mode(), 15);
    r.Choice("MobileHPShowWhen", {R::get_HPShow_Always(), R::get_HPShow_Less(), R::get_HPShow_Smart()},
             &Profile::MobileHPShowWhen, 0, 100, 2);
    // Adds a switch and, indented below it, the hue it uses. The captured references are good for
    // the length of this function, which is enough because the lambda is called here and not
    // stored.
    const auto highlighted = [&](std::u16string check, bool Profile::*flag, const char* flagName,
                                 std::u16string colour, std::uint16_t Profile::*hue, const char* hueName,
                                 std::uint16_t reset) {
        // The switch resets to on for each group; the hue's reset value is passed in, since it
        // differs between groups.
        r.Check(flagName, check, flag, true);
        r.Current().Indent = 40;
        r.Colour(hueName, colour, hue, reset);
        // Puts the indent back so that the next group's switch starts at the left edge again.
        r.Current().Indent = 0;
    };
    highlighted(R::get_HighlightPoisoned(), &Profile::HighlightMobilesByPoisoned,
                "HighlightMobilesByPoisoned", R::get_PoisonedColor(), &Profile::PoisonHue, "PoisonHue", 68);
    highlighted(R::get_HighlightParalyzed(), &Profile::HighlightMobilesByParalize,
                "HighlightMobilesByParalize", R::get_ParalyzedColor(), &Profile::ParalyzedHue, "ParalyzedHue",
                332);
    highlighted(R::get_HighlightInvulnerable(), &Profile::HighlightMobilesByInvul, "HighlightMobilesByInvul",
                R::get_InvulColor(), &Profile::InvulnerableHue, "InvulnerableHue", 48);
    r.Check("ShowNewMobileNameIncoming", R::get_ShowIncMobiles(), &Profile::ShowNewMobileNameIncoming, true);
    r.Check("ShowNewCorpseNameIncoming", R::get_ShowIncCorpses(), &Profile::ShowNewCorpseNameIncoming, true);
    r.Caption(R::get_AuraUnderFeet());
    r.Choice("AuraUnderFeetType",
             {R::get_AuraType_None(), R::get_AuraType_Warmode(), R::get_AuraType_CtrlShift(),
              R::get_AuraType_Always()},
             &Profile::AuraUnderFeetType, 0, 100, 2);
    // The Video page's Defaults resets these two.
    r.Current().Indent = 40;
    r.Check("PartyAura", R::get_CustomColorAuraForPartyMembers(), &Profile::PartyAura, std::nullopt);
    // One step deeper than the party aura switch, because the hue belongs to it.
    r.Current().Indent = 80;
    r.Colour("PartyAuraHue", R::get_PartyAuraColor(), &Profile::PartyAuraHue, std::nullopt);
    r.Current().Indent = 0;
}

// Fills the window section. The top bar, old status and exclusive status boxes are made with Own,
// since changing them affects windows and not just a stored value; BuildGeneral applies and resets
// them through c.
void AddGumps(OptionsGump& window, Rows& r, Controls::DataBox& box, GeneralControls& c) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    r.Section(box, R::get_GeneralGumpsContext());
    // Ticked means disabled, the same sense as the profile field, so no inversion is needed here,
    // unlike the roof box.
    c.topBar = r.Own("TopbarGumpIsDisabled",
                     W::AddCheckBox(nullptr, R::get_DisableMenu(), profile.TopbarGumpIsDisabled, 0, 0));
    r.Check("HoldAltToMoveGumps", R::get_AltMoveGumps(), &Profile::HoldAltToMoveGumps, false);
    c.oldStatus = r.Own("UseOldStatusGump",
                        W::AddCheckBox(nullptr, R::get_UseOldStatusGump(), profile.UseOldStatusGump, 0, 0));
    c.exclusive = r.Own("StatusGumpBarMutuallyExclusive",
                        W::AddCheckBox(nullptr, R::get_StatusGumpBarMutuallyExclusive(),
                                       profile.StatusGumpBarMutuallyExclusive, 0, 0));
    r.Check("PartyInviteGump", R::get_ShowGumpPartyInv(), &Profile::PartyInviteGump, false);
    r.Check("SaveHealthbars", R::get_SaveHPBarsOnLogout(), &Profile::SaveHealthbars, false);
    // Covers the caption and the choice that belong to the health bars, and is undone right after
    // them.
    r.Current().Indent = 40;
    r.Caption(R::get_CloseHPGumpWhen());
    r.Choice("CloseHealthBarType",
             {R::get_HPType_None(), R::get_HPType_MobileOOR(), R::get_HPType_MobileDead()},
             &Profile::CloseHealthBarType, 0, 150, 15);
    r.Current().Indent = 0;
    r.Caption(R::get_GridLoot());
    r.Choice("GridLootType", {R::get_GridLoot_None(), R::get_GridLoot_GridOnly(), R::get_GridLoot_Both()},
             &Profile::GridLootType, 0, 120, 2);
    r.Check("HoldShiftForContext", R::get_ShiftContext(), &Profile::HoldShiftForContext, false);
    r.Check("HoldShiftToSplitStack", R::get_ShiftStack(), &Profile::HoldShiftToSplitStack, false);
    r.Check("VesmarServerKit", R::get_GeneralServerWindowsInTheVesmar(), &Profile::VesmarServerKit, true);
}

// Fills the section of visual effects, drag selection and change messages, and adds the button
// that makes the profile a template. The settings are plain rows, so nothing has to be handed back
// to BuildGeneral.
void AddMiscellaneous(OptionsGump& window, Rows& r, Controls::DataBox& box) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    // The reference is used while building; the button's stored callback does not capture it.
    W::Services& services = window.get_Services();
    r.Section(box, R::get_GeneralMiscellaneous());
    r.Check("UseCircleOfTransparency", R::get_EnableCircleTrans(), &Profile::UseCircleOfTransparency, false);
    // The range runs from 50 to 200 and Defaults returns to 50, the lowest value.
    r.Slider("CircleOfTransparencyRadius", 50, 200, &Profile::CircleOfTransparencyRadius, 50, 200, 15);
    r.Current().Indent = 40;
    r.Caption(R::get_CircleTransType());
    r.Choice("CircleOfTransparencyType", {R::get_CircleTransType_Full(), R::get_CircleTransType_Gradient()},
             &Profile::CircleOfTransparencyType, 0, 150, 2);
    r.Current().Indent = 0;
    r.Check("HideScreenshotStoredInMessage", R::get_HideScreenshotStoredInMessage(),
            &Profile::HideScreenshotStoredInMessage, false);
    r.Check("UseObjectsFading", R::get_ObjAlphaFading(), &Profile::UseObjectsFading, true);
    r.Check("TextFading", R::get_TextAlphaFading(), &Profile::TextFading, true);
    r.Check("ShowTargetRangeIndicator", R::get_ShowTarRangeIndic(), &Profile::ShowTargetRangeIndicator,
            false);
    r.Check("NameOverheadToggled", R::get_GeneralAlwaysShowNameOverheads(), &Profile::NameOverheadToggled,
            false);
    r.Check("NameOverheadShowHpBar", R::get_GeneralShowHPBarOnName(), &Profile::NameOverheadShowHpBar, true);
    r.Check("EnableDragSelect", R::get_EnableDragHPBars(), &Profile::EnableDragSelect, false);
    // Groups the drag selection settings under their switch, down to the anchor option.
    r.Current().Indent = 40;
    r.Caption(R::get_DragKey());
    // No default is given, so Defaults keeps the modifier key the player chose.
    r.Choice("DragSelectModifierKey", {R::get_KeyMod_None(), R::get_KeyMod_Ctrl(), R::get_KeyMod_Shift()},
             &Profile::DragSelectModifierKey, std::nullopt, 100, 15);
    r.Check("DragSelectHumanoidsOnly", R::get_DragHumanoidsOnly(), &Profile::DragSelectHumanoidsOnly, false);
    r.Check("DragSelectHostileOnly", R::get_DragHostileOnly(), &Profile::DragSelectHostileOnly, false);
    // The world view's size when the window is built bounds the starting place of the bars.
    const Platform::Rectangle view = services.CameraBounds ? services.CameraBounds() : Platform::Rectangle{};
    r.Caption(R::get_DragSelectStartingPosX());
    // The upper end follows the view: a width of 800 gives 0 to 800. The max keeps a negative
    // width from putting the upper end below the lower one. Since the bounds are read while
    // building, resizing the view later does not change this slider's range.
    r.Slider("DragSelectStartX", 0, std::max(0, view.width), &Profile::DragSelectStartX, 100, 200,
             Rows::Below);
    r.Caption(R::get_DragSelectStartingPosY());
    // Bounded by the view's height in the same way as the horizontal slider is by its width.
    r.Slider("DragSelectStartY", 0, std::max(0, view.height), &Profile::DragSelectStartY, 100, 200,
             Rows::Below);
    r.Check("DragSelectAsAnchor", R::get_DragSelectAnchoredHB(), &Profile::DragSelectAsAnchor, false);
    r.Current().Indent = 0;
    r.Check("ShowStatsChangedMessage", R::get_ShowStatsChangedMessage(), &Profile::ShowStatsChangedMessage,
            true);
    r.Check("ShowSkillsChangedMessage", R::get_ShowSkillsChangedMessageBy(),
            &Profile::ShowSkillsChangedMessage, true);
    // Sets how large a skill change must be for the message above; the range is 0 to 100 and
    // Defaults gives 1.
    r.Slider("ShowSkillsChangedDeltaValue", 0, 100, &Profile::ShowSkillsChangedDeltaValue, 1, 150, 15);
    // Taken from the current section, so the button follows its width: a section 500 wide gives a
    // button of 482.
    const std::int32_t buttonWidth = r.Current().Width - 18;
    auto asDefault = std::make_shared<Controls::VesmarNiceButton>(
        0, 0, buttonWidth, 25, 1, R::get_SetAsNewDefault(), 0, TEXT_ALIGN_TYPE::Center, W::TextHue, true, 1);
    asDefault->set_IsSelected(true);
    // Its click reaches the window as an id the window ignores.
    asDefault->Parameter = -1;
    asDefault->Selectable = false;
    r.Place(asDefault);
    // Kept by name like the setting rows, although it has no value to copy or reset.
    window.Keep("SetAsNewDefault", asDefault);
    // At once and of the profile as last applied: the window's values wait for Apply.
    asDefault->add_MouseUp([&window, &profile](Controls::Control*, MouseEventArgs&) {
        ProfileManager::SetProfileAsDefault(profile);
        GameActions::Print(window.World, ResGeneral::get_DefaultProfileSet(), 946);
    });
}

// Fills the last section. The roof box is handed back through c, because its meaning is the
// reverse of the profile field and Apply goes through the window.
void AddTerrain(OptionsGump& window, Rows& r, Controls::DataBox& box, GeneralControls& c) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    r.Section(box, R::get_GeneralTerrainStatics());
    // The label says hide while the field says draw, so the value is inverted: DrawRoofs true
    // gives an empty box. The kept name is still DrawRoofs, so code that looks the box up by name
    // must remember that a tick means hidden.
    c.hideRoofs =
        r.Own("DrawRoofs", W::AddCheckBox(nullptr, R::get_HideRoofTiles(), !profile.DrawRoofs, 0, 0));
    r.Check("TreeToStumps", R::get_TreesStumps(), &Profile::TreeToStumps, false);
    r.Check("HideVegetation", R::get_HideVegetation(), &Profile::HideVegetation, false);
    r.Check("EnableCaveBorder", R::get_MarkCaveTiles(), &Profile::EnableCaveBorder, false);
    r.Caption(R::get_HPFields());
    r.Choice("FieldsType", {R::get_HPFields_Normal(), R::get_HPFields_Static(), R::get_HPFields_Tile()},
             &Profile::FieldsType, 0, 150, 15);
    // The earlier sections are each followed by another Section call; nothing follows this one, so
    // it is ended explicitly.
    r.EndSection();
}

} // namespace

// Builds the page section by section into one box, then registers the Apply steps and the
// defaults. The section functions add plain rows to the shared Rows and leave the special controls
// in c, which the callbacks below use.
void OptionsPages::BuildGeneral(OptionsGump& window) {
    using W = OptionsGump;
    const auto area = window.AddPageArea(W::General);
    Profile& profile = window.get_Profile();
    // Must be filled completely before the callbacks are made: they copy the struct, so a pointer
    // set afterwards would be missing from their copies.
    GeneralControls c;
    // Created before the section functions run, since they add their rows to it.
    c.rows = std::make_shared<Rows>(window);
    Rows& r = *c.rows;

    // The width leaves 15 for the margins and the height starts at 0, to be settled from the
    // contents.
    auto box = std::make_shared<Controls::DataBox>(5, 5, area->Width - 15, 0);
    area->Add(box);
    AddGeneral(window, r, *box, c);
    AddMobiles(r, *box);
    AddGumps(window, r, *box, c);
    AddMiscellaneous(window, r, *box);
    AddTerrain(window, r, *box, c);
    // Set after the last section, so that the box is measured with its full contents.
    box->WantsUpdateSize = true;

    window.AddApplyStep(3, [&window, &profile, c] {
        // Goes through the window, because the walking switch has to follow the setting; CopyAll
        // does not cover this box.
        window.ApplyFastRotation(c.fastRotation->get_IsChecked());
        c.rows->CopyAll();
        // The stored range is passed as the fallback, so unusable text leaves it unchanged: with 3
        // stored and "abc" typed, 3 is stored again.
        profile.AutoOpenCorpseRange = CorpseRange(c.corpseRange->get_Text(), profile.AutoOpenCorpseRange);
    });
    // Passes the box's own sense, true for hidden roofs, and not the value of DrawRoofs.
    window.AddApplyStep(4, [&window, c] { window.ApplyHideRoofs(c.hideRoofs->get_IsChecked()); });
    // This and the steps after it are separate from step 3 because each is registered under a
    // number of its own; keep the numbers when moving the code.
    window.AddApplyStep(5, [&window, c] { window.ApplyTopBarDisabled(c.topBar->get_IsChecked()); });
    window.AddApplyStep(6, [&window, c] { window.ApplyShowHouseContent(c.houseContent->get_IsChecked()); });
    // Also runs when the box is hidden for an older client, with the value the box got from the
    // profile or from Defaults.
    window.AddApplyStep(11, [&window, c] { window.ApplyOldStatusGump(c.oldStatus->get_IsChecked()); });
    window.AddApplyStep(12, [&window, c] { window.ApplyStatusBarExclusive(c.exclusive->get_IsChecked()); });

    // Changes controls and not the profile, so the player can still leave without applying.
    // ResetAll covers the plain rows, and the boxes made with Own are set one by one.
    window.AddDefaults(W::General, [&window, c] {
        c.rows->ResetAll();
        // An empty box means that roofs are drawn.
        c.hideRoofs->set_IsChecked(false);
        c.topBar->set_IsChecked(false);
        c.houseContent->set_IsChecked(false);
        c.oldStatus->set_IsChecked(false);
        // The exception among these boxes: its default is on.
        c.exclusive->set_IsChecked(true);
        // Rows of other pages that belong with these.
        if (const auto fps = window.Option<Controls::VesmarSlider>("FPS"))
            fps->set_Value(60);
        // The Combat page gives UseNewTargetSystem and HoldDownKeyTab no default, so they are
        // reset here. The names must match those under which the boxes were kept; a name that
        // yields no box is skipped.
        for (const char* name : {"ReduceFPSWhenInactive", "UseNewTargetSystem", "HoldDownKeyTab"})
            if (const auto box = window.Option<Controls::VesmarCheckbox>(name))
                box->set_IsChecked(true);
    });
}

} // namespace Game::UI::Gumps
