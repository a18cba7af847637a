// UserMarkersGump: the dialog that adds a user marker at a map point or edits one of a list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/Gump.h"
#include "gumps/WorldMapGump.h"
#include "ui/ControlEvent.h"

namespace Game::UI::Controls {
class Combobox;
class StbTextBox;
} // namespace Game::UI::Controls

class UserMarkersGump : public Game::UI::Gumps::Gump {
public:
    enum ButtonId : std::int32_t { CreateButton = 0, EditButton = 1, CancelButton = 2 };

    static constexpr std::array<std::u16string_view, 8> ColorNames{u"none",   u"red",   u"green",  u"blue",
                                                                   u"purple", u"black", u"yellow", u"white"};

    // `markers` is the list added to or edited in; it outlives the dialog. Adding: the clicked
    // tile, "none", any icon key, not editing, -1.
    static std::shared_ptr<UserMarkersGump>
    Create(::World& world, WorldMapGump::MarkerTables& tables, std::int32_t x, std::int32_t y,
           std::vector<WMapMarker>& markers, const std::u16string& colorName, const std::u16string& iconKey,
           bool editing, std::int32_t markerIndex);
    // Empty; Create lays it out.
    UserMarkersGump(::World& world, WorldMapGump::MarkerTables& tables, std::vector<WMapMarker>& markers,
                    std::int32_t markerIndex);

    void OnButtonClick(std::int32_t buttonId) override;

    // The marker the entries describe; none when a coordinate is not a number or off the facet, or
    // the name is empty.
    std::optional<WMapMarker> PrepareMarker() const;
    // Appends the marker to the user markers file (a CR ends the line) and to the list, then closes.
    void AddNewMarker();
    // Replaces the edited marker in the list, raises EditEnd, then closes.
    void EditMarker();

    // Raised after an edit with the new marker.
    Game::UI::Controls::ControlEvent<WMapMarker> EditEnd;
    Game::UI::Controls::ControlEvent<WMapMarker>::Token
    add_EditEnd(Game::UI::Controls::ControlEvent<WMapMarker>::Handler handler) {
        return EditEnd.Add(std::move(handler));
    }

    std::shared_ptr<Game::UI::Controls::StbTextBox> XBox;
    std::shared_ptr<Game::UI::Controls::StbTextBox> YBox;
    std::shared_ptr<Game::UI::Controls::StbTextBox> NameBox;
    std::shared_ptr<Game::UI::Controls::Combobox> ColorList;
    // Only when there is at least one icon.
    std::shared_ptr<Game::UI::Controls::Combobox> IconList;
    std::vector<std::u16string> IconKeys;
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;

private:
    void Build(std::int32_t x, std::int32_t y, const std::u16string& colorName, const std::u16string& iconKey,
               bool editing);

    WorldMapGump::MarkerTables& tables_;
    std::vector<WMapMarker>& markers_;
    std::int32_t markerIndex_;
};
