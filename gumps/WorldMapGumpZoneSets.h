// WorldMapGump::ZoneSets: the zone files of the markers folder (named polygons in a marker colour)
// and their records as read and as loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gumps/WorldMapGump.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

// One zone as the file writes it.
struct WorldMapGump::ZonesFileZoneData {
    std::string Label;
    std::optional<std::string> Color;
    std::optional<std::vector<std::vector<std::int32_t>>> Polygon;
};

// The zone document: the facet of all its zones and the zones.
struct WorldMapGump::ZonesFile {
    std::int32_t MapIndex = 0;
    std::optional<std::vector<ZonesFileZoneData>> Zones;

    // Strict JSON: no comments or trailing commas, numbers only as JSON integers within 32 bits,
    // member names with the same letters and case; others ignored. Throws std::runtime_error.
    static ZonesFile Parse(std::string_view text);
};

struct WorldMapGump::Zone {
    std::u16string Label;
    std::uint32_t Color = 0;
    std::vector<Platform::Point> Points;
    // Smallest corner and the extent to the largest; empty for no corner.
    Platform::Rectangle Bounds;
};

struct WorldMapGump::ZoneSet {
    std::vector<Zone> Zones;
    std::u16string ShortName;
    std::int32_t MapIndex = 0;
    bool Hidden = false;
};

class WorldMapGump::ZoneSets {
public:
    // File path to its set, in the order first stored.
    std::vector<std::pair<std::string, ZoneSet>> Sets;

    // Reads one zone file and stores its set under the path, replacing an earlier one. A file that
    // cannot be read or is not a valid zone document is logged and adds nothing.
    void AddZoneSetByFileName(::World& world, const std::filesystem::path& path, bool hidden);
    // The zones drawn for a facet: of every shown set of it, in order.
    std::vector<const Zone*> GetZonesForMapIndex(std::int32_t facet) const;

    // The set a document describes; throws std::runtime_error when it is not a valid one.
    static ZoneSet Build(std::string_view text, const std::filesystem::path& path, bool hidden);
};
