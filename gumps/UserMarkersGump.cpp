// UserMarkersGump: layout, the entry checks and the two ways of storing a marker.
#include "gumps/UserMarkersGump.h"

#include <algorithm>
#include <filesystem>

#include "base/maps/MapLoader.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "game/Map.h"
#include "game/World.h"
#include "gumps/controls/Combobox.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StbTextBox.h"

using namespace Game::UI::Controls;

namespace {

// The action given to both buttons of the dialog; which button was clicked is told by its
// Parameter.
constexpr std::int32_t ActivateAction = 1;

// Gives the position of the first equal item, or -1 when there is none. Build turns -1 into 0 with
// std::max, so an unknown colour or icon selects the first entry of its list.
std::int32_t Find(const std::vector<std::u16string>& items, std::u16string_view item) {
    const auto at = std::find(items.begin(), items.end(), item);
    return at == items.end() ? -1 : static_cast<std::int32_t>(at - items.begin());
}

} // namespace

// Stores references to the tables and to the marker list, so both must outlive the dialog. The
// entry boxes and lists stay null until Build has run, and PrepareMarker reads them unchecked, so
// a dialog has to come from Create.
UserMarkersGump::UserMarkersGump(::World& world, WorldMapGump::MarkerTables& tables,
                                 std::vector<WMapMarker>& markers, std::int32_t markerIndex)
    : Gump(world), tables_(tables), markers_(markers), markerIndex_(markerIndex) {
    CanMove = true;
}

std::shared_ptr<UserMarkersGump>
UserMarkersGump::Create(::World& world, WorldMapGump::MarkerTables& tables, std::int32_t x, std::int32_t y,
                        std::vector<WMapMarker>& markers, const std::u16string& colorName,
                        const std::u16string& iconKey, bool editing, std::int32_t markerIndex) {
    auto dialog = std::make_shared<UserMarkersGump>(world, tables, markers, markerIndex);
    dialog->Build(x, y, colorName, iconKey, editing);
    return dialog;
}

// Fills the dialog in one pass: facet limits and icon keys first, then the controls that depend on
// them, and last the position, which needs the final Width and Height.
void UserMarkersGump::Build(std::int32_t x, std::int32_t y, const std::u16string& colorName,
                            const std::u16string& iconKey, bool editing) {
    ::World& world = World;
    WorldMapGump::MarkerTables& tables = tables_;
    std::vector<WMapMarker>& markers = markers_;
    const std::int32_t markerIndex = markerIndex_;
    // Without map data, or with a facet index outside the table, MapWidth and MapHeight stay 0,
    // and PrepareMarker then accepts no point but 0, 0.
    if (MapLoader* maps = world.Services().Maps(); maps && world.Map) {
        const auto& sizes = maps->get_MapsDefaultSize();
        if (world.Map->Index >= 0 && static_cast<std::size_t>(world.Map->Index) < sizes.size()) {
            MapWidth = sizes[static_cast<std::size_t>(world.Map->Index)][0];
            MapHeight = sizes[static_cast<std::size_t>(world.Map->Index)][1];
        }
    }
    // The keys are copied in table order and also fill IconList, so a selected index leads
    // straight back to its key in PrepareMarker.
    for (const auto& icon : tables.MarkerIcons)
        IconKeys.push_back(icon.first);

    const std::int32_t viewWidth = ProfileManager::Current ? ProfileManager::Current->GameWindowSize.X : 600;
    // The panel is placed by offsetting the controls within the gump, not by moving the gump. A
    // view 800 wide gives left 275, and Width becomes 275 + 320 = 595, so the size includes the
    // empty strip on the left and above.
    const std::int32_t left = viewWidth / 2 - 125;
    const std::int32_t top = 150;
    auto background = std::make_shared<AlphaBlendControl>(0.7f);
    background->X = left;
    background->Y = top;
    background->Width = 320;
    background->Height = 220;
    Add(background);
    Width = left + 320;
    Height = top + 220;

    const auto place = [&](const std::shared_ptr<Control>& control, std::int32_t cx, std::int32_t cy) {
        control->X = left + cx;
        control->Y = top + cy;
        Add(control);
    };
    const auto label = [&](const std::u16string& text, std::int32_t cx, std::int32_t cy) {
        place(std::make_shared<Label>(text, true, 0xFFFF, 0, 0xFF, FontStyle(8)), cx, cy);
    };
    const auto entry = [&](std::int32_t cy, std::int32_t width, std::int32_t maxLength,
                           const std::u16string& text) {
        auto frame = std::make_shared<ResizePic>(3000);
        frame->Width = width;
        frame->Height = 25;
        place(frame, 45, cy);
        auto box = std::make_shared<StbTextBox>(0xFF, maxLength, width, true, FontStyle(0x28));
        box->Width = width;
        box->Height = 25;
        box->set_Text(text);
        place(box, 45, cy);
        return box;
    };

    label(editing ? ResGumps::get_EditMarker() : ResGumps::get_AddMarker(), 100, 3);
    // Ten characters are enough for the largest 32-bit number, 2147483647.
    XBox = entry(25, 90, 10, InvariantNumber::ToString(x));
    label(ResGumps::get_MarkerX(), 5, 25);
    YBox = entry(55, 90, 10, InvariantNumber::ToString(y));
    label(ResGumps::get_MarkerY(), 5, 55);
    std::u16string name = ResGumps::get_MarkerDefName();
    // The index is checked against the list because the caller passes -1 when adding; an index
    // outside the list leaves the default name in the box.
    if (editing && markerIndex >= 0 && static_cast<std::size_t>(markerIndex) < markers.size())
        name = markers[static_cast<std::size_t>(markerIndex)].Name;
    NameBox = entry(85, 250, static_cast<std::int32_t>(WorldMapGump::UserNameLength), name);
    label(ResGumps::get_MarkerName(), 5, 85);

    // The order must stay that of ColorNames, since PrepareMarker uses the selected index to look
    // the name up there.
    const std::vector<std::u16string> colours(ColorNames.begin(), ColorNames.end());
    // The colorName argument counts just when editing. A new marker starts at "none" if there are
    // icons to choose from, and at "red" (index 1) if there are none, so that it has a colour to
    // show.
    std::int32_t colour = 0;
    if (editing)
        colour = std::max(0, Find(colours, colorName));
    else
        colour = IconKeys.empty() ? 1 : 0;
    ColorList = Combobox::Create(0, 0, 250, colours, colour, 200, true, u"", 9);
    place(ColorList, 45, 115);
    label(ResGumps::get_MarkerColor(), 5, 115);
    if (!IconKeys.empty()) {
        IconList =
            Combobox::Create(0, 0, 250, IconKeys, std::max(0, Find(IconKeys, iconKey)), 200, true, u"", 9);
        place(IconList, 45, 145);
        label(ResGumps::get_MarkerIcon(), 5, 145);
    }

    // The id is one of ButtonId, the values OnButtonClick switches on.
    const auto button = [&](std::int32_t cx, std::int32_t id, const std::u16string& text) {
        auto nice = std::make_shared<NiceButton>(0, 0, 60, 25, ActivateAction, text);
        nice->Parameter = id;
        nice->Selectable = false;
        place(nice, cx, 190);
    };
    if (editing)
        button(13, EditButton, ResGumps::get_Edit());
    else
        button(13, CreateButton, ResGumps::get_CreateMarker());
    button(78, CancelButton, ResGumps::get_Cancel());

    // Moved inside the client area where it sticks out; window coordinates start at its corner.
    if (const auto manager = Manager()) {
        // The inner min pulls the window back from the right or bottom edge, and the outer max
        // wins if it is larger than the client area. With X 300, Width 595 and a client width of
        // 800, X becomes 205; with a client width of 500 it becomes 0.
        const Platform::Rectangle client = manager->get_ClientBounds();
        X = std::max(0, std::min(X, client.width - Width));
        Y = std::max(0, std::min(Y, client.height - Height));
    }
}

// Create and Edit close the dialog themselves once they succeed. If an entry is refused the dialog
// stays open with its text, so the user can correct it.
void UserMarkersGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case CreateButton:
        AddNewMarker();
        break;
    case EditButton:
        EditMarker();
        break;
    case CancelButton:
        Dispose();
        break;
    default:
        break;
    }
}

// Builds the marker from the controls without changing the dialog, the list or the file;
// AddNewMarker and EditMarker both start from it and stop when it gives nothing.
std::optional<WMapMarker> UserMarkersGump::PrepareMarker() const {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!InvariantNumber::TryParse(XBox->get_Text(), x) || !InvariantNumber::TryParse(YBox->get_Text(), y))
        return std::nullopt;
    // A coordinate equal to the facet's size passes, as it always has.
    if (x < 0 || x > MapWidth || y < 0 || y > MapHeight)
        return std::nullopt;
    // Commas and line ends have to go, because they separate the fields and lines of the user
    // markers file.
    const std::u16string name = WorldMapGump::CleanMarkerName(NameBox->get_Text());
    if (NameBox->get_Text().empty())
        return std::nullopt;
    WMapMarker marker;
    marker.Name = name;
    marker.X = x;
    marker.Y = y;
    // The marker belongs to the facet the player is on now, also when editing; -1 stands for no
    // map.
    marker.FacetIndex = World.Map ? World.Map->Index : -1;
    const std::int32_t colour = ColorList->get_SelectedIndex();
    // A selection outside the table, such as a negative index, falls back to the first name,
    // "none".
    marker.ColorText = colour >= 0 && static_cast<std::size_t>(colour) < ColorNames.size()
                           ? std::u16string(ColorNames[static_cast<std::size_t>(colour)])
                           : std::u16string(ColorNames[0]);
    marker.Color = WorldMapGump::GetColor(marker.ColorText);
    // AddNewMarker writes this same value as text, "4"; change both together, or the marker gets
    // another zoom limit once the file is read again.
    marker.MinZoomIndex = 4;
    std::u16string icon;
    if (IconList) {
        const std::int32_t selected = IconList->get_SelectedIndex();
        if (selected >= 0 && static_cast<std::size_t>(selected) < IconKeys.size())
            icon = IconKeys[static_cast<std::size_t>(selected)];
    }
    // IconKeys is a copy from when the dialog was built, and the icon table may have been reloaded
    // since. A key it no longer holds is dropped, leaving the marker without an icon.
    if (tables_.HasIcon(icon)) {
        marker.IconKey = icon;
        marker.IconTexture = tables_.FindIcon(icon);
    }
    return marker;
}

void UserMarkersGump::AddNewMarker() {
    std::error_code error;
    // Appending would create a missing file, so this check comes first; the dialog then stays open
    // and nothing is added.
    if (!std::filesystem::exists(tables_.UserMarkersFile, error))
        return;
    std::optional<WMapMarker> marker = PrepareMarker();
    if (!marker)
        return;
    // The file is written before the list changes, so a failed write leaves list and dialog as
    // they were. SplitLines accepts a lone CR as a line end, so the line reads back normally.
    if (!WorldMapGump::AppendUserMarker(tables_.UserMarkersFile, *marker, u"4", u'\r'))
        return;
    markers_.push_back(std::move(*marker));
    Dispose();
}

// Changes the list in memory and writes no file; whoever handles EditEnd gets the new marker and
// can store it.
void UserMarkersGump::EditMarker() {
    std::optional<WMapMarker> marker = PrepareMarker();
    if (!marker)
        return;
    // The list may have been replaced by a reload while the dialog was open, so the index is
    // checked again. EditEnd is raised even when it no longer fits.
    if (markerIndex_ >= 0 && static_cast<std::size_t>(markerIndex_) < markers_.size())
        markers_[static_cast<std::size_t>(markerIndex_)] = *marker;
    EditEnd.Raise(this, *marker);
    Dispose();
}
