// Number formatting and parsing with fixed, culture-independent rules.
#include "base/text/InvariantNumber.h"

#include "base/text/FormatError.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The largest count of digits a double's exact decimal expansion needs;
// longer precisions are padded with zeros.
constexpr int MaxExactDigits = 767;
// How many significant digits FormatReal keeps before a custom format rounds again at its own
// place. For a double, 0.1 + 0.2 is reduced to 0.3 here, so the stray digit in the 17th place
// never reaches the text.
constexpr int DoubleCustomDigits = 15;
constexpr int FloatCustomDigits = 7;
// The least magnitude, in integer digits, that "G" and "R" write out plainly before FormatGeneral
// may turn to an exponent. FormatReal raises the limit when the shortest digits are longer.
constexpr int DoubleRoundTripDigits = 17;
constexpr int FloatRoundTripDigits = 9;

// The views point at string literals, so a Symbols stays valid for the whole run and can be shared
// by reference.
struct Symbols {
    char16_t decimal;
    char16_t group;
    std::u16string_view positiveInfinity;
    std::u16string_view negativeInfinity;
    std::u16string_view nan;
};

// Both tables are built once and live until the program ends, so callers may keep the reference.
// Any value other than PtBr gets the invariant table.
const Symbols& SymbolsOf(NumberCulture culture) {
    static const Symbols invariant{u'.', u',', u"Infinity", u"-Infinity", u"NaN"};
    static const Symbols ptBr{u',', u'.', u"\u221E", u"-\u221E", u"NaN"};
    return culture == NumberCulture::PtBr ? ptBr : invariant;
}

// Tells RoundNumber whether a result of zero may keep its minus sign.
enum class Kind { Integer, Floating };

// A decimal number as significant digits and the position of the decimal
// point: 1.25 is digits "125", scale 1; 0.05 is "5", scale -1; zero is "".
struct Number {
    // No leading or trailing zeros once a reader or RoundNumber is done. The value is 0.digits
    // times ten to the scale, and the formatters put dropped zeros back when they run past the
    // end.
    std::string digits;
    int scale = 0;
    bool negative = false;
    Kind kind = Kind::Integer;
    // Set when std::to_chars has already rounded to the wanted place. RoundNumber then cuts
    // without looking at the next digit, so a value is not rounded twice.
    bool correctlyRounded = false;
};

// Removing trailing zeros leaves the scale alone, because it counts from the front: "1200" with
// scale 4 becomes "12", still scale 4. If nothing remains the scale is reset, as zero has one form
// here.
void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty())
        n.scale = 0;
}

// Keeps the first pos digits and rounds half away from zero, since the sign is held apart. Callers
// pass scale plus decimals to cut at a decimal place, or a plain count for significant digits. A
// pos past the end keeps all digits; a negative one gives zero, as for 0.0004 at two decimals,
// where pos is -3 + 2 = -1.
void RoundNumber(Number& n, int pos) {
    int i = 0;
    const int count = static_cast<int>(n.digits.size());
    while (i < pos && i < count)
        ++i;
    if (i == pos && i < count && !n.correctlyRounded && n.digits[i] >= '5') {
        // Nines that would carry are dropped instead of being turned into zeros, which also keeps
        // the result free of trailing zeros.
        while (i > 0 && n.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // The carry ran off the front: 0.996 at two decimals is "996", scale 0, pos 2; both
            // nines fall away and "1" with scale 1 is left, which is 1.00.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros, as "1004" cut to three digits becomes "100", so they are
        // trimmed down to "1".
        while (i > 0 && n.digits[i - 1] == '0')
            --i;
    }
    if (i == 0) {
        // A float keeps its sign ("-0.0"); an integer that rounds to zero does not.
        if (n.kind != Kind::Floating)
            n.negative = false;
        n.scale = 0;
    }
    n.digits.resize(static_cast<std::size_t>(i));
}

// The sign comes separately so that the magnitude of the lowest 64-bit value still fits. 1200
// gives digits "12" and scale 4.
Number FromUnsigned(std::uint64_t magnitude, bool negative) {
    Number n;
    n.negative = negative;
    n.kind = Kind::Integer;
    if (magnitude == 0)
        return n;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

// Parses the output of std::to_chars in scientific form ("d.ddde+XX").
void ReadScientific(std::string_view text, Number& n) {
    // Expects n.digits to be empty, as digits are appended. "1.25e+02" gives digits "125" and
    // scale 3.
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            n.digits.push_back(c);
    // One more than the exponent, because the mantissa has one digit before its point while the
    // scale counts the digits in front of the point.
    n.scale = exponent + 1;
    std::size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    TrimTrailingZeros(n);
}

// Parses the output of std::to_chars in fixed form ("ddd.ddd").
void ReadFixed(std::string_view text, Number& n) {
    // Joins both sides of the point and counts the leading zeros off the scale. "0.050" becomes
    // "0050" with two leading zeros, so the scale is 1 - 2 = -1 and the digits are "5".
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    std::string all = std::string(whole) + std::string(fraction);
    std::size_t lead = all.find_first_not_of('0');
    // All zeros means the value was rounded away at this precision, as 0.004 is at two decimals.
    // The sign set by the caller is left as it is.
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.scale = static_cast<int>(whole.size()) - static_cast<int>(lead);
    n.digits = all.substr(lead);
    TrimTrailingZeros(n);
}

// How FromReal picks its digits: the fewest that read back as the same value, a count of
// significant digits, or a count of digits after the point.
enum class Digits { Shortest, Significant, Decimals };

// Lets std::to_chars do the exact binary to decimal work and reads its text back into a Number.
// The precision means significant digits or decimals depending on the mode, and is ignored for
// Shortest. NaN and infinities must be dealt with before the call.
template <typename Real>
Number FromReal(Real value, Digits mode, int precision) {
    Number n;
    n.kind = Kind::Floating;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    n.negative = std::signbit(value);
    n.correctlyRounded = mode != Digits::Shortest;
    const Real magnitude = std::fabs(value);
    if (magnitude == 0)
        return n;
    // Large enough for the longest fixed form: 309 integer digits of the largest double, a point
    // and MaxExactDigits decimals make 1077 characters. The result codes are therefore not
    // checked.
    char buffer[MaxExactDigits + 400];
    std::to_chars_result r{};
    switch (mode) {
    case Digits::Shortest:
        // The value keeps its own type here, because the shortest digits depend on it: 0.1f gives
        // "1", while the same number widened to double would need many more digits.
        r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
        ReadScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), n);
        break;
    case Digits::Significant:
        // The precision argument counts digits after the point, and the scientific form has one
        // before it, hence the minus one. The clamp bounds the text to the buffer; AppendDigits
        // supplies zeros beyond it.
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                          std::chars_format::scientific, std::clamp(precision, 1, MaxExactDigits) - 1);
        ReadScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), n);
        break;
    case Digits::Decimals:
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                          std::chars_format::fixed, std::clamp(precision, 0, MaxExactDigits));
        ReadFixed(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)), n);
        break;
    }
    return n;
}

struct Spec {
    char16_t letter = 0; // 0 for a custom format
    int precision = -1;  // -1 when none is written
};

// Splits "F2" into letter F and precision 2. The letter is stored last, so each early return
// leaves it 0 and the whole string is then treated as a custom format: "0.##" fails on its first
// character, "Fx" on its second.
Spec ParseSpec(std::u16string_view format) {
    Spec spec;
    if (format.empty()) {
        spec.letter = u'G';
        return spec;
    }
    const char16_t c = format[0];
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
        return spec;
    if (format.size() == 1) {
        spec.letter = c;
        return spec;
    }
    int value = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        const char16_t d = format[i];
        // The limit of nine precision digits keeps value at or below 999999999, which fits an int.
        if (d < u'0' || d > u'9' || i > 9)
            return spec; // anything else after the letter makes it a custom format
        value = value * 10 + (d - u'0');
    }
    spec.letter = c;
    spec.precision = value;
    return spec;
}

// Moves the shared cursor next forward and writes zeros once the digits run out, which restores
// the trailing zeros that Number does not store.
void AppendDigits(std::u16string& out, const Number& n, std::size_t& next, int count) {
    for (int k = 0; k < count; ++k)
        out.push_back(next < n.digits.size() ? static_cast<char16_t>(n.digits[next++]) : u'0');
}

// "ddd,ddd.dd" for F (groups off) and N (groups on).
void FormatFixed(std::u16string& out, const Number& n, int decimals, bool groups, const Symbols& sym) {
    // The caller must already have rounded n to the same number of decimals, since digits beyond
    // them are simply not written. The cursor next runs through the integer part and on into the
    // fraction.
    std::size_t next = 0;
    int digPos = n.scale;
    if (digPos > 0) {
        for (int k = digPos; k > 0; --k) {
            out.push_back(next < n.digits.size() ? static_cast<char16_t>(n.digits[next++]) : u'0');
            // k counts places down to the point, so a separator follows places 4, 7 and so on:
            // 1234567 gets one after the 1 and one after the 4. The test k > 1 keeps one from
            // following the units digit.
            if (groups && k > 1 && (k - 1) % 3 == 0)
                out.push_back(sym.group);
        }
    } else {
        out.push_back(u'0');
    }
    if (decimals > 0) {
        out.push_back(sym.decimal);
        // A negative scale stands for zeros between the point and the first digit. 0.05 has scale
        // -1, so one zero is written and one decimal is left for the 5. The minimum keeps the
        // remaining count from going below zero.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), u'0');
            decimals -= zeros;
        }
        AppendDigits(out, n, next, decimals);
    }
}

// Zero-pads the exponent to minDigits without counting its sign, so 4 is written "+004" for "E"
// and "+04" for "G". Longer exponents are written in full.
void FormatExponent(std::u16string& out, int exponent, char16_t letter, int minDigits, bool plusSign) {
    out.push_back(letter);
    if (exponent < 0) {
        out.push_back(u'-');
        exponent = -exponent;
    } else if (plusSign) {
        out.push_back(u'+');
    }
    std::string text = std::to_string(exponent);
    if (static_cast<int>(text.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - text.size(), u'0');
    for (char c : text)
        out.push_back(static_cast<char16_t>(c));
}

void FormatScientific(std::u16string& out, const Number& n, int decimals, char16_t letter,
                      const Symbols& sym) {
    std::size_t next = 0;
    out.push_back(next < n.digits.size() ? static_cast<char16_t>(n.digits[next++]) : u'0');
    if (decimals > 0) {
        out.push_back(sym.decimal);
        AppendDigits(out, n, next, decimals);
    }
    // Zero has scale 0, which would come out as exponent -1, so it is given exponent 0 explicitly.
    FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, letter, 3, true);
}

// Writes plain notation while the scale lies between -3 and maxDigits, and an exponent outside it.
// 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05". Any rounding is
// done beforehand.
void FormatGeneral(std::u16string& out, const Number& n, int maxDigits, char16_t letter, const Symbols& sym) {
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        // One digit goes before the point in scientific form. The real exponent is taken from
        // n.scale at the end, because digPos is used up as a counter.
        digPos = 1;
        scientific = true;
    }
    std::size_t next = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out.push_back(next < n.digits.size() ? static_cast<char16_t>(n.digits[next++]) : u'0');
    } else {
        out.push_back(u'0');
    }
    // The point appears only when something follows it, so 1200 and 5 get none and fractions are
    // not padded.
    if (next < n.digits.size() || digPos < 0) {
        out.push_back(sym.decimal);
        for (; digPos < 0; ++digPos)
            out.push_back(u'0');
        while (next < n.digits.size())
            out.push_back(static_cast<char16_t>(n.digits[next++]));
    }
    if (scientific)
        FormatExponent(out, n.scale - 1, letter == u'g' ? u'e' : u'E', 2, true);
}

// The ';' sections of a custom format; a missing or empty section falls back
// to the first.
struct Sections {
    // Views into the format passed to the constructor, which must outlive this object.
    std::u16string_view parts[3];
    int count = 0;

    // Splits at semicolons that are neither quoted nor escaped. The loop runs one step past the
    // last character so that the end closes the final section; sections after the third are
    // ignored.
    explicit Sections(std::u16string_view format) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= format.size(); ++i) {
            if (i == format.size() || format[i] == u';') {
                if (count < 3)
                    parts[count++] = format.substr(start, i - start);
                start = i + 1;
                continue;
            }
            const char16_t c = format[i];
            // The bound matters: skipping past the end would jump over i == format.size(), and the
            // last section would not be stored.
            if (c == u'\\' && i + 1 < format.size()) {
                ++i;
            } else if (c == u'\'' || c == u'"') {
                const std::size_t close = format.find(c, i + 1);
                // An unclosed quote takes in the rest of the format. Stopping on the last
                // character lets the loop still reach the end and store the section.
                i = close == std::u16string_view::npos ? format.size() - 1 : close;
            }
        }
    }
    int Resolve(int wanted) const { return wanted < count && !parts[wanted].empty() ? wanted : 0; }
};

// Custom formats: '0' and '#' digit places, '.', ',' groups (or scaling by
// 1000 when it stands right before the point), '%', quoted literals, '\'.
// Scientific notation is not part of our texts and is copied literally.
std::u16string FormatCustom(Number n, std::u16string_view format, const Symbols& sym) {
    const Sections sections(format);
    // Sections are ordered positive, negative, zero, and the first choice is made on the unrounded
    // value.
    int sectionIndex = sections.Resolve(n.digits.empty() ? 2 : n.negative ? 1 : 0);
    // Runs at most twice. The second pass happens when rounding turns a nonzero value into zero
    // and the zero section differs from the current one.
    for (;;) {
        const std::u16string_view section = sections.parts[sectionIndex];
        // The first scan only measures the section; nothing is written yet. Positions are counts
        // of digit places seen so far, so "#,##0.00" gives digitCount 6, decimalPos 4, firstDigit
        // 3 and lastDigit 6.
        int digitCount = 0;
        int decimalPos = -1;
        int firstDigit = std::numeric_limits<int>::max();
        int lastDigit = 0;
        int scaleAdjust = 0;
        int thousandPos = -1;
        int thousandCount = 0;
        bool thousandSeps = false;
        for (std::size_t i = 0; i < section.size(); ++i) {
            const char16_t c = section[i];
            switch (c) {
            case u'#':
                ++digitCount;
                break;
            case u'0':
                if (firstDigit == std::numeric_limits<int>::max())
                    firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case u'.':
                if (decimalPos < 0)
                    decimalPos = digitCount;
                break;
            case u',':
                // A comma has a meaning only after a digit place and before the point; elsewhere
                // it is ignored. What it means is not known until the position of the point is.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Commas in a row at the same place add up: "0,," divides by a million, so
                        // 1234567 is written "1". A comma at a later place shows that the earlier
                        // one was for grouping.
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case u'%':
                scaleAdjust += 2;
                break;
            case u'\'':
            case u'"': {
                const std::size_t close = section.find(c, i + 1);
                i = close == std::u16string_view::npos ? section.size() : close;
                break;
            }
            case u'\\':
                ++i;
                break;
            default:
                break;
            }
        }
        // Without a point in the section, it is taken to stand after the last digit place.
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        // Work on a copy, so that a second pass starts again from the unrounded value and applies
        // the scaling of its own section.
        Number work = n;
        if (!work.digits.empty()) {
            work.scale += scaleAdjust;
            // Keeps the integer digits plus the places after the point. 1234.567 in "0.0" has
            // scale 4 and one decimal place, so five digits remain: "12346". The percent and
            // thousands scaling must come first, as it moves the rounding place.
            RoundNumber(work, work.scale + digitCount - decimalPos);
            // -0.004 in "0.00;(0.00);none" starts in the negative section, rounds to nothing and
            // is then written as "none". Without a third section it goes back to the first.
            if (work.digits.empty() && sections.Resolve(2) != sectionIndex) {
                sectionIndex = sections.Resolve(2);
                continue;
            }
        }
        if (work.digits.empty())
            work.scale = 0;
        // Turns both indexes into places counted down through the point: units is 1, the first
        // decimal 0, the second -1. Zeros are forced from firstDigit downwards and while the place
        // is above lastDigit. "0.00" gives 1 and -2, and "0.##" gives 1 and 0, so its decimals may
        // vanish.
        firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
        lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
        int digPos = std::max(work.scale, decimalPos);
        // Positive when the value has more integer digits than the section has places, negative
        // when it has fewer: 1234 in "0" gives 3, and 5 in "000" gives -2.
        int adjust = work.scale - decimalPos;

        std::u16string out;
        // The sign only for a value that is still not zero and only in the
        // first section; the negative section writes its own.
        if (work.negative && sectionIndex == 0 && !work.digits.empty())
            out.push_back(u'-');
        std::size_t next = 0;
        bool decimalWritten = false;
        auto group = [&](int pos) {
            if (thousandSeps && pos > 1 && (pos - 1) % 3 == 0)
                out.push_back(sym.group);
        };
        for (std::size_t i = 0; i < section.size(); ++i) {
            char16_t c = section[i];
            // The point also triggers this, so ".00" still writes the integer digits of 12.5
            // before its decimals.
            if (adjust > 0 && (c == u'#' || c == u'0' || c == u'.')) {
                // More integer digits than places: the first place takes them all.
                while (adjust > 0) {
                    out.push_back(next < work.digits.size() ? static_cast<char16_t>(work.digits[next++])
                                                            : u'0');
                    group(digPos);
                    --digPos;
                    --adjust;
                }
            }
            switch (c) {
            case u'#':
            case u'0': {
                char16_t d = 0;
                // The value has no digit at this place yet. A zero is written from the first '0'
                // place on, and nothing before it, so 5 is "005" in "000" but "5" in "##0".
                if (adjust < 0) {
                    ++adjust;
                    d = digPos <= firstDigit ? u'0' : 0;
                } else {
                    d = next < work.digits.size() ? static_cast<char16_t>(work.digits[next++])
                        : digPos > lastDigit      ? u'0'
                                                  : 0;
                }
                if (d != 0) {
                    out.push_back(d);
                    group(digPos);
                }
                // Counts down even when nothing was written, because the place belongs to the
                // format and not to the output.
                --digPos;
                break;
            }
            case u'.':
                if (digPos != 0 || decimalWritten)
                    break;
                // The point is left out when no decimal is forced and no digits remain: 3 in
                // "0.##" is "3", while "0.00" still gives "3.00".
                if (lastDigit < 0 || (decimalPos < digitCount && next < work.digits.size())) {
                    out.push_back(sym.decimal);
                    decimalWritten = true;
                }
                break;
            case u',':
                break;
            case u'%':
                out.push_back(u'%');
                break;
            case u'\'':
            case u'"': {
                const std::size_t close = section.find(c, i + 1);
                const std::size_t stop = close == std::u16string_view::npos ? section.size() : close;
                out.append(section.substr(i + 1, stop - i - 1));
                i = stop;
                break;
            }
            case u'\\':
                if (i + 1 < section.size())
                    out.push_back(section[++i]);
                break;
            default:
                out.push_back(c);
                break;
            }
        }
        return out;
    }
}

// Takes its Number by value because it scales and rounds it. The sign is written after rounding,
// which may have cleared it. The defaultMaxDigits argument matters to "G" and "R" alone.
std::u16string FormatStandard(Number n, const Spec& spec, int defaultMaxDigits, const Symbols& sym) {
    std::u16string out;
    const char16_t letter = StringHelper::AsciiToUpper(spec.letter);
    switch (letter) {
    case u'F':
    case u'N': {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        RoundNumber(n, n.scale + decimals);
        if (n.negative)
            out.push_back(u'-');
        FormatFixed(out, n, decimals, letter == u'N', sym);
        return out;
    }
    case u'E': {
        const int decimals = spec.precision < 0 ? 6 : spec.precision;
        // One digit stands before the point, so a precision of 2 keeps three significant digits.
        RoundNumber(n, decimals + 1);
        if (n.negative)
            out.push_back(u'-');
        FormatScientific(out, n, decimals, spec.letter, sym);
        return out;
    }
    case u'P': {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        // Multiplies by 100 by moving the point two places, without touching the digits: 0.256 is
        // "256" with scale 0, then scale 2, and comes out as "25.60 %".
        if (!n.digits.empty())
            n.scale += 2;
        RoundNumber(n, n.scale + decimals);
        if (n.negative)
            out.push_back(u'-');
        FormatFixed(out, n, decimals, true, sym);
        out.append(u" %");
        return out;
    }
    case u'G':
    case u'R': {
        int maxDigits = defaultMaxDigits;
        // An explicit precision limits the significant digits and also sets the point where the
        // exponent form starts: 1234 with "G2" is "1.2E+03".
        if (letter == u'G' && spec.precision > 0) {
            maxDigits = spec.precision;
            RoundNumber(n, maxDigits);
        } else if (maxDigits <= 0) {
            maxDigits = std::max(static_cast<int>(n.digits.size()), 1);
        }
        if (n.negative)
            out.push_back(u'-');
        FormatGeneral(out, n, maxDigits, spec.letter, sym);
        return out;
    }
    default:
        throw FormatError("Format specifier was invalid.");
    }
}

// Takes the value in two shapes: sign and magnitude for decimal output, and the bit pattern for
// "X". Plain decimal and hexadecimal are written straight from the integer, and the other formats
// go through Number.
std::u16string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t twosComplement,
                             std::u16string_view format, NumberCulture culture) {
    const Spec spec = ParseSpec(format);
    const Symbols& sym = SymbolsOf(culture);
    if (spec.letter == 0)
        return FormatCustom(FromUnsigned(magnitude, negative), format, sym);
    const char16_t letter = StringHelper::AsciiToUpper(spec.letter);
    if (letter == u'D' || (letter == u'G' && spec.precision <= 0) || letter == u'R') {
        std::u16string out;
        if (negative)
            out.push_back(u'-');
        const std::string digits = std::to_string(magnitude);
        // The precision counts digits without the sign, so -5 with "D3" is "-005".
        if (letter == u'D' && static_cast<int>(digits.size()) < spec.precision)
            out.append(static_cast<std::size_t>(spec.precision) - digits.size(), u'0');
        for (char c : digits)
            out.push_back(static_cast<char16_t>(c));
        return out;
    }
    if (letter == u'X') {
        const char* alphabet = spec.letter == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::u16string out;
        std::uint64_t v = twosComplement;
        // Runs at least once so that zero gives "0". Digits come out lowest first, and the padding
        // is added at that end too, so the final reverse turns it into leading zeros: 255 with
        // "X4" is built as "FF00" and becomes "00FF".
        do {
            out.push_back(static_cast<char16_t>(alphabet[v & 0xF]));
            v >>= 4;
        } while (v != 0);
        if (static_cast<int>(out.size()) < spec.precision)
            out.append(static_cast<std::size_t>(spec.precision) - out.size(), u'0');
        std::reverse(out.begin(), out.end());
        return out;
    }
    return FormatStandard(FromUnsigned(magnitude, negative), spec, 0, sym);
}

// Chooses how many digits to request from FromReal so that the later RoundNumber call in
// FormatStandard has nothing left to round. Real stays float for floats, which the shortest form
// depends on.
template <typename Real>
std::u16string FormatReal(Real value, std::u16string_view format, NumberCulture culture, int customDigits,
                          int roundTripDigits) {
    const Symbols& sym = SymbolsOf(culture);
    // NaN and infinities are answered before the format is read, so even an unknown format letter
    // does not throw for them.
    if (std::isnan(value))
        return std::u16string(sym.nan);
    if (std::isinf(value))
        return std::u16string(value > 0 ? sym.positiveInfinity : sym.negativeInfinity);
    const Spec spec = ParseSpec(format);
    if (spec.letter == 0) {
        // Custom formats round again at their own place, half up.
        Number n = FromReal(value, Digits::Significant, customDigits);
        n.correctlyRounded = false;
        return FormatCustom(std::move(n), format, sym);
    }
    const char16_t letter = StringHelper::AsciiToUpper(spec.letter);
    switch (letter) {
    case u'F':
    case u'N':
        return FormatStandard(FromReal(value, Digits::Decimals, spec.precision < 0 ? 2 : spec.precision),
                              spec, 0, sym);
    case u'P':
        // The percentage scales by 100 first, so the decimals are two more.
        return FormatStandard(
            FromReal(value, Digits::Decimals, (spec.precision < 0 ? 2 : spec.precision) + 2), spec, 0, sym);
    case u'E':
        return FormatStandard(
            FromReal(value, Digits::Significant, (spec.precision < 0 ? 6 : spec.precision) + 1), spec, 0,
            sym);
    case u'G':
        // A written precision of 0 is treated like none and falls through to the shortest form.
        if (spec.precision > 0)
            return FormatStandard(FromReal(value, Digits::Significant, spec.precision), spec, 0, sym);
        [[fallthrough]];
    case u'R': {
        Number n = FromReal(value, Digits::Shortest, 0);
        // The larger of the two keeps all digits and lets numbers such as 1200000 be written
        // without an exponent.
        const int maxDigits = std::max(static_cast<int>(n.digits.size()), roundTripDigits);
        // The precision of -1 makes FormatStandard skip rounding, so the shortest digits are kept
        // whole. "R" and "r" both become "G" and so write an upper-case E.
        return FormatStandard(std::move(n), Spec{spec.letter == u'g' ? u'g' : u'G', -1}, maxDigits, sym);
    }
    default:
        // Letters that work for integers alone, such as "D" and "X", end here as well.
        throw FormatError("Format specifier was invalid.");
    }
}

// ---- parsing ----

template <typename Char, typename Int>
bool ParseInteger(std::basic_string_view<Char> text, Int& result) {
    // Cleared first and set again just before success, so each failing return leaves 0.
    result = 0;
    text = StringHelper::TrimAsciiWhiteSpace(text);
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        // std::from_chars takes no leading plus, so it is accepted here and dropped. A sign
        // anywhere but in front fails the digit test below.
        if (i == 0 && (c == '+' || c == '-')) {
            if (c == '-')
                ascii.push_back('-');
            continue;
        }
        // Tested on the full character before narrowing, so a wide character cannot be cut down
        // into something that looks like a digit.
        if (c < '0' || c > '9')
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty() || ascii == "-")
        return false;
    Int value = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Digits beyond the range of Int give an error code here, so "2147483648" fails for 32 bits
    // but succeeds for 64.
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size())
        return false;
    result = value;
    return true;
}

// Folds ASCII letters only, which is enough for the words ParseReal compares with.
template <typename Char>
bool EqualsIgnoreCase(std::basic_string_view<Char> text, std::u16string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StringHelper::AsciiToLower(static_cast<char16_t>(text[i])) != StringHelper::AsciiToLower(word[i]))
            return false;
    }
    return true;
}

template <typename Char>
bool ParseReal(std::basic_string_view<Char> text, double& result, NumberCulture culture) {
    result = 0;
    const Symbols& sym = SymbolsOf(culture);
    text = StringHelper::TrimAsciiWhiteSpace(text);
    // The words are matched before any number is read and are the same for both cultures.
    if (EqualsIgnoreCase(text, u"NaN")) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    for (std::u16string_view inf : {u"Infinity", u"+Infinity", u"-Infinity"}) {
        if (EqualsIgnoreCase(text, inf)) {
            result = inf[0] == u'-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
            return true;
        }
    }
    // The number is rewritten in the one form std::from_chars reads, with '.' as the point and no
    // separators: "1.234,5" in pt-BR becomes "1234.5". This is what keeps the C locale out.
    std::string ascii;
    ascii.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            ascii.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        const Char c = text[i];
        if (c >= '0' && c <= '9') {
            ascii.push_back(static_cast<char>(c));
            digits = true;
        } else if (static_cast<char32_t>(c) == sym.group && digits) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && static_cast<char32_t>(text[i]) == sym.decimal) {
        ascii.push_back('.');
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            ascii.push_back(static_cast<char>(text[i]));
            digits = true;
        }
    }
    // Digits on either side of the point will do, so ".5" and "5." pass while "." and "-" fail.
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ascii.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ascii.push_back(static_cast<char>(text[i]));
            ++i;
        }
        bool exponentDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            ascii.push_back(static_cast<char>(text[i]));
            exponentDigits = true;
        }
        if (!exponentDigits)
            return false;
    }
    // Whatever the steps above did not consume, such as a second point or a separator in the
    // fraction, makes the whole text invalid.
    if (i != text.size())
        return false;
    double value = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // std::from_chars leaves value unchanged when the number is out of range, so it has to be set
    // here.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large is an infinity, too small is zero, as the texts' platform does.
        const bool negative = ascii[0] == '-';
        const std::size_t e = ascii.find('e');
        const bool tiny = e != std::string::npos && ascii[e + 1] == '-';
        value = tiny ? (negative ? -0.0 : 0.0)
                     : (negative ? -std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::infinity());
    } else if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
        return false;
    }
    result = value;
    return true;
}

} // namespace

std::u16string InvariantNumber::FormatSigned(std::int64_t value, int bits, std::u16string_view format,
                                             NumberCulture culture) {
    // The bits argument affects hexadecimal output only; the decimal forms use the sign and the
    // full magnitude.
    const bool negative = value < 0;
    // Negating the lowest 64-bit value directly would overflow. Adding one first gives 2^63 - 1
    // after negation, and the last one is added back in unsigned arithmetic.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    std::uint64_t twos = static_cast<std::uint64_t>(value);
    // Cuts the sign extension down to the type's width, so -2 as an 8-bit value is "FE". A width
    // of 64 must skip the mask, as shifting by 64 is undefined.
    if (bits > 0 && bits < 64)
        twos &= (std::uint64_t{1} << bits) - 1;
    return FormatInteger(magnitude, negative, twos, format, culture);
}

std::u16string InvariantNumber::FormatUnsigned(std::uint64_t value, std::u16string_view format,
                                               NumberCulture culture) {
    // An unsigned value is its own magnitude and its own bit pattern, so no width is needed.
    return FormatInteger(value, false, value, format, culture);
}

std::u16string InvariantNumber::FormatDouble(double value, std::u16string_view format,
                                             NumberCulture culture) {
    return FormatReal(value, format, culture, DoubleCustomDigits, DoubleRoundTripDigits);
}

std::u16string InvariantNumber::FormatFloat(float value, std::u16string_view format, NumberCulture culture) {
    // Passed on as a float, so that 0.1f is written "0.1" and not with the extra digits it has as
    // a double.
    return FormatReal(value, format, culture, FloatCustomDigits, FloatRoundTripDigits);
}

bool InvariantNumber::TryParse(std::u16string_view text, std::int32_t& result) {
    // The type of result picks the range that counts as overflow.
    return ParseInteger(text, result);
}
bool InvariantNumber::TryParse(std::u16string_view text, std::int64_t& result) {
    return ParseInteger(text, result);
}
bool InvariantNumber::TryParse(std::string_view text, std::int32_t& result) {
    return ParseInteger(text, result);
}
bool InvariantNumber::TryParse(std::string_view text, std::int64_t& result) {
    return ParseInteger(text, result);
}

bool InvariantNumber::TryParse(std::u16string_view text, double& result, NumberCulture culture) {
    return ParseReal(text, result, culture);
}

bool InvariantNumber::TryParse(std::string_view text, double& result, NumberCulture culture) {
    // Reads byte by byte; a byte outside ASCII matches no digit or symbol, so the text is
    // rejected.
    return ParseReal(text, result, culture);
}
