// Opening the animation containers, reading their definition files, finding and decoding frames.
#include "base/animations/AnimationsLoader.h"

#include "base/animations/EOPFrameData.h"
#include "base/art/ExpandColor15.h"
#include "base/files/EOFileFolder.h"
#include "base/files/VerdataLoader.h"
#include "base/io/BwtDecompress.h"
#include "base/io/DefReader.h"
#include "base/io/LittleEndian.h"
#include "base/io/TextFileReader.h"
#include "base/io/ZLib.h"
#include "base/text/FormatError.h"
#include "base/text/StringHelper.h"
#include "core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using Bytes = std::span<const std::uint8_t>;

// The bytes of [position, position + size) when they lie inside the data.
bool Slice(Bytes data, std::uint64_t position, std::uint64_t size, Bytes& out) {
    // The size is compared with what is left after the position, because position + size could
    // wrap around. The first test has to come first: it keeps that subtraction from going below
    // zero.
    if (position > data.size() || size > data.size() - position)
        return false;
    out = data.subspan(static_cast<std::size_t>(position), static_cast<std::size_t>(size));
    return true;
}

// A 10-bit field whose top bit makes it negative.
constexpr std::int32_t Signed10(std::uint32_t field) {
    // 0x1FF stays 511, 0x200 becomes -512 and 0x3FF becomes -1.
    return (field & 0x200) != 0 ? static_cast<std::int32_t>(field) - 1024 : static_cast<std::int32_t>(field);
}

// zlib expands at most about 1032:1; a decompressed length beyond that is damaged.
bool PlausibleInflatedLength(std::uint64_t stored, std::uint64_t inflated) {
    // Ten stored bytes may claim up to 11344. The last bound lets callers pass the length to ZLib
    // as a signed 32-bit number.
    return inflated > 0 && inflated <= stored * 1032 + 1024 && inflated <= 0x7FFFFFFF;
}

AnimationsLoader::Palette ReadPalette(Bytes data, std::int32_t& length) {
    AnimationsLoader::Palette palette{};
    // A piece shorter than a full palette gives a smaller length, and ReadSpriteData refuses
    // colour indices at or beyond it.
    length =
        static_cast<std::int32_t>(std::min<std::size_t>(data.size() / 2, AnimationsLoader::PaletteColors));
    for (std::int32_t i = 0; i < length; ++i)
        palette[static_cast<std::size_t>(i)] = LittleEndian::UInt16(data, i * 2);
    return palette;
}

// A whole piece as a number of the given base; a piece that is not one
// throws FormatError, one that does not fit throws std::overflow_error.
std::uint64_t ParseNumber(std::string_view piece, int base, std::uint64_t max, std::string_view file) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value, base);
    // from_chars stops at the first character that does not fit, so "12x" and a hexadecimal "0x10"
    // both end early and are refused. A number that is too long is still read to its end, passes
    // this test and reaches the overflow one.
    if (piece.empty() || ec == std::errc::invalid_argument || end != piece.data() + piece.size())
        throw FormatError(std::string(file) + ": '" + std::string(piece) + "' is not a number");
    if (ec == std::errc::result_out_of_range || value > max)
        throw std::overflow_error(std::string(file) + ": '" + std::string(piece) + "' is too large");
    return value;
}

// The type words of mobtypes.txt, by AnimationGroupsType value.
constexpr std::string_view TypeWords[] = {"monster", "sea_monster", "animal", "human", "equipment"};

// The animation type of a body from its number and the MUL pair that holds it.
AnimationGroupsType TypeByBodyRange(std::uint32_t body, std::int32_t fileIndex) {
    using T = AnimationGroupsType;
    // The same number means different things in different files: body 350 is an animal in slots 0
    // and 1 but a monster in slot 2, and body 450 is an animal in slot 1 but a human in the
    // others.
    switch (fileIndex) {
    case 1:
        return body < 200 ? T::Monster : T::Animal;
    case 2:
        return body < 300 ? T::Animal : body < 400 ? T::Monster : T::Human;
    default:
        return body < 200 ? T::Monster : body < 400 ? T::Animal : T::Human;
    }
}

// The per-thread frame buffer the readers fill; 22 frames cover most groups.
std::vector<FrameInfo>& FrameBuffer(std::size_t count) {
    // The buffer grows and does not shrink. Both frame readers return spans into it, so the next
    // read on the same thread overwrites the frames a caller still holds; copy what must last
    // longer.
    thread_local std::vector<FrameInfo> frames(22);
    if (frames.size() < count)
        frames.resize(count);
    return frames;
}

std::string EopFrameName(std::uint32_t body, std::int32_t group) {
    // Body 400, group 4 gives build/animationlegacyframe/000400/04.bin. The containers are
    // searched by the hash of this name, so a changed digit count or letter would find nothing.
    char name[64];
    std::snprintf(name, sizeof name, "build/animationlegacyframe/%06u/%02d.bin", body, group);
    return name;
}

} // namespace

AnimationsLoader::AnimationsLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

AnimationsLoader::~AnimationsLoader() {
    CloseFiles();
}

// Both the destructor and Load come through here. Emptying the slots after disposal makes the
// getters answer null for them, which the readers take as "no such file".
void AnimationsLoader::CloseFiles() {
    for (MulPair& pair : mulFiles_) {
        if (pair.data)
            pair.data->Dispose();
        if (pair.index)
            pair.index->Dispose();
        pair = {};
    }
    for (auto& eop : eopFiles_) {
        if (eop)
            eop->Dispose();
        eop.reset();
    }
}

EOFile* AnimationsLoader::GetMulFile(std::int32_t slot) const {
    // Null stands both for a slot out of range and for one without a file, so callers need a
    // single test.
    return slot >= 0 && slot < MaxAnimationsFiles ? mulFiles_[static_cast<std::size_t>(slot)].data.get()
                                                  : nullptr;
}
EOFile* AnimationsLoader::GetMulIndex(std::int32_t slot) const {
    return slot >= 0 && slot < MaxAnimationsFiles ? mulFiles_[static_cast<std::size_t>(slot)].index.get()
                                                  : nullptr;
}
EOFileEop* AnimationsLoader::GetEopFile(std::int32_t slot) const {
    return slot >= 0 && slot < MaxAnimationsFiles ? eopFiles_[static_cast<std::size_t>(slot)].get() : nullptr;
}

// The files are opened before the tables are read, since the sequence table is worth reading only
// with frame containers present. Bodyconv.def is left to ProcessBodyConvDef, which needs flags and
// the MUL slots filled here.
void AnimationsLoader::Load() {
    const EOFileFolder& folder = get_Folder();
    const std::int32_t version = folder.get_Version();
    verdataBlocks_.clear();
    verdataBlocksBuilt_ = false;
    CloseFiles();

    for (std::int32_t k = 0; k < MaxAnimationsFiles; ++k) {
        // Slot 0 is anim.mul and slot 1 is anim2.mul, while the packed files count from
        // AnimationFrame1.eop for slot 0.
        const std::string suffix = k == 0 ? std::string() : std::to_string(k + 1);
        const std::filesystem::path mul = folder.GetEOFilePath("anim" + suffix + ".mul");
        const std::filesystem::path idx = folder.GetEOFilePath("anim" + suffix + ".idx");
        // Half a pair stays closed: the index tells where a block lies and the data file holds it,
        // so neither is of use alone.
        if (IsFile(mul) && IsFile(idx)) {
            MulPair& pair = mulFiles_[static_cast<std::size_t>(k)];
            pair.data = std::make_unique<EOFile>(mul);
            pair.index = std::make_unique<EOFile>(idx);
        }
    }

    if (folder.get_IsEOPInstallation()) {
        bool any = false;
        for (std::int32_t k = 0; k < MaxAnimationsFiles; ++k) {
            const std::filesystem::path path =
                folder.GetEOFilePath("AnimationFrame" + std::to_string(k + 1) + ".eop");
            if (!IsFile(path))
                continue;
            auto file =
                std::make_unique<EOFileEop>(path, "build/animationlegacyframe/{0:D6}/{0:D2}.bin", false);
            file->FillEntries();
            eopFiles_[static_cast<std::size_t>(k)] = std::move(file);
            any = true;
        }
        if (any)
            LoadEop();
    }

    if (version >= FirstMobTypesVersion) {
        const std::filesystem::path path = folder.GetEOFilePath("mobtypes.txt");
        if (IsFile(path))
            LoadMobTypes(path);
    }

    const char* groupFiles[] = {"Anim1.def", "Anim2.def"};
    for (std::size_t list = 0; list < 2; ++list) {
        const std::filesystem::path path = folder.GetEOFilePath(groupFiles[list]);
        if (IsFile(path))
            LoadObjectGroups(path, objectGroupLists_[list]);
    }

    ProcessEquipConvDef();
    ProcessBodyDef();
    ProcessCorpseDef();
}

void AnimationsLoader::LoadMobTypes(const std::filesystem::path& path) {
    for (const std::string& raw : TextFileReader::ReadAllLines(path)) {
        const std::string_view line = StringHelper::TrimAsciiWhiteSpace(raw);
        // A line counts only when it starts with a digit, which drops headings and remarks before
        // any number is parsed.
        if (line.empty() || line[0] == '#' || line[0] < '0' || line[0] > '9')
            continue;

        std::vector<std::string_view> pieces;
        std::size_t start = 0;
        while (start < line.size()) {
            const std::size_t end = line.find_first_of(" \t", start);
            const std::size_t stop = end == std::string_view::npos ? line.size() : end;
            // Several blanks in a row produce no empty pieces, so the columns may be lined up with
            // any mix of spaces and tabs.
            if (stop > start)
                pieces.push_back(line.substr(start, stop - start));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        if (pieces.size() < 3)
            continue;

        // A malformed or too large number throws out of Load, whereas a short line or an unknown
        // type word just skips the line.
        const auto body = static_cast<std::uint16_t>(ParseNumber(pieces[0], 10, 0xFFFF, "mobtypes.txt"));
        std::string_view flagsPiece = pieces[2];
        // A third piece that opens with "#" is a remark, so the line has no flags and is dropped.
        // One with a remark glued to its end, such as "40#note", is cut to "40" below.
        if (flagsPiece.front() == '#')
            continue;
        flagsPiece = StringHelper::TrimAsciiWhiteSpace(flagsPiece.substr(0, flagsPiece.find('#')));

        std::int32_t type = -1;
        for (std::size_t t = 0; t < std::size(TypeWords); ++t) {
            if (StringHelper::EqualsIgnoreAsciiCase(pieces[1], TypeWords[t]))
                type = static_cast<std::int32_t>(t);
        }
        if (type < 0)
            continue;

        const auto flags =
            static_cast<std::uint32_t>(ParseNumber(flagsPiece, 16, 0xFFFFFFFF, "mobtypes.txt"));
        // The line "5 animal 40" stores Animal with flags 0x40 and Found. A later line for the
        // same body replaces the earlier one.
        mobTypes_[body] = {static_cast<AnimationGroupsType>(type),
                           static_cast<AnimationFlags>(flags) | AnimationFlags::Found};
    }
}

void AnimationsLoader::LoadObjectGroups(const std::filesystem::path& path,
                                        std::vector<ObjectGroupReplacement>& list) {
    DefReader reader(path, 2);
    while (reader.Next()) {
        // The mask turns -1 into 0xFFFF, so either spelling makes the line be skipped.
        const auto from = static_cast<std::uint16_t>(reader.ReadInt() & 0xFFFF);
        if (from == 0xFFFF)
            continue;
        const auto to = static_cast<std::uint8_t>(reader.ReadGroupInt(0) & 0xFF);
        list.push_back({from, to});
    }
    reader.Dispose();
}

void AnimationsLoader::ProcessEquipConvDef() {
    if (get_Folder().get_Version() < FirstDefinitionsVersion)
        return;
    const std::filesystem::path path = get_Folder().GetEOFilePath("Equipconv.def");
    if (!IsFile(path))
        return;
    DefReader reader(path, 5);
    while (reader.Next()) {
        const auto body = static_cast<std::uint16_t>(reader.ReadInt());
        const auto graphic = static_cast<std::uint16_t>(reader.ReadInt());
        const auto animation = static_cast<std::uint16_t>(reader.ReadInt());
        std::int32_t gump = reader.ReadInt();
        const auto color = static_cast<std::uint16_t>(reader.ReadInt());
        // This must come before the cast to 16 bits, which would fold a larger number onto an
        // unrelated gump.
        if (gump > 0xFFFF)
            continue;
        // With graphic 500 and animation 600, a gump of 0 stores 500, -1 or 65535 stores 600, and
        // 700 stays 700.
        if (gump == 0)
            gump = graphic;
        else if (gump == 0xFFFF || gump == -1)
            gump = animation;
        equipConversions_[body][graphic] = {animation, static_cast<std::uint16_t>(gump), color};
    }
    reader.Dispose();
}

void AnimationsLoader::ProcessBodyDef() {
    ReadBodyReplacements("Body.def", bodyReplacements_);
}

void AnimationsLoader::ProcessCorpseDef() {
    ReadBodyReplacements("Corpse.def", corpseReplacements_);
}

void AnimationsLoader::ReadBodyReplacements(const char* fileName,
                                            std::unordered_map<std::uint16_t, BodyInfo>& table) {
    if (get_Folder().get_Version() < FirstDefinitionsVersion)
        return;
    const std::filesystem::path path = get_Folder().GetEOFilePath(fileName);
    if (!IsFile(path))
        return;
    DefReader reader(path, 1);
    while (reader.Next()) {
        const std::int32_t body = reader.ReadInt();
        if (body < 0 || body > 0xFFFF)
            continue;
        const auto key = static_cast<std::uint16_t>(body);
        const auto existing = table.find(key);
        // The first line that gives a body a graphic wins. An entry whose graphic is 0 may still
        // be replaced by a later line.
        if (existing != table.end() && existing->second.Graphic != 0)
            continue;
        const std::optional<std::vector<std::int32_t>> group = reader.ReadGroup();
        // A group without a number names no body to draw.
        if (!group || group->empty())
            continue;
        // The hue is read after the group because the reader moves through the columns in order; a
        // line with fewer than three parts gets hue 0.
        const std::int32_t hue = reader.get_PartsCount() >= 3 ? reader.ReadInt() : 0;
        // A group of three or more numbers gives its third: {1, 2, 3} draws 3. A shorter one gives
        // its first: {7, 8} draws 7.
        const std::int32_t graphic = group->size() >= 3 ? (*group)[2] : (*group)[0];
        table[key] = {static_cast<std::uint16_t>(graphic), static_cast<std::uint16_t>(hue)};
    }
    reader.Dispose();
}

// Column i of a line sends the body to MUL slot i. Call this after Load: a column whose slot has
// no open data file is passed over, so running it earlier would record nothing.
void AnimationsLoader::ProcessBodyConvDef(BodyConvFlags flags) {
    if (get_Folder().get_Version() < FirstDefinitionsVersion)
        return;
    const std::filesystem::path path = get_Folder().GetEOFilePath("Bodyconv.def");
    if (!IsFile(path))
        return;
    const auto bits = static_cast<std::uint32_t>(flags);
    DefReader reader(path, 2);
    while (reader.Next()) {
        const auto body = static_cast<std::uint16_t>(reader.ReadInt() & 0xFFFF);
        const std::int32_t parts = reader.get_PartsCount();
        for (std::int32_t i = 1; i < parts; ++i) {
            // The number is read even when the column is then refused, since the reader must step
            // on to the next one.
            const std::int32_t number = reader.ReadInt();
            if (number < 0 || (i == 1 && (bits & 0x1) == 0) || (i == 2 && (bits & 0x2) == 0))
                continue;
            if (i >= MaxAnimationsFiles || !mulFiles_[static_cast<std::size_t>(i)].data)
                continue;
            const auto n = static_cast<std::uint32_t>(number);
            const AnimationGroupsType type = TypeByBodyRange(n, i == 1 || i == 2 ? i : 0);
            // Each accepted column overwrites the one before, so the last wins. With slots 1 and 2
            // open and both bits set, the columns 100 and 200 first store a monster in slot 1,
            // then body 200 in slot 2, an animal by that file's ranges.
            bodyConversions_[body] = {i, type, static_cast<std::uint16_t>(n), 255};
        }
    }
    reader.Dispose();
}

// Fills groupReplacements_, which tells for a body which stored group to show in place of the one
// asked for. A missing file is no failure: bodies without a table use their groups as they are.
// Damaged entries are counted and reported in a single warning at the end.
void AnimationsLoader::LoadEop() {
    const EOFileFolder& folder = get_Folder();
    if (folder.get_Version() < FirstSequenceVersion)
        return;
    const std::filesystem::path path = folder.GetEOFilePath("AnimationSequence.eop");
    if (!IsFile(path)) {
        Log::Warn("AnimationSequence.eop not found");
        return;
    }
    EOFileEop file(path, "build/animationsequence/{0:D8}.bin", false);
    file.FillEntries();
    const Bytes all = file.View();
    std::vector<std::uint8_t> inflated;
    std::int32_t badRecords = 0;

    for (const EOFileIndex& entry : file.get_Entries()) {
        if (entry.Length <= 0)
            continue;
        Bytes stored;
        if (entry.Offset < 0 || !Slice(all, static_cast<std::uint64_t>(entry.Offset),
                                       static_cast<std::uint64_t>(entry.Length), stored)) {
            ++badRecords;
            continue;
        }
        Bytes data = stored;
        if (entry.CompressionFlag != 0) {
            const auto length = static_cast<std::uint64_t>(std::max(entry.DecompressedLength, 0));
            // The claimed length comes from the file, so it is judged before memory is set aside
            // for it.
            if (!PlausibleInflatedLength(stored.size(), length)) {
                ++badRecords;
                continue;
            }
            // The buffer is shared by all entries, and data points into it until the next one is
            // inflated. The table built below holds its own values.
            inflated.resize(length);
            if (ZLib::Decompress(stored.data(), static_cast<std::int32_t>(stored.size()), inflated.data(),
                                 static_cast<std::int32_t>(length)) != 0)
                continue;
            data = inflated;
        }

        const std::int32_t animation = LittleEndian::Int32(data, 0);
        // The record count lies at byte 52 and the records follow at byte 56; data too short to
        // hold the count has no records.
        const std::int32_t count = data.size() < 56 ? 0 : LittleEndian::Int32(data, 52);
        ReplacedAnimArray table = ReplacedAnimArray::Identity();
        // With 48 or 68 records, or none, the table stays the identity and each group stands for
        // itself.
        if (count != 48 && count != 68 && count > 0) {
            constexpr std::int64_t recordSize = 72;
            // Rounded up, so that a record cut by the end of the data still counts: 100 bytes
            // after the header make (100 + 71) / 72 = 2 records. The smaller of this and the
            // stated count bounds the loop, whatever the file claims.
            const std::int64_t present =
                (static_cast<std::int64_t>(data.size()) - 56 + recordSize - 1) / recordSize;
            const std::int64_t read = std::min<std::int64_t>(count, std::max<std::int64_t>(present, 0));
            for (std::int64_t r = 0; r < read; ++r) {
                const std::int64_t at = 56 + r * recordSize;
                const std::int32_t group = LittleEndian::Int32(data, at);
                const std::int32_t frames = LittleEndian::Int32(data, at + 4);
                const std::int32_t replacement = LittleEndian::Int32(data, at + 8);
                // Only a record with no frames of its own redirects its group; a group that has
                // frames keeps pointing at itself.
                if (frames != 0)
                    continue;
                if (group < 0 || group >= MaxGroups) {
                    ++badRecords;
                    continue;
                }
                table.Groups[static_cast<std::size_t>(group)] = replacement;
            }
            // Records promised beyond the data read as zeros: group 0 stands for itself.
            if (count > read)
                table.Groups[0] = 0;
        }
        // Stored for an identity table as well. If two entries name the same body, the later one
        // stays.
        groupReplacements_[animation] = EopInfo{table};
    }
    if (badRecords > 0)
        Log::Warn(
            "AnimationSequence.eop: " + std::to_string(badRecords) +
            " damaged entries or records (a group outside 0 to 79, or data outside the file) were skipped");
    file.Dispose();
}

namespace {

// The hue always comes from the table; the body changes only when the entry names another one.
template <typename Table>
bool ReplaceFrom(const Table& table, std::uint16_t& body, std::uint16_t& hue) {
    const auto it = table.find(body);
    if (it == table.end())
        return false;
    hue = it->second.Hue;
    // An entry that maps body 10 to itself with hue 33 sets the hue and still answers false, so
    // the answer tells about the body alone.
    if (it->second.Graphic == body)
        return false;
    body = it->second.Graphic;
    return true;
}

} // namespace

bool AnimationsLoader::ReplaceBody(std::uint16_t& body, std::uint16_t& hue) const {
    return ReplaceFrom(bodyReplacements_, body, hue);
}

bool AnimationsLoader::ReplaceCorpse(std::uint16_t& body, std::uint16_t& hue) const {
    return ReplaceFrom(corpseReplacements_, body, hue);
}

bool AnimationsLoader::ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const {
    const auto it = groupReplacements_.find(body);
    // The group indexes the table directly, so it is checked along with the lookup. On false the
    // caller's group is untouched.
    if (it == groupReplacements_.end() || group >= MaxGroups)
        return false;
    // The low byte is kept, so a stored -1 comes out as 255. True means that the body has a table,
    // not that the group changed.
    group = static_cast<std::uint8_t>(it->second.ReplacedAnimations.Groups[group] & 0xFF);
    return true;
}

// The index is laid out in three zones, with five directions to a group: 200 bodies of 22 groups
// (110 records), then 200 of 13 groups (65 records), then bodies of 35 groups (175 records). Hence
// the starts: 200 * 110 = 22000 and 22000 + 200 * 65 = 35000. The result is a byte offset, and
// groupCount is set on every path.
std::int32_t AnimationsLoader::CalculateOffset(std::uint16_t body, AnimationGroupsType animType,
                                               AnimationFlags flags, std::int32_t& groupCount) {
    using T = AnimationGroupsType;
    const std::int32_t b = body;
    const auto people = [&] {
        groupCount = 35;
        // Body 401 starts at record 35175. When the flags send a low body number here the result
        // can be negative: body 100 gives -17500, which GetIndices rejects.
        return 35000 + 175 * (b - 400);
    };
    const auto low = [&] {
        groupCount = 13;
        return 22000 + 65 * (b - 200);
    };
    const auto monster = [&] {
        // The people flag is tested first and wins when both are set.
        if (HasFlag(flags, AnimationFlags::CalculateOffsetByPeopleGroup))
            return people();
        if (HasFlag(flags, AnimationFlags::CalculateOffsetByLowGroup))
            return low();
        groupCount = 22;
        return 110 * b;
    };

    std::int32_t record = 0;
    switch (animType) {
    case T::Monster:
        record = monster();
        break;
    case T::SeaMonster:
        // The step is a full 110 records as for monsters, but 13 groups are reported, so the first
        // 65 of them are read.
        groupCount = 13;
        record = 110 * b;
        break;
    case T::Animal:
        // The extended flag hands an animal to the monster rule, where the other two flags still
        // choose; with neither set it gets the 22-group layout.
        record = HasFlag(flags, AnimationFlags::CalculateOffsetLowGroupExtended) ? monster() : low();
        break;
    // Human, Equipment and Unknown share the last zone.
    default:
        record = people();
        break;
    }
    return record * IndexRecordSize;
}

const std::unordered_map<std::int32_t, EOFileIndex5D>& AnimationsLoader::get_VerdataAnimationBlocks() {
    // The table is built at the first request and kept until Load clears it. The flag is set
    // before looking, so a folder without verdata is not asked again.
    if (!verdataBlocksBuilt_) {
        verdataBlocksBuilt_ = true;
        const VerdataLoader* verdata = get_Folder().get_Verdata();
        if (verdata != nullptr && verdata->get_File() != nullptr) {
            for (const EOFileIndex5D& record : verdata->get_Patches()) {
                if (record.FileID == VerdataLoader::Animations)
                    verdataBlocks_[record.BlockID] = record;
            }
        }
    }
    return verdataBlocks_;
}

void AnimationsLoader::ApplyVerdataPatches(std::vector<AnimationDirection>& entries,
                                           std::int64_t firstRecord) {
    const auto& blocks = get_VerdataAnimationBlocks();
    if (blocks.empty())
        return;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Verdata numbers its blocks by index record, so entry k of a body that starts at record
        // 22000 is block 22000 + k.
        const std::int64_t block = firstRecord + static_cast<std::int64_t>(k);
        if (block > 0x7FFFFFFF)
            break;
        const auto it = blocks.find(static_cast<std::int32_t>(block));
        if (it == blocks.end())
            continue;
        const EOFileIndex5D& patch = it->second;
        AnimationDirection& entry = entries[k];
        // A patch of length 0 removes the block: with size 0 ReadMULAnimationFrames returns no
        // frames. Otherwise the position now refers to the verdata file, which FromVerdata records
        // for whoever reads the entry.
        const bool empty = patch.Length == 0;
        entry.Position = empty ? 0 : patch.Position;
        entry.Size = empty ? 0 : static_cast<std::uint32_t>(patch.Length);
        entry.Extra = 0;
        entry.Compression = 0;
        entry.FromVerdata = true;
    }
}

// Gives one entry per group, not one per direction as the MUL path does, because a packed entry
// holds all directions of its group. An empty result means that no container has any group of the
// body.
std::vector<AnimationDirection> AnimationsLoader::GetEopIndices(std::uint16_t body, std::int32_t& fileIndex) {
    const auto table = groupReplacements_.find(body);
    std::vector<AnimationDirection> result(MaxGroups);
    bool found = false;
    for (std::int32_t g = 0; g < MaxGroups; ++g) {
        // The redirected group number goes into the file name in full, while the result stays
        // indexed by the group asked for.
        const std::int32_t stored = table != groupReplacements_.end()
                                        ? table->second.ReplacedAnimations.Groups[static_cast<std::size_t>(g)]
                                        : g;
        const std::uint64_t hash = EOFileEop::CreateHash(EopFrameName(body, stored));
        for (std::int32_t k = 0; k < MaxAnimationsFiles; ++k) {
            const EOFileEop* file = eopFiles_[static_cast<std::size_t>(k)].get();
            if (file == nullptr)
                continue;
            const auto it = file->get_Hashes().find(hash);
            if (it == file->get_Hashes().end())
                continue;
            const EOFileIndex& entry = it->second;
            // The lowest slot that knows the name wins. Groups found nowhere keep an all-zero
            // entry, which ReadEOPAnimationFrames answers with no frames.
            result[static_cast<std::size_t>(g)] = {
                static_cast<std::uint32_t>(entry.Offset), static_cast<std::uint32_t>(entry.Length),
                static_cast<std::uint32_t>(entry.DecompressedLength), entry.CompressionFlag, false};
            fileIndex = k;
            found = true;
            break;
        }
    }
    if (!found)
        result.clear();
    return result;
}

// Turns a body into the list of its stored blocks. The order matters: mobtypes.txt is looked up
// under the body asked for, then the packed path is tried, then Bodyconv.def may change body, hue
// and file, and only then is the offset worked out. The caller gets the flags, slot and type to
// use with the blocks; an empty list means there is nothing to draw.
std::vector<AnimationDirection> AnimationsLoader::GetIndices(std::int32_t clientVersion, std::uint16_t body,
                                                             std::uint16_t& hue, AnimationFlags& flags,
                                                             std::int32_t& fileIndex,
                                                             AnimationGroupsType& animType) {
    using T = AnimationGroupsType;
    fileIndex = 0;
    animType = T::Unknown;
    MobTypeInfo mobType;
    if (const auto it = mobTypes_.find(body); it != mobTypes_.end())
        mobType = it->second;
    flags = mobType.Flags;

    // Packed bodies leave here, so Bodyconv.def does not apply to them and the hue stays as passed
    // in.
    if (HasFlag(flags, AnimationFlags::UseEopAnimation)) {
        animType = mobType.Type != T::Unknown ? mobType.Type
                   : body < 200               ? T::Monster
                   : body < 400               ? T::Animal
                                              : T::Human;
        return GetEopIndices(body, fileIndex);
    }

    if (const auto it = bodyConversions_.find(body); it != bodyConversions_.end()) {
        hue = it->second.Hue;
        body = it->second.Graphic;
        fileIndex = it->second.FileIndex;
        // The type found by number range counts only for clients older than mobtypes.txt. For
        // newer ones the type given there goes first, and the range is the fallback below.
        if (clientVersion < FirstMobTypesVersion)
            animType = it->second.AnimType;
    }
    if (animType == T::Unknown)
        animType = mobType.Type != T::Unknown ? mobType.Type : TypeByBodyRange(body, fileIndex);

    std::int32_t groupCount = 0;
    const std::int64_t offset = CalculateOffset(body, animType, flags, groupCount);
    const EOFile* index = GetMulIndex(fileIndex);
    // A negative offset has to be caught here, since the cast to unsigned below would turn it into
    // a huge position.
    if (index == nullptr || GetMulFile(fileIndex) == nullptr || offset < 0)
        return {};
    const Bytes records = index->View();
    const std::int64_t count = static_cast<std::int64_t>(Directions) * groupCount;
    Bytes block;
    // All records of the body must lie inside the index: a monster needs 22 * 5 = 110 of them. If
    // the file ends sooner the body has no blocks at all, not a partial list.
    if (!Slice(records, static_cast<std::uint64_t>(offset),
               static_cast<std::uint64_t>(count * IndexRecordSize), block))
        return {};

    std::vector<AnimationDirection> result(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t at = k * IndexRecordSize;
        result[static_cast<std::size_t>(k)] = {LittleEndian::UInt32(block, at),
                                               LittleEndian::UInt32(block, at + 4),
                                               LittleEndian::UInt32(block, at + 8), 0, false};
    }
    // Patches apply to the first MUL pair alone. The division undoes the multiplication at the end
    // of CalculateOffset and gives the record number back.
    if (fileIndex == 0)
        ApplyVerdataPatches(result, offset / IndexRecordSize);
    return result;
}

// Decodes one frame: four 16-bit numbers (centre and size), then runs of palette indices, each
// after a 32-bit header. False means damaged data, and the frame is then left without size or
// pixels so that no half-drawn picture gets out. A frame with no area is valid and gives true.
bool AnimationsLoader::ReadSpriteData(std::span<const std::uint8_t> data, const Palette& palette,
                                      std::int32_t paletteLength, FrameInfo& frame, bool zeroIsTransparent,
                                      std::int64_t maxTexels) {
    frame.CenterX = LittleEndian::Int16(data, 0);
    frame.CenterY = LittleEndian::Int16(data, 2);
    frame.Width = LittleEndian::Int16(data, 4);
    frame.Height = LittleEndian::Int16(data, 6);
    frame.Pixels.clear();
    if (frame.Width < 1 || frame.Height < 1)
        return true;

    const std::int64_t width = frame.Width;
    const std::int64_t texels = width * frame.Height;
    const auto fail = [&frame] {
        frame.Width = 0;
        frame.Height = 0;
        frame.Pixels.clear();
        return false;
    };
    // Tested before the pixels are allocated, so a damaged size cannot ask for more memory than
    // the frame limit or what is left of the caller's budget.
    if (texels > std::min(MaxFrameTexels, maxTexels))
        return fail();
    // Texels that no run covers stay 0, which is transparent.
    frame.Pixels.assign(static_cast<std::size_t>(texels), 0);
    std::uint32_t* pixels = frame.Pixels.data();
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    // Run positions are relative to the centre. With centre (10, 5) and size 20 by 30, a run at x
    // = -10, y = -35 starts at (-35 + 35) * 20 - 10 + 10 = 0, the top left texel.
    const std::int64_t rowBase = static_cast<std::int64_t>(frame.CenterY) + frame.Height;

    std::int64_t pos = 8;
    while (pos + 4 <= size) {
        const std::uint32_t header = LittleEndian::UInt32(data, pos);
        pos += 4;
        // Data that stops right after a header ends the list just as the end mark does, and the
        // frame counts as sound.
        if (header == RunListEnd || pos >= size)
            break;
        // From the low end: 12 bits of length, 10 of y, 10 of x. The header 0x00401005 is a run of
        // 5 texels at x = 1, y = 1.
        const std::int64_t length = header & 0xFFF;
        const std::int64_t y = Signed10((header >> 12) & 0x3FF);
        const std::int64_t x = Signed10((header >> 22) & 0x3FF);
        const std::int64_t start = (y + rowBase) * width + x + frame.CenterX;
        // The run must fit both the picture and the data. Without this the loop below would write
        // outside Pixels or read past the block.
        if (start < 0 || start + length > texels || pos + length > size)
            return fail();
        const std::uint8_t* indices = data.data() + pos;
        std::uint32_t* out = pixels + start;
        for (std::int64_t i = 0; i < length; ++i) {
            const std::uint8_t index = indices[i];
            if (index >= paletteLength)
                return fail();
            const std::uint16_t color = palette[index];
            // Colour 0 is an opaque texel in MUL frames and a hole in packed ones, so the two
            // readers pass different values for zeroIsTransparent.
            out[i] = zeroIsTransparent && color == 0 ? 0 : ExpandColor15(color) | 0xFF000000u;
        }
        pos += length;
    }
    return true;
}

// Decodes the block of one group and direction: a palette shared by all its frames, the frame
// count at byte 512, a table of 4-byte offsets from byte 516, then the frames. A block whose frame
// table does not fit gives nothing; a single bad frame is left empty and the rest are kept.
std::span<FrameInfo> AnimationsLoader::ReadMULAnimationFrames(std::int32_t fileIndex,
                                                              const AnimationDirection& entry,
                                                              bool fromVerdata) {
    // For a verdata block the slot plays no part, so it is not checked.
    if (!fromVerdata && (fileIndex < 0 || fileIndex >= MaxAnimationsFiles))
        return {};
    // A position or size of 0xFFFFFFFF marks an index record without a block.
    if (entry.Position == 0xFFFFFFFF || entry.Size == 0 || entry.Size == 0xFFFFFFFF)
        return {};
    const FileReader* file = nullptr;
    if (fromVerdata) {
        const VerdataLoader* verdata = get_Folder().get_Verdata();
        file = verdata != nullptr ? verdata->get_File() : nullptr;
    } else {
        file = GetMulFile(fileIndex);
    }
    if (file == nullptr)
        return {};
    Bytes block;
    if (!Slice(file->View(), entry.Position, entry.Size, block))
        return {};

    const auto damaged = [&](const std::string& why) {
        Log::Warn("Damaged animation frames in " + file->get_FilePath().filename().string() + " at " +
                  std::to_string(entry.Position) + ": " + why);
    };
    if (block.size() < static_cast<std::size_t>(PaletteBytes)) {
        damaged("the block of " + std::to_string(block.size()) + " bytes holds no palette");
        return {};
    }
    const std::int32_t count = block.size() < 516 ? 0 : LittleEndian::Int32(block, 512);
    // Ten frames need at least 516 + 40 = 556 bytes. The sum is done in 64 bits, so a huge count
    // cannot wrap and slip through.
    if (count < 0 || 516 + static_cast<std::int64_t>(count) * 4 > static_cast<std::int64_t>(block.size())) {
        damaged("the frame count " + std::to_string(count) + " does not fit the block");
        return {};
    }

    std::int32_t paletteLength = 0;
    const Palette palette = ReadPalette(block.first(PaletteBytes), paletteLength);
    std::vector<FrameInfo>& frames = FrameBuffer(static_cast<std::size_t>(count));
    std::int32_t bad = 0;
    // One budget covers the whole block: each decoded frame takes its texels from it. Many offsets
    // pointing at the same large frame therefore cannot multiply the memory used.
    std::int64_t budget = DecodeTexelBudget(block.size());
    for (std::int32_t h = 0; h < count; ++h) {
        FrameInfo& frame = frames[static_cast<std::size_t>(h)];
        // The buffer still holds frames from an earlier read on this thread, and a frame skipped
        // below would otherwise show an old picture.
        frame.Clear();
        frame.Num = h;
        const std::int64_t start =
            static_cast<std::int64_t>(LittleEndian::Int32(block, 516 + static_cast<std::int64_t>(h) * 4)) +
            PaletteBytes;
        if (start < PaletteBytes || start >= static_cast<std::int64_t>(block.size())) {
            ++bad;
            continue;
        }
        if (!ReadSpriteData(block.subspan(static_cast<std::size_t>(start)), palette, paletteLength, frame,
                            false, budget))
            ++bad;
        budget -= static_cast<std::int64_t>(frame.Pixels.size());
    }
    if (bad > 0)
        damaged(std::to_string(bad) + " of " + std::to_string(count) +
                " frames do not fit and are left empty");
    return {frames.data(), static_cast<std::size_t>(count)};
}

// Fetches the bytes of a whole packed group into out. Method 0 is copied as it is; the rest are
// inflated with zlib, and ZlibBwt then goes through a second stage. The body, group and direction
// serve the error message only.
bool AnimationsLoader::ReadEopEntry(std::int32_t fileIndex, const AnimationDirection& entry,
                                    std::vector<std::uint8_t>& out, std::uint16_t body, std::uint8_t group,
                                    std::uint8_t direction) {
    const EOFileEop* file = GetEopFile(fileIndex);
    if (file == nullptr)
        return false;
    Bytes stored;
    if (!Slice(file->View(), entry.Position, entry.Size, stored))
        return false;
    if (entry.Compression == 0) {
        out.assign(stored.begin(), stored.end());
        return true;
    }
    const auto failed = [&] {
        Log::Error("error reading eop animation. AnimID: " + std::to_string(body) +
                   " | Group: " + std::to_string(group) + " | Dir: " + std::to_string(direction) +
                   " | FileIndex: " + std::to_string(fileIndex));
        return false;
    };
    // Extra is the file's claim of the inflated length, so it is checked before out is resized to
    // it.
    if (!PlausibleInflatedLength(stored.size(), entry.Extra))
        return failed();
    out.resize(entry.Extra);
    if (ZLib::Decompress(stored.data(), static_cast<std::int32_t>(stored.size()), out.data(),
                         static_cast<std::int32_t>(entry.Extra)) != 0)
        return failed();
    if (entry.Compression == static_cast<std::uint16_t>(CompressionType::ZlibBwt)) {
        try {
            // Extra covers the zlib stage alone. The second stage takes those bytes as input and
            // replaces out with a result of its own length.
            out = BwtDecompress::Decompress(out);
        } catch (const BwtDecompress::Error&) {
            return failed();
        }
    }
    return true;
}

// Decodes one direction of a packed group. The entry lists the frames of all directions in one
// row, numbered from 1, so the headers are gathered first, missing numbers are filled in, and the
// row is divided evenly among the directions. Only then is it known which frames to decode.
std::span<FrameInfo> AnimationsLoader::ReadEOPAnimationFrames(std::uint16_t body, std::uint8_t group,
                                                              std::uint8_t direction,
                                                              AnimationGroupsType animType,
                                                              std::int32_t fileIndex,
                                                              const AnimationDirection& entry) {
    if (fileIndex < 0 || fileIndex >= MaxAnimationsFiles || (entry.Position == 0 && entry.Size == 0))
        return {};
    // Kept per thread to spare an allocation at each call; data and its parts point into it until
    // the frames are decoded.
    thread_local std::vector<std::uint8_t> bytes;
    if (!ReadEopEntry(fileIndex, entry, bytes, body, group, direction))
        return {};
    const Bytes data(bytes);
    const auto damaged = [&](const std::string& why) {
        Log::Warn("Damaged packed animation " + std::to_string(body) + " group " + std::to_string(group) +
                  ": " + why);
    };

    constexpr std::int64_t headerSize = 16;
    // Ids are 16-bit and rise through the entry, so a sound list never grows past this.
    constexpr std::size_t maxListLength = 0x10000;
    // The header count is at byte 32 and the place of the header table at byte 36.
    const std::int64_t count = LittleEndian::Int32(data, 32);
    const std::int64_t headerOffset = LittleEndian::Int32(data, 36);
    if (count < 0 || headerOffset < 0 ||
        headerOffset + count * headerSize > static_cast<std::int64_t>(data.size())) {
        damaged("the " + std::to_string(count) + " frame headers do not fit the entry");
        return {};
    }

    thread_local std::vector<EOPFrameData> list;
    list.clear();
    std::int32_t bad = 0;
    std::int32_t expected = 1;
    for (std::int64_t h = 0; h < count; ++h) {
        const std::int64_t at = headerOffset + h * headerSize;
        EOPFrameData frame;
        frame.DataStart = at;
        frame.Group = LittleEndian::UInt16(data, at);
        frame.FrameId = LittleEndian::UInt16(data, at + 2);
        frame.PixelDataOffset = LittleEndian::UInt32(data, at + 12);
        frame.FromHeader = true;
        // Ids start at 1; an id of 0 would become position -1 when the row is divided.
        if (frame.FrameId == 0) {
            ++bad;
            continue;
        }
        // Missing ids get empty placeholders, or the frames after them would slide into the wrong
        // direction. After id 1, an id of 4 adds 2 and 3 before itself. The list starts as if 1
        // had been seen, so a missing id 1 gets no placeholder.
        while (frame.FrameId >= expected + 2) {
            ++expected;
            EOPFrameData gap;
            gap.FrameId = static_cast<std::uint16_t>(expected);
            list.push_back(gap);
        }
        list.push_back(frame);
        expected = frame.FrameId;
        // Ids that fall and rise again would add the same placeholders over and over; the limit
        // stops that.
        if (list.size() > maxListLength) {
            damaged("the frame ids do not rise");
            return {};
        }
    }

    // Adding 2 before dividing by the five directions rounds to the nearest: 48 to 52 frames all
    // give 10 per direction, so a few lost frames do not shift the division.
    std::int64_t perDirection = (static_cast<std::int64_t>(list.size()) + 2) / Directions;
    if (animType == AnimationGroupsType::Equipment)
        perDirection = std::max<std::int64_t>(perDirection, 10);
    // Happens with fewer than three frames in the list. It has to end here, because the loop below
    // divides by this number.
    if (perDirection == 0) {
        if (bad > 0)
            damaged("frame id 0");
        return {};
    }

    std::vector<FrameInfo>& frames = FrameBuffer(static_cast<std::size_t>(perDirection));
    // Cleared up front because some places in the direction may have no item in the list.
    for (std::int64_t i = 0; i < perDirection; ++i)
        frames[static_cast<std::size_t>(i)].Clear();
    std::int64_t budget = DecodeTexelBudget(data.size());
    for (const EOPFrameData& item : list) {
        // With 10 frames per direction, id 23 is at position 22: direction 2, frame 2, both
        // counted from 0.
        const std::int64_t s = item.FrameId - 1;
        const std::int64_t d = s / perDirection;
        const std::int64_t i = s % perDirection;
        if (d < direction)
            continue;
        // The ids rise through the list, so nothing after this belongs to the direction asked for.
        if (d > direction)
            break;
        FrameInfo& frame = frames[static_cast<std::size_t>(i)];
        frame.Clear();
        frame.Num = static_cast<std::int32_t>(i);
        // A placeholder keeps its number and stays empty, which holds its place in the animation.
        if (!item.FromHeader)
            continue;
        // The pixel offset counts from the frame's own header, not from the start of the entry.
        // Each frame brings its own palette there, with the sprite data right behind it.
        const std::int64_t paletteStart = item.DataStart + item.PixelDataOffset;
        if (paletteStart + PaletteBytes > static_cast<std::int64_t>(data.size())) {
            ++bad;
            continue;
        }
        const Bytes rest = data.subspan(static_cast<std::size_t>(paletteStart));
        std::int32_t paletteLength = 0;
        const Palette palette = ReadPalette(rest.first(PaletteBytes), paletteLength);
        if (!ReadSpriteData(rest.subspan(PaletteBytes), palette, paletteLength, frame, true, budget))
            ++bad;
        budget -= static_cast<std::int64_t>(frame.Pixels.size());
    }
    if (bad > 0)
        damaged(std::to_string(bad) + " frames do not fit and are left empty");
    return {frames.data(), static_cast<std::size_t>(perDirection)};
}
