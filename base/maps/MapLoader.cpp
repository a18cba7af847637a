// Opening the map files, building block tables and laying the server and product patches over them.
#include "base/maps/MapLoader.h"

#include "core/Log.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/io/LittleEndian.h"
#include "base/io/StackDataReader.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace {

// A null file counts as empty, so Fits can be asked about a missing file without a null test by
// its callers.
std::uint64_t LengthOf(const FileReader* file) {
    return file ? static_cast<std::uint64_t>(file->get_Length()) : 0;
}

// Compares size with what is left after offset instead of adding the two, since the sum could wrap
// in 64 bits. With a length of 100, offset 90 takes size 10 but not 11.
bool Fits(const FileReader* file, std::uint64_t offset, std::uint64_t size) {
    const std::uint64_t length = LengthOf(file);
    return offset <= length && size <= length - offset;
}

// The parts are views into text, which must outlive them. Empty parts are dropped, so "a;;b;"
// gives "a" and "b", and positions count only the parts that hold something.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last separator find returns npos; min turns it into the text's size, and start
        // then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// An integer with optional white space around it and a leading sign.
bool ParseInt(std::string_view text, std::int32_t& value) {
    // std::from_chars skips no white space and takes no plus sign, so both are removed first; a
    // minus sign it reads itself.
    text = StringHelper::TrimAsciiWhiteSpace(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches text without digits and values beyond 32 bits; the pointer test
    // catches leftovers, as in "12x".
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string Name(std::string_view prefix, std::int32_t index, std::string_view suffix) {
    return std::string(prefix) + std::to_string(index) + std::string(suffix);
}

// A statics index record as a block's statics: empty for the "none" marks,
// else the lookup and at most 1024 records.
void StaticsFromRecord(std::uint32_t lookup, std::uint32_t length, std::uint64_t& address,
                       std::uint32_t& count) {
    if (length == 0 || lookup == 0xFFFFFFFFu) {
        address = 0;
        count = 0;
        return;
    }
    address = lookup;
    // The division ignores a partial record at the end of the length.
    count = std::min<std::uint32_t>(length / MapLoader::StaticRecordSize, MapLoader::MaxStaticsPerBlock);
}

} // namespace

// Widths and heights in tiles for maps 0 to 5. ParseLayouts may replace the whole table and Load
// may narrow the first two rows; no map file is opened until Load runs.
MapLoader::MapLoader(const EOFileFolder& folder)
    : EOFileLoader(folder),
      mapsDefaultSize_{{{7168, 4096}, {7168, 4096}, {2304, 1600}, {2560, 2048}, {1448, 1448}, {1280, 4096}}} {
}

// Gives the per-map tables one slot for each of MapsCount maps, so that a map number valid for one
// is valid for the others. An empty optional in blockData_ means that the map's block table is not
// built yet.
void MapLoader::Initialize() {
    const auto count = static_cast<std::size_t>(std::max(MapsCount, 0));
    // Rows beyond the known ones (a larger count set from outside) are 0 x 0.
    if (mapsDefaultSize_.size() < count)
        mapsDefaultSize_.resize(count, Size{0, 0});
    for (Files* table :
         {&mapFiles_, &mapXFiles_, &staticFiles_, &staticXFiles_, &staIdxFiles_, &staIdxXFiles_,
          &mapDifListFiles_, &mapDifFiles_, &staDifListFiles_, &staDifIndexFiles_, &staDifFiles_})
        table->assign(count, nullptr);
    mapBlocksSize_.assign(count, Size{0, 0});
    blockData_.assign(count, std::nullopt);
    mapPatches_.assign(count, 0);
    staticPatches_.assign(count, 0);
}

// Turns a layout such as "7168,4096;2304,1600" into MapsCount 2 and two rows of sizes. A part's
// position is its map number, so a part that fails to parse keeps its 0 x 0 row and the maps after
// it keep their numbers.
void MapLoader::ParseLayouts() {
    std::vector<std::string_view> parts = Split(mapsLayouts_, ';');
    if (parts.size() > static_cast<std::size_t>(MaxMaps)) {
        Log::Warn("maps layout: " + std::to_string(parts.size()) + " maps given, the first " +
                  std::to_string(MaxMaps) + " are used");
        parts.resize(MaxMaps);
    }
    const auto k = static_cast<std::int32_t>(parts.size());
    MapsCount = k;
    mapsDefaultSize_.assign(parts.size(), Size{0, 0});
    Log::Trace("default maps size overraided. [count: " + std::to_string(k) + "]");
    for (std::int32_t i = 0; i < k; ++i) {
        const std::string_view part = parts[static_cast<std::size_t>(i)];
        const std::vector<std::string_view> pieces = Split(part, ',');
        std::int32_t width = 0;
        std::int32_t height = 0;
        if (pieces.size() < 2 || !ParseInt(pieces[0], width) || !ParseInt(pieces[1], height)) {
            Log::Error("Error parsing 'width,height' values: '" + std::string(part) + "'");
            continue;
        }
        // LoadMapLocked sizes its block table from these two numbers, so the limit also bounds the
        // memory a layout can ask for.
        if (width < 0 || height < 0 || width > MaxMapSide || height > MaxMapSide) {
            Log::Warn("maps layout: the size " + std::to_string(width) + "," + std::to_string(height) +
                      " of map " + std::to_string(i) + " is outside 0.." + std::to_string(MaxMapSide) +
                      "; the map gets no blocks");
            continue;
        }
        mapsDefaultSize_[static_cast<std::size_t>(i)] = {width, height};
        Log::Trace("overraided map size: " + std::to_string(width) + "," + std::to_string(height) +
                   "  [index: " + std::to_string(i) + "]");
    }
}

// owned_ keeps the file alive while the per-map tables hold plain pointers to it. Growing owned_
// moves the unique_ptrs and not the files, so pointers given out earlier stay valid.
EOFile* MapLoader::Open(const std::filesystem::path& path) {
    owned_.push_back(std::make_unique<EOFile>(path));
    return owned_.back().get();
}

// The overload with an error code makes a failed lookup count as a missing file instead of
// throwing.
EOFile* MapLoader::OpenIfExists(std::string_view name) {
    const std::filesystem::path path = get_Folder().GetEOFilePath(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? Open(path) : nullptr;
}

EOFile* MapLoader::OpenRequired(std::string_view name) {
    return Open(RequiredPath(name));
}

// Settles the map count and sizes, opens the files and reads the Vesmar patch, but builds no block
// table; LoadMap does that for one map at a time. ParseLayouts must run before Initialize, which
// sizes the tables by MapsCount. The lock is held to the end and is not recursive, so nothing
// called from here may use a method that takes mutex_ itself.
void MapLoader::Load() {
    std::unique_lock lock(mutex_);
    if (!mapsLayouts_.empty())
        ParseLayouts();
    Initialize();
    const EOFileFolder& folder = get_Folder();
    bool found = false;
    for (std::int32_t n = 0; n < MapsCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        std::error_code ec;
        const std::filesystem::path packed = folder.GetEOFilePath(Name("map", n, "LegacyMUL.eop"));
        // A packed map wins over the .mul files of the same number. The difference files are
        // opened only in the other branch, so a packed map has none.
        if (folder.get_IsEOPInstallation() && std::filesystem::is_regular_file(packed, ec)) {
            const std::string pattern = Name("build/map", n, "legacymul/{0:D8}.dat");
            auto open = [&](const std::filesystem::path& path) {
                auto file = std::make_unique<EOFileEop>(path, pattern, false);
                // The entries must be filled before the file is handed out, because LoadMapLocked
                // finds the land blocks through them.
                file->FillEntries();
                owned_.push_back(std::move(file));
                return owned_.back().get();
            };
            mapFiles_[i] = open(packed);
            const std::filesystem::path packedX = folder.GetEOFilePath(Name("map", n, "xLegacyMUL.eop"));
            if (std::filesystem::is_regular_file(packedX, ec))
                mapXFiles_[i] = open(packedX);
            found = true;
        } else {
            if ((mapFiles_[i] = OpenIfExists(Name("map", n, ".mul")))) {
                mapXFiles_[i] = OpenIfExists(Name("map", n, "x.mul"));
                found = true;
            }
            // The land list decides for the whole set: without it the map takes no server patches,
            // and with it the other four files are required.
            if ((mapDifListFiles_[i] = OpenIfExists(Name("mapdifl", n, ".mul")))) {
                mapDifFiles_[i] = OpenRequired(Name("mapdif", n, ".mul"));
                staDifListFiles_[i] = OpenRequired(Name("stadifl", n, ".mul"));
                staDifIndexFiles_[i] = OpenRequired(Name("stadifi", n, ".mul"));
                staDifFiles_[i] = OpenRequired(Name("stadif", n, ".mul"));
            }
        }
        staticFiles_[i] = OpenIfExists(Name("statics", n, ".mul"));
        staIdxFiles_[i] = OpenIfExists(Name("staidx", n, ".mul"));
        staticXFiles_[i] = OpenIfExists(Name("statics", n, "x.mul"));
        staIdxXFiles_[i] = OpenIfExists(Name("staidx", n, "x.mul"));
    }
    if (!found)
        throw FileNotFoundError("No maps found.");

    // Width rule: the narrow maps of old clients, or a map file of exactly that size.
    if (MapsCount > 0 && mapFiles_[0] != nullptr &&
        (mapFiles_[0]->get_Length() / LandBlockSize == NarrowMapBlocks ||
         folder.get_Version() < WideMapsVersion)) {
        // Both maps change together, since map 1 may be about to borrow map 0's file. This has to
        // happen before a block table is built, because LoadMapLocked derives the number of blocks
        // from these sizes.
        for (std::size_t i = 0; i < std::min<std::size_t>(2, mapsDefaultSize_.size()); ++i)
            mapsDefaultSize_[i][0] = NarrowMapWidth;
    }
    // Map 1 without files of its own shows map 0.
    if (MapsCount > 1) {
        // The land file decides for all three: when it is missing or empty, the statics and their
        // index are borrowed too, so that ground and statics come from the same map. The x files
        // are judged separately below.
        if (mapFiles_[1] == nullptr || mapFiles_[1]->get_Length() == 0) {
            mapFiles_[1] = mapFiles_[0];
            staticFiles_[1] = staticFiles_[0];
            staIdxFiles_[1] = staIdxFiles_[0];
        }
        if (mapXFiles_[1] == nullptr || mapXFiles_[1]->get_Length() == 0) {
            mapXFiles_[1] = mapXFiles_[0];
            staticXFiles_[1] = staticXFiles_[0];
            staIdxXFiles_[1] = staIdxXFiles_[0];
        }
    }
    // The current tables start as copies of the regular files; LoadMapLocked later switches single
    // maps to their x files and leaves the regular tables as they are.
    currentMapFiles_ = mapFiles_;
    currentStaIdxFiles_ = staIdxFiles_;
    currentStaticFiles_ = staticFiles_;
    LoadVesmarPatch();
}

void MapLoader::LoadMap(std::int32_t index, bool useXFiles) {
    std::unique_lock lock(mutex_);
    LoadMapLocked(index, useXFiles);
}

// The caller must hold mutex_ exclusively. Picks the files for one map, then resolves each block
// to a file and an address, so that later lookups only read the table. A map number out of range
// or without a land file falls back to map 0.
void MapLoader::LoadMapLocked(std::int32_t index, bool useXFiles) {
    if (currentMapFiles_.empty())
        return;
    if (index < 0 || index + 1 > MapsCount || static_cast<std::size_t>(index) >= currentMapFiles_.size() ||
        currentMapFiles_[static_cast<std::size_t>(index)] == nullptr)
        index = 0;
    const auto i = static_cast<std::size_t>(index);
    // Asking for x files on a map that has none selects the regular file, so this alone does not
    // discard a table built from it.
    EOFile* selected = useXFiles && mapXFiles_[i] != nullptr ? mapXFiles_[i] : mapFiles_[i];
    // The table holds addresses inside one particular land file, so it is worthless once another
    // one is selected. If the selection is unchanged, the finished table is kept, with the patches
    // laid over it.
    if (currentMapFiles_[i] != selected)
        blockData_[i].reset();
    if (blockData_[i])
        return;

    currentMapFiles_[i] = mapFiles_[i];
    currentStaIdxFiles_[i] = staIdxFiles_[i];
    currentStaticFiles_[i] = staticFiles_[i];
    if (useXFiles) {
        if (mapXFiles_[i] != nullptr)
            currentMapFiles_[i] = mapXFiles_[i];
        if (staIdxXFiles_[i] != nullptr)
            currentStaIdxFiles_[i] = staIdxXFiles_[i];
        if (staticXFiles_[i] != nullptr)
            currentStaticFiles_[i] = staticXFiles_[i];
    }
    EOFile* mapFile = currentMapFiles_[i];
    if (mapFile == nullptr)
        return;

    const Size tiles = mapsDefaultSize_[i];
    // A block is 8 x 8 tiles, so the shift divides by 8: 7168 x 4096 tiles give 896 x 512 blocks,
    // 458752 in all. Tiles beyond the last whole block are left out, and negative sizes count as
    // 0.
    const Size blocks = {std::max(tiles[0], 0) >> 3, std::max(tiles[1], 0) >> 3};
    mapBlocksSize_[i] = blocks;
    const auto count = static_cast<std::size_t>(blocks[0]) * static_cast<std::size_t>(blocks[1]);
    std::vector<IndexMap> table(count);

    EOFile* staIdx = currentStaIdxFiles_[i];
    EOFile* statics = currentStaticFiles_[i];
    // Only the local pointers borrow from map 0. The current tables keep their nulls, so
    // SanitizeMapIndex still sees that map 1 lacks these files.
    if (index == 1) {
        if (staIdx == nullptr)
            staIdx = currentStaIdxFiles_[0];
        if (statics == nullptr)
            statics = currentStaticFiles_[0];
    }

    // Null for a plain .mul file, which selects the simple addressing below.
    const auto* packed = dynamic_cast<const EOFileEop*>(mapFile);
    // Without an index file the span is empty, the size test in the loop fails for every block,
    // and the map has no statics.
    const std::span<const std::uint8_t> index12 = staIdx ? staIdx->View() : std::span<const std::uint8_t>();
    std::size_t missingLand = 0;
    std::size_t badStatics = 0;
    for (std::size_t b = 0; b < count; ++b) {
        IndexMap& block = table[b];
        std::uint64_t address = 0;
        bool land = false;
        if (packed != nullptr) {
            // An entry holds BlocksPerEntry consecutive blocks. If that were 10, block 23 would be
            // in entry 2, three blocks past its start.
            const EOFileIndex& entry =
                packed->GetValidRefEntry(static_cast<std::int32_t>(b / BlocksPerEntry));
            const std::uint64_t inside = static_cast<std::uint64_t>(LandBlockSize) * (b % BlocksPerEntry);
            address = static_cast<std::uint64_t>(entry.Offset) + inside;
            // Blocks are addressed directly in the file, so a compressed entry cannot serve. The
            // block must lie within its entry as well as within the file, since a short entry
            // would otherwise lend bytes of whatever follows it.
            land = entry.Length > 0 && entry.Compression() == CompressionType::None &&
                   inside + LandBlockSize <= static_cast<std::uint64_t>(entry.Length) &&
                   Fits(mapFile, address, LandBlockSize);
        } else {
            address = static_cast<std::uint64_t>(LandBlockSize) * b;
            land = Fits(mapFile, address, LandBlockSize);
        }
        // A block without land is only counted, which gives one warning for the map instead of one
        // for each block.
        if (land) {
            block.MapFile = mapFile;
            block.MapAddress = address;
        } else {
            ++missingLand;
        }

        std::uint64_t staticsAddress = 0;
        std::uint32_t staticsCount = 0;
        const std::uint64_t record = static_cast<std::uint64_t>(StaticIndexRecordSize) * b;
        if (statics != nullptr && record + StaticIndexRecordSize <= index12.size()) {
            StaticsFromRecord(LittleEndian::UInt32(index12, record),
                              LittleEndian::UInt32(index12, record + 4), staticsAddress, staticsCount);
            // A record that points outside the statics file loses its statics, but the block keeps
            // its land.
            if (staticsCount > 0 &&
                !Fits(statics, staticsAddress, std::uint64_t{staticsCount} * StaticRecordSize)) {
                ++badStatics;
                staticsAddress = 0;
                staticsCount = 0;
            }
        }
        block.StaticFile = statics;
        block.StaticAddress = staticsAddress;
        block.StaticCount = staticsCount;
        // The Loaded fields remember the state before server patches, and ResetLocked copies them
        // back. They have to be set for blocks without land or statics too.
        block.LoadedMapFile = block.MapFile;
        block.LoadedMapAddress = block.MapAddress;
        block.LoadedStaticFile = block.StaticFile;
        block.LoadedStaticAddress = block.StaticAddress;
        block.LoadedStaticCount = block.StaticCount;
    }
    if (missingLand > 0) {
        Log::Warn("map " + std::to_string(index) + ": " + mapFile->get_FilePath().string() +
                  " holds no land for " + std::to_string(missingLand) + " of its " + std::to_string(count) +
                  " blocks");
    }
    if (badStatics > 0) {
        Log::Warn("map " + std::to_string(index) + ": " + std::to_string(badStatics) +
                  " statics index records point outside " + statics->get_FilePath().string() +
                  "; those blocks have no statics");
    }
    // The finished table must be in place first, because ApplyVesmarPatch edits blockData_ and
    // does nothing for a map without a table.
    blockData_[i] = std::move(table);
    ApplyVesmarPatch(index, mapFile, statics);
}

EOFile* MapLoader::GetMapFile(std::int32_t index) const {
    std::shared_lock lock(mutex_);
    return index >= 0 && static_cast<std::size_t>(index) < currentMapFiles_.size()
               ? currentMapFiles_[static_cast<std::size_t>(index)]
               : nullptr;
}

EOFile* MapLoader::GetStaticFile(std::int32_t index) const {
    std::shared_lock lock(mutex_);
    return index >= 0 && static_cast<std::size_t>(index) < currentStaticFiles_.size()
               ? currentStaticFiles_[static_cast<std::size_t>(index)]
               : nullptr;
}

// Takes no lock, so the caller must hold one. A negative index becomes a huge unsigned number and
// fails the size test.
bool MapLoader::Present(std::int32_t index, const Files& files) const {
    const auto i = static_cast<std::size_t>(index);
    return i < files.size() && files[i] != nullptr && files[i]->get_Length() > 0;
}

// Sends map 1 to map 0 unless its current land, statics and index files are all present and not
// empty. Other numbers pass unchanged, valid or not.
void MapLoader::SanitizeMapIndex(std::int32_t& index) const {
    if (index != 1)
        return;
    std::shared_lock lock(mutex_);
    if (!Present(1, currentMapFiles_) || !Present(1, currentStaticFiles_) || !Present(1, currentStaIdxFiles_))
        index = 0;
}

// Returns a copy, so the caller can go on using it after the lock is released, while a patch may
// be rewriting the table. Nothing is returned for a map whose table is not built.
std::optional<IndexMap> MapLoader::GetIndex(std::int32_t index, std::int32_t block) const {
    std::shared_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= blockData_.size() || block < 0)
        return std::nullopt;
    const auto& table = blockData_[static_cast<std::size_t>(index)];
    if (!table || static_cast<std::size_t>(block) >= table->size())
        return std::nullopt;
    return (*table)[static_cast<std::size_t>(block)];
}

MapLoader::Size MapLoader::GetBlocksSize(std::int32_t index) const {
    std::shared_lock lock(mutex_);
    return index >= 0 && static_cast<std::size_t>(index) < mapBlocksSize_.size()
               ? mapBlocksSize_[static_cast<std::size_t>(index)]
               : Size{0, 0};
}

// Replaces the regular and the current files of one map and drops its table, so the next LoadMap
// builds a new one. The files do not enter owned_: whoever passes them must keep them alive as
// long as the tables point to them.
void MapLoader::SetMapFiles(std::int32_t index, EOFile* map, EOFile* staIdx, EOFile* statics) {
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= mapFiles_.size())
        throw std::out_of_range("map " + std::to_string(index) + " is outside the loader's tables");
    const auto i = static_cast<std::size_t>(index);
    // Initialize sizes mapFiles_ but not the current tables, so these may still be too short here.
    if (currentMapFiles_.size() < mapFiles_.size()) {
        currentMapFiles_.resize(mapFiles_.size(), nullptr);
        currentStaIdxFiles_.resize(mapFiles_.size(), nullptr);
        currentStaticFiles_.resize(mapFiles_.size(), nullptr);
    }
    mapFiles_[i] = currentMapFiles_[i] = map;
    staIdxFiles_[i] = currentStaIdxFiles_[i] = staIdx;
    staticFiles_[i] = currentStaticFiles_[i] = statics;
    blockData_[i].reset();
}

// Stores the record whole, so its Loaded fields become the state to which a later reset returns.
// The map's table must already be built, else this throws.
void MapLoader::SetBlock(std::int32_t index, std::int32_t block, const IndexMap& record) {
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= blockData_.size() ||
        !blockData_[static_cast<std::size_t>(index)] || block < 0 ||
        static_cast<std::size_t>(block) >= blockData_[static_cast<std::size_t>(index)]->size())
        throw std::out_of_range("block " + std::to_string(block) + " of map " + std::to_string(index) +
                                " is outside the loader's tables");
    (*blockData_[static_cast<std::size_t>(index)])[static_cast<std::size_t>(block)] = record;
}

// Works on map 0 only, and silently does nothing when its table is not built, the block is out of
// range or the land would not fit in the file. The table keeps the pointer, so the file must
// outlive it.
void MapLoader::PatchMapBlock(FileReader* file, std::int32_t block, std::uint64_t address) {
    std::unique_lock lock(mutex_);
    if (blockData_.empty() || !blockData_[0] || block < 0 ||
        static_cast<std::size_t>(block) >= blockData_[0]->size())
        return;
    if (!Fits(file, address, LandBlockSize))
        return;
    IndexMap& entry = (*blockData_[0])[static_cast<std::size_t>(block)];
    // Writing the Loaded fields as well makes the change permanent: ResetLocked brings back this
    // block and not the one from the map file.
    entry.MapFile = entry.LoadedMapFile = file;
    entry.MapAddress = entry.LoadedMapAddress = address;
}

void MapLoader::PatchStaticBlock(FileReader* file, std::int32_t block, std::uint64_t address,
                                 std::int32_t length) {
    std::unique_lock lock(mutex_);
    if (blockData_.empty() || !blockData_[0] || block < 0 ||
        static_cast<std::size_t>(block) >= blockData_[0]->size())
        return;
    // A negative length counts as 0. A count of 0 is still stored, which leaves the block without
    // statics, provided that the address lies within the file.
    const std::uint32_t count = std::min<std::uint32_t>(
        static_cast<std::uint32_t>(std::max(length, 0)) / StaticRecordSize, MaxStaticsPerBlock);
    if (!Fits(file, address, std::uint64_t{count} * StaticRecordSize))
        return;
    IndexMap& entry = (*blockData_[0])[static_cast<std::size_t>(block)];
    entry.StaticFile = entry.LoadedStaticFile = file;
    entry.StaticAddress = entry.LoadedStaticAddress = address;
    entry.StaticCount = entry.LoadedStaticCount = count;
}

// Reads a big-endian map count, then two numbers for each map: patched statics blocks first, land
// blocks second. Tables are reset beforehand, so one set of patches replaces the last instead of
// adding to it. The result tells whether a table entry was rewritten.
bool MapLoader::ApplyPatches(StackDataReader& reader) {
    std::unique_lock lock(mutex_);
    ResetLocked();
    const std::uint32_t maps = reader.ReadUInt32BE();
    // The minimum is taken in 64 bits before narrowing, so a count above the signed 32-bit range
    // cannot turn negative.
    patchedMapCount_ = static_cast<std::int32_t>(
        std::min<std::uint64_t>(maps, static_cast<std::uint64_t>(std::max(MapsCount, 0))));
    patchedMapCount_ = std::min(patchedMapCount_, static_cast<std::int32_t>(currentMapFiles_.size()));
    std::fill(mapPatches_.begin(), mapPatches_.end(), 0);
    std::fill(staticPatches_.begin(), staticPatches_.end(), 0);

    bool changed = false;
    std::size_t outside = 0;
    for (std::int32_t m = 0; m < patchedMapCount_; ++m) {
        const auto i = static_cast<std::size_t>(m);
        if (!Present(m, currentMapFiles_)) {
            // A map without a land file still has its pair in the data; leaving it unread would
            // shift the numbers of the maps after it.
            reader.ReadUInt32BE();
            reader.ReadUInt32BE();
            continue;
        }
        const std::uint32_t staticsCount = reader.ReadUInt32BE();
        const std::uint32_t landCount = reader.ReadUInt32BE();
        staticPatches_[i] = static_cast<std::int32_t>(staticsCount);
        mapPatches_[i] = static_cast<std::int32_t>(landCount);
        // A map whose table is not built gets a block count of 0, so each listed block fails the
        // range test and the null table is never touched.
        std::vector<IndexMap>* table = blockData_[i] ? &*blockData_[i] : nullptr;
        const std::uint64_t blocks = table ? table->size() : 0;

        if (landCount != 0) {
            if (!Present(m, mapDifListFiles_) || !Present(m, mapDifFiles_))
                continue;
            const std::span<const std::uint8_t> list = mapDifListFiles_[i]->View();
            // The announced count is cut to what the list file holds, at four bytes for each block
            // number.
            const std::uint64_t n = std::min<std::uint64_t>(landCount, list.size() / 4);
            for (std::uint64_t k = 0; k < n; ++k) {
                // The list and the patch file run in step: if the list holds 17 and 40, the land
                // of block 40 is the second in the patch file, at 1 * LandBlockSize.
                const std::uint32_t block = LittleEndian::UInt32(list, 4 * k);
                const std::uint64_t address = k * LandBlockSize;
                if (block >= blocks)
                    continue;
                if (!Fits(mapDifFiles_[i], address, LandBlockSize)) {
                    ++outside;
                    continue;
                }
                // Only the active fields change. The Loaded ones still name the earlier land, so
                // the patch can be taken back.
                IndexMap& entry = (*table)[block];
                entry.MapFile = mapDifFiles_[i];
                entry.MapAddress = address;
                changed = true;
            }
        }
        if (staticsCount != 0) {
            if (!Present(m, staDifListFiles_) || !Present(m, staDifIndexFiles_) || !Present(m, staDifFiles_))
                continue;
            const std::span<const std::uint8_t> list = staDifListFiles_[i]->View();
            const std::span<const std::uint8_t> records = staDifIndexFiles_[i]->View();
            const std::uint64_t n = std::min<std::uint64_t>(staticsCount, list.size() / 4);
            // Statics need one step more than land: entry k of the list names the block, and
            // record k of the index says where its statics lie in the third file. The loop stops
            // at the last whole index record, even if the list is longer.
            for (std::uint64_t k = 0; k < n && (k + 1) * StaticIndexRecordSize <= records.size(); ++k) {
                const std::uint32_t block = LittleEndian::UInt32(list, 4 * k);
                if (block >= blocks)
                    continue;
                std::uint64_t address = 0;
                std::uint32_t count = 0;
                StaticsFromRecord(LittleEndian::UInt32(records, k * StaticIndexRecordSize),
                                  LittleEndian::UInt32(records, k * StaticIndexRecordSize + 4), address,
                                  count);
                if (count > 0 && !Fits(staDifFiles_[i], address, std::uint64_t{count} * StaticRecordSize)) {
                    ++outside;
                    // The block still switches to the patch file, with no statics, so the earlier
                    // ones do not show through.
                    address = 0;
                    count = 0;
                }
                IndexMap& entry = (*table)[block];
                entry.StaticFile = staDifFiles_[i];
                entry.StaticAddress = address;
                entry.StaticCount = count;
                changed = true;
            }
        }
    }
    if (outside > 0) {
        Log::Warn("map patches: " + std::to_string(outside) +
                  " patched blocks point outside their patch files; those blocks have no data");
    }
    return changed;
}

void MapLoader::ResetPatchesInBlockTable() {
    std::unique_lock lock(mutex_);
    ResetLocked();
}

void MapLoader::ResetLocked() {
    // Every map with a table goes back to its loaded state, a map without
    // blocks included; packed maps never take server patches.
    for (std::size_t i = 0; i < blockData_.size(); ++i) {
        if (!blockData_[i] || i >= currentMapFiles_.size() || currentMapFiles_[i] == nullptr ||
            dynamic_cast<const EOFileEop*>(currentMapFiles_[i]) != nullptr)
            continue;
        for (IndexMap& block : *blockData_[i]) {
            // Changes from PatchMapBlock, PatchStaticBlock and the Vesmar patch survive this,
            // since they were written to the Loaded fields too.
            block.MapFile = block.LoadedMapFile;
            block.MapAddress = block.LoadedMapAddress;
            block.StaticFile = block.LoadedStaticFile;
            block.StaticAddress = block.LoadedStaticAddress;
            block.StaticCount = block.LoadedStaticCount;
        }
    }
}

std::uint32_t MapLoader::get_VesmarPatchedMask(std::int32_t index) const {
    std::shared_lock lock(mutex_);
    return index >= 0 && index < PatchableMaps ? vesmarPatchedMask_[static_cast<std::size_t>(index)] : 0;
}

// The key is handed out only if the patch changed at least one block when this map's table was
// last built; a patch file that was read but did not touch the map gives an empty string.
std::string MapLoader::VesmarPatchKey(std::int32_t index) const {
    std::shared_lock lock(mutex_);
    if (index < 0 || index >= PatchableMaps || vesmarPatchedMask_[static_cast<std::size_t>(index)] == 0)
        return "";
    return vesmarKey_;
}

// Each map has two bits, the lower for its regular file and the upper for its x file: map 1 gives
// 4 or 8. The first map that holds the file wins, so a map 1 that borrows map 0's file gets map
// 0's bit and takes the same patches.
std::uint32_t MapLoader::VesmarTarget(const FileReader* file, const Files& regularFiles,
                                      const Files& xFiles) {
    if (file == nullptr)
        return 0;
    for (std::size_t n = 0; n < regularFiles.size(); ++n) {
        const bool regular = regularFiles[n] == file;
        const bool x = !regular && n < xFiles.size() && xFiles[n] == file;
        if (!regular && !x)
            continue;
        // Map 16 would need a shift by 32, which is undefined for a 32-bit value.
        if (n >= 16)
            return 0;
        return 1u << (2 * n + (x ? 1 : 0));
    }
    return 0;
}

// Runs at the end of Load, under its lock. The patch is optional: a missing file is passed over,
// and a bad one is logged without stopping the load.
void MapLoader::LoadVesmarPatch() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("vesmar-map-patch.bin");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("the file cannot be opened");
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                 std::istreambuf_iterator<char>());
        if (in.bad())
            throw std::runtime_error("the file cannot be read");
        if (!VesmarMapPatch::TryRead(*bytes, vesmarLandBlocks_, vesmarStaticBlocks_)) {
            Log::Error("Vesmar map patch: " + path.string() +
                       " is not a whole patch, the maps stay as their files are");
            return;
        }
        vesmarKey_ = VesmarMapPatch::Key(*bytes);
        // Set last, because ApplyVesmarPatch takes a non-null reader as the sign that the block
        // lists are ready. Patched blocks point into this reader, so it must live as long as they
        // are used.
        vesmarPatchReader_ = std::make_unique<MemoryFileReader>(path, bytes);
        Log::Trace("Vesmar map patch: " + std::to_string(vesmarLandBlocks_.size()) + " blocks of ground, " +
                   std::to_string(vesmarStaticBlocks_.size()) + " of statics");
    } catch (const std::exception& e) {
        // The exception may come after the lists were filled, so all four members are emptied to
        // leave no half-read patch behind.
        vesmarLandBlocks_.clear();
        vesmarStaticBlocks_.clear();
        vesmarPatchReader_.reset();
        vesmarKey_.clear();
        Log::Error("Vesmar map patch: " + path.string() +
                   " could not be read, the maps stay as their files are: " + e.what());
    }
}

// Called by LoadMapLocked for a table it has just built, with the lock held. Runs before any
// server patch, so those are laid over its result.
void MapLoader::ApplyVesmarPatch(std::int32_t index, const FileReader* mapFile,
                                 const FileReader* staticsFile) {
    // Cleared before the early returns, so that a rebuilt map does not keep the mask of its former
    // table.
    if (index >= 0 && index < PatchableMaps)
        vesmarPatchedMask_[static_cast<std::size_t>(index)] = 0;
    if (!vesmarPatchReader_ || index < 0 || static_cast<std::size_t>(index) >= blockData_.size() ||
        !blockData_[static_cast<std::size_t>(index)])
        return;
    std::vector<IndexMap>& table = *blockData_[static_cast<std::size_t>(index)];
    // Land and statics are matched separately, since they may come from different maps or
    // variants. A file found in no table gives 0, which matches no patch.
    const std::uint32_t landTarget = VesmarTarget(mapFile, mapFiles_, mapXFiles_);
    const std::uint32_t staticsTarget = VesmarTarget(staticsFile, staticFiles_, staticXFiles_);
    std::size_t applied = 0;
    for (const VesmarPatchBlock& patch : vesmarLandBlocks_) {
        if ((static_cast<std::uint32_t>(patch.Mask) & landTarget) == 0 ||
            static_cast<std::size_t>(patch.Block) >= table.size())
            continue;
        IndexMap& block = table[static_cast<std::size_t>(patch.Block)];
        // Both sets of fields are written, so that taking back server patches returns to the
        // patched block.
        block.MapFile = block.LoadedMapFile = vesmarPatchReader_.get();
        block.MapAddress = block.LoadedMapAddress = static_cast<std::uint64_t>(patch.Offset);
        ++applied;
    }
    for (const VesmarPatchBlock& patch : vesmarStaticBlocks_) {
        if ((static_cast<std::uint32_t>(patch.Mask) & staticsTarget) == 0 ||
            static_cast<std::size_t>(patch.Block) >= table.size())
            continue;
        IndexMap& block = table[static_cast<std::size_t>(patch.Block)];
        block.StaticFile = block.LoadedStaticFile = vesmarPatchReader_.get();
        block.StaticAddress = block.LoadedStaticAddress = static_cast<std::uint64_t>(patch.Offset);
        block.StaticCount = block.LoadedStaticCount = static_cast<std::uint32_t>(patch.Count);
        ++applied;
    }
    if (applied == 0)
        return;
    // The mask names the files the table was built from, land and statics together, even if only
    // one kind of block was changed.
    if (index < PatchableMaps)
        vesmarPatchedMask_[static_cast<std::size_t>(index)] = landTarget | staticsTarget;
    Log::Trace("Vesmar map patch: " + std::to_string(applied) + " blocks laid over map " +
               std::to_string(index));
}
