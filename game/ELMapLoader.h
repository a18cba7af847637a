// EldmoorLive::ELMapLoader: the map loader of a shard's live copies: makes them when missing, opens them,
// installs itself, reloads single blocks.
//
// One live loader is installed a run: the first whose Load finds no live
// loader in the data-file manager. A later one (maps added, or a new shard
// identifier) still makes its files but opens none and is never installed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "base/maps/MapLoader.h"
#include "game/EldmoorLive.h"

class EOFileManager;

class EldmoorLive::ELMapLoader : public MapLoader {
public:
    class AsyncWriterTasked;

    using MapSizes = std::array<EldmoorLive::MapSize, EldmoorLive::MapSlots>;

    static constexpr std::uint16_t BlankTile = 0x0244;
    static constexpr std::size_t IndexRecordSize = 12;

    // The caller has set MapLoader::MapsCount to the slot count. Starts the background writer.
    ELMapLoader(EOFileManager& manager, std::int32_t slotCount, std::filesystem::path shardPath,
                std::vector<std::uint8_t> mapIndices, const MapSizes& sizes);
    ~ELMapLoader() override;

    // The manager whose map loader this one replaces.
    EOFileManager& get_Manager() const { return manager_; }

    // Makes the shard's copies of map `index` that are missing.
    void CheckForShardMapFile(std::int32_t index);
    // A blank map, an index of empty entries and an empty statics file.
    void CreateNewPersistentMap(std::int32_t index, const std::filesystem::path& mapPath,
                                const std::filesystem::path& staIdxPath,
                                const std::filesystem::path& staticsPath);
    // Copies the source over the target unless the target holds bytes. A
    // missing source throws std::filesystem::filesystem_error.
    static void CopyFile(const std::filesystem::path& source, const std::filesystem::path& target);

    // Opens the copies and builds the block tables; does nothing while a live
    // loader is installed. Throws FileNotFoundError "No maps, staidx or
    // statics found on <folder>." when a copy is missing.
    void Load() override;
    // Installs a loaded loader in the data-file manager in place of its map
    // loader, which is disposed; the loader stays with the caller when Load
    // did nothing. The installed loader, or none.
    static ELMapLoader* Install(std::unique_ptr<ELMapLoader>& loader);

    // Reads the block's statics entry from the staidx copy into the block
    // table. std::out_of_range outside the tables.
    void ReloadBlock(std::int32_t index, std::int32_t block);

    // Stops the writer (after what it was given) and closes its streams.
    void ClearResources() override;
    // The writer ends after what it was given; the loader stays usable.
    void StopWriter();
    AsyncWriterTasked& get_Writer() { return *writer_; }

    // The open copies of a map once installed, else none.
    ELFileMul* get_MapCopy(std::int32_t index) const;
    ELFileMul* get_StaIdxCopy(std::int32_t index) const;
    ELFileMul* get_StaticsCopy(std::int32_t index) const;
    // The length of map `index`'s statics copy when it was opened.
    std::uint32_t get_StaticsEnd(std::int32_t index) const;

    // Held while a copy's view moves.
    std::unique_lock<std::shared_mutex> LockTables() const { return LockForWriting(); }

    const std::filesystem::path& get_ShardPath() const { return shardPath_; }

private:
    // Block counts of a map (of map 0 outside the table).
    Size BlockCounts(std::int32_t index) const;
    std::filesystem::path ShardFile(std::string_view prefix, std::int32_t index) const;
    ELFileMul* Copy(const std::array<ELFileMul*, EldmoorLive::MapSlots>& table, std::int32_t index) const;

    EOFileManager& manager_;
    std::int32_t slotCount_;
    std::filesystem::path shardPath_;
    std::vector<std::uint8_t> mapIndices_;
    bool loaded_ = false;
    std::array<ELFileMul*, EldmoorLive::MapSlots> mapCopies_{};
    std::array<ELFileMul*, EldmoorLive::MapSlots> staIdxCopies_{};
    std::array<ELFileMul*, EldmoorLive::MapSlots> staticsCopies_{};
    std::array<std::uint32_t, EldmoorLive::MapSlots> staticsEnd_{};
    std::vector<std::unique_ptr<ELFileMul>> opened_;
    std::unique_ptr<AsyncWriterTasked> writer_;
    // The loader this one replaced, disposed but kept while readers may hold it.
    std::shared_ptr<EOFileLoader> replaced_;
};
