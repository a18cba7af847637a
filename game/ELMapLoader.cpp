// The live map loader: making and copying the shard's map files, opening them, installing itself, reloading
// one block.
#include "game/ELMapLoader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "base/data/EOFileManager.h"
#include "base/io/LittleEndian.h"
#include "core/FileSystemHelper.h"
#include "core/Log.h"
#include "game/AsyncWriterTasked.h"
#include "game/ELFileMul.h"

using Loader = EldmoorLive::ELMapLoader;

namespace {

// Prepares a shard's own map, staidx and statics files, opens them as live copies and puts a
// loader over them in place of the manager's map loader. CheckForShardMapFile creates or copies
// what is missing, Load opens the copies and builds the block tables, and Install accepts a loader
// only after Load has succeeded. From then on ReloadBlock derives one block's table entry again
// from the current bytes of the copies. The opened files are owned by one list, while the tables
// by map index hold plain pointers into it.
std::string Name(std::string_view prefix, std::int32_t index) {
    return std::string(prefix) + std::to_string(index) + ".mul";
}

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
    // Takes the reason from errno, so it has to be called before another system call can overwrite
    // that.
    throw std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Writes a new file under a temporary name beside it and renames it over the
// target once whole, so that a failure never leaves a half-written copy.
void WriteWhole(const std::filesystem::path& target, const std::function<void(int fd)>& write) {
    // The temporary file lies in the target's folder, because rename cannot move a file across
    // file systems.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL refuses an existing name, which is why a leftover from an interrupted run is unlinked
    // first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail(temporary, "Could not create file");
    try {
        write(fd);
        // Flushed before the rename, so that the target's name does not come to stand for data
        // that never reached the disk.
        if (::fsync(fd) != 0)
            Fail(temporary, "Could not write file");
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        Fail(temporary, "Could not write file");
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // The unlink may change errno, so the rename's own error is kept for Fail.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail(target, "Could not replace file");
    }
}

void WriteBytes(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    if (!FileSystemHelper::WriteAll(fd, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        Fail(path, "Could not write file");
}

// True only for an existing file with at least one byte; an empty file, a dangling link or a
// failed query all count as holding nothing.
bool HoldsBytes(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

} // namespace

Loader::ELMapLoader(EOFileManager& manager, std::int32_t slotCount, std::filesystem::path shardPath,
                    std::vector<std::uint8_t> mapIndices, const MapSizes& sizes)
    : MapLoader(manager), manager_(manager), slotCount_(std::clamp(slotCount, 0, EldmoorLive::MapSlots)),
      shardPath_(std::move(shardPath)), mapIndices_(std::move(mapIndices)) {
    Initialize();
    auto& defaults = get_MapsDefaultSize();
    // Slots from slotCount_ on stay 0 by 0, so BlockCounts gives no blocks for them.
    defaults.assign(static_cast<std::size_t>(std::max(MapsCount, slotCount_)), Size{0, 0});
    for (std::int32_t i = 0; i < slotCount_; ++i)
        defaults[static_cast<std::size_t>(i)] = {sizes[static_cast<std::size_t>(i)][0],
                                                 sizes[static_cast<std::size_t>(i)][1]};
    writer_ = std::make_unique<AsyncWriterTasked>();
}

Loader::~ELMapLoader() {
    // Called here because virtual calls made from a base destructor no longer reach this class's
    // overrides.
    Dispose();
}

MapLoader::Size Loader::BlockCounts(std::int32_t index) const {
    const auto& defaults = get_MapsDefaultSize();
    // An index outside the table falls back to map 0 rather than failing.
    if (index < 0 || static_cast<std::size_t>(index) >= defaults.size())
        index = 0;
    if (defaults.empty())
        return {0, 0};
    const Size tiles = defaults[static_cast<std::size_t>(index)];
    // A block is 8 tiles wide and high, and a partial block at the edge is dropped: 7168 by 4096
    // tiles give 896 by 512 blocks, and 100 tiles give 12. Negative sizes count as 0.
    return {std::max(tiles[0], 0) >> 3, std::max(tiles[1], 0) >> 3};
}

std::filesystem::path Loader::ShardFile(std::string_view prefix, std::int32_t index) const {
    return shardPath_ / Name(prefix, index);
}

void Loader::CheckForShardMapFile(std::int32_t index) {
    EOFileManager& manager = manager_;
    const std::filesystem::path gameStatics = manager.GetEOFilePath(Name("statics", index));
    const std::filesystem::path gameStaIdx = manager.GetEOFilePath(Name("staidx", index));
    const std::filesystem::path map = ShardFile("map", index);
    const std::filesystem::path staIdx = ShardFile("staidx", index);
    const std::filesystem::path statics = ShardFile("statics", index);
    // Comes first because a new blank map also writes its own staidx and statics, replacing any
    // that are there. The two checks below then copy the game's files only where one is still
    // missing.
    if (!IsFile(map))
        CreateNewPersistentMap(index, map, staIdx, statics);
    if (!IsFile(statics))
        CopyFile(gameStatics, statics);
    if (!IsFile(staIdx))
        CopyFile(gameStaIdx, staIdx);
}

void Loader::CreateNewPersistentMap(std::int32_t index, const std::filesystem::path& mapPath,
                                    const std::filesystem::path& staIdxPath,
                                    const std::filesystem::path& staticsPath) {
    const Size blocks = BlockCounts(index);
    const auto columns = static_cast<std::size_t>(blocks[0]);
    const auto rows = static_cast<std::size_t>(blocks[1]);

    Log::Trace("EldmoorLive -> creating new blank map:\t" + mapPath.string());
    Log::Trace("Writing " + std::to_string(columns) + " blocks by " + std::to_string(rows) + " blocks");
    // Blocks are stored column by column and all columns of a blank map are equal, so one column
    // is built in memory and written once per column.
    std::vector<std::uint8_t> column(rows * LandBlockSize, 0);
    for (std::size_t b = 0; b < rows; ++b) {
        std::uint8_t* block = column.data() + b * LandBlockSize;
        for (std::size_t cell = 0; cell < 64; ++cell) {
            // A block starts with 4 header bytes, followed by 64 cells of 3 bytes: the tile
            // number, low byte first, and a byte that stays 0. The last cell, 63, starts at byte
            // 193.
            block[4 + cell * 3] = BlankTile & 0xFF;
            block[4 + cell * 3 + 1] = BlankTile >> 8;
        }
    }
    WriteWhole(mapPath, [&](int fd) {
        for (std::size_t x = 0; x < columns; ++x)
            WriteBytes(fd, column, mapPath);
    });

    Log::Trace("EldmoorLive -> creating new index file");
    std::vector<std::uint8_t> entries(rows * IndexRecordSize, 0);
    // The first four bytes become position 0xFFFFFFFF, which ReloadBlock reads as a block without
    // statics; the length after it stays 0.
    for (std::size_t b = 0; b < rows; ++b)
        std::fill_n(entries.begin() + static_cast<std::ptrdiff_t>(b * IndexRecordSize), 4, 0xFF);
    WriteWhole(staIdxPath, [&](int fd) {
        for (std::size_t x = 0; x < columns; ++x)
            WriteBytes(fd, entries, staIdxPath);
    });

    Log::Trace("EldmoorLive -> creating empty static file");
    // The callback writes nothing, which leaves a file of zero length.
    WriteWhole(staticsPath, [](int) {});
}

void Loader::CopyFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Only a target with content is kept; an empty one is replaced by the copy.
    if (HoldsBytes(target))
        return;
    Log::Trace("EldmoorLive -> copying file:\t" + target.string() + " from " + source.string());
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        Fail(source, "Could not open file");
    try {
        WriteWhole(target, [&](int out) {
            std::vector<std::uint8_t> buffer(64 * 1024);
            for (;;) {
                const ssize_t got = ::read(in, buffer.data(), buffer.size());
                if (got < 0 && errno == EINTR)
                    continue;
                // The throw passes through WriteWhole, which removes its temporary file, and then
                // through the handler below, which closes the source.
                if (got < 0)
                    Fail(source, "Could not read file");
                if (got == 0)
                    break;
                WriteBytes(out, std::span(buffer.data(), static_cast<std::size_t>(got)), target);
            }
        });
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
}

void Loader::Load() {
    // Does nothing once a live loader is installed, whether this one or another.
    if (dynamic_cast<const ELMapLoader*>(manager_.get_Maps()) != nullptr)
        return;
    const auto missing = [this] {
        return FileNotFoundError(
            std::filesystem::path("No maps, staidx or statics found on " + shardPath_.string() + "."));
    };
    staticsEnd_.fill(0);
    std::array<ELFileMul*, EldmoorLive::MapSlots> maps{}, staIdx{}, statics{};
    bool found = false;
    // Opens the copies of each listed map. The map file itself may be absent as long as one is
    // found in the end, but statics and staidx are required for every listed index below
    // slotCount_.
    for (std::uint8_t index : mapIndices_) {
        if (index >= slotCount_)
            continue;
        const std::filesystem::path map = ShardFile("map", index);
        if (IsFile(map)) {
            opened_.push_back(ELFileMul::Open(*this, map));
            // The plain pointer stays valid while opened_ grows, because only the owning pointers
            // move and not the files.
            maps[index] = opened_.back().get();
            found = true;
        }
        const std::filesystem::path staticsPath = ShardFile("statics", index);
        if (!IsFile(staticsPath))
            throw missing();
        opened_.push_back(ELFileMul::Open(*this, staticsPath));
        statics[index] = opened_.back().get();
        writer_->OpenStream(index, staticsPath);
        // The end of the statics as they were when opened, later given out by get_StaticsEnd.
        staticsEnd_[index] = static_cast<std::uint32_t>(statics[index]->get_Length());
        const std::filesystem::path staIdxPath = ShardFile("staidx", index);
        if (!IsFile(staIdxPath))
            throw missing();
        opened_.push_back(ELFileMul::Open(*this, staIdxPath));
        staIdx[index] = opened_.back().get();
    }
    if (!found)
        throw missing();

    // A separate pass, so that no table is built while another map's files are still unregistered.
    for (std::uint8_t index : mapIndices_) {
        if (index >= slotCount_)
            continue;
        SetMapFiles(index, maps[index], staIdx[index], statics[index]);
    }
    for (std::uint8_t index : mapIndices_) {
        // A map without its own map copy would be read as map 0.
        if (index < slotCount_ && maps[index] != nullptr)
            LoadMap(index, false);
    }
    // Reached only when no step above threw, so these members never point at a half-opened set.
    mapCopies_ = maps;
    staIdxCopies_ = staIdx;
    staticsCopies_ = statics;
    loaded_ = true;
}

Loader* Loader::Install(std::unique_ptr<ELMapLoader>& loader) {
    if (!loader || !loader->loaded_)
        return nullptr;
    // Taken before the move below, which leaves the caller's pointer empty. When null is returned
    // above, the caller still owns the loader.
    ELMapLoader* installed = loader.get();
    EOFileManager& manager = installed->manager_;
    std::shared_ptr<EOFileLoader> previous = manager.ReplaceMaps(std::move(loader));
    if (previous)
        previous->Dispose();
    // The disposed loader is kept rather than released, so that pointers to it still held
    // elsewhere do not dangle while the new loader keeps it.
    installed->replaced_ = std::move(previous);
    return installed;
}

void Loader::ReloadBlock(std::int32_t index, std::int32_t block) {
    // Copy throws for an index outside the tables, but a slot without a file gives null, which the
    // steps below allow for.
    ELFileMul* map = Copy(mapCopies_, index);
    ELFileMul* staIdx = Copy(staIdxCopies_, index);
    ELFileMul* statics = Copy(staticsCopies_, index);
    if (block < 0)
        throw std::out_of_range("block " + std::to_string(block) + " is outside map " +
                                std::to_string(index));
    const auto b = static_cast<std::uint64_t>(block);
    const std::span<const std::uint8_t> records = staIdx ? staIdx->View() : std::span<const std::uint8_t>();
    // Each index record starts with the position in the statics file, followed by the length in
    // bytes at offset 4.
    const std::uint32_t position = LittleEndian::UInt32(records, b * IndexRecordSize);
    const std::uint32_t length = LittleEndian::UInt32(records, b * IndexRecordSize + 4);

    std::uint64_t address = 0;
    std::uint32_t count = 0;
    if (length != 0 && position != 0xFFFFFFFFu) {
        address = position;
        // Bytes short of a whole record at the end are ignored, and the count is capped at
        // MaxStaticsPerBlock.
        count = std::min<std::uint32_t>(length / StaticRecordSize, MaxStaticsPerBlock);
    }
    // A record that its statics copy cannot hold gives no statics, as in a built table.
    const auto staticsLength = static_cast<std::uint64_t>(statics ? statics->get_Length() : 0);
    // Once address is known not to exceed the length, the subtraction cannot wrap. With a length
    // of 100 and an address of 90, the records may take 10 bytes at most.
    if (count > 0 &&
        (address > staticsLength || std::uint64_t{count} * StaticRecordSize > staticsLength - address)) {
        address = 0;
        count = 0;
    }
    const std::uint64_t mapAddress = b * LandBlockSize;
    // The whole block must lie inside the map copy; otherwise the entry gets no map file and
    // address 0.
    const bool land = map && mapAddress + LandBlockSize <= static_cast<std::uint64_t>(map->get_Length());

    IndexMap record;
    // The current and the Loaded fields get the same values, so the entry points at the live
    // copies in both.
    record.MapFile = record.LoadedMapFile = land ? map : nullptr;
    record.StaticFile = record.LoadedStaticFile = statics;
    record.MapAddress = record.LoadedMapAddress = land ? mapAddress : 0;
    record.StaticAddress = record.LoadedStaticAddress = address;
    record.StaticCount = record.LoadedStaticCount = count;
    SetBlock(index, block, record);
}

void Loader::ClearResources() {
    try {
        // An exception from Close ends here, so that the caller's teardown can go on.
        if (writer_)
            writer_->Close();
    } catch (const std::exception&) {
        // Nothing is left to release if the writer cannot be stopped cleanly.
    }
}

void Loader::StopWriter() {
    // Unlike ClearResources, this lets an exception from Cancel reach the caller.
    if (writer_)
        writer_->Cancel();
}

EldmoorLive::ELFileMul* Loader::Copy(const std::array<ELFileMul*, EldmoorLive::MapSlots>& table,
                                     std::int32_t index) const {
    // ReloadBlock needs a valid index, so a wrong one throws here, while the public getters below
    // answer it with null.
    if (index < 0 || index >= EldmoorLive::MapSlots)
        throw std::out_of_range("map " + std::to_string(index) + " is outside the live loader's tables");
    return table[static_cast<std::size_t>(index)];
}

EldmoorLive::ELFileMul* Loader::get_MapCopy(std::int32_t index) const {
    // Null can mean an index out of range or a map whose copy was not opened.
    return index >= 0 && index < EldmoorLive::MapSlots ? mapCopies_[static_cast<std::size_t>(index)]
                                                       : nullptr;
}

EldmoorLive::ELFileMul* Loader::get_StaIdxCopy(std::int32_t index) const {
    return index >= 0 && index < EldmoorLive::MapSlots ? staIdxCopies_[static_cast<std::size_t>(index)]
                                                       : nullptr;
}

EldmoorLive::ELFileMul* Loader::get_StaticsCopy(std::int32_t index) const {
    return index >= 0 && index < EldmoorLive::MapSlots ? staticsCopies_[static_cast<std::size_t>(index)]
                                                       : nullptr;
}

std::uint32_t Loader::get_StaticsEnd(std::int32_t index) const {
    // An index out of range gives 0, the same as an empty statics file.
    return index >= 0 && index < EldmoorLive::MapSlots ? staticsEnd_[static_cast<std::size_t>(index)] : 0;
}
