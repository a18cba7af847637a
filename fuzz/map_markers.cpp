// Fuzz target: the world map's marker files, one input read by each of the four formats (".map",
// ".csv", ".xml" and the user markers file) as the loader reads a dropped-in file.
//
// The contract: no crash, hang or leak; a malformed line is skipped, never fatal; the text formats
// give at most one marker per line; a user marker keeps at most 4 characters of x and y, 25 of
// its name and 10 of its colour name, and its colour is the one of that name.
#include "gumps/WorldMapGump.h"
#include "support/FuzzCheck.h"
#include "support/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzLog log;
    static const WorldMapGump::MarkerTables tables{"/nonexistent"};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = WorldMapGump::SplitLines(bytes).size();

    Fuzz::Require(WorldMapGump::ReadMapMarkers(bytes, tables).size() <= lines,
                  "one .map marker per line at most");
    Fuzz::Require(WorldMapGump::ReadCsvMarkers(bytes, tables).size() <= lines,
                  "one .csv marker per line at most");
    WorldMapGump::ReadXmlMarkers(bytes, tables);

    const std::vector<WMapMarker> user = WorldMapGump::ReadUserMarkers(bytes, tables);
    Fuzz::Require(user.size() <= lines, "one user marker per line at most");
    for (const WMapMarker& marker : user) {
        Fuzz::Require(marker.X >= -999 && marker.X <= 9999 && marker.Y >= -999 && marker.Y <= 9999,
                      "a user marker's x and y have at most four characters");
        Fuzz::Require(marker.Name.size() <= WorldMapGump::UserNameLength, "a user marker's name is cut");
        Fuzz::Require(marker.ColorText.size() <= WorldMapGump::UserColorLength,
                      "a user marker's colour is cut");
        Fuzz::Require(marker.Color == WorldMapGump::GetColor(marker.ColorText), "the colour is the name's");
        Fuzz::Require(!marker.IconTexture, "no icon without an icon table");
    }
    return 0;
}
