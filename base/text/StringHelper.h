// Text helpers shared by the packet code, the loaders and the windows.
//
// Code page 1252 is the single-byte encoding of the protocol's one-byte
// strings: one byte per code point, "?" for anything it cannot hold.
// Letter case and white space follow Unicode (ICU), never the C locale;
// case changes work one UTF-16 unit at a time with the simple mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StringHelper {
public:
    // One byte per code point of the first `length` text units (0 or less:
    // the whole text); a surrogate pair is one code point and one byte.
    // Throws std::invalid_argument at an unpaired surrogate.
    static std::vector<std::uint8_t> StringToCp1252Bytes(std::u16string_view text, int length = 0);
    static std::u16string Cp1252ToString(const std::uint8_t* bytes, std::size_t length);
    static std::uint8_t UnicodeToCp1252(std::int32_t codePoint);
    static char16_t Cp1252ToUnicode(std::uint8_t byte);

    // The text without the Unicode white space at either end.
    static std::u16string_view TrimWhiteSpace(std::u16string_view text);
    // Blank and U+0009-U+000D, the white space that numbers and markup allow.
    static constexpr bool IsAsciiWhiteSpace(char32_t c) { return c == U' ' || (c >= 0x09 && c <= 0x0D); }
    // The text without ASCII white space at either end.
    static std::string_view TrimAsciiWhiteSpace(std::string_view text);
    static std::u16string_view TrimAsciiWhiteSpace(std::u16string_view text);
    static std::u32string_view TrimAsciiWhiteSpace(std::u32string_view text);

    // Letter case of A-Z and a-z only; every other unit stays as it is. For
    // names, keys and markup of files and protocols, whatever the language.
    static constexpr char AsciiToLower(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    static constexpr char AsciiToUpper(char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    static constexpr char16_t AsciiToLower(char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    static constexpr char16_t AsciiToUpper(char16_t c) {
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    }
    static std::string AsciiToLower(std::string_view text);
    static std::string AsciiToUpper(std::string_view text);
    static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
    static bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);

    // The value of an ASCII hexadecimal digit, or -1.
    static int HexDigitValue(char16_t c);
    // A "key<TAB>value" line of a translation table, split at its first TAB;
    // nothing for an empty line, a "#" comment or a line without a key.
    static std::optional<std::pair<std::u16string_view, std::u16string_view>>
    SplitTableLine(std::u16string_view line);

    // The first character upper-cased, the rest unchanged.
    static std::u16string CapitalizeFirstCharacter(std::u16string_view text);
    // The first character and every character after white space upper-cased.
    static std::u16string CapitalizeAllWords(std::u16string_view text);
    // A blank before each capital that follows a character other than a blank
    // or a capital ("ItemID" -> "Item ID"); with keepAcronyms also before the
    // last capital of a run that a lower-case letter follows ("HTMLText" ->
    // "HTML Text").
    static std::u16string AddSpaceBeforeCapital(std::u16string_view text, bool keepAcronyms);
    // keepUpper: the capitals and blanks of the text; otherwise everything but
    // the capitals.
    static std::u16string RemoveUpperLowerChars(std::u16string_view text, bool keepUpper);
    // 999, "1K+", "999K+", "1M+"; truncated toward zero.
    static std::u16string IntToAbbreviatedString(std::int32_t value);
    // The clipboard's text with carriage returns removed and each TAB as three
    // blanks; unless multiLine, line feeds become blanks. Nothing when the
    // clipboard holds no text or an empty one.
    static std::optional<std::u16string> GetClipboardText(bool multiLine);
    // Resolves the first "%plural/singular%" or "%plural-only%" marker of an
    // item name: "loa%ves/f%" is "loaves" or "loaf".
    static std::u16string GetPluralAdjustedString(std::u16string_view text, bool plural);
};
