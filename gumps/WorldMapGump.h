// WorldMapGump: the resizable window with the picture of a facet: its view (follow the player or
// free, zoom, flip, top-most), its settings in the profile, the switch to another facet, the
// conversions between window and world points, and the world map's data: marker icons, marker
// files, user markers, zone files and the grid rule. The tables shared by every map window of a run
// live in MarkerTables and the facet pictures in WorldMapImageCache, which the caller owns; each
// window owns its zone sets.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gumps/ResizableGump.h"
#include "platform/Rectangle.h"
#include "gumps/WMapMarker.h"
#include "gumps/WorldMapLayers.h"

class EldmoorBatcher2D;
class Item;
class Mobile;
class RenderedText;
class World;
class Map;
class WorldMapImageCache;
struct WMapEntity;

namespace Game::UI::Controls {
class ContextMenuControl;
struct ContextMenuItemEntry;
} // namespace Game::UI::Controls

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class WorldMapGump : public ResizableGump {
public:
    class CurLoader;
    struct Zone;
    struct ZoneSet;
    class ZoneSets;
    struct ZonesFile;
    struct ZonesFileZoneData;

    // Icon key (lower-cased file name without extension) to icon, in the order the keys were taken.
    // A key without texture is an icon file that could not be used.
    using IconTable = std::vector<std::pair<std::u16string, std::shared_ptr<Platform::Texture2D>>>;

    // The folders, icons and marker files that every map window of the run reads.
    struct MarkerTables {
        explicit MarkerTables(const std::filesystem::path& programFolder);

        std::filesystem::path MarkersFolder;
        std::filesystem::path IconsFolder;
        std::filesystem::path UserMarkersFile;
        IconTable MarkerIcons;
        // One list object for the run, emptied and refilled in place: the markers manager keeps it.
        std::shared_ptr<std::vector<WMapMarkerFile>> MarkerFiles =
            std::make_shared<std::vector<WMapMarkerFile>>();
        // Where the last map window was; the next one opens there.
        Platform::Point LastPosition{100, 100};
        // The product's layers; none: no server markers, members or marks.
        std::shared_ptr<WorldMapLayers> Layers;
        // Tells the world to ignore the mouse drag while the map pans; none: nobody to tell.
        std::function<void(bool)> ForceDrag;
        // The go-to-location dialog and the markers manager; none: the entries open nothing.
        std::function<void(WorldMapGump&)> OpenLocationGo;
        std::function<void(WorldMapGump&)> OpenMarkersManager;

        // The icon of a key; none for a key without icon.
        std::shared_ptr<Platform::Texture2D> FindIcon(std::u16string_view key) const;
        bool HasIcon(std::u16string_view key) const;
    };

    // Names compared with the same letters and case; packed colours, alpha highest.
    static constexpr std::array<std::pair<std::u16string_view, std::uint32_t>, 8> MarkerColors{{
        {u"red", 0xFF0000FF},
        {u"green", 0xFF008000},
        {u"blue", 0xFFFF0000},
        {u"purple", 0xFF800080},
        {u"black", 0xFF000000},
        {u"yellow", 0xFF00FFFF},
        {u"white", 0xFFFFFFFF},
        {u"none", 0},
    }};
    // Screen pixels per world tile by zoom index.
    static constexpr std::array<float, 10> Zooms{0.125f, 0.25f, 0.5f, 0.75f, 1.0f,
                                                 1.5f,   2.0f,  4.0f, 6.0f,  8.0f};
    // A user markers line keeps at most this much of its fields.
    static constexpr std::size_t UserCoordinateLength = 4;
    static constexpr std::size_t UserNameLength = 25;
    static constexpr std::size_t UserColorLength = 10;

    static constexpr std::uint32_t GridColor = 0x38FFFFFF;
    static constexpr std::uint32_t GoToColor = 0xFFD4FF7F;
    static constexpr std::int32_t DefaultSize = 400;
    static constexpr std::int32_t MinimumSize = 100;

    // The window as the player opens it: built, its settings read, its facet's picture asked for,
    // the markers and zones loaded. `images` builds and holds the pictures (none: no picture).
    static std::shared_ptr<WorldMapGump> Create(::World& world, MarkerTables& markers, WorldMapImageCache* images,
                                                Platform::GraphicsDevice* device);

    // The window's fields only, without frame, settings or loads. `device` makes the icon
    // textures; without one the icons keep their keys and no texture.
    WorldMapGump(::World& world, MarkerTables& markers, Platform::GraphicsDevice* device,
                 WorldMapImageCache* images = nullptr);
    ~WorldMapGump() override;
    WorldMapGump(const WorldMapGump&) = delete;
    WorldMapGump& operator=(const WorldMapGump&) = delete;

    MarkerTables& Markers;
    Platform::GraphicsDevice* Device;
    WorldMapImageCache* Images;
    // False while LoadMarkers runs; markers are drawn only while it is true.
    bool MarkersLoaded = false;
    // Marker file names and zone file paths whose contents are not drawn.
    std::vector<std::u16string> HiddenMarkerFiles;
    std::vector<std::string> HiddenZoneFiles;
    std::unique_ptr<ZoneSets> Zones;
    // The facet shown; the world's current one when the window opens (-1 without a map).
    std::int32_t ShownFacet = -1;
    std::unique_ptr<::Map> ShownMap;
    std::int32_t ZoomIndex = 4;
    // 1..6: sprite fonts 3..8 for the marker names.
    std::int32_t FontStyle = 1;
    std::int32_t MarkerFont = 3;
    bool GridIfZoomed = true;
    bool FlipMap = true;
    bool Panning = false;
    bool ShowCoordinates = false;
    bool ShowSextantCoordinates = false;
    bool ShowMouseCoordinates = false;
    bool ShowGroupBar = true;
    bool ShowGroupName = true;
    bool ShowMarkerIcons = true;
    bool ShowMarkerNames = true;
    bool ShowMarkers = true;
    bool ShowMobiles = true;
    bool ShowMultis = true;
    bool ShowParty = true;
    bool ShowPlayerBar = true;
    bool ShowPlayerName = true;
    bool AllowPositionalTarget = false;
    // The world tile at the window's centre.
    Platform::Point Center{0, 0};
    Platform::Point LastMarkerClick{0, 0};
    // The go-to marker, kept until the window closes.
    std::optional<WMapMarker> GotoMarker;
    // Builds of this window's pictures while they run; 1 shows the "making file" text.
    std::shared_ptr<std::atomic<std::int32_t>> BuildsInProgress = std::make_shared<std::atomic<std::int32_t>>(0);

    // ---- The window ----
    GumpType get_GumpType() const override { return GumpType::WorldMap; }
    void Restore(const pugi::xml_node& element) override;
    void Update() override;
    void Dispose() override;
    void OnMove(std::int32_t x, std::int32_t y) override;

    bool get_TopMost() const { return topMost_; }
    void set_TopMost(bool value);
    bool get_FreeView() const { return freeView_; }
    void set_FreeView(bool value);
    void SetFont(std::int32_t style);
    void LoadSettings();
    void SaveSettings() const;
    // Shows facet `index` and asks for its picture after the one being made.
    void ChangeMap(std::int32_t index);
    // Centres on a world point and marks it; free view from then on.
    void GoToMarker(std::int32_t x, std::int32_t y, bool labelled);
    // The world tile under a point relative to the window's top-left corner.
    Platform::Point CanvasToWorld(std::int32_t x, std::int32_t y) const;
    // Answers the open target cursor with the tile under the mouse.
    void HandlePositionTarget();
    std::pair<float, float> WorldPointToGumpPoint(std::int32_t worldX, std::int32_t worldY, std::int32_t gumpX,
                                                  std::int32_t gumpY, std::int32_t halfWidth, float zoom,
                                                  std::int32_t halfHeight) const;

    // Turns (x, y) scaled by zoom by direction x 45 degrees when angle is not 0; rounds half to even.
    static Platform::Point RotatePoint(std::int32_t x, std::int32_t y, std::int32_t direction, float zoom,
                                       float angle);
    static std::int32_t GetOffset(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    // Keeps a point on or inside the box of +-w, +-h along its line through the centre.
    static Platform::Point AdjustPosition(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    // Reloads every icon and marker file into the shared tables; nothing outside the game.
    void LoadMarkers();
    // Reloads the zone files of the markers folder into this window's zone sets.
    void LoadZones();
    bool ShouldDrawGrid() const;
    // Asks for a name, then stores a marker at the player's position.
    void AddMarkerOnPlayer();
    void SaveMakerOnPlayer(const std::u16string& name);

    // The user markers file, read again; an unreadable file gives no marker.
    static std::vector<WMapMarker> LoadUserMarkers(const MarkerTables& markers);
    // Replaces the markers of the loaded "userMarkers" file with the file's contents.
    static void ReloadUserMarkers(MarkerTables& markers);
    // One marker of a user markers line; throws std::runtime_error for a line that cannot be one.
    static WMapMarker ParseMarker(const std::vector<std::u16string>& fields, const MarkerTables& markers);
    // White for a name that is not a marker colour.
    static std::uint32_t GetColor(std::u16string_view name);
    // A name as the user markers file can hold it: without field commas and line breaks (CR, LF, NUL).
    static std::u16string CleanMarkerName(std::u16string_view name);
    // Appends "x,y,facet,name,icon,colour,zoom" and the line end (UTF-8, no byte-order mark);
    // false (logged) when the file cannot be written.
    static bool AppendUserMarker(const std::filesystem::path& file, const WMapMarker& marker,
                                 std::u16string_view zoom, char16_t ending);
    // The player command's marker at the player's position on `facet`; shared by the window and
    // the name dialog, which may outlive it.
    static void SaveMarkerOnPlayer(::World& world, MarkerTables& markers, std::int32_t facet,
                                   const std::u16string& name);

    // ---- The marker file formats, on the file's bytes; a malformed line is logged and skipped ----
    static std::vector<WMapMarker> ReadMapMarkers(std::string_view bytes, const MarkerTables& markers);
    static std::vector<WMapMarker> ReadCsvMarkers(std::string_view bytes, const MarkerTables& markers);
    static std::vector<WMapMarker> ReadXmlMarkers(std::string_view bytes, const MarkerTables& markers);
    static std::vector<WMapMarker> ReadUserMarkers(std::string_view bytes, const MarkerTables& markers);
    // UTF-8 text (a byte-order mark dropped) cut at CR, LF and CR LF.
    static std::vector<std::u16string> SplitLines(std::string_view bytes);
    // The files of a folder (not its subfolders) whose names end in `suffix`, sorted by name.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view suffix);
    // True when the first entry containing `name` is not empty.
    template <typename Text>
    static bool IsHidden(const std::vector<Text>& hidden, const Text& name) {
        for (const Text& entry : hidden)
            if (entry.find(name) != Text::npos)
                return !entry.empty();
        return false;
    }

    // ---- Drawing: one command per frame over the facet's picture ----
    // The frame's geometry: the inner area from (Gx, Gy), its halves, the zoom factor, the
    // picture's source square and the window's size and depth.
    struct Frame {
        std::int32_t Gx = 0, Gy = 0, W = 0, H = 0, HalfWidth = 0, HalfHeight = 0;
        std::int32_t WindowWidth = 0, WindowHeight = 0;
        // The picture's side on screen: 1.75 times the larger side of the inner area.
        std::int32_t Size = 0;
        float F = 1.0f;
        float Depth = 0.0f;
        Platform::Rectangle Source;
    };
    Frame FrameAt(std::int32_t x, std::int32_t y, float depth) const;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void DrawAll(EldmoorBatcher2D& batcher, const Frame& frame);
    void DrawZone(EldmoorBatcher2D& batcher, const Frame& frame, const Zone& zone) const;
    // The house or boat of the multi item, by the extent of its components.
    void DrawMulti(EldmoorBatcher2D& batcher, const Frame& frame, const Item& item) const;
    // True when the mouse is over the marker's dot or icon.
    bool DrawMarker(EldmoorBatcher2D& batcher, const Frame& frame, const WMapMarker& marker) const;
    void DrawMarkerString(EldmoorBatcher2D& batcher, const Frame& frame, const WMapMarker& marker) const;
    void DrawMobile(EldmoorBatcher2D& batcher, const Frame& frame, const Mobile& mobile, std::uint32_t colour,
                    bool drawName, bool partyHue, bool drawHpBar) const;
    void DrawWMEntity(EldmoorBatcher2D& batcher, const Frame& frame, const WMapEntity& entity) const;
    static void DrawHpBar(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t percent,
                          float depth);
    void DrawGrid(EldmoorBatcher2D& batcher, const Frame& frame) const;
    void DrawVesmarTutorialMarks(EldmoorBatcher2D& batcher, const Frame& frame) const;
    void DrawVesmarServerMarkers(EldmoorBatcher2D& batcher, const Frame& frame);
    void DrawServerLabel(EldmoorBatcher2D& batcher, const Frame& frame, const std::u16string& label,
                         std::int32_t u, std::int32_t v);
    void ClearServerLabels();
    std::size_t get_ServerLabelCount() const { return serverLabels_.size(); }

    // ---- The mouse ----
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    void OnMouseWheel(MouseEventType direction) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;

    // The last mouse position over the window; none once it left.
    std::optional<Platform::Point> LastMousePosition;
    Platform::Point PanStart{0, 0};

    // ---- The context menu ----
    void BuildOptionDictionary();
    void BuildContextMenu();
    void BuildContextMenuForZones(Game::UI::Controls::ContextMenuControl& menu);
    std::map<std::string, std::shared_ptr<Game::UI::Controls::ContextMenuItemEntry>> Options;

private:
    void LoadIcons();
    // Zoom factor of the current zoom index (kept inside the table).
    float Zoom() const;
    bool topMost_ = false;
    bool freeView_ = false;
    bool disposing_ = false;
    void LoadIcon(const std::filesystem::path& path, bool iconFormat);
    // Places a point kept inside the window and draws its 4 x 4 square; the place is returned.
    Platform::Point DrawPoint(EldmoorBatcher2D& batcher, const Frame& frame, std::int32_t x, std::int32_t y,
                              std::uint32_t colour) const;
    // The name over a placed point, moved inside the window; the point moves with it.
    void DrawName(EldmoorBatcher2D& batcher, const Frame& frame, Platform::Point& point,
                  const std::u16string& name, std::uint16_t hue) const;
    // The offset of a world point from the view centre, turned as the map is.
    Platform::Point Rotated(std::int32_t x, std::int32_t y) const;
    void SetPanning(bool panning);

    std::map<std::u16string, RenderedText*> serverLabels_;
    std::int32_t seenMarkersVersion_ = -1;
    std::shared_ptr<Game::UI::Controls::ContextMenuControl> menu_;
};
