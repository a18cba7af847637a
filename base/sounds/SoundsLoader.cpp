// Reading the sound container, the own WAV files, Sound.def and the music list.
#include "base/sounds/SoundsLoader.h"

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "base/io/LittleEndian.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Process-wide music data: the characters that split a Config.txt line, and the tracks keyed by
// their number.
struct MusicState {
    std::u16string separators;
    std::map<std::int32_t, SoundsLoader::MusicData> list;
};

// Holds the one shared pointer. It stays null until StaticInit fills it, so code that dereferences
// it must run after StaticInit. The object is then kept for the life of the process.
MusicState*& Music() {
    static MusicState* state = nullptr;
    return state;
}

// Lowers case by way of UTF-16, so letters outside ASCII in file names are folded too.
std::string Lower(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToLower(Utf::ToUtf16(text)));
}

} // namespace

// Creates the shared state on the first call and does nothing later, so an already filled list
// survives a second loader or a second Load.
void SoundsLoader::StaticInit() {
    if (Music() == nullptr)
        Music() = new MusicState{u" ,\t", {}};
}

// A track's position is its number: "oldtheme1" is 0, "create1" is 1 and "stones2" is 8. Inserting
// or reordering rows would therefore renumber the tracks behind them. The names carry no
// extension.
const std::vector<SoundsLoader::MusicData>& SoundsLoader::BuiltInMusic() {
    // Tracks named by their role carry names of our own; a game folder's
    // Config.txt names the real files.
    static const std::vector<MusicData> list = {
        {"oldtheme1", true},      {"create1", false},
        {"dragflit", false},      {"oldtheme2", true},
        {"oldtheme3", true},      {"oldtheme4", true},
        {"oldtheme5", true},      {"oldtheme6", true},
        {"stones2", true},        {"town01", true},
        {"town02", true},         {"town03", true},
        {"town04", false},        {"castle01", false},
        {"place01", false},       {"town05", true},
        {"town06", true},         {"town07", true},
        {"place02", false},       {"town08", true},
        {"town09", true},         {"town10", true},
        {"town11", true},         {"town12", true},
        {"town13", true},         {"cave01", false},
        {"dungeon9", false},      {"forest_a", false},
        {"intown01", false},      {"jungle_a", false},
        {"mountn_a", false},      {"plains_a", false},
        {"sailing", false},       {"swamp_a", false},
        {"tavern01", false},      {"tavern02", false},
        {"tavern03", false},      {"tavern04", false},
        {"combat1", false},       {"combat2", false},
        {"combat3", false},       {"approach", false},
        {"death", false},         {"victory", false},
        {"castle02", false},      {"town14", true},
        {"dungeon2", false},      {"town15", true},
        {"town16", true},         {"town17", true},
        {"dungeon_tessik", true}, {"Taiko", true},
        {"place03", true},        {"elfcity", true},
        {"lore_dungeon", true},   {"lore_lair1", true},
        {"lore_lair2", true},     {"lore_conversation", true},
        {"goodendgame", true},    {"goodvsevil", true},
        {"place04", true},        {"place05", true},
        {"place06", true},        {"place07", true},
        {"place08", true},        {"place09", true},
        {"place10", true},
    };
    return list;
}

// The steps build on each other. The container is chosen first, FillEntries then fills its index,
// and only after that can ApplySoundDef patch the index. ReadMusicList relies on the StaticInit
// call made here.
void SoundsLoader::Load() {
    StaticInit();
    const EOFileFolder& folder = get_Folder();
    const fs::path packed = folder.GetEOFilePath("soundLegacyMUL.eop");
    if (folder.get_IsEOPInstallation() && EOFileLoader::IsFile(packed)) {
        file_ = std::make_unique<EOFileEop>(packed, "build/soundlegacymul/{0:D8}.dat", false);
    } else {
        // The older layout splits data and index over two files, and one without the other is
        // useless, so both must exist. The throw leaves file_ and ownSounds_ as they were.
        const fs::path data = folder.GetEOFilePath("sound.mul");
        const fs::path index = folder.GetEOFilePath("soundidx.mul");
        if (!EOFileLoader::IsFile(data) || !EOFileLoader::IsFile(index))
            throw FileNotFoundError("no sounds found");
        file_ = std::make_unique<EOFileMul>(data, index);
    }
    file_->FillEntries();
    LoadOurs();
    ApplySoundDef();
    ReadMusicList();
}

namespace {

// One Sound.def line: the target and its group. The shared .def reader drops
// group items that do not begin with a digit, which would lose the "-1" that
// empties a sound, so this file reads its groups itself.
struct SoundDefLine {
    // Stays -1 until a number is parsed. ApplySoundDef refuses negative targets, so the default
    // can never hit an entry.
    std::int32_t target = -1;
    std::vector<std::int32_t> group;
};

// Turns "10 {3 4} 0 # note" into target 10 and group 3, 4; whatever follows the closing brace is
// ignored. Blank lines, comments and lines without a usable target or group give nothing, and only
// a missing closing brace is logged.
std::optional<SoundDefLine> ParseSoundDefLine(std::u16string_view line, std::size_t number,
                                              const fs::path& path) {
    while (!line.empty() && Unicode::IsWhiteSpace(line.front()))
        line.remove_prefix(1);
    // The comment is cut before the trailing blanks are trimmed, so blanks in front of the # go as
    // well. Without a # the find gives npos and the whole line stays.
    line = line.substr(0, line.find(u'#'));
    while (!line.empty() && Unicode::IsWhiteSpace(line.back()))
        line.remove_suffix(1);
    if (line.empty() || !Unicode::IsDigit(line.front()))
        return std::nullopt;
    // Signs count as part of the number's text here, but the first character has already been
    // checked to be a digit.
    std::size_t digits = 0;
    while (digits < line.size() &&
           (Unicode::IsDigit(line[digits]) || line[digits] == u'+' || line[digits] == u'-'))
        ++digits;
    SoundDefLine result;
    if (!InvariantNumber::TryParse(line.substr(0, digits), result.target))
        return std::nullopt;
    const std::size_t open = line.find(u'{');
    if (open == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find(u'}', open);
    if (close == std::u16string_view::npos) {
        Log::Error("Missing } at line " + std::to_string(number) + ", in '" + path.string() + "'");
        return std::nullopt;
    }
    const std::u16string_view inside = line.substr(open + 1, close - open - 1);
    std::size_t start = 0;
    // The bound is <= so that the item after the last separator is still visited. At the end start
    // becomes size + 1 and the loop stops. An empty group "{}" makes one pass with an empty item,
    // which adds nothing.
    while (start <= inside.size()) {
        std::size_t end = inside.find_first_of(u", \t{}", start);
        if (end == std::u16string_view::npos)
            end = inside.size();
        const std::u16string_view item = inside.substr(start, end - start);
        std::int32_t value = 0;
        std::int64_t hex = 0;
        if (item.starts_with(u"0x")) {
            // The prefix plus one to eight digits is accepted, so an accepted value fits 32 bits.
            // It is then reinterpreted as signed: 0xFFFFFFFF becomes -1, the item that empties a
            // sound.
            bool ok = item.size() > 2 && item.size() <= 10;
            for (char16_t c : item.substr(2)) {
                const int digit = StringHelper::HexDigitValue(c);
                ok = ok && digit >= 0;
                hex = hex * 16 + (digit < 0 ? 0 : digit);
            }
            if (ok)
                result.group.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(hex)));
        } else if (!item.empty() && InvariantNumber::TryParse(item, value)) {
            result.group.push_back(value);
        }
        start = end + 1;
    }
    return result;
}

} // namespace

// Fills container entries that have no data by pointing them at other entries. Lines apply in file
// order, so after "10 {3}" a later "11 {10}" can pick up the data of sound 3.
void SoundsLoader::ApplySoundDef() {
    const fs::path path = get_Folder().GetEOFilePath("Sound.def");
    if (!EOFileLoader::IsFile(path))
        return;
    std::vector<EOFileIndex>& entries = file_->get_Entries();
    const auto count = static_cast<std::int64_t>(entries.size());
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    std::size_t number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A UTF-8 byte order mark would hide the first line's leading digit from the parser, so it
        // is dropped.
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.erase(0, 3);
        const std::optional<SoundDefLine> line = ParseSoundDefLine(Utf::ToUtf16(raw), number, path);
        if (!line)
            continue;
        const std::int32_t target = line->target;
        // The unsigned comparison rejects negative targets together with those above MaxSoundId.
        // The entry is read last, once the index is known to be in range. A target that already
        // has data is left alone, whether it came from the container or from an earlier line.
        if (static_cast<std::uint32_t>(target) > static_cast<std::uint32_t>(MaxSoundId) || target >= count ||
            entries[static_cast<std::size_t>(target)].Length > 0)
            continue;
        EOFileIndex& entry = entries[static_cast<std::size_t>(target)];
        // The group is walked to its end without stopping at the first hit, so the last usable
        // item wins: with {3 4} and data in both, the target ends up as sound 4.
        for (const std::int32_t n : line->group) {
            if (n < -1 || n >= 0xFFFF || n >= count)
                continue;
            // Resets the entry to its default, undoing items before it in the group; items after
            // it can still fill the entry again.
            if (n == -1) {
                entry = EOFileIndex{};
                continue;
            }
            const EOFileIndex& source = entries[static_cast<std::size_t>(n)];
            // Only the index record is copied, so both ids then refer to the same stored bytes. An
            // empty source does not overwrite what an earlier item supplied.
            if (source.Length != 0)
                entry = source;
        }
    }
}

// Adds to the shared list or overwrites by track number, without clearing it first; ClearResources
// does that. The built-in tracks are used only when Config.txt is absent, and are not mixed in to
// fill gaps in one that exists.
void SoundsLoader::ReadMusicList() {
    MusicState& music = *Music();
    const char* name = get_Folder().get_Version() >= DigitalMusicVersion ? "Music/Digital/Config.txt"
                                                                              : "Music/Config.txt";
    const fs::path path = get_Folder().GetEOFilePath(name);
    if (!EOFileLoader::IsFile(path)) {
        const std::vector<MusicData>& builtIn = BuiltInMusic();
        for (std::size_t i = 0; i < builtIn.size(); ++i)
            music.list[static_cast<std::int32_t>(i)] = builtIn[i];
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline. The find then gives npos, and an empty rest ends the
        // loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Lines that do not parse are skipped silently. When a number occurs twice, the later line
        // wins.
        if (std::optional<ConfigLine> parsed = TryParseConfigLine(Utf::ToUtf16(line)))
            music.list[parsed->index] = {std::move(parsed->fileName), parsed->loop};
    }
}

// Reads "number name" or "number name loop", split at blanks, commas or tabs. "5 town01,loop"
// gives track 5, the file found for town01, and loop set.
std::optional<SoundsLoader::ConfigLine> SoundsLoader::TryParseConfigLine(std::u16string_view line) const {
    StaticInit();
    const std::u16string& separators = Music()->separators;
    std::vector<std::u16string_view> fields;
    std::size_t start = 0;
    // Each separator ends a field, so two in a row produce an empty field that counts towards the
    // total.
    while (true) {
        const std::size_t at = line.find_first_of(separators, start);
        if (at == std::u16string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    ConfigLine result;
    if (!InvariantNumber::TryParse(fields[0], result.index))
        return std::nullopt;
    // Lists written on Windows may use backslashes between folders.
    std::string field = Utf::ToUtf8(fields[1]);
    std::replace(field.begin(), field.end(), '\\', '/');
    // Drops folders and extension, so "Digital/town01.mp3" is looked up as "town01".
    const std::string stem = field.empty() ? std::string() : fs::path(field).filename().stem().string();
    result.fileName = GetTrueFileName(stem);
    // The word must match exactly, in lower case; another third field leaves the track unlooped.
    result.loop = fields.size() == 3 && fields[2] == u"loop";
    return result;
}

// Searches the Music folder and its subfolders, ignoring case, and returns the file name as it is
// on disk, extension included and folder left out. With no match the given name comes back
// unchanged, without ".mp3", so callers must cope with both forms. The tree is walked again on
// each call, once per accepted Config.txt line.
std::string SoundsLoader::GetTrueFileName(const std::string& name) const {
    const fs::path folder = get_Folder().get_BasePath() / "Music";
    const std::string wanted = Lower(name + ".mp3");
    std::vector<std::string> kept;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // An error while advancing ends the walk but keeps the matches found so far. The type
        // query has its own error code, so one unreadable entry does not stop the search.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                continue;
            const std::string fileName = it->path().filename().string();
            if (Lower(it->path().extension().string()) != ".mp3")
                continue;
            if (Lower(fileName).starts_with(wanted))
                kept.push_back(fileName);
        }
    }
    if (kept.empty()) {
        Log::Warn("No File found known as " + name);
        return name;
    }
    if (kept.size() > 1)
        Log::Warn("Ambiguous File reference for " + name +
                  ". More than one file found with different spellings.");
    // With several matches the first one met is taken, and the order of a directory walk is not
    // specified.
    return kept.front();
}

// Maps files such as "12.wav" to sound 12. Only paths are stored, and the contents are checked
// when the sound is asked for. The map is cleared first, so a repeated call also forgets files
// that have been removed.
void SoundsLoader::LoadOurs() {
    ownSounds_.clear();
    const fs::path folder = get_Folder().get_BasePath() / "Sounds";
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || Lower(it->path().extension().string()) != ".wav")
            continue;
        std::int32_t id = 0;
        // The whole stem has to be a number within 0 to MaxSoundId; other WAV files are passed
        // over without a message.
        if (!InvariantNumber::TryParse(it->path().stem().string(), id) || id < 0 || id > MaxSoundId)
            continue;
        ownSounds_[id] = it->path();
    }
    if (!ownSounds_.empty())
        Log::Trace(std::to_string(ownSounds_.size()) + " sound(s) of our own in " + folder.string());
}

// Walks the RIFF chunks until it meets "data", remembering the format from "fmt " on the way. The
// format chunk must come first, since a data chunk met before it is compared with zeros and
// refused.
std::optional<std::vector<std::uint8_t>> SoundsLoader::ReadWave(const fs::path& path) {
    const std::string name = path.filename().string();
    std::vector<std::uint8_t> bytes;
    // Failures to open and to read are both thrown and caught here, so they end as one warning and
    // an empty result.
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(std::error_code(errno, std::generic_category()).message());
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            throw std::runtime_error("read error");
    } catch (const std::exception& e) {
        Log::Warn("could not read " + path.string() + ": " + e.what());
        return std::nullopt;
    }
    // The size test runs first, which keeps the reads at 0 and 8 and the first chunk header inside
    // the buffer.
    if (bytes.size() < 44 || std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(bytes.data() + 8), 4) != "WAVE") {
        Log::Warn(name + " is not a WAV");
        return std::nullopt;
    }
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::size_t at = 12;
    // at never exceeds the size, because the loop breaks before storing a larger value, so this
    // unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 8) {
        const std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const auto declared = static_cast<std::int32_t>(LittleEndian::UInt32(bytes, at + 4));
        const std::size_t data = at + 8;
        const std::size_t remaining = bytes.size() - data;
        // A size with the top bit set, or one larger than what is left, is cut to the remaining
        // bytes, so a file with an overstated data size still yields the samples it has.
        const std::size_t size = declared < 0 || static_cast<std::size_t>(declared) > remaining
                                     ? remaining
                                     : static_cast<std::size_t>(declared);
        if (id == "fmt " && size >= 16) {
            channels = LittleEndian::UInt16(bytes, data + 2);
            rate = LittleEndian::UInt32(bytes, data + 4);
            bits = LittleEndian::UInt16(bytes, data + 14);
        } else if (id == "data") {
            if (channels == 1 && rate == 22050 && bits == 16)
                return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                                 bytes.begin() + static_cast<std::ptrdiff_t>(data + size));
            Log::Warn(name + " is " + std::to_string(rate) + "Hz " + std::to_string(channels) + "ch " +
                      std::to_string(bits) + "-bit; it has to be 22050 mono 16-bit, so it is being ignored");
            return std::nullopt;
        }
        // RIFF chunks are padded to an even length. A 16-byte format chunk at 12 has its data at
        // 20 and the next chunk at 36; a size of 17 would skip 18 bytes.
        const std::size_t next = data + size + (size % 2);
        if (next > bytes.size())
            break;
        at = next;
    }
    Log::Warn(name + " has no data chunk");
    return std::nullopt;
}

// An own WAV file takes precedence over the container. If it cannot be used, ReadWave has logged
// why and the container's sound is tried instead.
std::optional<SoundsLoader::SoundData> SoundsLoader::TryGetSound(std::int32_t id) const {
    if (id < 0)
        return std::nullopt;
    if (const auto own = ownSounds_.find(id); own != ownSounds_.end()) {
        if (std::optional<std::vector<std::uint8_t>> pcm = ReadWave(own->second))
            return SoundData{std::move(*pcm), Utf::ToUtf16(own->second.stem().string())};
    }
    // There is no container before a successful Load, so only own sounds can be found then.
    if (!file_)
        return std::nullopt;
    const EOFileIndex& entry = file_->GetValidRefEntry(id);
    if (!entry.IsValid() || entry.Length < NameLength)
        return std::nullopt;
    // An entry may name another file as the holder of its bytes; without one they lie in the
    // container itself.
    const EOFile& source = entry.File != nullptr ? *entry.File : *file_;
    const std::span<const std::uint8_t> bytes = source.View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    // Checks the offset first and then compares by subtraction, so a large offset plus length
    // cannot overflow past the test.
    if (offset > bytes.size() || bytes.size() - offset < static_cast<std::uint64_t>(entry.Length))
        return std::nullopt;
    const std::uint8_t* at = bytes.data() + offset;
    SoundData sound;
    // The name takes all 40 bytes, padding included, and the PCM follows: an entry of 1040 bytes
    // yields 1000 bytes, or 500 samples.
    sound.name = Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(at), NameLength));
    sound.pcm.assign(at + NameLength, at + entry.Length);
    return sound;
}

// Static, so it works without a loader; before a list has been read, the result is empty.
std::optional<SoundsLoader::MusicData> SoundsLoader::TryGetMusicData(std::int32_t index) {
    StaticInit();
    const auto it = Music()->list.find(index);
    if (it == Music()->list.end())
        return std::nullopt;
    return it->second;
}

// Empties the track list shared by all loaders but keeps the separators. The container and the own
// sounds stay loaded.
void SoundsLoader::ClearResources() {
    StaticInit();
    Music()->list.clear();
}
