// MarkersManagerGump: the world map's markers by marker file, one tab each, with a search by name;
// the user markers file's markers can be edited or removed, any marker shown on the open map.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "gumps/WorldMapGump.h"
#include "ui/ControlEvent.h"

namespace Game::UI::Controls {
class Label;
class ScrollArea;
class StbTextBox;
} // namespace Game::UI::Controls

class MarkersManagerGump : public Game::UI::Gumps::Gump {
public:
    class DrawTexture;
    class MakerManagerControl;
    class SearchTextBoxControl;

    static constexpr std::int32_t SearchButton = 100;
    static constexpr std::int32_t ClearButton = 101;
    static constexpr std::int32_t WindowWidth = 620;
    static constexpr std::int32_t WindowHeight = 500;

    // Over the run's marker tables, which outlive it.
    static std::shared_ptr<MarkersManagerGump> Create(::World& world, WorldMapGump::MarkerTables& tables);

    // The list area anew for the shown list, the search text and editability.
    void DrawArea(bool editable);
    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;
    void MarkerRemoveEventHandler(std::int32_t index);
    void MarkerEditEventHandler();
    // Writes the user markers file when a marker changed, and makes the world map read it again.
    void Dispose() override;

    // The user markers file's lines: "x,y,facet,name,icon,colour,4" with a line feed each, the
    // name and fields as the marker dialog cleans them.
    static std::string UserMarkersText(const std::vector<WMapMarker>& markers);
    // Writes through a temporary file and a rename; false (logged) when it cannot, leaving the
    // old file whole.
    static bool WriteUserMarkers(const std::filesystem::path& file, const std::vector<WMapMarker>& markers);

    WorldMapGump::MarkerTables& Tables;
    std::u16string SearchText;
    std::int32_t SelectedTab = 0;
    bool Changed = false;
    std::shared_ptr<Game::UI::Controls::ScrollArea> Area;
    std::shared_ptr<SearchTextBoxControl> Search;
    std::filesystem::path UserMarkersFile;
    // The markers the list shows: of the selected tab's file, looked up each time because the
    // world map refills the file list in place when it reloads; none past the list's end.
    std::vector<WMapMarker>* Shown() const;

private:
    MarkersManagerGump(::World& world, WorldMapGump::MarkerTables& tables);
    void Build();
    bool SelectedEditable() const;
    void Rebuild();
};

// The 15 x 15 icon of a row.
class MarkersManagerGump::DrawTexture : public Game::UI::Controls::Control {
public:
    explicit DrawTexture(std::shared_ptr<Platform::Texture2D> texture);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    std::shared_ptr<Platform::Texture2D> Texture;
};

// One marker's row: icon, name, X, Y, colour, and the edit, remove and go-to buttons.
class MarkersManagerGump::MakerManagerControl : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t EditId = 0;
    static constexpr std::int32_t RemoveId = 1;
    static constexpr std::int32_t GoToId = 2;

    MakerManagerControl(MarkersManagerGump& window, WMapMarker marker, std::int32_t y, std::int32_t markerIndex,
                        bool editable);
    void DrawData();
    void OnButtonClick(std::int32_t buttonId) override;
    void OnEditEnd(const WMapMarker& edited);

    Game::UI::Controls::ControlEvent<std::int32_t> RemoveMarkerEvent;
    Game::UI::Controls::ControlEvent<std::monostate> EditMarkerEvent;

    MarkersManagerGump& Window;
    WMapMarker Marker;
    std::shared_ptr<Game::UI::Controls::Label> NameLabel, XLabel, YLabel, ColorLabel;
    std::shared_ptr<DrawTexture> Icon;
    std::int32_t RowY = 0;
    std::int32_t MarkerIndex = 0;
    bool Editable = false;
};

// "Search:", the text box of at most 30 characters, and the search and clear buttons.
class MarkersManagerGump::SearchTextBoxControl : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t MaxLength = 30;
    SearchTextBoxControl(std::int32_t x, std::int32_t y);
    // Its children, once it is in shared ownership.
    void Build();
    std::shared_ptr<Game::UI::Controls::StbTextBox> TextBox;
};
