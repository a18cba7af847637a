// AssistantStore: names, listing and the file operations of the saved scripts.
#include "assistant/script/AssistantStore.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "assistant/script/ScriptValue.h"
#include "base/text/CultureOrder.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"

namespace fs = std::filesystem;

namespace {

// Maps script names to "<name>.txt" files in one folder and does the file work on them. ValidName
// guards reading, writing, deleting and renaming; Resolve then finds the file a name stands for by
// scanning the folder through ScriptFiles and comparing names by Fold. Nothing is cached, so each
// call sees the folder as it is at that moment. File system errors are taken as error codes and
// come back as an empty result or false.
constexpr std::string_view Extension = ".txt";

// One code point of `text` at `i` (a lone surrogate as itself) and its length in units.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    // The bound test lets a high surrogate at the very end come back alone. D83D followed by DE00
    // gives 1F600 and length 2.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

// Dots and path separators are not in the set, so a name that passed cannot point outside the
// folder when PathOf appends it.
bool NameCharacter(char32_t c) {
    return Unicode::IsLetter(c) || Unicode::IsDigit(c) || c == U' ' || c == U'-' || c == U'_';
}

// Windows keeps these names for devices, even with an extension after them. "com1" is refused,
// while "com0" and "com10" pass.
bool Reserved(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 4> plain = {u"CON", u"PRN", u"AUX", u"NUL"};
    const std::u16string key = ScriptText::Key(name);
    if (std::find(plain.begin(), plain.end(), key) != plain.end())
        return true;
    return key.size() == 4 && (key.starts_with(u"COM") || key.starts_with(u"LPT")) && key[3] >= u'1' &&
           key[3] <= u'9';
}

// The name of a "<name>.txt" file in the folder, or none for any other entry.
std::optional<std::u16string> ScriptNameOf(const fs::directory_entry& entry) {
    std::error_code error;
    // An entry that cannot be examined, such as one removed during the scan, counts as no script.
    if (!entry.is_regular_file(error))
        return std::nullopt;
    const std::string file = entry.path().filename().string();
    // A file called just ".txt" has no name left and is skipped. The extension is compared
    // exactly, so "a.TXT" is not a script either.
    if (file.size() <= Extension.size() || !file.ends_with(Extension))
        return std::nullopt;
    return Utf::ToUtf16(std::string_view(file).substr(0, file.size() - Extension.size()));
}

// Every valid script name in the folder with its file, in directory order, until the first error.
std::vector<std::pair<std::u16string, fs::path>> ScriptFiles(const fs::path& folder) {
    std::vector<std::pair<std::u16string, fs::path>> files;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that does not exist sets the error at once, and the list stays empty.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const auto name = ScriptNameOf(*it);
        if (name && AssistantStore::ValidName(name))
            files.emplace_back(*name, it->path());
    }
    return files;
}

// Drops the "\r" of each "\r\n"; a "\r" on its own becomes "\n" only with `lone`. "a\r\nb\rc"
// gives "a\nb\nc" with it and "a\nb\rc" without.
std::u16string WithoutCarriageReturns(std::u16string_view text, bool lone) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out.push_back(text[i] == u'\r' && lone ? u'\n' : text[i]);
    }
    return out;
}

} // namespace

// The length counts UTF-16 units, so a letter outside the basic plane uses two of the 40.
// Emptiness is tested before front() and back(), which need at least one unit.
bool AssistantStore::ValidName(const std::optional<std::u16string>& name) {
    if (!name || name->empty() || name->size() > MaxName || name->front() == u' ' || name->back() == u' ')
        return false;
    for (std::size_t i = 0; i < name->size();) {
        const auto [c, length] = CodePointAt(*name, i);
        if (!NameCharacter(c))
            return false;
        i += length;
    }
    return !Reserved(*name);
}

std::u16string AssistantStore::CleanName(const std::optional<std::u16string>& text) {
    std::u16string kept;
    const std::u16string_view source = text ? std::u16string_view(*text) : std::u16string_view();
    for (std::size_t i = 0; i < source.size();) {
        const auto [c, length] = CodePointAt(source, i);
        if (NameCharacter(c)) {
            // Stops before a character that does not fit whole, so a surrogate pair is not split.
            if (kept.size() + length > MaxName)
                break;
            kept.append(source.substr(i, length));
        }
        i += length;
    }
    // Trimmed after the cut, because dropping characters or stopping at the limit can leave a
    // space at an end.
    kept = ScriptText::Trim(kept);
    return Reserved(kept) ? std::u16string() : kept;
}

std::u16string AssistantStore::Fold(std::u16string_view name) {
    // The constructor with `false` only borrows the characters, which need no terminator; foldCase
    // copies them before it changes anything.
    icu::UnicodeString text(false, name.data(), static_cast<int32_t>(name.size()));
    text.foldCase(U_FOLD_CASE_DEFAULT);
    return std::u16string(text.getBuffer(), std::size_t(text.length()));
}

fs::path AssistantStore::PathOf(std::u16string_view name) const {
    return folder_ / (Utf::ToUtf8(name) + std::string(Extension));
}

std::optional<fs::path> AssistantStore::Resolve(std::u16string_view name) const {
    const std::u16string folded = Fold(name);
    std::optional<std::pair<std::u16string, fs::path>> best;
    for (auto& file : ScriptFiles(folder_)) {
        // An exact match wins at once, even when a match in another case was found earlier.
        if (file.first == name)
            return file.second;
        // Takes the smallest name by code units, so the result does not depend on directory order.
        // With "Heal" and "HEAL" in the folder, "heal" stands for "HEAL".
        if (Fold(file.first) == folded && (!best || file.first < best->first))
            best = std::move(file);
    }
    if (best)
        return best->second;
    return std::nullopt;
}

std::vector<std::u16string> AssistantStore::Names(const std::string& culture) const {
    // By folded name: the first (ordinal) of the files that share it.
    std::map<std::u16string, std::vector<std::u16string>> byFold;
    for (auto& file : ScriptFiles(folder_))
        byFold[Fold(file.first)].push_back(std::move(file.first));
    std::vector<std::u16string> names;
    for (auto& [folded, group] : byFold) {
        // After sorting, the first of the group is the file that Resolve picks for a name that
        // matches none of them exactly.
        std::sort(group.begin(), group.end());
        for (std::size_t i = 1; i < group.size(); ++i)
            Log::Warn("assistant: the script \"" + Utf::ToUtf8(group[i]) + "\" is not listed: its name differs only in case from \"" +
                      Utf::ToUtf8(group[0]) + "\"");
        names.push_back(std::move(group[0]));
    }
    // The map gave the order of the folded names; the player's list needs the order of the
    // culture.
    std::sort(names.begin(), names.end(), CultureOrder(culture));
    return names;
}

std::optional<std::u16string> AssistantStore::Read(const std::optional<std::u16string>& name) const {
    if (!ValidName(name))
        return std::nullopt;
    const auto path = Resolve(*name);
    if (!path)
        return std::nullopt;
    auto text = ReadText(*path);
    if (!text)
        return std::nullopt;
    if (text->size() > MaxText)
        text->resize(MaxText);
    return text;
}

std::optional<std::string> AssistantStore::ReadBytes(const fs::path& path, std::uintmax_t max) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > max)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte more than its size, to see a file that grew since.
    std::string bytes(std::size_t(size) + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // Asking for one byte more than the size normally ends in end-of-file, which sets the fail
    // bit, so only bad() tells a real error. A file that shrank meanwhile is accepted with the
    // bytes it still has.
    if (in.bad() || std::uintmax_t(in.gcount()) > size)
        return std::nullopt;
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

std::optional<std::u16string> AssistantStore::ReadText(const fs::path& path) {
    // A text of 65536 units takes at most 3 bytes a unit in UTF-8, 196608 in all, so what Write
    // accepts stays under this limit.
    const auto bytes = ReadBytes(path, MaxFileBytes);
    if (!bytes)
        return std::nullopt;
    std::string_view content(*bytes);
    // Without this the byte order mark would become the first character of the script.
    if (content.starts_with("\xEF\xBB\xBF"))
        content.remove_prefix(3);
    return WithoutCarriageReturns(Utf::ToUtf16(content), true);
}

bool AssistantStore::Write(const std::optional<std::u16string>& name,
                           const std::optional<std::u16string>& text) const {
    if (!ValidName(name) || !text || text->size() > MaxText)
        return false;
    const fs::path path = PathOf(*name);
    // Overwriting goes through only when the file has exactly this name: with "Heal.txt" alone in
    // the folder, writing "heal" is refused.
    if (const auto existing = Resolve(*name); existing && existing->filename() != path.filename())
        return false;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        return false;
    // The old file is untouched until the new one is complete. The name ends in ".new", not
    // ".txt", so the listing does not take it for a script.
    fs::path fresh = path;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        const std::string bytes = Utf::ToUtf8(WithoutCarriageReturns(*text, false));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, since buffered bytes may fail to be written only now. The test
        // also catches a file that did not open.
        out.close();
        if (!out) {
            fs::remove(fresh, error);
            return false;
        }
    }
    fs::rename(fresh, path, error);
    return !error;
}

bool AssistantStore::Delete(const std::optional<std::u16string>& name) const {
    if (!ValidName(name))
        return false;
    const auto path = Resolve(*name);
    if (!path)
        return true;
    std::error_code error;
    fs::remove(*path, error);
    // A file that vanished after Resolve sets no error, so this is still true.
    return !error;
}

bool AssistantStore::Rename(const std::optional<std::u16string>& from,
                            const std::optional<std::u16string>& to) const {
    if (!ValidName(from) || !ValidName(to))
        return false;
    const auto source = Resolve(*from);
    if (!source)
        return false;
    if (*from == *to)
        return true;
    std::error_code error;
    // A change of case only, "heal" to "Heal", finds the source itself as the target; equivalent()
    // sees one file and lets the rename go on.
    if (const auto target = Resolve(*to); target && !fs::equivalent(*source, *target, error))
        return false;
    if (error)
        return false;
    fs::rename(*source, PathOf(*to), error);
    return !error;
}

std::u16string AssistantStore::FreeName(const std::optional<std::u16string>& wanted) const {
    std::u16string base = CleanName(wanted);
    if (base.empty())
        base = u"Script";
    std::set<std::u16string> taken;
    for (const auto& file : ScriptFiles(folder_))
        taken.insert(Fold(file.first));
    if (!ValidName(base) || !taken.contains(Fold(base)))
        return base;
    // Numbering starts at 2 because the plain name counts as the first: "Heal", then "Heal 2".
    for (int i = 2; i <= 999; ++i) {
        const std::u16string suffix = u" " + Utf::ToUtf16(std::to_string(i));
        std::u16string cut = base;
        // The suffix must fit within the limit too: a base of 40 units is cut to 38 for " 2".
        // Spaces left at the cut are removed so that two do not meet.
        if (cut.size() + suffix.size() > MaxName) {
            cut.resize(MaxName - suffix.size());
            // Never half a surrogate pair.
            if (!cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF)
                cut.pop_back();
            while (!cut.empty() && ScriptText::IsWhiteSpace(cut.back()))
                cut.pop_back();
        }
        const std::u16string candidate = cut + suffix;
        if (!taken.contains(Fold(candidate)))
            return candidate;
    }
    return base;
}
