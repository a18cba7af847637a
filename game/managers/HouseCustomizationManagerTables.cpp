// HouseCustomizationManager: reading the eight designer tables and the searches by graphic.
#include "game/managers/HouseCustomizationManager.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "core/Log.h"
#include "base/io/TextFileReader.h"
#include "game/World.h"

namespace {

// The lines of a table; none for a missing file, and a logged error for one that cannot be read.
std::vector<std::string> TableLines(const std::filesystem::path& path) {
    // The error_code overload of is_regular_file reports a failed query as false instead of
    // throwing, so a path that cannot be examined ends here as an empty table with no log entry.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return {};
    try {
        // Only a failure while reading reaches the handler. The caller then gets no lines at all,
        // and the remaining tables can still be loaded.
        return TextFileReader::ReadAllLines(path);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("House designer: {} could not be read: {}", path.string(), e.what()));
        return {};
    }
}

// An empty line counts as blank too, because all_of holds for an empty range.
bool Blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
}

// Turns a table into records and hands each accepted one to keep, in file order. A line is dropped
// when it is blank, when Parse refuses it, or when its mask is non-zero and shares no bit with
// features. One common bit is enough: mask 0x6 passes with features 0x2 and is dropped with
// features 0x1, while mask 0 passes with any features.
template <typename Record, typename Keep>
void ReadRecords(const std::filesystem::path& path, std::uint32_t features, Keep&& keep) {
    for (const std::string& line : TableLines(path)) {
        if (Blank(line))
            continue;
        // A fresh record per line keeps values of an earlier line from leaking into the next one,
        // and lets keep move from it.
        Record record;
        if (!record.Parse(line))
            continue;
        // A piece of a feature the server did not enable is not offered.
        if (record.FeatureMask != 0 && (static_cast<std::uint32_t>(record.FeatureMask) & features) == 0)
            continue;
        keep(std::move(record));
    }
}

// ORs the bit in, so a graphic listed in several tables carries one bit for each. The index is not
// range-checked: byKind must hold 0x10000 entries, which covers every 16-bit graphic.
template <typename Table>
void MarkGraphics(std::vector<std::uint8_t>& byKind, const Table& table, std::uint8_t bit) {
    for (const auto& record : table)
        for (std::uint16_t graphic : record.Graphics)
            byKind[graphic] |= bit;
}

} // namespace

// Appends to the table without emptying it first, so a second load into the same table would
// repeat its records.
template <typename Record>
void HouseCustomizationManager::ParseFile(std::vector<Record>& table,
                                          const std::filesystem::path& path) const {
    ReadRecords<Record>(path, world.LockedFeatures.Flags,
                        [&](Record&& record) { table.push_back(std::move(record)); });
}

// Groups records by their Category number. Categories stand in the order in which their numbers
// first appear, and items keep their file order: lines of categories 2, 1, 2 give category 2 with
// two items, then category 1 with one.
template <typename Record>
void HouseCustomizationManager::ParseFileWithCategory(std::vector<CustomHouseObjectCategory<Record>>& table,
                                                      const std::filesystem::path& path) const {
    ReadRecords<Record>(path, world.LockedFeatures.Flags, [&](Record&& record) {
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const auto& category) { return category.Index == record.Category; });
        if (it != table.end()) {
            it->Items.push_back(std::move(record));
            return;
        }
        CustomHouseObjectCategory<Record> category;
        // Index is taken before the record is moved into Items on the next line; the moved-from
        // record should not be read afterwards.
        category.Index = record.Category;
        category.Items.push_back(std::move(record));
        table.push_back(std::move(category));
    });
}

// The template bodies live in this source file, so other translation units can link only against
// the instantiations listed here. A table with a new record type needs its own line.
template void HouseCustomizationManager::ParseFile(std::vector<CustomHouseFloor>&,
                                                   const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFile(std::vector<CustomHouseDoor>&,
                                                   const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFile(std::vector<CustomHouseStair>&,
                                                   const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFile(std::vector<CustomHouseTeleport>&,
                                                   const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFile(std::vector<CustomHousePlaceInfo>&,
                                                   const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFileWithCategory(std::vector<CustomHouseWallCategory>&,
                                                               const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFileWithCategory(std::vector<CustomHouseMiscCategory>&,
                                                               const std::filesystem::path&) const;
template void HouseCustomizationManager::ParseFileWithCategory(std::vector<CustomHouseRoofCategory>&,
                                                               const std::filesystem::path&) const;

// The tables are expected to be empty on entry, since the parsers append.
void HouseCustomizationManager::LoadTables() {
    const WorldServices& services = world.Services();
    ParseFileWithCategory(Walls, services.GameFilePath("walls.txt"));
    ParseFile(Floors, services.GameFilePath("floors.txt"));
    ParseFile(Doors, services.GameFilePath("doors.txt"));
    ParseFileWithCategory(Miscellaneous, services.GameFilePath("misc.txt"));
    ParseFile(Stairs, services.GameFilePath("stairs.txt"));
    ParseFile(Teleports, services.GameFilePath("teleprts.txt"));
    ParseFileWithCategory(Roofs, services.GameFilePath("roof.txt"));
    ParseFile(PlacementRules, services.GameFilePath("suppinfo.txt"));
    // Comes last because the index stores positions in PlacementRules and the size of that table;
    // rules added later would not be in it.
    IndexTables();
}

// Rebuilds both look-ups from scratch: byKind_, one byte of table bits per graphic, and rules_,
// from a graphic to its position in PlacementRules. Walls and Miscellaneous get no bit, so a zero
// byte does not mean that a graphic is in none of the tables.
void HouseCustomizationManager::IndexTables() {
    byKind_.assign(0x10000, 0);
    MarkGraphics(byKind_, Floors, InFloors);
    MarkGraphics(byKind_, Stairs, InStairs);
    for (const CustomHouseRoofCategory& category : Roofs)
        MarkGraphics(byKind_, category.Items, InRoofs);
    MarkGraphics(byKind_, Doors, InDoors);
    MarkGraphics(byKind_, Teleports, InTeleports);
    rules_.clear();
    indexedRules_ = PlacementRules.size();
    // try_emplace keeps the first rule of a repeated graphic, the same one the linear scan in
    // GetPlaceInfo would find. Graphic 0 is left out because GetPlaceInfo answers null for it.
    for (const CustomHousePlaceInfo& rule : PlacementRules)
        if (rule.get_Graphic() != 0)
            rules_.try_emplace(rule.get_Graphic(), static_cast<std::size_t>(&rule - PlacementRules.data()));
}

// The first table that holds the graphic decides the kind, so the order of the searches matters
// for a graphic listed twice. On a miss the result is {-1, -1} and kind keeps the caller's value,
// so test the pair before using kind.
std::pair<std::int32_t, std::int32_t> HouseCustomizationManager::ExistsInList(CUSTOM_HOUSE_GUMP_STATE& kind,
                                                                              std::uint16_t graphic) const {
    if (auto found = SeekGraphicInCustomHouseObjectListWithCategory(Walls, graphic); found.first != -1) {
        kind = TAB_WALL;
        return found;
    }
    if (auto found = SeekGraphicInCustomHouseObjectList(Floors, graphic); found.first != -1) {
        kind = TAB_FLOOR;
        return found;
    }
    if (auto found = SeekGraphicInCustomHouseObjectList(Doors, graphic); found.first != -1) {
        kind = TAB_DOOR;
        return found;
    }
    if (auto found = SeekGraphicInCustomHouseObjectListWithCategory(Miscellaneous, graphic);
        found.first != -1) {
        // A teleporter that is also a miscellaneous piece is offered on its own tab.
        if (auto teleport = SeekGraphicInCustomHouseObjectList(Teleports, graphic); teleport.first != -1) {
            kind = TAB_TELEPORT;
            // The pair must come from the Teleports search here, since the one in found refers to
            // Miscellaneous and would not fit the kind just set.
            return teleport;
        }
        kind = TAB_MISC;
        return found;
    }
    if (auto found = SeekGraphicInCustomHouseObjectList(Stairs, graphic); found.first != -1) {
        kind = TAB_STAIR;
        return found;
    }
    if (auto found = SeekGraphicInCustomHouseObjectListWithCategory(Roofs, graphic); found.first != -1) {
        kind = TAB_ROOF;
        return found;
    }
    return {-1, -1};
}

// The result points into PlacementRules and dangles once that vector reallocates or is cleared.
const CustomHousePlaceInfo* HouseCustomizationManager::GetPlaceInfo(std::uint16_t graphic) const {
    if (graphic == 0)
        return nullptr;
    // The stored position is trusted only while it lies inside the table and the rule there still
    // has this graphic, so a stale index cannot return another graphic's rule.
    if (const auto it = rules_.find(graphic); it != rules_.end() && it->second < PlacementRules.size() &&
                                              PlacementRules[it->second].get_Graphic() == graphic)
        return &PlacementRules[it->second];
    // An unchanged size is taken as an unchanged table, which makes a miss cheap. After replacing
    // rules without changing their number, call IndexTables again.
    if (PlacementRules.size() == indexedRules_)
        return nullptr;
    // The table changed since it was indexed.
    for (const CustomHousePlaceInfo& rule : PlacementRules)
        if (rule.get_Graphic() == graphic)
            return &rule;
    return nullptr;
}
