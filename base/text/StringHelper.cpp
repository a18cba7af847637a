// Text helpers shared by the packet code, the loaders and the windows.
#include "base/text/StringHelper.h"

#include "core/IClipboard.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/ValueStringBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Windows-1252 characters of bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr char16_t HighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Returns a view into the caller's text, so it is valid only as long as that text. Text of white
// space alone is used up by the first loop and comes back empty.
std::u16string_view StringHelper::TrimWhiteSpace(std::u16string_view text) {
    while (!text.empty() && Unicode::IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Unicode::IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

template <typename Char>
std::basic_string_view<Char> TrimAscii(std::basic_string_view<Char> text) {
    // Where char is signed, a UTF-8 byte above 0x7F turns into a huge char32_t value, which is
    // outside the white-space range, so multi-byte characters are not cut.
    while (!text.empty() && StringHelper::IsAsciiWhiteSpace(static_cast<char32_t>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && StringHelper::IsAsciiWhiteSpace(static_cast<char32_t>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <typename Char>
bool EqualsIgnoreAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    // The size test must come first: std::equal takes no end for b and would read past it if b
    // were shorter.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
               return StringHelper::AsciiToLower(x) == StringHelper::AsciiToLower(y);
           });
}

} // namespace

std::string_view StringHelper::TrimAsciiWhiteSpace(std::string_view text) {
    return TrimAscii(text);
}
std::u16string_view StringHelper::TrimAsciiWhiteSpace(std::u16string_view text) {
    return TrimAscii(text);
}
std::u32string_view StringHelper::TrimAsciiWhiteSpace(std::u32string_view text) {
    return TrimAscii(text);
}

// Works byte by byte. Bytes of multi-byte UTF-8 characters lie outside A-Z and pass through
// unchanged.
std::string StringHelper::AsciiToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiToLower(c);
    return out;
}

std::string StringHelper::AsciiToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiToUpper(c);
    return out;
}

bool StringHelper::EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return EqualsIgnoreAscii(a, b);
}
bool StringHelper::EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
    return EqualsIgnoreAscii(a, b);
}

// Takes hexadecimal digits whatever the number's base, so a decimal parser must also reject
// results of 10 or more, as ParseNumber in UInt16Converter.cpp does through its base check.
int StringHelper::HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<std::pair<std::u16string_view, std::u16string_view>>
StringHelper::SplitTableLine(std::u16string_view line) {
    if (line.empty() || line[0] == u'#')
        return std::nullopt;
    const std::size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos || tab == 0)
        return std::nullopt;
    // Later TABs stay in the value. A line that ends at its first TAB gives an empty value, not
    // nothing.
    return std::pair{line.substr(0, tab), line.substr(tab + 1)};
}

std::uint8_t StringHelper::UnicodeToCp1252(std::int32_t codePoint) {
    // These code points are not the characters that the same byte values stand for in code page
    // 1252, so they become "?". The test must precede the next one, which would pass them through
    // as bytes.
    if (codePoint >= 0x80 && codePoint <= 0x9F)
        return 0x3F;
    if (codePoint >= 0 && codePoint < 0x100)
        return static_cast<std::uint8_t>(codePoint);
    // Searches the table backwards, from character to byte: U+2122 is at index 25 and gives 0x99.
    // Zero entries mark undefined bytes and are skipped.
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] != 0 && HighTable[i] == codePoint)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return 0x3F;
}

// An undefined byte such as 0x81 becomes U+0081, which UnicodeToCp1252 turns into "?", so such
// bytes do not survive a round trip.
char16_t StringHelper::Cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F && HighTable[byte - 0x80] != 0)
        return HighTable[byte - 0x80];
    return byte;
}

std::vector<std::uint8_t> StringHelper::StringToCp1252Bytes(std::u16string_view text, int length) {
    // The limit counts UTF-16 units, not bytes written. Each unit yields at most one byte, so it
    // also serves as the capacity.
    const std::size_t limit =
        length <= 0 ? text.size() : std::min<std::size_t>(static_cast<std::size_t>(length), text.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(limit);
    for (std::size_t i = 0; i < limit;) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // Checks against the whole text, not the limit, so a pair that starts on the last
            // allowed unit is still read in full and gives its one byte.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                throw std::invalid_argument("Invalid surrogate pair in text");
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Code points this high are not in
            // the table and end up as "?".
            const std::int32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            bytes.push_back(UnicodeToCp1252(cp));
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            throw std::invalid_argument("Invalid surrogate pair in text");
        } else {
            bytes.push_back(UnicodeToCp1252(c));
            ++i;
        }
    }
    return bytes;
}

// Each byte gives exactly one unit, and zero bytes are kept rather than ending the text.
std::u16string StringHelper::Cp1252ToString(const std::uint8_t* bytes, std::size_t length) {
    std::u16string text;
    text.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = Cp1252ToUnicode(bytes[i]);
    return text;
}

namespace {

char16_t UpperUnit(char16_t c) {
    const char32_t upper = Unicode::ToUpper(c);
    // A result that does not fit one UTF-16 unit is dropped in favour of the original, so the text
    // keeps its length.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

bool IsAllWhiteSpace(std::u16string_view text) {
    // Also true for empty text. Callers rely on that before they read text[0] or compute size() -
    // 1.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return Unicode::IsWhiteSpace(c); });
}

// For ASCII only: each byte is widened on its own, without decoding.
std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Splits at every separator; empty pieces are dropped or kept as asked.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator, bool keepEmpty) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::u16string_view piece =
            text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        // With keepEmpty, n separators give n + 1 pieces, so a piece's position keeps its meaning.
        if (keepEmpty || !piece.empty())
            pieces.push_back(piece);
        if (end == std::u16string_view::npos)
            return pieces;
        start = end + 1;
    }
}

} // namespace

std::u16string StringHelper::CapitalizeFirstCharacter(std::u16string_view text) {
    if (text.empty())
        return {};
    std::u16string result(text);
    result[0] = UpperUnit(result[0]);
    return result;
}

std::u16string StringHelper::CapitalizeAllWords(std::u16string_view text) {
    if (text.empty())
        return {};
    std::u16string result(text);
    result[0] = UpperUnit(result[0]);
    for (std::size_t i = 1; i < result.size(); ++i) {
        // Looks at the source text for the preceding character. The first character has none and
        // is handled before the loop.
        if (Unicode::IsWhiteSpace(text[i - 1]))
            result[i] = UpperUnit(text[i]);
    }
    return result;
}

std::u16string StringHelper::AddSpaceBeforeCapital(std::u16string_view text, bool keepAcronyms) {
    if (IsAllWhiteSpace(text))
        return {};
    // At most one blank is added per character, so twice the length is enough.
    Utility::ValueStringBuilder builder(static_cast<std::int32_t>(text.size() * 2));
    builder.Append(text[0]);
    const std::size_t last = text.size() - 1;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (Unicode::IsUpper(c)) {
            const char16_t p = text[i - 1];
            const bool previousUpper = Unicode::IsUpper(p);
            // With keepAcronyms, "PlayerHPBar" gives "Player HP Bar": "B" follows a capital and
            // precedes a small letter. Without it the result is "Player HPBar". The test against
            // last also guards the read of text[i + 1].
            if ((p != u' ' && !previousUpper) ||
                (keepAcronyms && previousUpper && i != last && !Unicode::IsUpper(text[i + 1])))
                builder.Append(u' ');
        }
        builder.Append(c);
    }
    return builder.ToString();
}

std::u16string StringHelper::RemoveUpperLowerChars(std::u16string_view text, bool keepUpper) {
    if (IsAllWhiteSpace(text))
        return {};
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        // "ItemID" gives "IID" with keepUpper and "tem" without it.
        if (Unicode::IsUpper(c) == keepUpper || c == u' ')
            result.push_back(c);
    }
    return result;
}

std::u16string StringHelper::IntToAbbreviatedString(std::int32_t value) {
    // Comparing with both bounds avoids negating the value, which would overflow for the smallest
    // int32. -1500 gives "-1K+" and 1999999 gives "1M+".
    if (value > 999999 || value < -999999)
        return Ascii(std::to_string(value / 1000000) + "M+");
    if (value >= -999 && value <= 999)
        return Ascii(std::to_string(value));
    return Ascii(std::to_string(value / 1000) + "K+");
}

std::optional<std::u16string> StringHelper::GetClipboardText(bool multiLine) {
    const std::optional<std::string> utf8 = IClipboard::Current()->GetText();
    if (!utf8)
        return std::nullopt;
    std::u16string text = Utf::ToUtf16(*utf8);
    // Carriage returns are removed later, so a CR LF pair becomes one blank, not two.
    if (!multiLine)
        std::replace(text.begin(), text.end(), u'\n', u' ');
    // Tested before carriage returns are removed, so text made only of them gives an empty string,
    // not nothing.
    if (text.empty())
        return std::nullopt;
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\r')
            continue;
        if (c == u'\t')
            result.append(u"   ");
        else
            result.push_back(c);
    }
    return result;
}

std::u16string StringHelper::GetPluralAdjustedString(std::u16string_view text, bool plural) {
    if (text.find(u'%') == std::u16string_view::npos)
        return std::u16string(text);
    // "loa%ves/f% of bread" splits into "loa", "ves/f" and " of bread". A lone sign, as in "100%",
    // leaves one piece, and the text returns with its sign.
    const auto pieces = Split(text, u'%', false);
    if (pieces.size() < 2)
        return std::u16string(text);
    std::u16string result(pieces[0]);
    if (pieces[1].find(u'/') != std::u16string_view::npos) {
        // Empty parts are kept so that the plural form stays first: with "/y" the plural adds
        // nothing and the singular adds "y".
        const auto parts = Split(pieces[1], u'/', true);
        if (plural)
            result.append(parts[0]);
        else if (parts.size() > 1)
            result.append(parts[1]);
    } else if (plural) {
        result.append(pieces[1]);
    }
    if (pieces.size() == 3)
        result.append(pieces[2]);
    return result;
}
