// SeasonManager: seasons.txt, its default file and the table look-ups.
#include "game/SeasonManager.h"

#include <charconv>
#include <exception>
#include <string>

#include "config/ConfigurationResolver.h"
#include "core/Log.h"
#include "game/ClientDataTable.h"

namespace {

// Maps a base graphic to the one shown in a season, using one table per season for statics and one
// for land. StaticInit sets the paths and then loads seasons.txt, which is created from the
// default rules if it is missing. Either way the text ends in ApplyRules, which empties the tables
// and fills them line by line, warning about a bad line and going on with the next. Look-ups then
// only index the tables, and a graphic without a rule is returned unchanged.
std::uint16_t Lookup(const std::array<std::vector<std::uint16_t>, SeasonManager::SeasonCount>& tables,
                     std::int32_t season, std::uint16_t graphic) {
    if (season < 0 || season >= SeasonManager::SeasonCount)
        return graphic;
    const std::vector<std::uint16_t>& table = tables[std::size_t(season)];
    // The size test also covers tables that are still empty before the first load. As 0 marks "no
    // replacement", a rule cannot make graphic 0 the one shown.
    if (graphic >= table.size() || table[graphic] == 0)
        return graphic;
    return table[graphic];
}

std::int32_t SeasonIndex(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // The position of a name is its season number and its table index, so the order must not
    // change: "Winter" is lowered to "winter" and gives 3. Blanks are not trimmed, so " winter"
    // gives -1.
    constexpr std::string_view names[] = {"spring", "summer", "fall", "winter", "desolation"};
    for (std::int32_t i = 0; i < SeasonManager::SeasonCount; ++i)
        if (lower == names[i])
            return i;
    return -1;
}

// Only the start of the word counts, in any ASCII case: "Static" and "statics" both match.
// Whatever does not match is taken as land by ApplyRules.
bool StartsWithStatic(std::string_view kind) {
    constexpr std::string_view word = "static";
    if (kind.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = kind[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// Hexadecimal after "0x" (any case), else decimal. A decimal that does not parse counts as 0; a
// hexadecimal one that does not parse or exceeds 16 bits gives false.
bool ParseValue(std::string_view field, std::uint16_t& value) {
    const char* begin = field.data();
    const char* end = field.data() + field.size();
    // The prefix is skipped by hand because from_chars does not accept "0x". "0x4000" gives 16384;
    // "0x" alone, "0x12G" and "0x10000" give false.
    if (field.size() >= 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) {
        std::uint32_t parsed = 0;
        const auto [at, error] = std::from_chars(begin + 2, end, parsed, 16);
        if (error != std::errc{} || at != end || field.size() == 2 || parsed > 0xFFFF)
            return false;
        value = static_cast<std::uint16_t>(parsed);
        return true;
    }
    // Blanks around a decimal number are allowed, as number parsing allows them.
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end != begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    std::uint32_t parsed = 0;
    const auto [at, error] = std::from_chars(begin, end, parsed, 10);
    // An empty field, "12a" and "70000" all become 0 and still count as parsed, so the rule is not
    // skipped.
    value = error == std::errc{} && at == end && parsed <= 0xFFFF ? static_cast<std::uint16_t>(parsed) : 0;
    return true;
}

void Warn(const std::string& file, std::int32_t line, std::string_view reason) {
    Log::Warn(file + " line " + std::to_string(line) + ": " + std::string(reason));
}

} // namespace

std::uint16_t SeasonManager::GetSeasonGraphic(std::int32_t season, std::uint16_t graphic) {
    return Lookup(StaticTables, season, graphic);
}

std::uint16_t SeasonManager::GetLandSeasonGraphic(std::int32_t season, std::uint16_t graphic) {
    return Lookup(LandTables, season, graphic);
}

void SeasonManager::StaticInit() {
    FolderPath = ClientDataTable::Folder();
    // Must be set before the load, which finds the file through FilePath alone.
    FilePath = FolderPath / "seasons.txt";
    LoadSeasonFile();
}

void SeasonManager::CreateDefaultSeasonsFile() {
    std::error_code error;
    // The overload with an error code does not throw; if the check itself fails it returns false,
    // and the write is attempted.
    if (std::filesystem::exists(FilePath, error))
        return;
    try {
        ConfigurationResolver::WriteFile(FilePath, DefaultSeasonsText(), false);
    } catch (const std::exception& e) {
        Log::Error("Could not write " + FilePath.string() + ": " + e.what());
    }
}

void SeasonManager::LoadSeasonFile() {
    std::error_code error;
    // Remembered before the default file is written, since afterwards the file would exist and the
    // two cases below could not be told apart.
    const bool missing = !std::filesystem::exists(FilePath, error);
    if (missing)
        CreateDefaultSeasonsFile();
    std::optional<std::string> text;
    try {
        text = ConfigurationResolver::ReadFile(FilePath);
    } catch (const std::exception& e) {
        Log::Error("Could not read " + FilePath.string() + ": " + e.what());
    }
    // A file that exists but cannot be read gives an empty text: ApplyRules still sizes the
    // tables, and each graphic then shows as itself.
    if (!text) {
        // Only a file that was missing and could not be written falls back to the default rules.
        ApplyRules(missing ? DefaultSeasonsText() : std::string_view(), "seasons.txt");
        return;
    }
    ApplyRules(*text, "seasons.txt");
}

void SeasonManager::ApplyRules(std::string_view utf8, const std::string& file) {
    // Starting again from zeros means a second load keeps no rule of the first.
    for (auto& table : StaticTables)
        table.assign(StaticTableSize, 0);
    for (auto& table : LandTables)
        table.assign(LandTableSize, 0);
    // A UTF-8 byte order mark would otherwise stick to the first line and hide its season name or
    // comment sign.
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);

    std::int32_t number = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that warnings give the line
        // number an editor shows.
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with('#') || line.starts_with("//"))
            continue;

        std::vector<std::string_view> fields;
        // Empty fields are kept: "winter,land,,5" has four fields, and the empty third one parses
        // as 0. Fields after the fourth are ignored.
        for (std::size_t at = 0;;) {
            const std::size_t comma = line.find(',', at);
            fields.push_back(
                line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
            if (comma == std::string_view::npos)
                break;
            at = comma + 1;
        }
        if (fields.size() < 4) {
            Warn(file, number, "fewer than four fields");
            continue;
        }
        const std::int32_t season = SeasonIndex(fields[0]);
        if (season < 0) {
            Warn(file, number, "not a season");
            continue;
        }
        std::uint16_t base = 0;
        std::uint16_t shown = 0;
        if (!ParseValue(fields[2], base) || !ParseValue(fields[3], shown)) {
            Warn(file, number, "not a 16-bit graphic");
            continue;
        }
        std::vector<std::uint16_t>& table =
            StartsWithStatic(fields[1]) ? StaticTables[std::size_t(season)] : LandTables[std::size_t(season)];
        // Only land can fail here, since 81920 static entries cover every 16-bit graphic while
        // land ends at 0x3FFF.
        if (base >= table.size()) {
            Warn(file, number, "graphic outside the table");
            continue;
        }
        // "winter,land,3,200" sets entry 3 of the winter land table to 200. A later rule for the
        // same base overwrites an earlier one, and a shown value of 0 removes it.
        table[base] = shown;
    }
}
