// Number formatting and parsing with fixed, culture-independent rules.
//
// Formats follow the .NET number format strings that the texts use:
// standard ones (a letter and an optional precision: "D8", "F1", "X4", "x2",
// "N0", "E", "G", "P", "R") and custom ones ("0.##", "00", "#,0", "0.0",
// with ';' sections, quoted literals and '%'). An empty format is "G".
// Rounding follows that platform: standard formats of floating-point values
// are correctly rounded from the exact binary value (an exact tie goes to the
// even digit); custom formats first take 15 significant digits (7 for float)
// and round half up from there; integers round half up.
// Nothing here reads the C locale: the invariant culture writes "." and ",",
// "pt-BR" writes "," and ".".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberCulture {
    Invariant, ///< "." decimal point, "," groups, "Infinity"
    PtBr,      ///< "," decimal point, "." groups, "∞"
};

class InvariantNumber {
public:
    // Integers keep their width for "X": -1 as a 16-bit value is "FFFF".
    static std::u16string FormatSigned(std::int64_t value, int bits, std::u16string_view format = {},
                                       NumberCulture culture = NumberCulture::Invariant);
    static std::u16string FormatUnsigned(std::uint64_t value, std::u16string_view format = {},
                                         NumberCulture culture = NumberCulture::Invariant);
    static std::u16string FormatDouble(double value, std::u16string_view format = {},
                                       NumberCulture culture = NumberCulture::Invariant);
    static std::u16string FormatFloat(float value, std::u16string_view format = {},
                                      NumberCulture culture = NumberCulture::Invariant);

    static std::u16string ToString(int value, std::u16string_view format = {}) {
        return FormatSigned(value, 32, format);
    }
    static std::u16string ToString(std::int64_t value, std::u16string_view format = {}) {
        return FormatSigned(value, 64, format);
    }
    static std::u16string ToString(double value, std::u16string_view format = {}) {
        return FormatDouble(value, format);
    }

    // Integer parsing: blanks around, one optional leading sign, decimal digits.
    // False on anything else and on overflow; `result` is then 0.
    [[nodiscard]] static bool TryParse(std::u16string_view text, std::int32_t& result);
    [[nodiscard]] static bool TryParse(std::u16string_view text, std::int64_t& result);
    [[nodiscard]] static bool TryParse(std::string_view text, std::int32_t& result);
    [[nodiscard]] static bool TryParse(std::string_view text, std::int64_t& result);
    // Floating-point parsing: blanks around, a sign, digits with group
    // separators before the decimal separator, a fraction, an exponent, or
    // "Infinity"/"-Infinity"/"NaN" in any letter case. Too large a value is
    // an infinity; false on anything else, `result` then 0.
    [[nodiscard]] static bool TryParse(std::u16string_view text, double& result,
                                       NumberCulture culture = NumberCulture::Invariant);
    [[nodiscard]] static bool TryParse(std::string_view text, double& result,
                                       NumberCulture culture = NumberCulture::Invariant);
};
