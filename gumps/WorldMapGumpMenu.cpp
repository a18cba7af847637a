// WorldMapGump: the option entries and the context menu that a right click on the map opens.
#include <system_error>

#include "base/maps/MapLoader.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "game/World.h"
#include "game/managers/WorldMapEntityManager.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "gumps/WorldMapImage.h"
#include "core/Utf.h"
#include "gumps/controls/ContextMenuControl.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Controls::ContextMenuControl;
using Game::UI::Controls::ContextMenuItemEntry;
using Entry = std::shared_ptr<ContextMenuItemEntry>;

// A leaf entry: the text and what a click runs. The action may be null, which the placeholder rows
// for empty marker and zone lists make use of.
Entry Action(std::u16string text, std::function<void()> action) {
    auto entry = std::make_shared<ContextMenuItemEntry>();
    entry->Text = std::move(text);
    entry->Action = std::move(action);
    return entry;
}

// The tick is set once, when the entry is built. A flag that other code changes later reaches the
// menu with the next BuildContextMenu.
Entry Check(std::u16string text, bool selected, std::function<void()> action) {
    Entry entry = Action(std::move(text), std::move(action));
    entry->CanBeSelected = true;
    entry->IsSelected = selected;
    return entry;
}

Entry Submenu(std::u16string text, std::vector<Entry> items) {
    auto entry = std::make_shared<ContextMenuItemEntry>();
    entry->Text = std::move(text);
    entry->Items = std::move(items);
    return entry;
}

// An entry with no text, action or items marks the gap between two groups.
Entry Separator() {
    return std::make_shared<ContextMenuItemEntry>();
}

// Adds the name at the end when it became hidden, else drops its first copy.
template <typename Text>
void Remember(std::vector<Text>& hidden, const Text& name, bool nowHidden) {
    // Callers flip their flag first and pass the new value, so a name gains one copy when hidden
    // and loses one when shown.
    if (nowHidden) {
        hidden.push_back(name);
        return;
    }
    for (auto it = hidden.begin(); it != hidden.end(); ++it)
        if (*it == name) {
            // Erasing invalidates the iterator, so the search has to end here. A name that is not
            // in the list leaves it unchanged.
            hidden.erase(it);
            return;
        }
}

} // namespace

// Fills Options with entries under fixed keys, and BuildContextMenu then puts the same shared
// entries into the menu. The actions capture this, so they must not run once the window is
// destroyed.
void WorldMapGump::BuildOptionDictionary() {
    // Entries of an earlier build go first, including the show_marker_ ones that BuildContextMenu
    // adds for marker files that may no longer be listed.
    Options.clear();
    // The stored action keeps a reference to field and runs long after toggle has returned, so
    // field must be a member of the window; a local would dangle. With save false a click just
    // flips the flag, and the value reaches the profile with the next SaveSettings, for instance
    // the one in Dispose.
    const auto toggle = [this](const std::string& key, std::u16string text, bool& field, bool save = true) {
        Options[key] = Check(std::move(text), field, [this, &field, save] {
            field = !field;
            if (save)
                SaveSettings();
        });
    };
    toggle("show_all_markers", ResGumps::get_ShowAllMarkers(), ShowMarkers);
    toggle("show_marker_names", ResGumps::get_ShowMarkerNames(), ShowMarkerNames);
    toggle("show_marker_icons", ResGumps::get_ShowMarkerIcons(), ShowMarkerIcons);
    toggle("flip_map", ResGumps::get_FlipMap(), FlipMap);
    // The handler is tested at the click and not here, so one that is set after the menu was built
    // still works.
    Options["goto_location"] = Action(ResGumps::get_GotoLocation(), [this] {
        if (Markers.OpenLocationGo)
            Markers.OpenLocationGo(*this);
    });
    // Neither this action nor the free view one calls SaveSettings, because both setters save by
    // themselves when the value changes.
    Options["top_most"] = Check(ResGumps::get_TopMost(), get_TopMost(), [this] { set_TopMost(!get_TopMost()); });
    Options["free_view"] = Check(ResGumps::get_FreeView(), get_FreeView(), [this] { set_FreeView(!get_FreeView()); });
    // One entry per facet, keyed by its number: with two maps the keys are free_view_map_0 and
    // free_view_map_1. BuildContextMenu runs over the same range to fetch them.
    for (std::int32_t i = 0; i < MapLoader::MapsCount; ++i)
        Options["free_view_map_" + std::to_string(i)] =
            Action(Format::Composite(ResGumps::get_WorldMapChangeMap0(), i), [this, i] {
                // Free view has to be on before the facet changes. With it off, the next Update
                // would find ShownFacet different from the player's facet and switch straight
                // back.
                set_FreeView(true);
                ChangeMap(i);
            });
    // Written out instead of using toggle because the entity manager has to follow the flag too.
    Options["show_party_members"] = Check(ResGumps::get_ShowPartyMembers(), ShowParty, [this] {
        ShowParty = !ShowParty;
        if (World.WorldMapEntityManager)
            World.WorldMapEntityManager->SetEnable(ShowParty);
        SaveSettings();
    });
    toggle("show_mobiles", ResGumps::get_ShowMobiles(), ShowMobiles);
    toggle("show_multis", ResGumps::get_ShowHousesBoats(), ShowMultis);
    toggle("show_your_name", ResGumps::get_ShowYourName(), ShowPlayerName);
    toggle("show_your_healthbar", ResGumps::get_ShowYourHealthbar(), ShowPlayerBar);
    toggle("show_party_name", ResGumps::get_ShowGroupName(), ShowGroupName);
    toggle("show_party_healthbar", ResGumps::get_ShowGroupHealthbar(), ShowGroupBar);
    toggle("show_coordinates", ResGumps::get_ShowYourCoordinates(), ShowCoordinates);
    toggle("show_sextant_coordinates", ResGumps::get_ShowSextantCoordinates(), ShowSextantCoordinates, false);
    toggle("show_mouse_coordinates", ResGumps::get_ShowMouseCoordinates(), ShowMouseCoordinates, false);
    toggle("allow_positional_target", ResGumps::get_AllowPositionalTargeting(), AllowPositionalTarget);
    Options["markers_manager"] = Action(ResGumps::get_MarkersManager(), [this] {
        if (Markers.OpenMarkersManager)
            Markers.OpenMarkersManager(*this);
    });
    Options["add_marker_on_player"] = Action(ResGumps::get_AddMarkerOnPlayer(), [this] { AddMarkerOnPlayer(); });
    // Dispose stores the settings before it closes the window, so no separate save is needed.
    Options["saveclose"] = Action(ResGumps::get_SaveClose(), [this] { Dispose(); });
    toggle("show_grid_if_zoomed", ResGumps::get_GridIfZoomed(), GridIfZoomed);
    Options["reset_map_cache"] = Action(ResGumps::get_ResetMapsCache(), [this] {
        if (!Images)
            return;
        std::error_code error;
        // This overload of remove reports through error instead of throwing, so one file that
        // cannot be deleted does not stop the rest. It also returns false for a file that is
        // already gone, but then error is clear; testing both keeps that case out of the log.
        for (const std::filesystem::path& file : ListFiles(Images->MapsCacheFolder, ".png"))
            if (!std::filesystem::remove(file, error) && error)
                Log::Warn("World map: could not delete " + file.string() + ": " + error.message());
    });
}

// Builds the whole menu anew from the current flags, marker files, layers and zone sets. Code that
// changes one of those lists has to call this again before the menu shows the change.
void WorldMapGump::BuildContextMenu() {
    // Has to come first, since the code below takes entries out of Options by key.
    BuildOptionDictionary();
    // True on a rebuild, such as the one after a zone reload; the first build has no earlier menu.
    if (menu_) {
        if (const std::shared_ptr<UIManager> manager = Manager())
            manager->ShowContextMenu(nullptr);
        menu_->Items.clear();
    }
    // The window must already be owned by a shared_ptr, otherwise lock returns null here.
    menu_ = std::make_shared<ContextMenuControl>(weak_from_this().lock());
    ContextMenu = menu_;
    ContextMenuControl& menu = *menu_;

    std::vector<Entry> fonts;
    // The range matches what SetFont accepts. The style is captured by value because the loop
    // variable is gone by the time of the click.
    for (std::int32_t style = 1; style <= 6; ++style)
        fonts.push_back(Action(Format::Composite(ResGumps::get_Style0(), style), [this, style] { SetFont(style); }));
    std::vector<Entry> markers{Action(ResGumps::get_ReloadMarkers(), [this] { LoadMarkers(); }),
                               Submenu(ResGumps::get_FontStyle(), std::move(fonts)),
                               Options["show_all_markers"],
                               Separator(),
                               Options["show_marker_names"],
                               Options["show_marker_icons"],
                               Separator()};
    if (Markers.MarkerFiles->empty())
        markers.push_back(Action(ResGumps::get_NoMapFiles(), nullptr));
    for (std::size_t i = 0; i < Markers.MarkerFiles->size(); ++i) {
        const WMapMarkerFile& file = (*Markers.MarkerFiles)[i];
        // A tick means shown, hence the negation of Hidden. The action is filled in after the
        // entry went into Options; the menu and Options share one object, so both see it.
        const Entry entry = Check(Format::Composite(ResGumps::get_ShowHide0(), file.Name), !file.Hidden, nullptr);
        Options["show_marker_" + Utf::ToUtf8(file.Name)] = entry;
        // By index: the list is refilled in place, and a stale entry finds nothing.
        entry->Action = [this, i, name = file.Name] {
            // Say the menu was built for files a and b and the list now holds a and c. The entry
            // of b has index 1, finds c there and does nothing, where the index alone would hide
            // the wrong file.
            if (i >= Markers.MarkerFiles->size() || (*Markers.MarkerFiles)[i].Name != name)
                return;
            WMapMarkerFile& shown = (*Markers.MarkerFiles)[i];
            shown.Hidden = !shown.Hidden;
            Remember(HiddenMarkerFiles, shown.Name, shown.Hidden);
        };
        markers.push_back(entry);
    }
    menu.Items.push_back(Submenu(ResGumps::get_MapMarkerOptions(), std::move(markers)));

    std::vector<Entry> layers;
    for (std::int32_t layer = 1; layer <= 4; ++layer) {
        // Without a layer object the four rows still appear, with empty text and no tick. The
        // action looks at Markers.Layers again, as it may have changed between building and click.
        WorldMapLayers* product = Markers.Layers.get();
        layers.push_back(Check(product ? product->LayerName(layer) : std::u16string(),
                               product && product->LayerVisible(layer), [this, layer] {
                                   if (Markers.Layers)
                                       Markers.Layers->SetLayerVisible(layer, !Markers.Layers->LayerVisible(layer));
                               }));
    }
    menu.Items.push_back(Submenu(Vesmar::Text(u"Server markers", u"Marcadores do servidor"), std::move(layers)));

    // Appends its submenu to the end of Items, so the place of this call decides where the zones
    // appear.
    BuildContextMenuForZones(menu);
    menu.Items.push_back(Submenu(ResGumps::get_NamesHealthbars(),
                                 {Options["show_your_name"], Options["show_your_healthbar"],
                                  Options["show_party_name"], Options["show_party_healthbar"]}));
    menu.Items.push_back(Separator());
    for (const char* key : {"goto_location", "flip_map", "top_most"})
        menu.Items.push_back(Options[key]);
    std::vector<Entry> views{Options["free_view"]};
    for (std::int32_t i = 0; i < MapLoader::MapsCount; ++i)
        views.push_back(Options["free_view_map_" + std::to_string(i)]);
    menu.Items.push_back(Submenu(ResGumps::get_FreeView(), std::move(views)));
    menu.Items.push_back(Separator());
    for (const char* key : {"show_party_members", "show_mobiles", "show_multis", "show_coordinates",
                            "show_sextant_coordinates", "show_mouse_coordinates", "allow_positional_target"})
        menu.Items.push_back(Options[key]);
    menu.Items.push_back(Separator());
    menu.Items.push_back(Options["markers_manager"]);
    menu.Items.push_back(Options["add_marker_on_player"]);
    menu.Items.push_back(Separator());
    menu.Items.push_back(Options["reset_map_cache"]);
    menu.Items.push_back(Options["saveclose"]);
}

void WorldMapGump::BuildContextMenuForZones(ContextMenuControl& menu) {
    // A reload replaces the zone sets, so the menu is rebuilt right after it: the rows made before
    // hold indexes and paths of the former list.
    std::vector<Entry> items{Options["show_grid_if_zoomed"], Action(ResGumps::get_MapZoneReload(), [this] {
                                 LoadZones();
                                 BuildContextMenu();
                             }),
                             Separator()};
    if (Zones->Sets.empty())
        items.push_back(Action(ResGumps::get_MapZoneNone(), nullptr));
    for (std::size_t i = 0; i < Zones->Sets.size(); ++i) {
        const auto& [path, set] = Zones->Sets[i];
        items.push_back(Check(Format::Composite(ResGumps::get_MapZoneFileName(), set.ShortName), !set.Hidden,
                              [this, i, path = path] {
                                  // The path is copied into the action because the string in Sets
                                  // is destroyed when LoadZones clears the list. Comparing it
                                  // guards against another file having taken this index.
                                  if (i >= Zones->Sets.size() || Zones->Sets[i].first != path)
                                      return;
                                  ZoneSet& shown = Zones->Sets[i].second;
                                  shown.Hidden = !shown.Hidden;
                                  // The full path is remembered, the same text that LoadZones
                                  // looks up, so a hidden set stays hidden after a reload.
                                  Remember(HiddenZoneFiles, path, shown.Hidden);
                              }));
    }
    menu.Items.push_back(Submenu(ResGumps::get_MapZoneOptions(), std::move(items)));
}
