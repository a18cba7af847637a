// The protocol constants of the login and game ciphers, read from a data file.
#include "network/CipherTables.h"

#include "core/Log.h"

#include <bitset>
#include <charconv>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

// Turns the text of the tables file into typed constants in one pass. Parse cuts the text into
// lines and each line into tokens; the first token picks the branch, and a LineParser made for
// that line checks and converts the rest. Tokens are views into the caller's text, so that text
// must outlive them, while the finished tables hold copies of the values. An error leaves Parse as
// an exception carrying the line number or the missing entry, and Load turns it into empty tables
// with a reason. A carriage return counts as a blank, so lines ending in CR LF read the same.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Carries the line number and entry name so that each error names its place. The name is a view
// into the line, so a parser must not outlive the text being parsed.
class LineParser {
public:
    LineParser(int number, std::string_view name) : number_(number), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw CipherTablesError("line " + std::to_string(number_) + ": " + std::string(name_) + " " + what);
    }

    // Reads hexadecimal with or without the prefix: "10" gives 16 and "0x1F" gives 31. At most
    // eight digits may follow the prefix, leading zeros included, so the 64-bit value cannot
    // overflow before it is compared with max. For a 16-bit field "FFFF" passes and "10000" is out
    // of range.
    std::uint32_t Number(std::string_view token, std::uint32_t max) const {
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
            token.remove_prefix(2);
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, 16);
        if (token.empty() || token.size() > 8 || error != std::errc() || end != token.data() + token.size())
            Fail("has a value that is not a hexadecimal number: \"" + std::string(token) + "\"");
        if (value > max)
            Fail("has a value out of range: \"" + std::string(token) + "\"");
        return static_cast<std::uint32_t>(value);
    }

    // The length must match exactly, so a 6-byte key takes 12 digits and no "0x" prefix. Bytes
    // before a bad pair are already written when this throws, so the caller must drop the target,
    // as Parse does by letting the exception pass.
    void Bytes(std::string_view token, std::span<std::uint8_t> out) const {
        if (token.size() != out.size() * 2)
            Fail("needs " + std::to_string(out.size()) + " bytes as " + std::to_string(out.size() * 2) +
                 " hex digits");
        for (std::size_t i = 0; i < out.size(); ++i) {
            unsigned value = 0;
            auto [end, error] = std::from_chars(token.data() + i * 2, token.data() + i * 2 + 2, value, 16);
            // The end check catches a pair such as "1g", where from_chars succeeds on the first
            // digit alone.
            if (error != std::errc() || end != token.data() + i * 2 + 2)
                Fail("has a byte string that is not hexadecimal: \"" + std::string(token) + "\"");
            out[i] = static_cast<std::uint8_t>(value);
        }
    }

    // Decimal, unlike the values: "10" is entry 10, not 16. The result goes straight into array
    // and bitset subscripts, so the range check here is what keeps those accesses in bounds.
    int Index(std::string_view token) const {
        int value = -1;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, 10);
        if (error != std::errc() || end != token.data() + token.size() || value < 0 ||
            value >= CipherTables::BlowfishKeyCount)
            Fail("needs an index from 0 to " + std::to_string(CipherTables::BlowfishKeyCount - 1));
        return value;
    }

    // The values after the name, in order, each at most the type's maximum.
    template <typename T, std::size_t N>
    void Numbers(const std::vector<std::string_view>& tokens, std::array<T, N>& out) const {
        // Token 0 is the entry name, so value i sits at 1 + i. Nothing here checks the token
        // count; Count must have passed first.
        for (std::size_t i = 0; i < N; ++i)
            out[i] = static_cast<T>(Number(tokens[1 + i], std::numeric_limits<T>::max()));
    }

    void Count(const std::vector<std::string_view>& tokens, std::size_t values) const {
        if (tokens.size() != values + 1)
            Fail("needs " + std::to_string(values) + " values, has " + std::to_string(tokens.size() - 1));
    }

private:
    int number_;
    std::string_view name_;
};

// Fills the slot with a zeroed value that the caller then overwrites through the optional. A
// second line of the same name finds the slot filled and fails, so a later line cannot silently
// replace an earlier one.
template <typename T>
void SetOnce(std::optional<T>& slot, const LineParser& parser) {
    if (slot)
        parser.Fail("is given twice");
    slot.emplace();
}

} // namespace

CipherTables CipherTables::Parse(std::string_view text) {
    CipherTables tables;
    BlowfishTables blowfish;
    // The tables are fixed arrays that start as zeros, so an absent entry would look like one made
    // of zeros. These bits record which indices were really given, for both the duplicate and the
    // completeness checks.
    std::bitset<BlowfishKeyCount> haveKey, haveRegister1, haveRegister2;
    bool anyBlowfish = false;
    std::optional<std::array<std::uint32_t, 5>> multipliers;
    std::optional<std::array<std::uint32_t, 2>> masks;

    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // file.
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Without the npos case, end + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto tokens = Tokens(line);
        if (tokens.empty())
            continue;

        const std::string_view name = tokens[0];
        LineParser parser(number, name);
        if (name == "login_key_multipliers") {
            parser.Count(tokens, 5);
            SetOnce(multipliers, parser);
            parser.Numbers(tokens, *multipliers);
        } else if (name == "login_key_masks") {
            parser.Count(tokens, 2);
            SetOnce(masks, parser);
            parser.Numbers(tokens, *masks);
        } else if (name == "login_fixed_keys") {
            parser.Count(tokens, 3);
            SetOnce(tables.loginFixedKeys, parser);
            parser.Numbers(tokens, *tables.loginFixedKeys);
        } else if (name == "login_register_masks") {
            parser.Count(tokens, 4);
            SetOnce(tables.loginRegisterMasks, parser);
            parser.Numbers(tokens, *tables.loginRegisterMasks);
        } else if (name == "login_step_1_25_36") {
            parser.Count(tokens, 6);
            SetOnce(tables.loginStep12536, parser);
            auto& s = *tables.loginStep12536;
            // The order of the pointers is the order of the values on the line, so the third value
            // lands in m1. Changing it changes the file format.
            std::uint32_t* fields[] = {&s.f1, &s.f2, &s.m1, &s.m2, &s.a1, &s.a2};
            for (int i = 0; i < 6; ++i)
                *fields[i] = parser.Number(tokens[1 + i], 0xFFFFFFFF);
        } else if (name == "blowfish_key") {
            parser.Count(tokens, 2);
            int index = parser.Index(tokens[1]);
            if (haveKey[index])
                parser.Fail(std::to_string(index) + " is given twice");
            parser.Bytes(tokens[2], blowfish.keys[index]);
            haveKey[index] = true;
            anyBlowfish = true;
        } else if (name == "blowfish_register1" || name == "blowfish_register2") {
            parser.Count(tokens, 3);
            // Both register tables share one line form; only the presence bits and the target
            // table differ.
            bool first = name == "blowfish_register1";
            auto& have = first ? haveRegister1 : haveRegister2;
            auto& table = first ? blowfish.registers1 : blowfish.registers2;
            int index = parser.Index(tokens[1]);
            if (have[index])
                parser.Fail(std::to_string(index) + " is given twice");
            parser.Bytes(tokens[2], table[index].first);
            parser.Bytes(tokens[3], table[index].second);
            have[index] = true;
            anyBlowfish = true;
        } else {
            throw CipherTablesError("line " + std::to_string(number) + ": unknown entry \"" +
                                    std::string(name) + "\"");
        }
    }

    // The key derivation needs both lines; one alone is a mistake in the file.
    if (multipliers.has_value() != masks.has_value())
        throw CipherTablesError(multipliers ? "login_key_multipliers is given without login_key_masks"
                                            : "login_key_masks is given without login_key_multipliers");
    // Testing one is enough, because the check above has ensured that both are present or both
    // absent.
    if (multipliers)
        tables.loginKeys = LoginKeyConstants{*multipliers, *masks};

    // A single Blowfish line makes all 75 compulsory: 25 keys and 25 entries in each register
    // table. With none, the optional stays empty. The first gap found is the one reported, keys
    // before registers.
    if (anyBlowfish) {
        auto check = [](const std::bitset<BlowfishKeyCount>& have, const char* what) {
            for (int i = 0; i < BlowfishKeyCount; ++i) {
                if (!have[i])
                    throw CipherTablesError(std::string("the Blowfish tables are incomplete: ") + what + " " +
                                            std::to_string(i) + " is missing");
            }
        };
        check(haveKey, "blowfish_key");
        check(haveRegister1, "blowfish_register1");
        check(haveRegister2, "blowfish_register2");
        tables.blowfish = blowfish;
    }
    return tables;
}

CipherTables CipherTables::Load(const std::filesystem::path& path) {
    CipherTables empty;
    if (path.empty()) {
        empty.problem = "no cipher tables file is set";
        return empty;
    }
    // The overloads taking an error code report failure without throwing. A directory, or a path
    // that cannot be queried, also ends up in the "does not exist" case.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        empty.problem = "the cipher tables file \"" + path.string() + "\" does not exist";
        return empty;
    }
    // Returns the tables that were never filled, so entries parsed before the error are lost with
    // Parse's own copy.
    auto fail = [&](const std::string& why) {
        empty.problem = "the cipher tables file \"" + path.string() + "\" is broken: " + why;
        Log::Error("Encryption: " + empty.problem);
        return empty;
    };
    auto size = std::filesystem::file_size(path, error);
    if (error)
        return fail(error.message());
    if (size > MaxFileSize)
        return fail("it is larger than " + std::to_string(MaxFileSize) + " bytes");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Catches a file that could not be opened: its stream has failed without reaching the end. An
    // empty file passes and yields tables with no entries and no problem text.
    if (!file && !file.eof())
        return fail("it cannot be read");
    try {
        return Parse(text.str());
    } catch (const CipherTablesError& e) {
        return fail(e.what());
    }
}
