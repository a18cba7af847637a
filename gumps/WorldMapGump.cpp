// WorldMapGump: loading the icons and the four marker file formats, and the user markers file.
#include "gumps/WorldMapGump.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <pugixml.hpp>

#include "base/text/Format.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/EntryDialog.h"
#include "gumps/WorldMapGumpCurLoader.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "platform/Texture2D.h"
#include "ui/UIManager.h"

namespace {

constexpr std::uint16_t LoadHue = 0x2A;
constexpr std::uint16_t FileHue = 0x2B;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Left in place, the mark would become part of the first line's first field and spoil it. Text
// without the mark comes back unchanged.
std::string_view WithoutBom(std::string_view bytes) {
    return bytes.starts_with(Bom) ? bytes.substr(Bom.size()) : bytes;
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b". Empty text gives one empty piece, so the
// result has at least one element and callers may take [0] unchecked.
std::vector<std::u16string> Split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::u16string_view::npos;
         at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// A field the line must have.
const std::u16string& Field(const std::vector<std::u16string>& fields, std::size_t index) {
    // The message counts from 1, so a missing index 4 is logged as field 5.
    if (index >= fields.size())
        throw std::runtime_error("missing field " + std::to_string(index + 1));
    return fields[index];
}

// Throws std::runtime_error, the type ReadLines and the XML walker catch, so a bad number costs
// one marker and not the whole file.
std::int32_t Number(std::u16string_view text) {
    std::int32_t value = 0;
    if (!InvariantNumber::TryParse(text, value))
        throw std::runtime_error("'" + Utf::ToUtf8(text) + "' is not a number");
    return value;
}

// The length counts UTF-16 units; shorter text is kept whole.
std::u16string Cut(std::u16string_view text, std::size_t length) {
    return std::u16string(text.substr(0, std::min(text.size(), length)));
}

// Goes through UTF-8 so that the result does not depend on the system's narrow encoding. The cast
// is needed because u8string holds char8_t.
std::u16string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// Binary mode keeps CR and LF as they are in the file; SplitLines sorts them out. A file that
// cannot be opened throws, which lets callers tell it from an empty one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("WorldMap: cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SkippedLine(const std::exception& e) {
    Log::Warn(std::string("WorldMap: marker line skipped: ") + e.what());
}

// The marker of a line, or none (logged) when the line is malformed.
template <typename Parse>
void ReadLines(std::string_view bytes, std::vector<WMapMarker>& out, Parse parse) {
    // Each line is parsed on its own, and parse adds its marker as the last step, so a line that
    // throws leaves nothing half-built in the list.
    for (const std::u16string& line : WorldMapGump::SplitLines(bytes)) {
        try {
            parse(line, out);
        } catch (const std::runtime_error& e) {
            SkippedLine(e);
        }
    }
}

// The key is kept even if no icon has that name; the texture is then null.
void SetIcon(WMapMarker& marker, const WorldMapGump::MarkerTables& markers) {
    marker.IconTexture = markers.FindIcon(marker.IconKey);
}

// A PNG or, for anything else, a JPEG picture; throws when it is neither.
Platform::PngImage DecodePicture(std::span<const std::uint8_t> bytes) {
    // The content decides, not the file name, so a JPEG picture named .png still loads. The size
    // is tested first so that the comparison cannot read past the end of a short file.
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof Signature &&
        std::equal(std::begin(Signature), std::end(Signature), bytes.begin()))
        return Platform::PngCodec::Decode(bytes);
    return Platform::JpegCodec::Decode(bytes);
}

// Icon keys are lower case, and the readers lower the names they find, so "Bank.png" matches
// "BANK" in a marker file.
std::u16string LowerStem(const std::filesystem::path& path) {
    return Unicode::ToLower(PathText(path.stem()));
}

} // namespace

// ---- MarkerTables ----

WorldMapGump::MarkerTables::MarkerTables(const std::filesystem::path& programFolder)
    : MarkersFolder(programFolder / "Data" / "Client"), IconsFolder(MarkersFolder / "MapIcons"),
      UserMarkersFile(MarkersFolder / "userMarkers.usr") {}

// Null can mean an unknown key or an icon loaded without a graphics device; HasIcon tells the two
// apart.
std::shared_ptr<Platform::Texture2D> WorldMapGump::MarkerTables::FindIcon(std::u16string_view key) const {
    for (const auto& [name, texture] : MarkerIcons)
        if (name == key)
            return texture;
    return nullptr;
}

bool WorldMapGump::MarkerTables::HasIcon(std::u16string_view key) const {
    return std::any_of(MarkerIcons.begin(), MarkerIcons.end(),
                       [&](const auto& icon) { return icon.first == key; });
}

// ---- The window's data ----


std::uint32_t WorldMapGump::GetColor(std::u16string_view name) {
    // The comparison is exact, including case, and a name that is not in the table gives white.
    for (const auto& [colour, value] : MarkerColors)
        if (colour == name)
            return value;
    return White;
}

bool WorldMapGump::ShouldDrawGrid() const {
    if (!GridIfZoomed)
        return false;
    // The index is clamped because ZoomIndex may lie outside the table; Zooms must not be empty.
    // The grid shows from a zoom factor of 4 upwards.
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(ZoomIndex, 0, Zooms.size() - 1));
    return Zooms[index] >= 4.0f;
}

// Accepts CR, LF and CRLF, even mixed in one file, as the user markers file can be: the dialog
// ends lines with CR and SaveMarkerOnPlayer with LF. "a\r\nb\rc" gives "a", "b" and "c". Blank
// lines in between are kept as empty strings, but a line end at the very end adds no extra line.
std::vector<std::u16string> WorldMapGump::SplitLines(std::string_view bytes) {
    const std::u16string text = Utf::ToUtf16(WithoutBom(bytes));
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'\r' && text[at] != u'\n')
            continue;
        lines.push_back(text.substr(start, at - start));
        // Skips the LF of a CRLF pair, which would otherwise count as an empty line of its own.
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::filesystem::path> WorldMapGump::ListFiles(const std::filesystem::path& folder,
                                                           std::string_view suffix) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened sets the error, so the loop does not start and the list is
    // empty. The suffix match is case-sensitive, and a name consisting of the suffix alone is left
    // out.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix) && it->is_regular_file(error))
            files.push_back(it->path());
    }
    // Which file wins a key must not depend on the file system's order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

// ---- Formats ----

std::vector<WMapMarker> WorldMapGump::ReadMapMarkers(std::string_view bytes, const MarkerTables& markers) {
    std::vector<WMapMarker> out;
    // A line looks like "+tavern: 1200 1500 0 The Inn": a sign, the icon name, a colon and a
    // space, then x, y, facet and the name. The colon is at 7, so the numbers are read from 9 and
    // the icon is the text from 1 to 6.
    ReadLines(bytes, out, [&](const std::u16string& line, std::vector<WMapMarker>& result) {
        // Lines that do not start with a sign are passed over without a warning, unlike malformed
        // marker lines.
        if (line.empty() || line == u"3" || (line[0] != u'+' && line[0] != u'-'))
            return;
        const std::size_t colon = line.find(u':');
        // Without this check, substr would throw std::out_of_range on a line ending at its colon,
        // which ReadLines does not catch.
        if (colon == std::u16string::npos || colon + 2 > line.size())
            throw std::runtime_error("no icon part");
        const std::vector<std::u16string> pieces = Split(std::u16string_view(line).substr(colon + 2), u' ');
        if (pieces.size() < 2)
            return;
        WMapMarker marker;
        // Only the first word before the colon is the icon name; Split gives at least one piece,
        // so [0] exists.
        marker.IconKey = Unicode::ToLower(Split(std::u16string_view(line).substr(1, colon - 1), u' ')[0]);
        marker.X = Number(pieces[0]);
        marker.Y = Number(pieces[1]);
        marker.FacetIndex = Number(Field(pieces, 2));
        // The name was split at its spaces, so its words are joined again; with just three pieces
        // it stays empty.
        for (std::size_t i = 3; i < pieces.size(); ++i)
            marker.Name += (i > 3 ? u" " : u"") + pieces[i];
        marker.Color = White;
        marker.MinZoomIndex = 3;
        SetIcon(marker, markers);
        result.push_back(std::move(marker));
    });
    return out;
}

std::vector<WMapMarker> WorldMapGump::ReadCsvMarkers(std::string_view bytes, const MarkerTables& markers) {
    std::vector<WMapMarker> out;
    ReadLines(bytes, out, [&](const std::u16string& line, std::vector<WMapMarker>& result) {
        // The fields are x, y, facet, name, icon, colour and an optional zoom index. Fewer than
        // two are skipped silently; two to five throw at the first missing one, and the line is
        // logged.
        const std::vector<std::u16string> fields = Split(line, u',');
        if (fields.size() < 2)
            return;
        WMapMarker marker;
        marker.X = Number(fields[0]);
        marker.Y = Number(fields[1]);
        marker.FacetIndex = Number(Field(fields, 2));
        marker.Name = Field(fields, 3);
        marker.IconKey = Unicode::ToLower(Field(fields, 4));
        marker.Color = GetColor(Field(fields, 5));
        // The zoom is read when there are exactly seven fields: "10,20,0,Inn,inn,red,5" gives 5,
        // while six or eight fields give 3.
        marker.MinZoomIndex = fields.size() == 7 ? Number(fields[6]) : 3;
        SetIcon(marker, markers);
        result.push_back(std::move(marker));
    });
    return out;
}

// Takes the lines AppendUserMarker writes. Blank lines and lines without a comma are skipped
// silently, and ParseMarker does the rest.
std::vector<WMapMarker> WorldMapGump::ReadUserMarkers(std::string_view bytes, const MarkerTables& markers) {
    std::vector<WMapMarker> out;
    ReadLines(bytes, out, [&](const std::u16string& line, std::vector<WMapMarker>& result) {
        if (line.empty())
            return;
        const std::vector<std::u16string> fields = Split(line, u',');
        if (fields.size() < 2)
            return;
        result.push_back(ParseMarker(fields, markers));
    });
    return out;
}

WMapMarker WorldMapGump::ParseMarker(const std::vector<std::u16string>& fields, const MarkerTables& markers) {
    WMapMarker marker;
    // Coordinates are cut to their length limit before they are parsed, so extra characters beyond
    // it are ignored and do not make the line fail.
    marker.X = Number(Cut(Field(fields, 0), UserCoordinateLength));
    marker.Y = Number(Cut(Field(fields, 1), UserCoordinateLength));
    marker.FacetIndex = Number(Field(fields, 2));
    marker.Name = Cut(Field(fields, 3), UserNameLength);
    marker.IconKey = Unicode::ToLower(Field(fields, 4));
    // The colour's name is kept beside its packed value, because the file stores the name; the
    // other readers leave it empty.
    marker.ColorText = Cut(Field(fields, 5), UserColorLength);
    marker.Color = GetColor(marker.ColorText);
    marker.MinZoomIndex = fields.size() == 7 ? Number(fields[6]) : 3;
    SetIcon(marker, markers);
    return marker;
}

std::vector<WMapMarker> WorldMapGump::ReadXmlMarkers(std::string_view bytes, const MarkerTables& markers) {
    std::vector<WMapMarker> out;
    const std::string_view text = WithoutBom(bytes);
    pugi::xml_document document;
    // pugixml knows only the five predefined entities and character references: no DTD expansion.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // A file that does not parse gives no markers at all, not those before the error.
    if (!parsed) {
        Log::Error(std::string("WorldMap: marker file is not XML: ") + parsed.description());
        return out;
    }
    struct Walker : pugi::xml_tree_walker {
        const MarkerTables* markers;
        std::vector<WMapMarker>* out;
        // Visits every node, so Marker elements count at any depth. Returning false would stop the
        // whole traversal, which is why skipped and faulty nodes return true as well.
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element || std::string_view(node.name()) != "Marker")
                return true;
            try {
                // X, Y, Facet and Icon must be present. Name may be missing: pugixml then gives an
                // empty string.
                const auto required = [&](const char* name) {
                    const pugi::xml_attribute attribute = node.attribute(name);
                    if (!attribute)
                        throw std::runtime_error(std::string("no attribute ") + name);
                    return Utf::ToUtf16(attribute.value());
                };
                WMapMarker marker;
                marker.X = Number(required("X"));
                marker.Y = Number(required("Y"));
                marker.FacetIndex = Number(required("Facet"));
                marker.Name = Utf::ToUtf16(node.attribute("Name").value());
                const std::u16string icon = Unicode::ToLower(required("Icon"));
                // An unknown icon is dropped together with its key here, whereas the other formats
                // keep the key.
                if (markers->HasIcon(icon)) {
                    marker.IconKey = icon;
                    SetIcon(marker, *markers);
                }
                marker.Color = White;
                marker.MinZoomIndex = 3;
                out->push_back(std::move(marker));
            } catch (const std::runtime_error& e) {
                SkippedLine(e);
            }
            return true;
        }
    } walker;
    walker.markers = &markers;
    walker.out = &out;
    document.traverse(walker);
    return out;
}

// ---- Loading ----

std::vector<WMapMarker> WorldMapGump::LoadUserMarkers(const MarkerTables& markers) {
    // An unreadable file is logged and gives an empty list, just as an empty file does;
    // ReloadUserMarkers instead keeps what it had.
    try {
        return ReadUserMarkers(ReadAll(markers.UserMarkersFile), markers);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return {};
    }
}

void WorldMapGump::ReloadUserMarkers(MarkerTables& markers) {
    // Replaces the first entry named userMarkers and leaves the other files and the icons alone.
    // If there is no such entry, nothing is read.
    for (WMapMarkerFile& file : *markers.MarkerFiles) {
        if (file.Name != u"userMarkers")
            continue;
        // A file that cannot be read keeps the markers in memory, so that nothing writes them away.
        try {
            file.Markers = ReadUserMarkers(ReadAll(markers.UserMarkersFile), markers);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        return;
    }
}

// A picture that cannot be read or decoded is logged and skipped, so one bad file does not stop
// the others.
void WorldMapGump::LoadIcon(const std::filesystem::path& path, bool iconFormat) {
    try {
        const std::string bytes = ReadAll(path);
        const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 bytes.size());
        std::shared_ptr<Platform::Texture2D> texture;
        if (iconFormat) {
            // Without a graphics device the file is still decoded, so a broken one is reported.
            // The key is then stored with a null texture: HasIcon finds it, FindIcon gives null.
            if (Device)
                texture = CurLoader::CreateTextureFromICO_Cur(*Device, data);
            else
                CurLoader::Decode(data);
        } else {
            const Platform::PngImage image = DecodePicture(data);
            if (Device) {
                texture = std::make_shared<Platform::Texture2D>(*Device, image.width, image.height);
                texture->SetData(image.pixels);
            }
        }
        const std::u16string key = LowerStem(path);
        // The first file to claim a key keeps it; a later one is logged and its texture released.
        if (Markers.HasIcon(key))
            throw std::runtime_error("An item with the same key has already been added. Key: " +
                                     Utf::ToUtf8(key));
        Markers.MarkerIcons.emplace_back(key, std::move(texture));
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// The order settles which of several icons with one key wins: .cur, .ico, .png, then .jpg. With
// bank.cur and bank.png in the folder, bank.cur is used.
void WorldMapGump::LoadIcons() {
    for (const char* suffix : {".cur", ".ico"})
        for (const auto& path : ListFiles(Markers.IconsFolder, suffix))
            LoadIcon(path, true);
    for (const char* suffix : {".png", ".jpg"})
        for (const auto& path : ListFiles(Markers.IconsFolder, suffix))
            LoadIcon(path, false);
}

// Rebuilds everything from disk. The icons come before the marker files, because the readers look
// up textures while they parse.
void WorldMapGump::LoadMarkers() {
    if (!World.get_InGame())
        return;
    // Stays false until the files and the menu are done, since the tables are incomplete in
    // between.
    MarkersLoaded = false;
    GameActions::Print(World, ResGumps::get_LoadingWorldMapMarkers(), LoadHue, 0, 3, true);

    // Markers of the previous load share these textures, so clearing the table might not free
    // them; they are disposed explicitly.
    for (auto& icon : Markers.MarkerIcons)
        if (icon.second && !icon.second->IsDisposed())
            icon.second->Dispose();
    try {
        if (!std::filesystem::exists(Markers.UserMarkersFile)) {
            std::filesystem::create_directories(Markers.MarkersFolder);
            // Opening for append creates an empty file and would not cut one that appeared in the
            // meantime. If creating fails, the error is logged and loading goes on with what is
            // there.
            std::ofstream(Markers.UserMarkersFile, std::ios::binary | std::ios::app);
        }
        std::filesystem::create_directories(Markers.IconsFolder);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    // Must come before LoadIcons, which would otherwise refuse the same files as duplicate keys.
    Markers.MarkerIcons.clear();
    LoadIcons();

    // The user file is listed first, so its entry leads MarkerFiles when it can be read.
    std::vector<std::filesystem::path> paths{Markers.UserMarkersFile};
    for (const char* suffix : {".map", ".csv", ".xml"}) {
        const auto found = ListFiles(Markers.MarkersFolder, suffix);
        paths.insert(paths.end(), found.begin(), found.end());
    }
    Markers.MarkerFiles->clear();
    std::size_t total = 0;
    for (const auto& path : paths) {
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        WMapMarkerFile file;
        file.Name = PathText(path.stem());
        file.Path = path;
        file.Hidden = IsHidden(HiddenMarkerFiles, file.Name);
        const std::u16string extension = Unicode::ToLower(PathText(path.extension()));
        try {
            // A file that cannot be read is left out: the user file is editable, and an empty list
            // of it would be written back.
            const std::string bytes = ReadAll(path);
            // This extension comes from the user file alone, as the folder search does not look
            // for it.
            if (extension == u".usr") {
                file.Markers = ReadUserMarkers(bytes, Markers);
                file.Editable = true;
            } else {
                file.Markers = extension == u".xml"   ? ReadXmlMarkers(bytes, Markers)
                               : extension == u".map" ? ReadMapMarkers(bytes, Markers)
                                                      : ReadCsvMarkers(bytes, Markers);
            }
        } catch (const std::exception& e) {
            Log::Error(e.what());
            continue;
        }
        // An empty file gets no message but is still added below, so new user markers have an
        // entry to go into.
        if (!file.Markers.empty()) {
            GameActions::Print(World,
                               u".." + PathText(path.filename()) + u" (" +
                                   InvariantNumber::ToString(static_cast<std::int64_t>(file.Markers.size())) +
                                   u")",
                               FileHue, 0, 3, true);
        }
        total += file.Markers.size();
        Markers.MarkerFiles->push_back(std::move(file));
    }

    // Runs after the list is complete, so the menu is built from the files just loaded.
    BuildContextMenu();
    MarkersLoaded = true;
    GameActions::Print(
        World, Format::Composite(ResGumps::get_WorldMapMarkersLoaded0(), static_cast<std::int64_t>(total)),
        LoadHue, 0, 3, true);
}

// ---- User markers ----

std::u16string WorldMapGump::CleanMarkerName(std::u16string_view name) {
    std::u16string clean;
    for (const char16_t c : name)
        if (c != u',' && c != u'\r' && c != u'\n' && c != u'\0')
            clean += c;
    return clean;
}

// Writes the seven fields ParseMarker expects, for example "1200,1500,0,Camp,,blue,3" with no
// icon. The name must have been through CleanMarkerName, since a comma in it would shift the
// fields after it.
bool WorldMapGump::AppendUserMarker(const std::filesystem::path& file, const WMapMarker& marker,
                                    std::u16string_view zoom, char16_t ending) {
    const std::u16string line =
        InvariantNumber::ToString(marker.X) + u"," + InvariantNumber::ToString(marker.Y) + u"," +
        InvariantNumber::ToString(marker.FacetIndex) + u"," + marker.Name + u"," + marker.IconKey + u"," +
        marker.ColorText + u"," + std::u16string(zoom) + ending;
    const std::string bytes = Utf::ToUtf8(line);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failure such as a full disk shows in the test below; left
    // to the destructor, it would go unnoticed. A file that did not open fails the same test.
    out.close();
    if (!out) {
        Log::Error("WorldMap: cannot write " + file.string());
        return false;
    }
    return true;
}

void WorldMapGump::SaveMarkerOnPlayer(::World& world, MarkerTables& markers, std::int32_t facet,
                                      const std::u16string& name) {
    if (!world.get_InGame())
        return;
    // True for an empty name as well, so that is refused with the same message.
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); })) {
        GameActions::Print(world, ResGumps::get_InvalidMarkerName(), LoadHue, 0, 3, true);
        return;
    }
    WMapMarker marker;
    marker.X = world.Player->X;
    marker.Y = world.Player->Y;
    marker.FacetIndex = facet;
    marker.Name = CleanMarkerName(name);
    marker.ColorText = u"blue";
    marker.Color = GetColor(marker.ColorText);
    marker.MinZoomIndex = 3;
    // The zoom text matches MinZoomIndex above, so the marker looks the same after a reload. If
    // the write fails, the list is left alone and does not show a marker the file lacks.
    if (!AppendUserMarker(markers.UserMarkersFile, marker, u"3", u'\n'))
        return;
    // Finds the user file's entry by path. If it is not in the list, the marker is in the file and
    // appears after the next load.
    for (WMapMarkerFile& file : *markers.MarkerFiles) {
        if (file.Path.string() == markers.UserMarkersFile.string()) {
            file.Markers.push_back(std::move(marker));
            return;
        }
    }
}

// Takes the facet shown on the map, while the position comes from the player.
void WorldMapGump::SaveMakerOnPlayer(const std::u16string& name) {
    SaveMarkerOnPlayer(World, Markers, ShownFacet, name);
}

void WorldMapGump::AddMarkerOnPlayer() {
    if (!World.get_InGame())
        return;
    ::World& world = World;
    MarkerTables& markers = Markers;
    const std::int32_t facet = ShownFacet;
    // The callback does not capture this window, but world and markers are held by reference and
    // must outlive the dialog. The facet is fixed when the dialog opens; the player's position is
    // read when the name is entered.
    auto dialog = EntryDialog::Create(world, 250, 150, ResGumps::get_EnterMarkerName(),
                                      [&world, &markers, facet](const std::u16string& text) {
                                          SaveMarkerOnPlayer(world, markers, facet, text);
                                      });
    dialog->CanCloseWithRightClick = true;
    // Without a UIManager the dialog is simply not shown.
    if (const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current()))
        manager->Add(dialog);
}
