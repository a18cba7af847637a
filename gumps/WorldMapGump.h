// WorldMapGump: the world map's data: marker icons, marker files, user markers, zone files and the
// grid rule. The tables shared by every map window of a run live in MarkerTables, which the caller
// owns; each window owns its zone sets.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gumps/WMapMarker.h"

class World;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class WorldMapGump {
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

    // `device` makes the icon textures; without one the icons keep their keys and no texture.
    WorldMapGump(::World& world, MarkerTables& markers, Platform::GraphicsDevice* device);
    ~WorldMapGump();
    WorldMapGump(const WorldMapGump&) = delete;
    WorldMapGump& operator=(const WorldMapGump&) = delete;

    ::World& World;
    MarkerTables& Markers;
    Platform::GraphicsDevice* Device;
    // False while LoadMarkers runs; markers are drawn only while it is true.
    bool MarkersLoaded = false;
    // Marker file names and zone file paths whose contents are not drawn.
    std::vector<std::u16string> HiddenMarkerFiles;
    std::vector<std::string> HiddenZoneFiles;
    std::unique_ptr<ZoneSets> Zones;
    // The facet shown; the world's current one when the window opens (-1 without a map).
    std::int32_t ShownFacet = -1;
    std::int32_t ZoomIndex = 4;
    bool GridIfZoomed = true;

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

private:
    void LoadIcons();
    void LoadIcon(const std::filesystem::path& path, bool iconFormat);
    // The window's context menu; it is built with the window.
    void BuildContextMenu() {}
};
