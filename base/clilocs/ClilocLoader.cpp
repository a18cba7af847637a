// Reading the Cliloc files and the product texts, and filling placeholders.
#include "base/clilocs/ClilocLoader.h"

#include "base/files/EOFileFolder.h"
#include "base/io/BwtDecompress.h"
#include "base/io/LittleEndian.h"
#include "base/text/InvariantNumber.h"
#include "base/text/PortuguesePlural.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

// Builds one table from message number to text in layers, where a later layer replaces an earlier
// one: the English file, the chosen language's file, the translation lines, then Clilocs.txt. The
// table holds only views; their characters live in blocks_ for the cliloc files and in pool_ for
// single texts, so that storage must last as long as the entries. Load(language) picks the file
// and Load() does the reading. Translate fills a text's placeholders from TAB-separated arguments,
// using the name index that ApplyTranslations builds.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("could not open " + path.string());
    // The stream was opened at its end, so its position is the file size; the seek below goes back
    // to the start.
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw std::runtime_error("could not read " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw std::runtime_error("could not read " + path.string());
    return bytes;
}

// The argument ranges of Translate: leading TABs skipped, then cut at every TAB.
struct Range {
    std::size_t begin;
    std::size_t length;
};
// Always yields at least one range, which lets Translate read ranges[0] unchecked. A TAB, "A", two
// TABs and "B" give "A", an empty argument and "B"; an empty or all-TAB string gives one empty
// range.
void SplitArguments(std::u16string_view arguments, std::vector<Range>& ranges) {
    std::size_t start = 0;
    while (start < arguments.size() && arguments[start] == u'\t')
        ++start;
    if (start >= arguments.size()) {
        ranges.push_back({0, 0});
        return;
    }
    while (true) {
        const std::size_t tab = arguments.find(u'\t', start);
        if (tab == std::u16string_view::npos) {
            ranges.push_back({start, arguments.size() - start});
            return;
        }
        ranges.push_back({start, tab - start});
        start = tab + 1;
    }
}

} // namespace

ClilocLoader::ClilocLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

ClilocLoader::~ClilocLoader() = default;

// The text carries two placeholders of its own, so Translate still shows the first two arguments
// of a number without an entry.
std::u16string ClilocLoader::MissingText(std::int32_t number) {
    return u"ReraVedoda: missing " + Utf::ToUtf16(std::to_string(number)) + u" [~1_val~] [~2_val~]";
}

void ClilocLoader::Load(std::string_view language) {
    // language_ keeps the requested language even when the file falls back to English below; the
    // translation and item name sources are asked for that language.
    language_ = language.empty() ? std::string("enu") : std::string(language);
    fileName_ = "Cliloc." + language_;
    Log::Trace("searching for: '" + fileName_ + "'");
    if (!IsFile(get_Folder().GetEOFilePath(fileName_))) {
        Log::Warn("'" + fileName_ + "' not found. Rolled back to Cliloc.enu");
        fileName_ = "Cliloc.enu";
    }
    Load();
}

// Adds to whatever the table already holds; Reload is the way to start from nothing. If the file
// is missing it returns before the translations and Clilocs.txt are read.
void ClilocLoader::Load() {
    if (fileName_.empty())
        fileName_ = "Cliloc.enu";
    const std::filesystem::path path = get_Folder().GetEOFilePath(fileName_);
    if (!IsFile(path)) {
        Log::Error("cliloc not found: '" + path.string() + "'");
        return;
    }
    // The comparison ignores case so that the English file is not read twice.
    if (!StringHelper::EqualsIgnoreAsciiCase(fileName_, "cliloc.enu")) {
        // Texts that the chosen language lacks show in English. Without an
        // English file the chosen one is read alone.
        const std::filesystem::path english = get_Folder().GetEOFilePath("Cliloc.enu");
        if (IsFile(english))
            ReadClilocFile(english);
    }
    ReadClilocFile(path);
    // Comes after the files, because the names are indexed from the texts they left in the table,
    // and before Clilocs.txt, whose texts win over the translations.
    ApplyTranslations();
    ReadOwnClilocs();

    std::optional<std::vector<std::u16string>> names;
    if (itemNameSource_)
        names = itemNameSource_(language_);
    if (names && !names->empty()) {
        // The callback searches nameNumbers_, which ApplyTranslations has filled by now.
        itemNames_ = std::make_unique<ItemNames>(
            [this](const std::u16string& name) { return TranslatedName(name); }, &*names);
    } else {
        itemNames_.reset();
    }
    // The source shares the loader's ownership, so a holder's copy stays readable; a loader that no
    // shared pointer owns is no source.
    if (const std::shared_ptr<EOFileLoader> self = weak_from_this().lock())
        Vesmar::SetClilocSource(std::shared_ptr<const VesmarClilocSource>(self, this));
}

void ClilocLoader::Reload() {
    // The entries go first because they are views into the pool and the blocks. Without this
    // clearing, numbers no longer in the files would survive and each reload would add more
    // blocks.
    entries_.clear();
    pool_.clear();
    blocks_.clear();
    translatedNumbers_.clear();
    nameNumbers_.clear();
    itemNames_.reset();
    Load();
}

void ClilocLoader::ClearResources() {
    // Withdrawn before the texts go, and only if this loader is the registered source, so that
    // another loader's registration stays.
    if (Vesmar::ClilocSource().get() == this)
        Vesmar::SetClilocSource(nullptr);
    entries_.clear();
    translatedNumbers_.clear();
    nameNumbers_.clear();
    itemNames_.reset();
    pool_.clear();
    blocks_.clear();
}

void ClilocLoader::Store(std::int32_t number, std::u16string_view text) {
    // The pool makes its own copy, so the caller's buffer may go away. Equal texts share one
    // string, and a replaced text stays in the pool until it is cleared.
    auto [it, inserted] = pool_.emplace(text);
    entries_[number] = *it;
}

void ClilocLoader::ReadClilocFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadAll(path);
        // A fourth byte of 0x8E marks a packed file; the size test comes first so that the byte
        // exists.
        if (bytes.size() > 3 && bytes[3] == 0x8E)
            bytes = BwtDecompress::Decompress(bytes);
    } catch (const std::exception& e) {
        // A packed file that does not unpack adds no texts.
        Log::Error("could not read " + path.string() + ": " + e.what());
        return;
    }
    const std::span<const std::uint8_t> data(bytes);
    // The texts go into one block of their own: a file holds hundreds of
    // thousands, and a string each would cost an allocation and a hash each.
    struct Record {
        std::int32_t number;
        std::size_t offset;
        std::size_t length;
    };
    std::vector<Record> records;
    records.reserve(data.size() / 16);
    const auto texts = std::make_unique_for_overwrite<char16_t[]>(data.size());
    std::size_t used = 0;
    // The first 6 bytes are skipped. Each record is a 4-byte number, one byte that is passed over,
    // a 2-byte length and the text: a record at 6 with length 5 has its text at 13 to 17, and the
    // next begins at 18.
    std::size_t at = 6;
    while (at < data.size()) {
        const auto number = static_cast<std::int32_t>(LittleEndian::Read(data, at, 4));
        const auto length = static_cast<std::int16_t>(LittleEndian::Read(data, at + 5, 2));
        at += 7;
        // The 7 header bytes may run past the end, so start is held to the data size, which keeps
        // the subtractions below from wrapping around.
        const std::size_t start = std::min(at, data.size());
        std::size_t count =
            length < 0 ? data.size() - start
                       : std::min<std::size_t>(static_cast<std::size_t>(length), data.size() - start);
        const auto* text = data.data() + start;
        const auto* end = static_cast<const std::uint8_t*>(std::memchr(text, 0, count));
        // A zero byte ends the text early, but the next record is still found from the full stored
        // length.
        const std::size_t textLength = end ? static_cast<std::size_t>(end - text) : count;
        // UTF-16 never needs more units than the UTF-8 had bytes, so the block has room.
        const std::size_t units = Utf::ToUtf16(
            std::string_view(reinterpret_cast<const char*>(text), textLength), texts.get() + used);
        records.push_back({number, used, units});
        used += units;
        at = start + count;
    }
    // The texts move into a block of exactly the used size, and the larger working array is freed
    // on return. Each block is its own allocation, so views into it hold while blocks_ grows.
    auto& block = blocks_.emplace_back(std::make_unique_for_overwrite<char16_t[]>(used));
    std::copy_n(texts.get(), used, block.get());
    entries_.reserve(entries_.size() + records.size());
    // For a number that occurs twice, or that an earlier file gave, the later text wins.
    for (const Record& r : records)
        entries_[r.number] = std::u16string_view(block.get() + r.offset, r.length);
}

std::u16string ClilocLoader::Unescape(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            result.push_back(text[i]);
            continue;
        }
        const char16_t next = text[++i];
        // Any character but n and t stands for itself, so two backslashes give one.
        result.push_back(next == u'n' ? u'\n' : next == u't' ? u'\t' : next);
    }
    return result;
}

// Decides which number keeps a name that several share: 0 is preferred to 1. Both ranges include
// their ends, so 1020000 ranks 0 and 1019999 ranks 1.
int ClilocLoader::Rank(std::int32_t number) {
    return (number >= 1020000 && number <= 1036383) || (number >= 1095256 && number <= 1144407) ? 0 : 1;
}

// True only if the first argument is a whole number above 1: "2" is many, while "1", "abc" and an
// empty argument are not.
bool ClilocLoader::Many(std::u16string_view, std::u16string_view firstArgument, std::size_t count) {
    std::int64_t amount = 0;
    return count > 0 && !firstArgument.empty() && InvariantNumber::TryParse(firstArgument, amount) &&
           amount > 1;
}

void ClilocLoader::ApplyTranslations() {
    if (!translationSource_)
        return;
    const std::optional<std::vector<std::u16string>> lines = translationSource_(language_);
    if (!lines || lines->empty())
        return;
    std::size_t count = 0;
    for (const std::u16string& line : *lines) {
        const auto fields = StringHelper::SplitTableLine(line);
        if (!fields)
            continue;
        std::int32_t number = 0;
        if (!InvariantNumber::TryParse(fields->first, number))
            continue;
        if (const auto it = entries_.find(number); it != entries_.end()) {
            const std::u16string_view english = it->second;
            // Only short texts without placeholders are indexed as names. This must happen before
            // Store below replaces the text.
            if (english.size() <= MaxNameKeyLength && english.find(u'~') == std::u16string_view::npos) {
                std::u16string key = Unicode::ToLower(StringHelper::TrimWhiteSpace(english));
                auto [slot, inserted] = nameNumbers_.emplace(std::move(key), number);
                // Number 1023000 takes a name over from 500000, but not the other way round; at
                // equal rank the first one stays.
                if (!inserted && Rank(number) < Rank(slot->second))
                    slot->second = number;
            }
        }
        Store(number, Unescape(fields->second));
        // Translate forms plurals of looked-up texts only for numbers in this set.
        translatedNumbers_.insert(number);
        ++count;
    }
    Log::Trace(std::to_string(count) + " translated cliloc string(s) for '" + language_ + "'");
}

void ClilocLoader::ReadOwnClilocs() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("Clilocs.txt");
    if (!IsFile(path))
        return;
    std::size_t count = 0;
    try {
        std::vector<std::uint8_t> bytes = ReadAll(path);
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Left in place, a byte order mark would keep the first line's number from parsing.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            const std::u16string raw = Utf::ToUtf16(text.substr(start, end - start));
            start = end + 1;
            // Trimming also removes the carriage return of a Windows line end. A line with only a
            // number is left without a separator and is skipped below.
            const std::u16string_view line = StringHelper::TrimWhiteSpace(raw);
            if (line.empty() || line[0] == u'#')
                continue;
            const std::size_t separator = line.find_first_of(u"\t ");
            if (separator == std::u16string_view::npos || separator == 0)
                continue;
            std::int32_t number = 0;
            if (!InvariantNumber::TryParse(line.substr(0, separator), number))
                continue;
            // The number may be followed by several blanks: "500000", a space, a TAB and "Hello"
            // store "Hello".
            std::u16string_view value = line.substr(separator + 1);
            while (!value.empty() && Unicode::IsWhiteSpace(value.front()))
                value.remove_prefix(1);
            // Stored without Unescape, so a backslash and n stay two characters here, unlike in
            // the translation lines.
            Store(number, value);
            ++count;
        }
    } catch (const std::exception& e) {
        Log::Warn("could not read " + path.string() + ": " + e.what());
    }
    if (count > 0)
        Log::Trace(std::to_string(count) + " cliloc string(s) of our own from " + path.filename().string());
}

// The pointer leads into the table, so use it before the next load or clearing.
const std::u16string_view* ClilocLoader::TryGetEntry(std::int32_t number) const {
    const auto it = entries_.find(number);
    return it == entries_.end() ? nullptr : &it->second;
}

std::u16string ClilocLoader::GetString(std::int32_t number) const {
    if (const std::u16string_view* text = TryGetEntry(number))
        return std::u16string(*text);
    return MissingText(number);
}

std::optional<std::u16string> ClilocLoader::GetString(std::int32_t number,
                                                      std::optional<std::u16string_view> fallback) const {
    if (const std::u16string_view* text = TryGetEntry(number))
        return std::u16string(*text);
    // Without a fallback the caller gets nullopt instead of the missing text, and can tell that
    // the number has no entry.
    if (fallback)
        return std::u16string(*fallback);
    return std::nullopt;
}

std::optional<std::u16string> ClilocLoader::TranslatedName(const std::u16string& name) const {
    // The name must match exactly, and the keys were trimmed and put in lower case, so the caller
    // has to pass that form.
    const auto it = nameNumbers_.find(name);
    if (it == nameNumbers_.end())
        return std::nullopt;
    const std::u16string_view* text = TryGetEntry(it->second);
    if (text == nullptr)
        return std::nullopt;
    return std::u16string(*text);
}

// Walks the text from one tilde pair to the next, copying what lies between and putting in the
// argument the pair names. With arguments "5", the text "~1_AMOUNT~ gold" becomes "5 gold".
std::u16string ClilocLoader::Translate(std::int32_t number, std::u16string_view arguments,
                                       bool capitalize) const {
    std::u16string text = GetString(number);
    std::vector<Range> ranges;
    SplitArguments(arguments, ranges);
    const std::size_t n = ranges.size();
    const std::u16string_view first = arguments.substr(ranges[0].begin, ranges[0].length);
    const bool portuguese = StringHelper::EqualsIgnoreAsciiCase(language_, "PTB");

    // Built front to back: each placeholder is read once and the result never
    // grows past MaxTranslatedLength, however many placeholders and however
    // long the arguments.
    std::u16string result;
    std::size_t p = 0;
    while (p < text.size() && result.size() < MaxTranslatedLength) {
        const std::size_t open = text.find(u'~', p);
        if (open == std::u16string::npos)
            break;
        // A tilde without a partner ends the loop, and the rest is copied as it stands.
        const std::size_t close = text.find(u'~', open + 1);
        if (close == std::u16string::npos)
            break;
        const std::u16string_view name = std::u16string_view(text).substr(open + 1, close - open - 1);
        const std::u16string_view numberPart = name.substr(0, name.find(u'_'));
        std::size_t digits = 0;
        while (digits < numberPart.size() && numberPart[digits] >= u'0' && numberPart[digits] <= u'9')
            ++digits;
        std::int32_t placeholder = 0;
        // Only the leading digits before the first underscore count: "12ab_x" names argument 12. A
        // pair without them, such as "~name~", turns the whole result into the error text.
        if (digits == 0 || !InvariantNumber::TryParse(numberPart.substr(0, digits), placeholder))
            return u"ReraVedoda: error for " + Utf::ToUtf16(std::to_string(number));

        const std::int64_t index = static_cast<std::int64_t>(placeholder) - 1;
        // Placeholder 0 gives index -1; like a number above the argument count, it is filled with
        // nothing.
        const bool inside = index >= 0 && index < static_cast<std::int64_t>(n);
        std::u16string argument;
        if (inside) {
            const Range& r = ranges[static_cast<std::size_t>(index)];
            argument = arguments.substr(r.begin, r.length);
        }
        // Arguments of one character go in as they are, so "5" is never looked up.
        if (argument.size() >= 2) {
            std::int32_t m = 0;
            if (argument[0] == u'#') {
                // "#1023000" is replaced by the text of 1023000, or by the missing text if there
                // is none; if no number follows, the argument stays unchanged.
                if (InvariantNumber::TryParse(std::u16string_view(argument).substr(1), m)) {
                    std::u16string looked = GetString(m);
                    if (number == PluralMessage && index == 1 && translatedNumbers_.contains(m) &&
                        Many(arguments, first, n) && portuguese)
                        looked = PortuguesePlural::Of(looked);
                    argument = std::move(looked);
                }
            } else {
                std::optional<std::u16string> item;
                // Names are translated only where these two messages carry an item: the first
                // argument of one, the second of the other.
                if (itemNames_ &&
                    ((number == ItemMessage && index == 0) || (number == PluralMessage && index == 1)))
                    item = itemNames_->Translate(argument);
                if (item) {
                    argument = number == PluralMessage && Many(arguments, first, n)
                                   ? PortuguesePlural::Of(*item)
                                   : std::move(*item);
                } else if (n >= 2 && InvariantNumber::TryParse(argument, m)) {
                    if (const std::u16string_view* entry = TryGetEntry(m);
                        entry != nullptr && !entry->empty())
                        argument = *entry;
                }
            }
        }
        result.append(text, p, open - p);
        result.append(argument);
        // The search goes on in the original text, so placeholders inside an inserted argument are
        // not filled in turn.
        p = close + 1;
    }
    if (p < text.size())
        result.append(text, p);
    // The last argument and the rest of the text can exceed the limit, so the final cut is made
    // here.
    if (result.size() > MaxTranslatedLength)
        result.resize(MaxTranslatedLength);
    text = std::move(result);
    if (capitalize)
        return StringHelper::CapitalizeAllWords(text);
    return text;
}
