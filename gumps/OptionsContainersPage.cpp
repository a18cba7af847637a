// OptionsContainersPage: page 11 of the settings window: the backpack style, the container scale,
// how items inside containers are handled, where container windows open, and the button that
// rebuilds containers.txt.
#include <algorithm>
#include <memory>

#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsPageRows.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

// The first client versions that know the backpack styles and the large container pictures.
constexpr std::uint32_t BackpackStyleVersion = 0x07003501;
// Higher than the backpack limit, so the two tests can differ: version 0x07003600 shows the
// backpack styles but still hides the large container switch.
constexpr std::uint32_t LargeContainersVersion = 0x07003C00;

} // namespace

// Builds the container page in two groups. Plain rows are copied by CopyAll, while the backpack
// style, the scale and the item scaling are handled in the Apply step, because a change to them
// must also refresh windows that are already open.
void OptionsPages::BuildContainers(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    using namespace Controls;
    Profile& profile = window.get_Profile();
    // Read once while the page is built; it decides what is shown, not what is stored.
    const std::uint32_t version = window.World.Services().ClientVersion();
    const auto rows = PlainRows::ForPage(window, W::Containers);
    PlainRows& r = *rows;
    Control* area = &r.get_Page();

    // Older clients have one backpack: the drop-down stays hidden, yet Defaults and Apply still
    // reach it.
    const auto style = W::AddCombobox(nullptr,
                                      {R::get_BackpackStyle_Default(), R::get_BackpackStyle_Suede(),
                                       R::get_BackpackStyle_PolarBear(), R::get_BackpackStyle_GhoulSkin()},
                                      OptionsPages::ShownIndex(profile.BackpackStyle, 4), 5, 5, 200);
    if (version >= BackpackStyleVersion) {
        // The drop-down was made without a parent, and Beside puts it on the caption's row.
        r.Beside(*r.Caption(R::get_BackpackStyle(), 5), style);
    } else {
        style->IsVisible = false;
        area->Add(style);
    }
    // Kept under its name in both branches, so a hidden drop-down can be looked up like a shown
    // one.
    r.Keep("BackpackStyle", style);
    const auto scaleLabel = r.Caption(R::get_ContainerScale(), 5);
    // The scale is a percentage from 50 to 200, which fits the single byte it is cast to on Apply.
    const auto scale = r.Beside(*scaleLabel, W::AddHSlider(nullptr, 50, 200, profile.ContainersScale, 0, 0, 200));
    r.Keep("ContainersScale", scale);
    // Added by hand and not through Check, because Apply must compare it with the profile before
    // storing it.
    const auto scaleItems = W::AddCheckBox(area, R::get_ScaleItemsInsideContainers(),
                                           profile.ScaleItemsInsideContainers, 5, r.Y);
    r.Grow(*scaleItems);
    r.Keep("ScaleItemsInsideContainers", scaleItems);
    const auto large = r.Check("UseLargeContainerGumps", R::get_UseLargeContainersGump(),
                               &Profile::UseLargeContainerGumps, false);
    // The hidden box hands its place to the next row: setting r.Y back to the box's own Y closes
    // the gap. The row stays registered, so CopyAll and ResetAll still reach it.
    if (version < LargeContainersVersion) {
        large->IsVisible = false;
        r.Y = large->Y;
    }
    r.Check("DoubleClickToLootInsideContainers", R::get_DoubleClickLootContainers(),
            &Profile::DoubleClickToLootInsideContainers, false);
    r.Check("RelativeDragAndDropItems", R::get_RelativeDragAndDropContainers(), &Profile::RelativeDragAndDropItems,
            false);
    r.Check("HighlightContainerWhenSelected", R::get_HighlightContainerWhenSelected(),
            &Profile::HighlightContainerWhenSelected, false);
    r.Check("HueContainerGumps", R::get_HueContainerGumps(), &Profile::HueContainerGumps, true);
    const auto override = r.Check("OverrideContainerLocation", R::get_OverrideContainerGumpLocation(),
                                  &Profile::OverrideContainerLocation, false);
    r.Beside(*override,
             r.Choice("OverrideContainerLocationSetting",
                      {R::get_ContLoc_NearContainerPosition(), R::get_ContLoc_TopRight(),
                       R::get_ContLoc_LastDraggedPosition(), R::get_ContLoc_RememberEveryContainer()},
                      &Profile::OverrideContainerLocationSetting, 0, 200));

    // The click acts at once, without waiting for Apply, and does nothing when the service is not
    // set.
    r.Button("RebuildContainers", R::get_RebuildContainers(), 12, 30, 130)->add_MouseUp([&window](Control*, MouseEventArgs&) {
        if (window.get_Services().RebuildContainersFile)
            window.get_Services().RebuildContainersFile();
    });

    window.AddApplyStep(21, [&window, &profile, rows, style, scale, scaleItems] {
        W::Services& services = window.get_Services();
        // The comparison has to come before the two assignments, or no change would be seen.
        // Moving the slider from 100 to 150 stores 150 and passes 1.5 to RescaleContainers; with
        // both values unchanged the open containers are left alone.
        if (scale->get_Value() != profile.ContainersScale ||
            scaleItems->get_IsChecked() != profile.ScaleItemsInsideContainers) {
            profile.ContainersScale = std::uint8_t(scale->get_Value());
            profile.ScaleItemsInsideContainers = scaleItems->get_IsChecked();
            if (services.RescaleContainers)
                services.RescaleContainers(float(profile.ContainersScale) / 100.0f);
        }
        // Runs before the early return below, so the plain rows are stored even when the backpack
        // style stays the same.
        rows->CopyAll();
        // A negative index, with nothing chosen, counts as style 0.
        const std::int32_t chosen = std::max(0, style->SelectedIndex);
        // Leaving here spares the paper doll rebuild and the double-click on the backpack when
        // there is no new style to show.
        if (chosen == profile.BackpackStyle)
            return;
        // Stored before the rebuild and the double-click, so that both run with the new style
        // already in the profile.
        profile.BackpackStyle = chosen;
        if (services.RebuildPlayerPaperDoll)
            services.RebuildPlayerPaperDoll();
        // The server's answer opens the backpack again, in the new style.
        if (const auto& player = window.World.Player)
            if (const Item* backpack = player->FindItemByLayer(PlayerMobile::BackpackLayer))
                GameActions::DoubleClick(window.World, backpack->Serial);
    });
    // Resets the three hand-made controls next to the plain rows. A scale of 100 stands for factor
    // 1.0, and nothing reaches the profile until Apply.
    window.AddDefaults(W::Containers, [rows, style, scale, scaleItems] {
        ResetChoice(*style, 0);
        scale->set_Value(100);
        scaleItems->set_IsChecked(false);
        rows->ResetAll();
    });
}

} // namespace Game::UI::Gumps
