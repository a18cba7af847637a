// The map loader: every map's ground and statics files, its block tables and the map patches laid over them.
//
// A map of W x H tiles has (W / 8) x (H / 8) blocks of 8 x 8 cells, numbered
// down each column first (bx * (H / 8) + by). A block's land data is 196
// bytes (4-byte header, 64 cells of u16 graphic and i8 z); its statics are
// up to 1024 records of 7 bytes. Every address in a block table has been
// checked against the file it names: a block that its file cannot hold has
// no file (land) or no statics.
//
// Threads: the main thread loads maps and applies patches; the world map's
// image task reads the tables from another thread. LoadMap, ApplyPatches and
// ResetPatchesInBlockTable take the loader's lock exclusively; readers hold
// LockForReading() (or use GetIndex) while they look at a table or the
// current files, and read file bytes through FileReader::View, which moves no
// read position.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/io/MemoryFileReader.h"
#include "base/maps/VesmarMapPatch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

class StackDataReader;

// Where one block's land data and statics lie.
struct IndexMap {
    FileReader* MapFile = nullptr;
    FileReader* StaticFile = nullptr;
    std::uint64_t MapAddress = 0;
    std::uint64_t LoadedMapAddress = 0;
    std::uint64_t LoadedStaticAddress = 0;
    std::uint64_t StaticAddress = 0;
    std::uint32_t LoadedStaticCount = 0;
    std::uint32_t StaticCount = 0;
    // The files the loaded addresses belong to, so that undoing a server
    // patch points the block back at them and not at the patch file.
    FileReader* LoadedMapFile = nullptr;
    FileReader* LoadedStaticFile = nullptr;
};

class MapLoader : public EOFileLoader {
public:
    using Size = std::array<std::int32_t, 2>; // width, height
    using Files = std::vector<EOFile*>;

    static constexpr std::int32_t LandBlockSize = 196;
    static constexpr std::int32_t StaticRecordSize = 7;
    static constexpr std::uint32_t MaxStaticsPerBlock = 1024;
    static constexpr std::int32_t StaticIndexRecordSize = 12;
    // Blocks in one entry of a packed map file.
    static constexpr std::int32_t BlocksPerEntry = 4096;
    // The map file of a 6144 x 4096 map holds this many blocks.
    static constexpr std::int64_t NarrowMapBlocks = 0x60000;
    static constexpr std::int32_t NarrowMapWidth = 6144;
    // Clients below 4.0.11d have the narrow maps 0 and 1.
    static constexpr std::int32_t WideMapsVersion = 0x04000B64;
    // Limits of the maps-layout setting: a side above this would need a
    // block table of hundreds of megabytes.
    static constexpr std::int32_t MaxMapSide = 16384;
    static constexpr std::int32_t MaxMaps = 256;
    // Map indices that the product patch can aim at.
    static constexpr std::int32_t PatchableMaps = 32;

    // Number of map indices, shared by the whole process.
    static inline std::int32_t MapsCount = 6;

    explicit MapLoader(const EOFileFolder& folder);

    void set_MapsLayouts(std::string layouts) { mapsLayouts_ = std::move(layouts); }
    const std::string& get_MapsLayouts() const { return mapsLayouts_; }

    // Sizes every per-map table for MapsCount maps.
    void Initialize();
    // Opens every map's files; throws FileNotFoundError "No maps found."
    // when no map has a map file.
    void Load() override;

    // Builds map `index`'s block table unless the one it has was made from
    // the files that are selected now.
    void LoadMap(std::int32_t index, bool useXFiles);

    EOFile* GetMapFile(std::int32_t index) const;
    EOFile* GetStaticFile(std::int32_t index) const;
    // Map 1 counts only with all three of its current files present and not empty.
    void SanitizeMapIndex(std::int32_t& index) const;

    // verdata.mul's map and statics blocks, for map 0 once it has blocks.
    void PatchMapBlock(FileReader* file, std::int32_t block, std::uint64_t address);
    void PatchStaticBlock(FileReader* file, std::int32_t block, std::uint64_t address, std::int32_t length);

    // The body of the server's map-patch message (big-endian counts). True
    // when a block changed.
    bool ApplyPatches(StackDataReader& reader);
    void ResetPatchesInBlockTable();

    // The product patch's key while it changed map `index`, else "".
    std::string VesmarPatchKey(std::int32_t index) const;
    // The target bit of a file: 1 << 2N for regularFiles[N], 1 << (2N + 1)
    // for xFiles[N]; 0 for none, an unknown file or N >= 16.
    static std::uint32_t VesmarTarget(const FileReader* file, const Files& regularFiles, const Files& xFiles);

    // Readers on other threads hold this while they look at the tables.
    std::shared_lock<std::shared_mutex> LockForReading() const { return std::shared_lock(mutex_); }
    // A copy of one block's record, taken under the lock; none outside the table.
    std::optional<IndexMap> GetIndex(std::int32_t index, std::int32_t block) const;
    Size GetBlocksSize(std::int32_t index) const;

    // The tables themselves (hold the lock when another thread may change them).
    const std::vector<Size>& get_MapsDefaultSize() const { return mapsDefaultSize_; }
    std::vector<Size>& get_MapsDefaultSize() { return mapsDefaultSize_; }
    const std::vector<Size>& get_MapBlocksSize() const { return mapBlocksSize_; }
    const std::vector<std::optional<std::vector<IndexMap>>>& get_BlockData() const { return blockData_; }
    const Files& get_MapFiles() const { return mapFiles_; }
    const Files& get_MapXFiles() const { return mapXFiles_; }
    const Files& get_StaticFiles() const { return staticFiles_; }
    const Files& get_StaticXFiles() const { return staticXFiles_; }
    const Files& get_StaIdxFiles() const { return staIdxFiles_; }
    const Files& get_StaIdxXFiles() const { return staIdxXFiles_; }
    const Files& get_CurrentMapFiles() const { return currentMapFiles_; }
    const Files& get_CurrentStaticFiles() const { return currentStaticFiles_; }
    const Files& get_CurrentStaIdxFiles() const { return currentStaIdxFiles_; }
    const Files& get_MapDifListFiles() const { return mapDifListFiles_; }
    const Files& get_MapDifFiles() const { return mapDifFiles_; }
    const Files& get_StaDifListFiles() const { return staDifListFiles_; }
    const Files& get_StaDifIndexFiles() const { return staDifIndexFiles_; }
    const Files& get_StaDifFiles() const { return staDifFiles_; }
    const std::vector<std::int32_t>& get_MapPatches() const { return mapPatches_; }
    const std::vector<std::int32_t>& get_StaticPatches() const { return staticPatches_; }
    std::int32_t get_PatchedMapCount() const { return patchedMapCount_; }

    const std::vector<VesmarPatchBlock>& get_VesmarLandBlocks() const { return vesmarLandBlocks_; }
    const std::vector<VesmarPatchBlock>& get_VesmarStaticBlocks() const { return vesmarStaticBlocks_; }
    const MemoryFileReader* get_VesmarPatchReader() const { return vesmarPatchReader_.get(); }
    std::uint32_t get_VesmarPatchedMask(std::int32_t index) const;

protected:
    // For a loader of other files: makes these the opened and current files of map `index`
    // (its block table is built by the next LoadMap).
    void SetMapFiles(std::int32_t index, EOFile* map, EOFile* staIdx, EOFile* statics);
    // Replaces one record of a built block table; std::out_of_range outside the tables.
    void SetBlock(std::int32_t index, std::int32_t block, const IndexMap& record);
    // Held while the bytes of a current file move (a file mapped again after it grew).
    std::unique_lock<std::shared_mutex> LockForWriting() const { return std::unique_lock(mutex_); }

    // Reads vesmar-map-patch.bin when the folder has one.
    void LoadVesmarPatch();
    // Lays the product patch over the table just built from these files.
    void ApplyVesmarPatch(std::int32_t index, const FileReader* mapFile, const FileReader* staticsFile);

private:
    void ParseLayouts();
    EOFile* Open(const std::filesystem::path& path);
    EOFile* OpenIfExists(std::string_view name);
    EOFile* OpenRequired(std::string_view name);
    void LoadMapLocked(std::int32_t index, bool useXFiles);
    void ResetLocked();
    bool Present(std::int32_t index, const Files& files) const;

    std::string mapsLayouts_;
    std::vector<Size> mapsDefaultSize_;
    std::vector<Size> mapBlocksSize_;
    std::vector<std::optional<std::vector<IndexMap>>> blockData_;
    Files mapFiles_, mapXFiles_, staticFiles_, staticXFiles_, staIdxFiles_, staIdxXFiles_;
    Files currentMapFiles_, currentStaticFiles_, currentStaIdxFiles_;
    Files mapDifListFiles_, mapDifFiles_, staDifListFiles_, staDifIndexFiles_, staDifFiles_;
    std::vector<std::int32_t> mapPatches_, staticPatches_;
    std::int32_t patchedMapCount_ = 0;

    std::vector<VesmarPatchBlock> vesmarLandBlocks_, vesmarStaticBlocks_;
    std::unique_ptr<MemoryFileReader> vesmarPatchReader_;
    std::string vesmarKey_;
    std::array<std::uint32_t, PatchableMaps> vesmarPatchedMask_{};

    // Every file opened, owned here; the tables above only point at them.
    std::vector<std::unique_ptr<EOFile>> owned_;
    mutable std::shared_mutex mutex_;
};
