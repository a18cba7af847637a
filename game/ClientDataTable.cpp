// ClientDataTable: the editable tables under Data/Client.
#include "game/ClientDataTable.h"

#include <charconv>
#include <exception>

#include "config/CRVEnviroment.h"
#include "config/ConfigurationResolver.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "base/io/TextFileParser.h"

// Loads a text table from one folder and cuts it into token lines, falling back on the caller's
// built-in text. Load picks the source and hands it to Parse, which also stores the file name that
// Skip later puts into its warnings. ParseInt and ParseHex share one digit reader that takes a
// token whole or not at all.
std::filesystem::path ClientDataTable::Folder() {
    return CRVEnviroment::ProgramFolder() / "Data" / "Client";
}

ClientDataTable ClientDataTable::Load(const std::string& fileName, std::string_view builtIn) {
    const auto path = Folder() / fileName;
    std::error_code error;
    // With the error code passed in, a failed check gives false instead of throwing, so such a
    // path is handled like a missing file.
    if (!std::filesystem::exists(path, error)) {
        try {
            std::filesystem::create_directories(path.parent_path());
            ConfigurationResolver::WriteFile(path, builtIn, false);
        } catch (const std::exception& e) {
            Log::Error("Could not write " + path.string() + ": " + e.what());
        }
        return Parse(fileName, builtIn);
    }
    const auto text = ConfigurationResolver::ReadFile(path);
    if (!text) {
        Log::Error("Could not read " + path.string() + "; using the built-in table");
        return Parse(fileName, builtIn);
    }
    return Parse(fileName, *text);
}

ClientDataTable ClientDataTable::Parse(const std::string& fileName, std::string_view utf8) {
    ClientDataTable table;
    table.fileName_ = fileName;
    // One parser per line keeps the line numbers exact, whatever the tokenizer does with quotes.
    int32_t number = 0;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        // Counted before the token check, so lines that are left out still count: in "a\n\nb" the
        // token b gets number 3.
        ++number;
        TextFileParser parser(Utf::ToUtf16(utf8.substr(start, end - start)), u" \t,", u"#;", u"\"\"");
        auto tokens = parser.ReadTokens(true);
        if (!tokens.empty())
            table.lines_.push_back({number, std::move(tokens)});
        start = end + 1;
    }
    return table;
}

void ClientDataTable::Skip(const Line& line, std::string_view reason, int32_t first) const {
    const int64_t shown = int64_t(line.number) - 1 + first;
    Log::Warn(fileName_ + " line " + std::to_string(shown) + ": " + std::string(reason));
}

namespace {

template <typename T>
bool ParseDigits(std::u16string_view token, T& value, int base) {
    if (token.empty() || token.size() > 32)
        return false;
    std::string ascii;
    for (const char16_t c : token) {
        // Without this test the cast would drop the high bits and turn U+0131 into the digit 1
        // (0x31).
        if (c > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    // A minus stays possible in base 10: ParseInt reads "-5" as -5.
    if (ascii[0] == '+' || (base == 16 && ascii[0] == '-'))
        return false;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, base);
    // The end check turns down "12a", but value already holds 12 by then, so callers may use it
    // only on true.
    return error == std::errc{} && end == ascii.data() + ascii.size();
}

} // namespace

bool ClientDataTable::ParseInt(std::u16string_view token, int64_t& value) {
    return ParseDigits(token, value, 10);
}

bool ClientDataTable::ParseHex(std::u16string_view token, uint64_t& value) {
    // A bare "0x" keeps its prefix and fails, because the digit reader stops at the x.
    if (token.size() > 2 && token[0] == u'0' && (token[1] == u'x' || token[1] == u'X'))
        token.remove_prefix(2);
    return ParseDigits(token, value, 16);
}
