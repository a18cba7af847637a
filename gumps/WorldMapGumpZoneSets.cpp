// WorldMapGump::ZoneSets: reading the zone documents and choosing the zones of a facet.
#include "gumps/WorldMapGumpZoneSets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "config/JsonNode.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/GameActions.h"

namespace {

constexpr std::uint16_t ZoneHue = 0x3A;

// Absent and null members keep the empty value; the last of duplicate members wins.
template <typename Read>
void ForMembers(const JsonNode& object, Read read) {
    for (const auto& [name, value] : object.Members())
        read(name, value);
}

// Collects the members without judging whether the zone is complete: a missing colour or polygon
// stays empty here, and Build refuses it later. Wrongly typed values are left to the JSON getters.
WorldMapGump::ZonesFileZoneData ReadZone(const JsonNode& node) {
    WorldMapGump::ZonesFileZoneData zone;
    ForMembers(node, [&](const std::string& name, const JsonNode& value) {
        if (name == "Label")
            zone.Label = value.IsNull() ? std::string() : value.GetString();
        else if (name == "Color")
            zone.Color = value.IsNull() ? std::nullopt : std::optional(value.GetString());
        else if (name == "Polygon") {
            // Reset first, so a repeated Polygon member replaces the earlier corners instead of
            // adding to them. A null leaves the polygon absent, which differs from an empty list:
            // Build rejects the first and accepts the second.
            zone.Polygon.reset();
            if (value.IsNull())
                return;
            zone.Polygon.emplace();
            for (const JsonNode& corner : value.Items()) {
                if (corner.IsNull())
                    throw std::runtime_error("WorldMap: a zone corner is null");
                // Takes any number of values per corner. Build checks that there are at least two
                // and uses the first two.
                auto& numbers = zone.Polygon->emplace_back();
                for (const JsonNode& number : corner.Items())
                    numbers.push_back(number.GetInteger<std::int32_t>());
            }
        }
    });
    return zone;
}

// Only the upper end is limited, because callers pass largest minus smallest, which is not
// negative. Corners at -2000000000 and 2000000000 differ by 4000000000, which becomes 2147483647.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

WorldMapGump::ZonesFile WorldMapGump::ZonesFile::Parse(std::string_view text) {
    const JsonNode document = JsonNode::Parse(text);
    ZonesFile file;
    ForMembers(document, [&](const std::string& name, const JsonNode& value) {
        if (name == "MapIndex") {
            file.MapIndex = value.GetInteger<std::int32_t>();
        } else if (name == "Zones") {
            // As with the polygon, a later Zones member replaces an earlier one, and null counts
            // as absent.
            file.Zones.reset();
            if (value.IsNull())
                return;
            file.Zones.emplace();
            for (const JsonNode& zone : value.Items()) {
                if (zone.IsNull())
                    throw std::runtime_error("WorldMap: a zone is null");
                file.Zones->push_back(ReadZone(zone));
            }
        }
    });
    return file;
}

WorldMapGump::ZoneSet WorldMapGump::ZoneSets::Build(std::string_view text, const std::filesystem::path& path,
                                                    bool hidden) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // The mark is dropped before parsing. Since text is a view, this moves its start and copies
    // nothing.
    if (text.starts_with(Bom))
        text.remove_prefix(Bom.size());
    const ZonesFile file = ZonesFile::Parse(text);
    if (!file.Zones)
        throw std::runtime_error("WorldMap: zone file without \"Zones\"");
    ZoneSet set;
    set.MapIndex = file.MapIndex;
    set.Hidden = hidden;
    // The two stem calls take off both endings: town.zones.json becomes town.zones and then town.
    set.ShortName = Utf::ToUtf16(path.stem().stem().string());
    for (const ZonesFileZoneData& data : *file.Zones) {
        Zone zone;
        zone.Label = Utf::ToUtf16(data.Label);
        // Names must match a marker colour exactly, including case. An absent colour matches no
        // entry, so it ends in the same error as an unknown one.
        const auto colour = std::find_if(MarkerColors.begin(), MarkerColors.end(), [&](const auto& entry) {
            return data.Color && entry.first == Utf::ToUtf16(*data.Color);
        });
        if (colour == MarkerColors.end())
            throw std::runtime_error("WorldMap: zone colour missing or unknown: '" + data.Color.value_or("") +
                                     "'");
        zone.Color = colour->second;
        if (!data.Polygon)
            throw std::runtime_error("WorldMap: zone without \"Polygon\"");
        for (const auto& corner : *data.Polygon) {
            if (corner.size() < 2)
                throw std::runtime_error("WorldMap: a zone corner needs x and y");
            zone.Points.push_back({corner[0], corner[1]});
        }
        // With no corners the iterators below would point at the end and must not be read, so
        // Bounds keeps its default.
        if (!zone.Points.empty()) {
            const auto [minX, maxX] = std::minmax_element(zone.Points.begin(), zone.Points.end(),
                                                          [](auto a, auto b) { return a.x < b.x; });
            const auto [minY, maxY] = std::minmax_element(zone.Points.begin(), zone.Points.end(),
                                                          [](auto a, auto b) { return a.y < b.y; });
            // Corners (10, 20), (30, 20) and (30, 50) give the corner (10, 20) with width 20 and
            // height 30. The subtraction is done in 64 bits because the difference of two 32 bit
            // values may not fit in 32.
            zone.Bounds = {minX->x, minY->y, Clamp32(std::int64_t(maxX->x) - minX->x),
                           Clamp32(std::int64_t(maxY->y) - minY->y)};
        }
        set.Zones.push_back(std::move(zone));
    }
    return set;
}

// The set is built completely before Sets is touched, so a file that fails leaves an earlier set
// under the same path as it was.
void WorldMapGump::ZoneSets::AddZoneSetByFileName(::World& world, const std::filesystem::path& path,
                                                  bool hidden) {
    ZoneSet set;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("WorldMap: cannot read " + path.string());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        set = Build(text, path, hidden);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return;
    }
    // Copied now because the set is moved away before the message is printed.
    const std::u16string name = set.ShortName;
    const std::string key = path.string();
    const auto existing =
        std::find_if(Sets.begin(), Sets.end(), [&](const auto& entry) { return entry.first == key; });
    // Replacing in place keeps the set's position, and with it the order of menu rows and drawing.
    if (existing != Sets.end())
        existing->second = std::move(set);
    else
        Sets.emplace_back(key, std::move(set));
    GameActions::Print(world, Format::Composite(ResGumps::get_MapZoneFileLoaded(), name), ZoneHue, 0, 3,
                       true);
}

// The pointers lead into Sets. They must not be kept across LoadZones or the replacing of a set,
// which destroy the zones they point to.
std::vector<const WorldMapGump::Zone*> WorldMapGump::ZoneSets::GetZonesForMapIndex(std::int32_t facet) const {
    std::vector<const Zone*> zones;
    for (const auto& [path, set] : Sets)
        if (set.MapIndex == facet && !set.Hidden)
            for (const Zone& zone : set.Zones)
                zones.push_back(&zone);
    return zones;
}

void WorldMapGump::LoadZones() {
    Log::Trace("LoadZones()...");
    // Starting from an empty list makes sets of deleted files disappear. Whether a set was hidden
    // is not lost, as it is read back from HiddenZoneFiles by full path.
    Zones->Sets.clear();
    for (const auto& path : ListFiles(Markers.MarkersFolder, ".zones.json"))
        Zones->AddZoneSetByFileName(World, path, IsHidden(HiddenZoneFiles, path.string()));
}
