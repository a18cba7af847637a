// The live map-update protocol: the shard identifier, the map definitions, block writes, checksum answers and
// land blocks.
#include "game/EldmoorLive.h"

#include "game/Land.h"
#include "game/Static.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <system_error>

#include "base/data/EOFileManager.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "base/io/LittleEndian.h"
#include "base/io/StackDataReader.h"
#include "base/maps/MapLoader.h"
#include "base/text/StringHelper.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/Chunk.h"
#include "game/ELFileMul.h"
#include "game/ELMapLoader.h"
#include "game/GameObject.h"
#include "game/Map.h"
#include "game/World.h"
#include "network/NetClientExtStore.h"

namespace {

constexpr std::uint8_t StaticsCommand = 0x00;
constexpr std::uint8_t DefinitionsCommand = 0x01;
constexpr std::uint8_t IdentifierCommand = 0x02;
constexpr std::uint8_t QueryCommand = 0xFF;
constexpr std::size_t DefinitionRecordSize = 9;
// Held in 64 bits so that an offset made from a 32-bit block number cannot wrap.
constexpr std::uint64_t IndexRecordSize = EldmoorLive::ELMapLoader::IndexRecordSize;
constexpr std::uint64_t LandBlockSize = MapLoader::LandBlockSize;
constexpr std::uint64_t StaticRecordSize = MapLoader::StaticRecordSize;

// Pads to eight digits, so 0x1F gives 0000001F. A larger value keeps its further digits, at most
// 16, which the buffer holds.
std::string Hex8(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

// Writes the lowest byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12. The
// caller provides four bytes at out.
void PutUInt32LE(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The two running sums of Fletcher-16, fed a piece at a time; a run of zero
// bytes is added in one step, so no buffer need be as long as a block.
class Fletcher {
public:
    // Both sums are reduced after each byte, so they stay below 255 and a block can be fed in
    // pieces with the same result as in one go.
    void Add(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) {
            first_ = (first_ + b) % 255;
            second_ = (second_ + first_) % 255;
        }
    }
    // A zero byte leaves the first sum alone and adds it once more to the second. After the single
    // byte 5 both sums are 5; three zeros then make the second 5 + 3 * 5 = 20. Reducing count
    // first keeps the product small for a length near 2^31.
    void AddZeros(std::uint64_t count) {
        second_ = static_cast<std::uint32_t>((second_ + (count % 255) * first_) % 255);
    }
    std::uint16_t Result() const { return static_cast<std::uint16_t>(second_ << 8 | first_); }

private:
    std::uint32_t first_ = 0;
    std::uint32_t second_ = 0;
};

// Block counts of a map in the installed loader.
MapLoader::Size BlocksOf(World& world, std::uint32_t index) {
    MapLoader* maps = world.Services().Maps();
    if (!maps)
        return {0, 0};
    const MapLoader::Size size = maps->GetBlocksSize(static_cast<std::int32_t>(index));
    return {std::max(size[0], 0), std::max(size[1], 0)};
}

// True only when world.Map is set, so callers may use world.Map without a further test. The sign
// is checked before the cast, or an index of -1 would turn into a huge number.
bool IsCurrentMap(World& world, std::uint32_t index) {
    return world.Map && world.Map->Index >= 0 && static_cast<std::uint32_t>(world.Map->Index) == index;
}

// Land and static objects come with the map drawing work; a cell holds none
// before it lands, and every object there outlives a reload.
bool IsLandOrStatic(const GameObject& object) {
    return dynamic_cast<const Land*>(&object) != nullptr || dynamic_cast<const Static*>(&object) != nullptr;
}

// Covers the control codes below the space, DEL and the range 0x80 to 0x9F.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

EldmoorLive::EldmoorLive(std::filesystem::path shardPath) : shardPath_(std::move(shardPath)) {}

EldmoorLive::~EldmoorLive() = default;

// An empty data folder is kept empty, and ValidatePath then refuses every identifier, which leaves
// live updates off.
void EldmoorLive::Enable(const std::filesystem::path& dataFolder, const HandlerSetter& setHandler) {
    Log::Trace("Setup packet for EldmoorLive");
    // Without a trailing separator, so that a shard folder's parent compares equal to it.
    dataFolder_ = dataFolder.empty() ? dataFolder : (dataFolder.lexically_normal() / "").parent_path();
    if (setHandler) {
        setHandler(0x3F, &EldmoorLive::OnEldmoorLivePacket);
        setHandler(0x40, &EldmoorLive::OnUpdateTerrainPacket);
    }
}

// A map counts as live only with all three copies open, so callers can use each pointer in files_
// without testing it.
bool EldmoorLive::HasFiles(std::uint8_t index) const {
    if (index >= MapSlots)
        return false;
    const Files& files = files_[index];
    return files.map && files.staIdx && files.statics;
}

// Turns the identifier into a folder directly below the data folder, or gives nothing. It creates
// nothing on disk: a folder that is absent passes, and EnsureShardFolder makes it once definitions
// arrive.
std::optional<std::filesystem::path> EldmoorLive::ValidatePath(std::u16string_view identifier) {
    if (dataFolder_.empty() || StringHelper::TrimWhiteSpace(identifier).empty())
        return std::nullopt;
    if (identifier == u"." || identifier == u"..")
        return std::nullopt;
    for (char16_t c : identifier) {
        if (c == u'/' || c == u'\\' || IsControl(c))
            return std::nullopt;
    }
    // The limit is on UTF-8 bytes, not characters: a name of 100 accented Latin letters takes 200.
    const std::string name = Utf::ToUtf8(identifier);
    if (name.size() > MaxFolderNameBytes)
        return std::nullopt;
    try {
        const std::filesystem::path path = dataFolder_ / name;
        // Joining can drop the data folder, as a name with a drive letter does on Windows. Parent
        // and file name must therefore come out exactly as they went in.
        if (path.parent_path() != dataFolder_ || path.filename() != name)
            return std::nullopt;
        // What lies there already must be a real folder: a link would lead elsewhere.
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
            return std::nullopt;
        return path;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Destroys the current state. A member function that calls this must return at once without
// touching its own fields, since its object is gone.
void EldmoorLive::RemoveState(World& world) {
    if (!current_)
        return;
    // An installed loader belongs to the data-file manager and outlives this state, so only its
    // writer is stopped here. The pointers are compared first because the manager may have
    // replaced that loader, and the old pointer must then not be followed.
    if (current_->liveLoader_ && world.Services().Maps() == current_->liveLoader_)
        current_->liveLoader_->StopWriter();
    current_.reset();
}

void EldmoorLive::OnEldmoorLivePacket(World& world, StackDataReader& reader) {
    if (reader.Length() < static_cast<std::int64_t>(HeaderSize))
        return;
    reader.Seek(13);
    const std::uint8_t command = reader.ReadUInt8();
    // The identifier message is the one command that works without a current state, because it
    // creates it. The others are dropped until it has come.
    if (command == IdentifierCommand) {
        SetShard(world, reader);
        return;
    }
    if (command != StaticsCommand && command != DefinitionsCommand && command != QueryCommand)
        return;
    if (!current_)
        return;
    EldmoorLive& live = *current_;
    try {
        switch (command) {
        case DefinitionsCommand:
            live.DefineMaps(world, reader);
            break;
        case StaticsCommand:
            live.WriteStatics(world, reader);
            break;
        default:
            live.AnswerQuery(world, reader);
            break;
        }
    } catch (const std::exception& e) {
        if (command == DefinitionsCommand) {
            // Half-made definitions are no state to go on from.
            Log::Error(std::string("EldmoorLive: the map definitions failed, live updates are off: ") +
                       e.what());
            RemoveState(world);
        } else {
            Log::Error(std::string("EldmoorLive: a live map message failed: ") + e.what());
        }
    }
}

// Makes a fresh state for a new shard. A blank identifier switches live updates off silently, an
// unusable one with a warning.
void EldmoorLive::SetShard(World& world, StackDataReader& reader) {
    if (reader.Length() < static_cast<std::int64_t>(ShortestIdentifierMessage))
        return;
    reader.Seek(static_cast<std::int32_t>(HeaderSize));
    const std::u16string identifier = reader.ReadRawString(-1);
    const std::optional<std::filesystem::path> path = ValidatePath(identifier);
    if (!path) {
        if (!StringHelper::TrimWhiteSpace(identifier).empty())
            Log::Warn("EldmoorLive: the shard identifier '" + Utf::ToUtf8(identifier) +
                      "' is not a plain folder name; live updates are off");
        RemoveState(world);
        return;
    }
    // A repeated identifier keeps the state; otherwise the map definitions and open copies would
    // be lost until the server sent definitions again.
    if (current_ && current_->shardPath_ == *path)
        return;
    RemoveState(world);
    current_.reset(new EldmoorLive(*path));
}

// Symbolic links are looked at, not followed, so a link in the folder's place is refused.
bool EldmoorLive::EnsureShardFolder() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(shardPath_, ec))) {
        fs::create_directories(dataFolder_, ec);
        fs::create_directory(shardPath_, ec);
    }
    // The creating calls are not judged by their own errors. This last look decides, so a folder
    // that appeared in the meantime is accepted too.
    const auto status = fs::symlink_status(shardPath_, ec);
    return !ec && fs::is_directory(status);
}

void EldmoorLive::DefineMaps(World& world, StackDataReader& reader) {
    if (shardPath_.empty())
        return;
    EOFileManager* files = world.Services().FileManager();
    MapLoader* installed = files ? files->get_Maps() : nullptr;
    if (!installed) {
        Log::Trace("EldmoorLive: no map loader, the map definitions are ignored");
        return;
    }
    if (!EnsureShardFolder()) {
        Log::Warn("EldmoorLive: the shard folder " + shardPath_.string() +
                  " cannot be made; live updates are off");
        // This destroys the object the function runs on, hence the return straight after it and
        // the use of shardPath_ before it.
        RemoveState(world);
        return;
    }
    reader.Seek(7);
    const std::uint64_t count = reader.ReadUInt32BE();
    // The message counts in units of 7 bytes while a definition takes 9. A count of 9 means 63
    // bytes and so 7 definitions; 10 means 70 bytes, also 7 after rounding down. The 64-bit count
    // keeps the product from wrapping before the length test.
    const std::uint64_t records = count * 7 / DefinitionRecordSize;
    if (HeaderSize + DefinitionRecordSize * records > static_cast<std::uint64_t>(reader.Length()))
        return;

    // Sizes and checksums start anew with each accepted definitions message, even one that needs
    // no new loader, because AnswerQuery takes its wrap limits from mapSizes_.
    blockSums_ = {};
    mapSizes_ = {};
    const auto& defaults = installed->get_MapsDefaultSize();
    const std::int32_t widest = defaults.empty() ? 0 : std::max(defaults[0][0], 0);
    const std::int32_t highest = defaults.empty() ? 0 : std::max(defaults[0][1], 0);
    std::vector<std::uint8_t> indices;
    std::size_t outside = 0;
    reader.Seek(static_cast<std::int32_t>(HeaderSize));
    for (std::uint64_t r = 0; r < records; ++r) {
        const std::uint8_t index = reader.ReadUInt8();
        const std::int32_t width = reader.ReadUInt16BE();
        const std::int32_t height = reader.ReadUInt16BE();
        const std::int32_t wrapWidth = reader.ReadUInt16BE();
        const std::int32_t wrapHeight = reader.ReadUInt16BE();
        if (index >= MapSlots) {
            ++outside;
            continue;
        }
        indices.push_back(index);
        MapSize& size = mapSizes_[index];
        // Each size is cut to the default size of map 0, and the wrap size to the map's own. With
        // a default width of 7168, a width of 8000 and a wrap of 7500 both become 7168. A map
        // named twice keeps the sizes of its last record.
        size[0] = static_cast<std::uint16_t>(std::min(width, widest));
        size[1] = static_cast<std::uint16_t>(std::min(height, highest));
        size[2] = std::min(static_cast<std::uint16_t>(wrapWidth), size[0]);
        size[3] = std::min(static_cast<std::uint16_t>(wrapHeight), size[1]);
    }
    if (outside > 0)
        Log::Trace("EldmoorLive: " + std::to_string(outside) + " map definitions name a map past " +
                   std::to_string(MapSlots - 1) + " and are skipped");

    // A new loader is needed only when the message names a map not known so far, or more maps than
    // before. With 0 and 1 known, a message naming only 1 changes nothing here, while one naming 0
    // and 2 builds a loader because of 2. With no known maps it is always built.
    const bool grown =
        mapIndices_.empty() || mapIndices_.size() < indices.size() ||
        std::any_of(indices.begin(), indices.end(), [this](std::uint8_t index) {
            return std::find(mapIndices_.begin(), mapIndices_.end(), index) == mapIndices_.end();
        });
    if (!grown)
        return;

    mapIndices_ = indices;
    // The loader's constructor relies on this count, so it is set first.
    MapLoader::MapsCount = MapSlots;
    auto loader = std::make_unique<ELMapLoader>(*files, MapSlots, shardPath_, indices, mapSizes_);
    // The missing copies must be made before Load, which throws when one is absent. The exception
    // ends in OnEldmoorLivePacket, which drops the whole state.
    for (std::uint8_t index : indices)
        loader->CheckForShardMapFile(index);
    loader->Load();
    // On success the manager owns the loader and liveLoader_ merely points to it. Otherwise the
    // loader stays here in ownedLoader_ to keep that pointer valid.
    if (ELMapLoader* made = ELMapLoader::Install(loader)) {
        liveLoader_ = made;
        ownedLoader_.reset();
    } else {
        ownedLoader_ = std::move(loader);
        liveLoader_ = ownedLoader_.get();
    }
    // A loader that was not installed hands out no copies, so the table is then filled with nulls
    // and HasFiles answers false for every map.
    for (std::int32_t index = 0; index < MapSlots; ++index) {
        files_[index] = {liveLoader_->get_MapCopy(index), liveLoader_->get_StaIdxCopy(index),
                         liveLoader_->get_StaticsCopy(index)};
        staticsEnd_[index] = liveLoader_->get_StaticsEnd(index);
    }
}

const EldmoorLive::Files* EldmoorLive::FilesFor(std::uint32_t index, std::string_view message) const {
    // The range is tested on the full 32-bit number before the cast, which would turn 256 into 0.
    if (index < MapSlots && HasFiles(static_cast<std::uint8_t>(index)))
        return &files_[index];
    Log::Trace("EldmoorLive: map " + std::to_string(index) + " has no live copies, " + std::string(message) +
               " ignored");
    return nullptr;
}

// Logs at most once per interval, so a server that keeps asking for a map out of range does not
// flood the log.
void EldmoorLive::MapIndexError(World& world, std::uint32_t index) {
    const std::uint32_t now = world.Now();
    if (now < nextErrorTime_)
        return;
    Log::Trace("The server is requesting access to MAP: " + std::to_string(index) + " but we only have " +
               std::to_string(MapSlots) + " maps!");
    // Near the top of the 32-bit clock the sum would wrap to a small number and end the pause at
    // once, so it stops at the largest value instead.
    nextErrorTime_ = now > std::numeric_limits<std::uint32_t>::max() - MapIndexErrorInterval
                         ? std::numeric_limits<std::uint32_t>::max()
                         : now + MapIndexErrorInterval;
}

void EldmoorLive::ForgetChecksum(std::uint8_t index, std::uint64_t block) {
    // The list is made at the first query; before that there is nothing to forget.
    auto& sums = blockSums_[index];
    if (sums && block < sums->size())
        (*sums)[static_cast<std::size_t>(block)] = NotComputed;
}

// Replaces a block's statics in the copies, then refreshes the block table, the chunk and the mini
// map. A message that is too short, not for the current map or out of range is dropped before
// anything is written.
void EldmoorLive::WriteStatics(World& world, StackDataReader& reader) {
    reader.Seek(3);
    const std::uint32_t block = reader.ReadUInt32BE();
    const std::uint64_t count = reader.ReadUInt32BE();
    const std::uint64_t length = count * StaticRecordSize;
    if (HeaderSize + length > static_cast<std::uint64_t>(reader.Length()))
        return;
    reader.Seek(14);
    const std::uint8_t index = reader.ReadUInt8();
    if (index >= MapSlots) {
        MapIndexError(world, index);
        return;
    }
    if (!IsCurrentMap(world, index))
        return;
    const MapLoader::Size blocks = BlocksOf(world, index);
    if (std::uint64_t{block} >= std::uint64_t(blocks[0]) * std::uint64_t(blocks[1]))
        return;
    const Files* files = FilesFor(index, "statics of block " + std::to_string(block));
    if (!files)
        return;

    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    reader.Seek(static_cast<std::int32_t>(HeaderSize));
    if (reader.Read(data) < 0)
        return;

    const std::uint64_t entry = std::uint64_t{block} * IndexRecordSize;
    // Only position and length, the first 8 bytes of the 12-byte index entry, are rewritten; the
    // last 4 stay as they are.
    std::uint8_t record[8];
    if (length > 0) {
        const std::span<const std::uint8_t> index12 = files->staIdx->View();
        std::uint32_t position = LittleEndian::UInt32(index12, entry);
        const std::uint32_t stored = LittleEndian::UInt32(index12, entry + 4);
        std::uint32_t& end = staticsEnd_[index];
        // An old place that the copy does not hold (a broken index) is no place to write to.
        const bool append = stored < length || position == 0xFFFFFFFFu || position + length > end;
        if (append) {
            // Positions are stored in 32 bits. As length is at least 1 here, an accepted position
            // also stays below 0xFFFFFFFF, the mark for a block without statics.
            if (std::uint64_t{end} + length > std::numeric_limits<std::uint32_t>::max()) {
                Log::Trace("EldmoorLive: the statics copy of map " + std::to_string(index) +
                           " is full, statics of block " + std::to_string(block) + " ignored");
                return;
            }
            position = end;
            Log::Trace("writing statics to end of file at 0x" + Hex8(position) +
                       ", length: " + std::to_string(length));
        } else {
            Log::Trace("writing statics to existing file location at 0x" + Hex8(position) +
                       ", length: " + std::to_string(length));
        }
        // Statics go first and the index entry last, so an exception here leaves the entry
        // pointing at the old place and the end unmoved.
        files->statics->WriteArray(position, data);
        if (append)
            end = static_cast<std::uint32_t>(position + length);
        PutUInt32LE(record, position);
        PutUInt32LE(record + 4, static_cast<std::uint32_t>(length));
    } else {
        PutUInt32LE(record, 0xFFFFFFFFu);
        PutUInt32LE(record + 4, 0);
        Log::Trace("writing zero length statics to index at 0x" + Hex8(entry));
    }
    files->staIdx->WriteArray(entry, record);

    // The block table follows the index before the chunk is read again, and
    // also when it is not loaded, so that it never shows the old statics.
    liveLoader_->ReloadBlock(index, static_cast<std::int32_t>(block));
    if (Chunk* chunk = world.Map->GetChunk(static_cast<std::int32_t>(block)))
        RebuildChunk(*chunk, index);
    world.Services().UpdateMiniMap();
    ForgetChecksum(index, block);
}

// Gives 0 when there is no live copy to sum. That is not a unique answer, since a block of nothing
// but zero bytes also sums to 0.
std::uint16_t EldmoorLive::GetBlockCrc(World& world, std::uint32_t block) {
    if (!current_ || !world.Map || world.Map->Index < 0 || world.Map->Index >= MapSlots)
        return 0;
    const auto index = static_cast<std::uint8_t>(world.Map->Index);
    if (!current_->HasFiles(index))
        return 0;
    return current_->BlockCrc(index, block);
}

std::uint16_t EldmoorLive::BlockCrc(std::uint8_t index, std::uint32_t block) const {
    const Files& files = files_[index];
    const std::span<const std::uint8_t> index12 = files.staIdx->View();
    const std::uint64_t entry = std::uint64_t{block} * IndexRecordSize;
    const std::uint32_t position = LittleEndian::UInt32(index12, entry);
    // Read as signed, so a stored length of 0x80000000 or more turns negative and the block counts
    // as having no statics.
    const auto length = static_cast<std::int32_t>(LittleEndian::UInt32(index12, entry + 4));

    Fletcher sum;
    const std::span<const std::uint8_t> map = files.map->View();
    // The first 4 bytes of a land block are left out of the sum; WriteLand skips the same 4.
    const std::uint64_t land = std::uint64_t{block} * LandBlockSize + 4;
    const std::uint64_t landRead =
        land < map.size() ? std::min<std::uint64_t>(LandBytes, map.size() - land) : 0;
    if (landRead > 0)
        sum.Add(map.subspan(static_cast<std::size_t>(land), static_cast<std::size_t>(landRead)));
    // Land past the end of the copy counts as zeros, so the sum always covers LandBytes bytes of
    // land.
    sum.AddZeros(LandBytes - landRead);

    if (length > 0) {
        const std::span<const std::uint8_t> statics = files.statics->View();
        std::uint64_t read = 0;
        if (position != 0xFFFFFFFFu && position < statics.size()) {
            read = std::min<std::uint64_t>(static_cast<std::uint64_t>(length), statics.size() - position);
            sum.Add(statics.subspan(position, static_cast<std::size_t>(read)));
        }
        // What the copy does not hold counts as zeros.
        sum.AddZeros(static_cast<std::uint64_t>(length) - read);
    }
    return sum.Result();
}

// Sums one whole buffer with the steps BlockCrc uses. The bytes 1 and 2 bring the first sum to 3
// and the second to 1 + 3 = 4, which gives 0x0403.
std::uint16_t EldmoorLive::Fletcher16(std::span<const std::uint8_t> bytes) {
    Fletcher sum;
    sum.Add(bytes);
    return sum.Result();
}

// Answers with the checksums of the 5 x 5 blocks around the queried one, computing those not yet
// cached.
void EldmoorLive::AnswerQuery(World& world, StackDataReader& reader) {
    reader.Seek(3);
    const std::uint32_t queried = reader.ReadUInt32BE();
    reader.Seek(14);
    const std::uint8_t index = reader.ReadUInt8();
    if (index >= MapSlots) {
        MapIndexError(world, index);
        return;
    }
    if (!IsCurrentMap(world, index))
        return;
    const MapLoader::Size blocks = BlocksOf(world, index);
    const auto width = static_cast<std::uint64_t>(blocks[0]);
    const auto height = static_cast<std::uint64_t>(blocks[1]);
    const std::uint64_t total = width * height;
    if (queried >= total)
        return;
    if (!FilesFor(index, "the checksum query of block " + std::to_string(queried)))
        return;

    // The cache is filled on demand and made anew when the map's block count has changed, as its
    // positions are block numbers.
    auto& sums = blockSums_[index];
    if (!sums || sums->size() != total)
        sums.emplace(static_cast<std::size_t>(total), NotComputed);

    // Blocks are numbered down each column: with a height of 512, block 515 is column 1, row 3.
    // The test against total above has ruled out a height of 0.
    const std::uint64_t bx = queried / height;
    const std::uint64_t by = queried % height;
    const MapSize& size = mapSizes_[index];
    const std::uint64_t wrapWidth = size[2] / 8u;
    const std::uint64_t wrapHeight = size[3] / 8u;
    // A block inside the wrap area wraps at its edge, one outside at the map's edge. With a width
    // of 896 and a wrap of 640 blocks, column 639 plus 2 becomes 1, while column 640 minus 1 stays
    // 639. Neither divisor can be 0, since each is larger than the block's own coordinate.
    const auto columns = static_cast<std::int64_t>(bx < wrapWidth ? wrapWidth : width);
    const auto rows = static_cast<std::int64_t>(by < wrapHeight ? wrapHeight : height);

    std::vector<std::uint16_t> answer(25, 0);
    for (std::int64_t dx = -2; dx <= 2; ++dx) {
        for (std::int64_t dy = -2; dy <= 2; ++dy) {
            std::int64_t x = (static_cast<std::int64_t>(bx) + dx) % columns;
            // The remainder takes the sign of the left side in C++: -2 % 640 is -2, which this
            // brings to 638.
            if (x < 0)
                x += columns;
            std::int64_t y = (static_cast<std::int64_t>(by) + dy) % rows;
            if (y < 0)
                y += rows;
            const auto number = static_cast<std::uint64_t>(x * rows + y);
            std::uint16_t value = 0;
            if (number < total) {
                std::uint16_t& cached = (*sums)[static_cast<std::size_t>(number)];
                if (cached == NotComputed)
                    cached =
                        x < columns && y < rows ? BlockCrc(index, static_cast<std::uint32_t>(number)) : 0;
                value = cached;
            }
            // The answer runs column by column, which puts the queried block in the middle, at
            // position 12.
            answer[static_cast<std::size_t>((dx + 2) * 5 + (dy + 2))] = value;
        }
    }
    NetClientExt::Send_EOLive_HashResponse(world.Net(), queried, index, answer);
}

// Makes all the checks WriteLand depends on: packet length, current map, block range and open
// copies. WriteLand reads the packet again from its start and repeats none of them.
void EldmoorLive::OnUpdateTerrainPacket(World& world, StackDataReader& reader) {
    if (reader.Length() < static_cast<std::int64_t>(TerrainPacketSize))
        return;
    reader.Seek(1);
    const std::uint32_t block = reader.ReadUInt32BE();
    std::array<std::uint8_t, LandBytes> cells{};
    if (reader.Read(cells) < 0)
        return;
    reader.Seek(200);
    const std::uint8_t index = reader.ReadUInt8();
    if (!IsCurrentMap(world, index))
        return;
    const MapLoader::Size blocks = BlocksOf(world, index);
    if (std::uint64_t{block} >= std::uint64_t(blocks[0]) * std::uint64_t(blocks[1]))
        return;
    if (!current_) {
        Log::Trace("EldmoorLive: live updates are off, the land of block " + std::to_string(block) +
                   " ignored");
        return;
    }
    EldmoorLive& live = *current_;
    if (!live.FilesFor(index, "the land of block " + std::to_string(block)))
        return;
    try {
        live.WriteLand(world, reader);
    } catch (const std::exception& e) {
        Log::Error(std::string("EldmoorLive: a land block could not be written: ") + e.what());
    }
}

void EldmoorLive::WriteLand(World& world, StackDataReader& reader) {
    reader.Seek(1);
    const std::uint32_t block = reader.ReadUInt32BE();
    std::array<std::uint8_t, LandBytes> cells{};
    reader.Read(cells);
    reader.Seek(200);
    const std::uint8_t index = reader.ReadUInt8();

    // The copy is written before any chunk is rebuilt, so that the reload below finds the new
    // land.
    files_[index].map->WriteArray(std::uint64_t{block} * LandBlockSize + 4, cells);
    ForgetChecksum(index, block);

    // A block's land is shaped by its neighbours' heights: the 3 x 3 blocks around it are read again.
    const MapLoader::Size blocks = BlocksOf(world, index);
    const std::int64_t width = blocks[0];
    const std::int64_t height = blocks[1];
    const std::int64_t bx = block / height;
    const std::int64_t by = block % height;
    // The area is cut off at the map's edges and does not wrap: for a block in column 0 only
    // columns 1 and 0 are visited.
    for (std::int64_t x = std::min(bx + 1, width - 1); x >= std::max<std::int64_t>(bx - 1, 0); --x) {
        for (std::int64_t y = std::min(by + 1, height - 1); y >= std::max<std::int64_t>(by - 1, 0); --y) {
            Chunk* chunk = world.Map->GetChunk(static_cast<std::int32_t>(x * height + y));
            if (!chunk)
                continue;
            RebuildChunk(*chunk, index);
            for (std::int32_t cx = 0; cx < Chunk::Size; ++cx)
                for (std::int32_t cy = 0; cy < Chunk::Size; ++cy)
                    for (GameObject* o = chunk->GetHeadObject(cx, cy); o; o = o->TileNext)
                        o->AlphaHue = 255;
        }
    }
    world.Services().UpdateMiniMap();
}

// Reads a chunk's land and statics again while the other objects in it, such as those the server
// placed, are kept as the same objects.
void EldmoorLive::RebuildChunk(Chunk& chunk, std::uint8_t index) {
    std::vector<GameObject*> survivors;
    for (std::int32_t x = 0; x < Chunk::Size; ++x) {
        for (std::int32_t y = 0; y < Chunk::Size; ++y) {
            for (GameObject* o = chunk.GetHeadObject(x, y); o;) {
                // The next object is fetched first, because RemoveFromTile takes this one out of
                // the chain.
                GameObject* next = o->TileNext;
                if (!IsLandOrStatic(*o)) {
                    o->RemoveFromTile();
                    survivors.push_back(o);
                }
                o = next;
            }
        }
    }
    // By now only land and statics are left in the chunk. The survivors return after Load, so that
    // they join the freshly read cells.
    chunk.ClearForReload();
    chunk.Load(index);
    for (GameObject* o : survivors)
        chunk.AddGameObject(o, o->X % Chunk::Size, o->Y % Chunk::Size);
}
