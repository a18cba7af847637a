// Fuzz target: a world map zone file ("*.zones.json") as the loader builds its set.
//
// The contract: no crash, hang or leak; a document is either a set or a std::runtime_error (which
// the loader logs and skips). A set's zones have a marker colour, rectangles of no negative
// size around their corners, and the file's name without its two extensions.
#include "gumps/WorldMapGumpZoneSets.h"
#include "support/FuzzCheck.h"

#include <algorithm>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    WorldMapGump::ZoneSet set;
    try {
        set = WorldMapGump::ZoneSets::Build(text, "/zones/forts.zones.json", true);
    } catch (const std::runtime_error&) {
        return 0;
    }
    Fuzz::Require(set.ShortName == u"forts" && set.Hidden, "the set is named after its file");
    for (const WorldMapGump::Zone& zone : set.Zones) {
        Fuzz::Require(std::any_of(WorldMapGump::MarkerColors.begin(), WorldMapGump::MarkerColors.end(),
                                  [&](const auto& colour) { return colour.second == zone.Color; }),
                      "a zone's colour is a marker colour");
        Fuzz::Require(zone.Bounds.width >= 0 && zone.Bounds.height >= 0,
                      "a zone's bounds have no negative size");
        for (const auto& point : zone.Points)
            Fuzz::Require(point.x >= zone.Bounds.x && point.y >= zone.Bounds.y,
                          "a corner lies inside the bounds");
    }
    return 0;
}
