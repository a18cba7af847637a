// Parsing ".def" lines into tokens and reading them as numbers and groups.
#include "base/io/DefReader.h"

#include "core/Log.h"
#include "base/text/StringHelper.h"
#include "base/io/TextFileReader.h"
#include "core/Utf.h"

#include <unicode/uchar.h>

namespace {

// Turns a .def table into kept lines of string tokens at construction, and converts a token to a
// number only when it is read. Parse fills lines_; Next then selects a line and resets
// tokenIndex_, and each read method takes the token there and moves on by one, even if the read
// fails. ParseDecimal serves plain numbers, ParseHex those after a 0x prefix, and ParseLenient the
// other elements of ReadGroup. Next must come before the first read, since line_ starts at -1.
enum class ParseResult { Ok, Format, Overflow };

// Joins a surrogate pair, so that digits beyond 16 bits are classified whole: D835 DFCE gives
// 0x1D7CE. Empty text gives 0, which is no number character.
char32_t FirstCodePoint(std::u16string_view s) {
    if (s.empty())
        return 0;
    const char16_t c = s[0];
    if (c >= 0xD800 && c <= 0xDBFF && s.size() > 1 && s[1] >= 0xDC00 && s[1] <= 0xDFFF)
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
    return c;
}

// Wider than 0 to 9: Roman numeral signs and fraction signs count too. They pass the line filter
// and SanitizeStringNumber, but the parsers accept ASCII digits only.
bool IsNumberChar(char32_t c) {
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool StartsWithNumber(std::u16string_view s) {
    return !s.empty() && IsNumberChar(FirstCodePoint(s));
}

// Decimal: blanks around it, one leading sign, ASCII digits, 32 bits.
ParseResult ParseDecimal(std::u16string_view s, std::int32_t& value) {
    s = StringHelper::TrimAsciiWhiteSpace(s);
    bool negative = false;
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return ParseResult::Format;
    std::int64_t v = 0;
    bool overflow = false;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return ParseResult::Format;
        // After an overflow the sum stops growing but the loop goes on, so a later bad character
        // still yields Format. 2147483648 is let through because it is valid with a minus; the
        // check after the loop refuses it without one.
        if (!overflow) {
            v = v * 10 + (c - u'0');
            overflow = v > 2147483648LL;
        }
    }
    if (overflow || (!negative && v > 2147483647LL))
        return ParseResult::Overflow;
    value = static_cast<std::int32_t>(negative ? -v : v);
    return ParseResult::Ok;
}

// Hexadecimal: blanks around it, up to 32 bits taken as a bit pattern.
bool ParseHex(std::u16string_view s, std::int32_t& value) {
    s = StringHelper::TrimAsciiWhiteSpace(s);
    if (s.empty())
        return false;
    std::uint64_t v = 0;
    for (char16_t c : s) {
        const int digit = StringHelper::HexDigitValue(c);
        if (digit < 0)
            return false;
        v = v * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so v cannot overflow however long the text is. FFFFFFFF passes
        // and becomes -1.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

// Group elements are read leniently: digits, a fraction, an exponent, a
// trailing sign, the currency sign or trailing blanks, as long as the value
// is a whole number of 32 bits ("5.0" is 5, "2e2" 200, "5-" -5, "1.5" fails).
bool ParseLenient(std::u16string_view s, std::int32_t& value) {
    std::size_t i = 0;
    std::string mantissa;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
        mantissa.push_back(static_cast<char>(s[i++]));
    if (mantissa.empty())
        return false;
    // The point is left out of the digits and counted here instead: 12.50 becomes mantissa 1250
    // with exponent -2.
    std::int64_t exponent = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            mantissa.push_back(static_cast<char>(s[i++]));
            --exponent;
        }
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        std::size_t j = i + 1;
        bool negativeExp = false;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            negativeExp = s[j++] == u'-';
        std::int64_t e = 0;
        const std::size_t digitsStart = j;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            // The cap keeps a long exponent from overflowing and is still far beyond what a 32-bit
            // result can use.
            e = std::min<std::int64_t>(e * 10 + (s[j] - u'0'), 100000);
            ++j;
        }
        if (j == digitsStart)
            return false;
        exponent += negativeExp ? -e : e;
        i = j;
    }
    bool negative = false;
    bool sawSign = false;
    bool sawCurrency = false;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (StringHelper::IsAsciiWhiteSpace(c))
            continue;
        if ((c == u'-' || c == u'+') && !sawSign) {
            sawSign = true;
            negative = c == u'-';
        } else if (c == u'\u00A4' && !sawCurrency) {
            sawCurrency = true;
        } else {
            return false;
        }
    }

    // Zero is settled first, so it may carry any exponent. Without leading zeros, the length test
    // below counts significant digits only.
    const std::size_t nonZero = mantissa.find_first_not_of('0');
    if (nonZero == std::string::npos) {
        value = 0;
        return true;
    }
    mantissa.erase(0, nonZero);
    if (exponent < 0) {
        const auto drop = static_cast<std::size_t>(-exponent);
        // Only zeros may be cut off: 1250 with exponent -1 gives 125, with -2 it fails on the 5.
        // The first digit is not 0 here, so cutting all digits fails too and stoll never gets an
        // empty string.
        if (drop > mantissa.size() ||
            mantissa.find_first_not_of('0', mantissa.size() - drop) != std::string::npos)
            return false;
        mantissa.erase(mantissa.size() - drop);
    } else {
        if (exponent > 10)
            return false;
        mantissa.append(static_cast<std::size_t>(exponent), '0');
    }
    if (mantissa.size() > 10)
        return false;
    const std::int64_t v = std::stoll(mantissa);
    if (v > (negative ? 2147483648LL : 2147483647LL))
        return false;
    value = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

// Neighbouring separators give no empty pieces: "{3, 4}" split at the group separators yields 3
// and 4.
void SplitAt(std::u16string_view text, std::u16string_view separators, std::vector<std::u16string>& out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
        if (stop > start)
            out.emplace_back(text.substr(start, stop - start));
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
}

constexpr std::u16string_view blanks = u" \t";
constexpr std::u16string_view groupSeparators = u", {}";

} // namespace

DefReader::DefReader(std::filesystem::path path, std::int32_t minimumTokens)
    : filePath_(std::move(path)), minimumTokens_(minimumTokens) {
    // Reads filePath_ because path has already been moved from.
    Parse(TextFileReader::ReadAllLines(filePath_));
}

void DefReader::Parse(const std::vector<std::string>& fileLines) {
    for (const std::string& raw : fileLines) {
        const std::u16string wide = Utf::ToUtf16(raw);
        std::u16string_view line = StringHelper::TrimWhiteSpace(wide);
        if (line.empty() || line[0] == u'#' || !StartsWithNumber(line))
            continue;
        line = line.substr(0, line.find(u'#'));

        std::vector<std::u16string> tokens;
        // The group must stay one token although it may hold blanks: "12 {3, 4} 5" becomes 12, {3,
        // 4} and 5, three tokens towards minimumTokens_. A line lacking either brace is split at
        // blanks throughout.
        const std::size_t open = line.find(u'{');
        const std::size_t close = line.find(u'}');
        if (open == std::u16string_view::npos || close == std::u16string_view::npos) {
            SplitAt(line, blanks, tokens);
        } else if (close < open) {
            // Malformed ("}" before "{"); no data file holds such a line.
            continue;
        } else {
            SplitAt(line.substr(0, open), blanks, tokens);
            tokens.emplace_back(line.substr(open, close - open + 1));
            SplitAt(line.substr(close + 1), blanks, tokens);
        }
        // Skipped lines leave no gap in lines_, so line_ counts kept lines, not those of the file.
        if (static_cast<std::int32_t>(tokens.size()) >= minimumTokens_)
            lines_.push_back(std::move(tokens));
    }
}

// Already true on the last line, since it tells whether Next can still move on. A loop that must
// handle the last line has to run on Next.
bool DefReader::get_IsEOF() const {
    return line_ + 1 >= static_cast<std::int32_t>(lines_.size());
}

bool DefReader::Next() {
    if (get_IsEOF())
        return false;
    ++line_;
    tokenIndex_ = 0;
    return true;
}

std::vector<std::u16string> DefReader::GetTokensAtLine(std::int32_t line) const {
    if (line >= 0 && line < static_cast<std::int32_t>(lines_.size()))
        return lines_[static_cast<std::size_t>(line)];
    Log::Error("Index out of range [Line: " + std::to_string(line) + "]. Returned '0'");
    return {u"0"};
}

// A read past the last token gets "0", which ReadInt returns as 0 and the group reads take as no
// group.
std::u16string DefReader::TokenAt(std::int32_t line, std::int32_t index) const {
    const std::vector<std::u16string> tokens = GetTokensAtLine(line);
    if (index >= 0 && index < static_cast<std::int32_t>(tokens.size()))
        return tokens[static_cast<std::size_t>(index)];
    Log::Error("Index out of range [Line: " + std::to_string(line) + "]. Returned '0'");
    return u"0";
}

// "12abc" gives 12. Signs are kept at any place, so "12-3" stays whole and is left for
// ParseDecimal to refuse.
std::u16string DefReader::SanitizeStringNumber(std::u16string_view token) {
    std::size_t i = 0;
    while (i < token.size()) {
        const char32_t c = FirstCodePoint(token.substr(i));
        if (!IsNumberChar(c) && c != U'-' && c != U'+')
            break;
        i += c >= 0x10000 ? 2 : 1;
    }
    return std::u16string(token.substr(0, i));
}

// A token that starts with neither a number character nor a sign gives -1 without a log line; one
// that a parser refuses is logged first. The table may hold -1 itself, so the result alone does
// not prove an error.
std::int32_t DefReader::ReadInt() {
    const std::int32_t index = tokenIndex_++;
    const std::u16string token = TokenAt(line_, index);
    std::int32_t value = 0;
    if (token.starts_with(u"0x")) {
        if (ParseHex(std::u16string_view(token).substr(2), value))
            return value;
    } else {
        const std::u16string number = SanitizeStringNumber(token);
        if (number.empty())
            return -1;
        if (ParseDecimal(number, value) == ParseResult::Ok)
            return value;
    }
    Log::Error("error while parsing " + filePath_.string() + " - Line: " + std::to_string(line_) +
               ", index: " + std::to_string(index));
    return -1;
}

// nullopt means the token is no complete group, while a group without usable numbers gives an
// empty vector. Refused elements are left out, which shifts the rest: "{x, 7}" gives 7 at place 0,
// but ReadGroupInt counts x and finds 7 at index 1.
std::optional<std::vector<std::int32_t>> DefReader::ReadGroup() {
    const std::u16string token = TokenAt(line_, tokenIndex_++);
    if (token.empty() || token.front() != u'{')
        return std::nullopt;
    if (token.back() != u'}') {
        Log::Error("Missing } at line " + std::to_string(line_ + 1) + ", in '" + filePath_.string() + "'");
        return std::nullopt;
    }
    std::vector<std::u16string> pieces;
    SplitAt(token, groupSeparators, pieces);
    std::vector<std::int32_t> values;
    for (const std::u16string& piece : pieces) {
        if (!StartsWithNumber(piece))
            continue;
        std::int32_t value = 0;
        const bool ok = piece.starts_with(u"0x") ? ParseHex(std::u16string_view(piece).substr(2), value)
                                                 : ParseLenient(piece, value);
        if (ok)
            values.push_back(value);
    }
    return values;
}

bool DefReader::TryReadGroup(std::u16string_view token, std::vector<std::u16string>& parts) {
    parts.clear();
    if (token.empty() || token.front() != u'{' || token.back() != u'}')
        return false;
    SplitAt(token, groupSeparators, parts);
    return true;
}

std::int32_t DefReader::ReadGroupInt(std::int32_t index) {
    const std::u16string token = TokenAt(line_, tokenIndex_++);
    std::vector<std::u16string> parts;
    if (!TryReadGroup(token, parts))
        throw std::runtime_error("It's not a group");
    if (index < 0 || index >= static_cast<std::int32_t>(parts.size()))
        throw std::range_error(
            "Index was out of range. Must be non-negative and less than the size of the group.");
    // Trailing text is cut off here, so "7x" reads as 7, while ReadGroup leaves such an element
    // out.
    const std::u16string number = SanitizeStringNumber(parts[static_cast<std::size_t>(index)]);
    std::int32_t value = 0;
    switch (ParseDecimal(number, value)) {
    case ParseResult::Ok:
        return value;
    case ParseResult::Overflow:
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    case ParseResult::Format:
        break;
    }
    throw FormatError("The input string '" + Utf::ToUtf8(number) + "' was not in a correct format.");
}

// Afterwards the reader acts like one with an empty table: get_IsEOF is true and Next gives false.
// clear alone would keep the capacity, hence shrink_to_fit.
void DefReader::Dispose() {
    lines_.clear();
    lines_.shrink_to_fit();
    line_ = -1;
    tokenIndex_ = 0;
}
